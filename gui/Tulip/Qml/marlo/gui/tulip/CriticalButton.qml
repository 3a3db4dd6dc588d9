import QtQuick 2.15
import marlo.gui 1.1 as Gui

SecondaryButton {
    textColor: Gui.Theme.palette.errorColor
}
