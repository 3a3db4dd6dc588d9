import QtQuick 2.15
import marlo.gui.tulip 1.0 as TulipGui

// The product's look: the control library's theme in the product's blue,
// with the grey behind the before/after pictures.
TulipGui.Theme {
    palette: TulipGui.Palette {
        primaryColor: "#3F66FF"
        readonly property color grayBackgroundColor: "#C4C4C4"
    }
}
