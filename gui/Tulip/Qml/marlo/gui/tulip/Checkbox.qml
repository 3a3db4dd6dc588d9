import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import marlo.gui 1.1 as Gui

T.CheckBox {
    id: root

    implicitWidth: 20
    implicitHeight: 20
    padding: 0
    opacity: enabled ? 1 : Gui.Theme.palette.disabledOpacity

    // Return and Enter press it as Space does.
    Gui.ButtonKeys { target: root }

    indicator: Image {
        width: 20
        height: 20
        source: root.checkState === Qt.Checked ? "qrc:/image/checkbox-checked.png"
              : root.checkState === Qt.PartiallyChecked ? "qrc:/image/checkbox-partially-checked.png"
              : "qrc:/image/checkbox.png"

        FocusFrame {
            objectName: "focusMark"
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
