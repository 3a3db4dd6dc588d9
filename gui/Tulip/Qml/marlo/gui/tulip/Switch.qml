import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import marlo.gui 1.1 as Gui

T.Switch {
    id: root

    readonly property bool containsMouse: hovered

    implicitWidth: 32
    implicitHeight: 16
    padding: 0
    hoverEnabled: true
    opacity: enabled ? 1 : Gui.Theme.palette.disabledOpacity

    // Return and Enter press it as Space does.
    Gui.ButtonKeys { target: root }

    indicator: Rectangle {
        width: 32
        height: 16
        radius: 40
        color: root.checked ? Gui.Theme.palette.primaryColor : Gui.Theme.palette.mediumGrayBaseColorWithAlpha

        Behavior on color { ColorAnimation { duration: 150 } }

        Rectangle {
            x: root.checked ? parent.width - width - 2 : 2
            anchors.verticalCenter: parent.verticalCenter
            width: 12
            height: 12
            radius: 6
            color: "#FFFFFF"

            Behavior on x { NumberAnimation { duration: 150 } }
        }

        FocusFrame {
            objectName: "focusMark"
            controlRadius: parent.height / 2
            visible: root.visualFocus
        }
    }

    contentItem: Item {}

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.NoButton
        cursorShape: Qt.PointingHandCursor
    }
}
