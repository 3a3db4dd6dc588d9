import QtQuick 2.15
import marlo.gui.tulip 1.0 as TulipGui

// The application's theme: the library's Theme with its primary colour.
TulipGui.Theme {
    Component.onCompleted: palette.primaryColor = "#3F66FF"
}
