import QtQuick 2.15

Item {
    width: 200
    height: 100
    property int dialogResult: -1
    property string dialogTitle: "Modal"
}
