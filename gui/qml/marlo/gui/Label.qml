import QtQuick 2.15
import marlo.gui 1.0 as Gui

Text {
    id: label

    color: Gui.Theme.palette.textColor
    font.pixelSize: Gui.Theme.textMetrics.pixelSize
    opacity: enabled ? 1 : Gui.Theme.palette.disabledOpacity
    verticalAlignment: lineHeight > 1 && wrapMode === Text.NoWrap ? Text.AlignVCenter : Text.AlignTop

    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
