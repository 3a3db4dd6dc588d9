import QtQuick 2.15
import marlo.gui 1.1 as Gui
import marlo.gui.tulip 1.0 as TulipGui

// A title above a text field and a button side by side.
Item {
    id: root

    property alias title: titleLabel.text
    property alias text: field.text
    property alias readOnly: field.readOnly
    property alias buttonText: button.text
    property real verticalSpacing: 8
    property real horizontalSpacing: 8
    readonly property alias textField: field
    readonly property alias button: button

    signal editingFinished()
    signal buttonClicked()

    implicitWidth: 400 + horizontalSpacing + button.width
    implicitHeight: titleLabel.implicitHeight + verticalSpacing + 40

    TulipGui.Label {
        id: titleLabel

        width: parent.width
        wrapMode: Text.Wrap
    }

    TulipGui.TextField {
        id: field

        anchors.top: titleLabel.bottom
        anchors.topMargin: root.verticalSpacing
        anchors.left: parent.left
        anchors.right: button.left
        anchors.rightMargin: root.horizontalSpacing
        height: 40
        onEditingFinished: root.editingFinished()
    }

    TulipGui.PrimaryButton {
        id: button

        anchors.right: parent.right
        anchors.verticalCenter: field.verticalCenter
        width: Math.max(144, implicitWidth)
        height: 40
        onClicked: root.buttonClicked()
    }
}
