import QtQuick 2.15

FocusScope {
    property string label
    signal done(string value)
    signal closeRequested(int reason)
    implicitWidth: 200
    implicitHeight: 100
}
