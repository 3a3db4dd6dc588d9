import QtQuick 2.15
import marlo.gui 1.1 as Gui
import marlo.gui.tulip 1.0 as TulipGui

// A title and a switch on one row, an optional description below.
Item {
    id: root

    property alias title: titleLabel.text
    property alias checked: switchControl.checked
    property bool labelEnabled: true
    property alias color: titleLabel.color
    property real horizontalSpacing: 8
    property real verticalSpacing: 8
    property Component descriptionItem: null
    readonly property alias switchItem: switchControl
    readonly property bool containsMouse: switchControl.containsMouse || rowArea.containsMouse

    signal toggled()

    implicitWidth: titleLabel.implicitWidth + horizontalSpacing + switchControl.implicitWidth
    implicitHeight: row.height + (description.item ? verticalSpacing + description.item.implicitHeight : 0)

    Item {
        id: row

        width: parent.width
        height: Math.max(titleLabel.implicitHeight, switchControl.implicitHeight)

        TulipGui.Label {
            id: titleLabel

            anchors.left: parent.left
            anchors.right: switchControl.left
            anchors.rightMargin: root.horizontalSpacing
            anchors.verticalCenter: parent.verticalCenter
            anchors.verticalCenterOffset: -baselineDrop
            wrapMode: Text.Wrap
            enabled: root.labelEnabled && root.enabled
        }

        MouseArea {
            id: rowArea

            anchors.fill: parent
            hoverEnabled: true
            acceptedButtons: Qt.NoButton
        }

        TulipGui.Switch {
            id: switchControl

            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            enabled: root.enabled
            onToggled: root.toggled()
        }
    }

    Loader {
        id: description

        anchors.top: row.bottom
        anchors.topMargin: root.verticalSpacing
        width: parent.width
        sourceComponent: root.descriptionItem
    }
}
