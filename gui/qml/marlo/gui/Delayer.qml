import QtQuick 2.15

// Runs only the last function given within 50 ms of quiet.
Timer {
    id: delayer

    property var pending: null

    function trigger(callback) {
        pending = callback
        restart()
    }

    interval: 50
    repeat: false
    onTriggered: {
        var callback = pending
        pending = null
        if (callback)
            callback()
    }
}
