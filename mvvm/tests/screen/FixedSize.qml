import QtQuick 2.15

// A window of one size, as the About window is.
Rectangle {
    width: 360
    height: 240
    color: "#e9edf2"
    property bool dialogResizable: false
    property string dialogTitle: "About"
}
