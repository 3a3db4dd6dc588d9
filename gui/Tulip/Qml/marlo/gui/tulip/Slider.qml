import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import marlo.gui 1.1 as Gui

T.Slider {
    id: root

    property color sliderColor: Gui.Theme.palette.primaryColor

    implicitWidth: 200
    implicitHeight: 20
    padding: 0
    leftPadding: handle.width / 2
    rightPadding: handle.width / 2

    onPressedChanged: {
        if (pressed && handleArea.containsMouse)
            Gui.GlobalMouse.setGlobalCursorShape(Qt.ClosedHandCursor)
        else if (!pressed)
            Gui.GlobalMouse.restoreCursorShape()
    }

    background: Item {
        x: root.leftPadding
        width: root.availableWidth
        height: root.height

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            height: 2
            color: Gui.Theme.palette.grayBaseColor

            Rectangle {
                width: root.visualPosition * parent.width
                height: parent.height
                color: root.sliderColor
            }
        }
    }

    handle: Rectangle {
        x: root.leftPadding + root.visualPosition * root.availableWidth - width / 2
        y: (root.height - height) / 2
        width: 12
        height: 12
        radius: 6
        color: root.sliderColor

        FocusFrame {
            objectName: "focusMark"
            controlRadius: parent.radius
            visible: root.visualFocus
        }

        MouseArea {
            id: handleArea

            anchors.fill: parent
            anchors.margins: -4
            hoverEnabled: true
            acceptedButtons: Qt.NoButton
        }
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.NoButton
        cursorShape: Qt.PointingHandCursor
    }
}
