import QtQuick 2.15

// Writes every callback it gets into calls.
Item {
    width: 300
    height: 200
    property string calls: ""
    property string dialogTitle: "First"
    property bool dialogFullScreen: false
    signal dialogCloseRequested()
    function dialogShowed() { calls += "showed;" }
    function dialogClosed() { calls += "closed;" }
    function dialogMinimized() { calls += "minimized;" }
    function dialogMaximized() { calls += "maximized;" }
    function dialogRestored() { calls += "restored;" }
}
