import QtQuick 2.15

// Answers nothing, which counts as a no.
Item {
    width: 100
    height: 100
    property bool allow: false
    function dialogCanClose() { }
}
