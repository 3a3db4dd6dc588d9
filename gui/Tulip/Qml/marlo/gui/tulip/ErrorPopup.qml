import QtQuick 2.15
import marlo.gui 1.1 as Gui
import marlo.gui.tulip 1.0 as TulipGui

// A pop-up with a text and up to two buttons: the primary and the secondary
// action, each shown only when set.
TulipGui.Popup {
    id: root

    property string descriptionText: ""
    property var primaryAction: null
    property var secondaryAction: null
    readonly property real sideMargins: 16

    contentItem: Item {
        id: message

        readonly property alias primaryButton: primary
        readonly property alias secondaryButton: secondary
        readonly property bool bothActions: !!root.primaryAction && !!root.secondaryAction
        readonly property real textWidth: measure.advanceWidth
        readonly property real buttonsWidth: Math.max(primary.visible ? primary.implicitWidth : 0,
                                                      secondary.visible ? secondary.implicitWidth : 0)
        readonly property real innerWidth: Math.max(
            bothActions || textWidth + 2 * root.sideMargins > 260 ? 260 - 2 * root.sideMargins : textWidth,
            buttonsWidth)

        implicitWidth: innerWidth + 2 * root.sideMargins
        implicitHeight: column.implicitHeight + 28

        Behavior on implicitHeight {
            enabled: root.visible && root.opacity === 1
            NumberAnimation { duration: 150 }
        }

        TextMetrics {
            id: measure

            font: description.font
            text: root.descriptionText
        }

        Column {
            id: column

            x: root.sideMargins
            y: 14
            width: message.innerWidth
            spacing: 8

            TulipGui.Label {
                id: description

                width: parent.width
                text: root.descriptionText
                wrapMode: Text.Wrap
                color: Gui.Theme.palette.popupTextColor
                visible: text !== ""
            }

            TulipGui.PrimaryButton {
                id: primary

                width: parent.width
                visible: !!root.primaryAction
                text: root.primaryAction ? root.primaryAction.text : ""
                onClicked: root.primaryAction.trigger()
            }

            TulipGui.SecondaryButton {
                id: secondary

                width: parent.width
                visible: !!root.secondaryAction
                text: root.secondaryAction ? root.secondaryAction.text : ""
                onClicked: root.secondaryAction.trigger()
            }
        }
    }
}
