import QtQuick 2.15
import marlo.gui 1.1 as Gui

// The mark of the control the keyboard is on: a frame in the primary colour
// around its parent, with the parent's corners widened by the gap. The gap
// shows what lies behind for two pixels, so that the frame stands apart from
// a control filled with the primary colour too.
Rectangle {
    property real controlRadius: 2

    anchors.fill: parent
    anchors.margins: -4
    radius: controlRadius > 0 ? controlRadius + 4 : 0
    color: "transparent"
    border.width: 2
    border.color: Gui.Theme.palette.primaryColor
}
