import QtQuick 2.15
import QtTest 1.2
import marlo.notification 1.0
import "../quick"

// The toast stack over a window corner and the control panel's list, as the
// application places them, grabbed for a look.
Rectangle {
    id: root

    width: 760
    height: 560
    color: "#e9edf2"

    Rectangle {
        id: corner

        color: "#dde3ea"
        width: 380
        height: parent.height

        List {
            id: toasts

            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 16
            defaultNotificationWidth: 348
            delegate: Component { TestDelegate {} }
        }
    }

    Rectangle {
        id: panel

        x: 390
        width: 360
        height: parent.height
        color: "#ffffff"

        FullList {
            id: full

            anchors.fill: parent
            anchors.margins: 6
            footerHeight: 12
            defaultNotificationSpacing: 12
            delegate: Component { TestDelegate {} }
        }
    }

    TestCase {
        name: "Screens"
        when: windowShown

        // Bounds each wait for a state; a loaded machine with software GL may
        // take many times the usual fraction of a second.
        readonly property int patience: 60000

        function fullRows() {
            var rows = []
            var pending = [full]
            while (pending.length > 0) {
                var item = pending.shift()
                if (item.objectName === "notificationDelegate")
                    rows.push(item)
                for (var i = 0; i < item.children.length; ++i)
                    pending.push(item.children[i])
            }
            rows.sort(function(a, b) { return a.y - b.y })
            return rows
        }

        function grab(item, name) {
            var path = pusher.screenshot(name)
            verify(path.length > 0, "MARLO_SCREENSHOTS is not set")
            var saved = false
            item.grabToImage(function(result) { saved = result.saveToFile(path) })
            tryVerify(function() { return saved }, patience, name)
        }

        function test_grabTheTwoLists() {
            pusher.reset()
            pusher.push("Coming Soon", true, 0, "Sorry, we don't support HEIC yet but we will add it in the future.")
            pusher.push("Update available", true, 0, "Version 2.1 is ready to install.")
            pusher.push("Compression finished", true, 0, "12 files are <b>34%</b> smaller.")
            compare(toasts.count, 3)
            // Two toasts shown: their cards made, placed by the column (which
            // starts their fade), then faded in.
            function shownToasts() {
                var shown = []
                var pending = [toasts]
                while (pending.length > 0) {
                    var item = pending.shift()
                    if (item.objectName === "notificationDelegate" && item.visible && item.status === Loader.Ready
                            && item.height > 0)
                        shown.push(item)
                    for (var i = 0; i < item.children.length; ++i)
                        pending.push(item.children[i])
                }
                return shown
            }
            tryVerify(function() { return shownToasts().length === 2 }, patience, "two toasts made")
            // Placed by their made heights, one above the other.
            tryVerify(function() {
                var shown = shownToasts()
                shown.sort(function(a, b) { return a.y - b.y })
                return shown[1].y === shown[0].y + shown[0].height + toasts.defaultNotificationSpacing
            }, patience, "two toasts placed")
            tryVerify(function() {
                return shownToasts().every(function(toast) { return toast.opacity === 1 })
            }, patience, "two toasts faded in")
            grab(corner, "notification-toasts.png")
            // Rows of different heights end up one below the other.
            tryVerify(function() {
                var rows = fullRows()
                if (rows.length !== 3)
                    return false
                for (var r = 0; r + 1 < rows.length; ++r) {
                    if (rows[r + 1].y !== rows[r].y + rows[r].height + 12)
                        return false
                }
                return true
            }, patience, "rows laid out without overlap")
            grab(panel, "notification-full-list.png")
            compare(full.count, 3)
        }
    }
}
