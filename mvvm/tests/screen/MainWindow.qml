import QtQuick 2.15

// A main window that wants at least 900x620.
Rectangle {
    width: 1000
    height: 700
    color: "#f4f6f8"
    property int dialogMinWidth: 900
    property int dialogMinHeight: 620
    property string dialogTitle: "Main window"

    Rectangle {
        anchors.fill: parent
        anchors.margins: 24
        radius: 8
        color: "white"
        border.color: "#c8ced6"
        Text {
            anchors.centerIn: parent
            text: "Main window, at least 900 × 620"
            font.pixelSize: 28
            color: "#2b3440"
        }
    }
}
