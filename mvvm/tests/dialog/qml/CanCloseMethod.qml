import QtQuick 2.15

Item {
    width: 100
    height: 100
    property bool allow: false
    function dialogCanClose() { return allow }
}
