import QtQuick 2.15
import QtQuick.Layouts 1.15
import marlo.base 1.0 as Base
import marlo.gui 1.1 as Gui

// One notification of the in-window lists: title, description, up to two
// actions and a close button; in the control panel's full list also its age,
// which that list refreshes through updateTimestamp().
Rectangle {
    id: card

    property var viewModel: null
    property bool allNotificationsMode: false
    property date now: new Date()
    readonly property var firstAction: viewModel ? viewModel.firstAction : null
    readonly property var secondAction: viewModel ? viewModel.secondAction : null

    function updateTimestamp() {
        now = new Date()
    }

    implicitWidth: 348
    implicitHeight: content.implicitHeight + 2 * content.anchors.margins
    radius: 6
    color: Gui.Theme.palette.baseColor
    border.color: Gui.Theme.palette.borderColor
    border.width: 1

    ColumnLayout {
        id: content
        anchors.fill: parent
        anchors.margins: 14
        spacing: 6

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            Text {
                objectName: "notificationTitle"
                Layout.fillWidth: true
                text: card.viewModel ? card.viewModel.title : ""
                color: Gui.Theme.palette.textColor
                font.bold: true
                wrapMode: Text.Wrap
            }
            Text {
                objectName: "notificationAge"
                visible: card.allNotificationsMode && !!card.viewModel
                text: card.viewModel
                      ? Base.Transform.timeToString(Math.max(0, card.now - card.viewModel.time), "remain-short") : ""
                color: Gui.Theme.palette.alternateTextColor
            }
            Gui.TextButton {
                objectName: "notificationClose"
                activeFocusOnTab: true
                text: "\u2715"
                uppercase: false
                onClicked: if (card.viewModel) card.viewModel.close()
            }
        }

        Text {
            objectName: "notificationDescription"
            Layout.fillWidth: true
            visible: text !== ""
            text: card.viewModel ? card.viewModel.description : ""
            color: Gui.Theme.palette.alternateTextColor
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
        }

        RowLayout {
            Layout.fillWidth: true
            visible: card.firstAction !== null || card.secondAction !== null
            spacing: 12

            Repeater {
                model: [card.firstAction, card.secondAction]
                delegate: Gui.TextButton {
                    objectName: "notificationAction" + index
                    activeFocusOnTab: true
                    visible: modelData !== null
                    text: modelData ? modelData.title : ""
                    enabled: modelData && modelData.action ? modelData.action.enabled : false
                    onClicked: if (modelData && modelData.action) modelData.action.trigger()
                }
            }
            Item { Layout.fillWidth: true }
        }
    }
}
