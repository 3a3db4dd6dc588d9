import QtQuick 2.15
import marlo.gui 1.1 as Gui

Item {
    id: root

    property color backgroundColor: Gui.Theme.palette.baseColor
    property real backgroundOpacity: 1
    property real radius: 2

    implicitWidth: 25
    implicitHeight: 15

    Rectangle {
        anchors.fill: parent
        radius: root.radius
        color: root.backgroundColor
        opacity: root.backgroundOpacity
    }
}
