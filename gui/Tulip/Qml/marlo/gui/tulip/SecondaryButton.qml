import QtQuick 2.15
import marlo.gui 1.1 as Gui

PrimaryButton {
    backgroundColor: Gui.Theme.palette.lightGrayBaseColor
    buttonHoveredColor: Gui.Theme.palette.grayBaseColor
    buttonPressedColor: Gui.Theme.palette.lightDarkGrayBaseColor
    textColor: Gui.Theme.palette.textColor
    textDisabledColor: textColor
    textDisabledOpacity: Gui.Theme.palette.disabledOpacity
}
