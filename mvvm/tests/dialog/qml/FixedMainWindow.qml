import QtQuick 2.15

Item {
    width: 500
    height: 400
    property bool dialogResizable: false
}
