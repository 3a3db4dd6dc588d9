import QtQuick 2.15
import marlo.gui 1.1 as Gui
import marlo.gui.tulip 1.0 as TulipGui

// A tile of the control panel.
TulipGui.BlockButton {
    implicitHeight: 76
    imageWidth: 20
    imageHeight: 20
    imageMargins: 8
    imageColor: Gui.Theme.palette.textColor
    textMargins: 8
    lineHeight: 16
    shadowEnabled: true
    color: Gui.Theme.palette.darkTheme ? Gui.Theme.palette.darkGrayBaseColor : Gui.Theme.palette.lightBaseColor
    hoveredColor: Gui.Theme.palette.darkTheme ? Gui.Theme.palette.darkGrayBaseColorWithAlpha
                                              : Gui.Theme.palette.hoveredLightBaseColor
}
