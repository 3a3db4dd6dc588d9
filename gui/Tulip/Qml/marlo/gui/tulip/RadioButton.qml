import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import marlo.gui 1.1 as Gui
import marlo.gui.tulip 1.0 as TulipGui

// A circle with a dot when checked, its text and an optional description.
T.RadioButton {
    id: root

    property string description: ""
    property color textColor: Gui.Theme.palette.textColor

    // The row's left padding already keeps the indicator's room.
    implicitWidth: row.implicitWidth
    implicitHeight: Math.max(20, row.implicitHeight)
    padding: 0
    spacing: 8
    font.pixelSize: Gui.Theme.textMetrics.h2PixelSize
    opacity: enabled ? 1 : Gui.Theme.palette.disabledOpacity

    indicator: Rectangle {
        y: (root.height - height) / 2
        width: 20
        height: 20
        radius: 10
        color: "transparent"
        border.width: 1
        border.color: Gui.Theme.palette.darkTheme ? "#FFFFFF" : "#000000"

        Rectangle {
            anchors.centerIn: parent
            width: 10
            height: 10
            radius: 5
            visible: root.checked
            color: parent.border.color
        }

        FocusFrame {
            objectName: "focusMark"
            controlRadius: parent.radius
            visible: root.visualFocus
        }
    }

    contentItem: Row {
        id: row

        leftPadding: root.indicator.width + root.spacing
        spacing: 4

        TulipGui.Label {
            anchors.verticalCenter: parent.verticalCenter
            anchors.verticalCenterOffset: -baselineDrop
            text: root.text
            color: root.textColor
            font.pixelSize: root.font.pixelSize
        }

        TulipGui.Label {
            anchors.verticalCenter: parent.verticalCenter
            anchors.verticalCenterOffset: -baselineDrop
            visible: root.description !== ""
            text: root.description
            color: Gui.Theme.palette.textSecondaryColor
            font.pixelSize: root.font.pixelSize
        }
    }

    // Return and Enter press it as Space does.
    Gui.ButtonKeys { target: root }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.NoButton
        cursorShape: Qt.PointingHandCursor
    }
}
