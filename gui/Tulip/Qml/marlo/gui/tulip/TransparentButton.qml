import QtQuick 2.15
import marlo.gui 1.1 as Gui

PrimaryButton {
    backgroundColor: "transparent"
    buttonHoveredColor: Gui.Theme.palette.listHoveredColor
    buttonPressedColor: Gui.Theme.palette.listPressedColor
    textColor: Gui.Theme.palette.linkColor
    textPressedOpacity: Gui.Theme.palette.iconOpacity
}
