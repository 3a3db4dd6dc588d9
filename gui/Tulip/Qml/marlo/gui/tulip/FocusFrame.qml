import QtQuick 2.15
import marlo.gui 1.1 as Gui

// The mark of the control the keyboard is on: a frame in the primary colour
// just outside its parent, with the parent's corners widened by the gap.
Rectangle {
    property real controlRadius: 2

    anchors.fill: parent
    anchors.margins: -3
    radius: controlRadius > 0 ? controlRadius + 3 : 0
    color: "transparent"
    border.width: 2
    border.color: Gui.Theme.palette.primaryColor
}
