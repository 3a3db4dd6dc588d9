import QtQuick 2.15

// Keeps the delegate contract of both lists: viewModel, an implicit height,
// allNotificationsMode and updateTimestamp().
Rectangle {
    id: card

    property var viewModel
    property bool allNotificationsMode: false
    property int timestampUpdates: 0

    function updateTimestamp() {
        ++timestampUpdates
    }

    implicitHeight: column.implicitHeight + 20
    radius: 6
    color: allNotificationsMode ? "#f4f6f8" : "#ffffff"
    border.color: "#c8ced6"

    Column {
        id: column

        x: 10
        y: 10
        width: parent.width - 20
        spacing: 4

        Text {
            width: parent.width
            elide: Text.ElideRight
            text: card.viewModel ? card.viewModel.title : ""
            font.bold: true
            font.pixelSize: 14
            color: "#1d2330"
        }
        Text {
            visible: text.length > 0
            text: card.viewModel ? card.viewModel.description : ""
            width: parent.width
            wrapMode: Text.Wrap
            textFormat: Text.RichText
            font.pixelSize: 12
            color: "#4a5363"
        }
    }
}
