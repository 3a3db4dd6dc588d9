import QtQuick 2.15

// A main window of 500x400 that should not be smaller than 400x300.
Item {
    width: 500
    height: 400
    property int dialogMinWidth: 400
    property int dialogMinHeight: 300
}
