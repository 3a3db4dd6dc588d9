import QtQuick 2.15
import QtTest 1.2
import marlo.notification 1.0

Item {
    id: root

    width: 400
    height: 500

    FullList {
        id: full

        anchors.fill: parent
        footerHeight: 12
        defaultNotificationSpacing: 12
        delegate: Component { TestDelegate {} }
    }

    // Outlasts a call queued for later and a row's fade (150 ms) on the
    // animation clock.
    NumberAnimation {
        id: outlast

        target: root
        property: "outlastValue"
        from: 0
        to: 1
        duration: 300
    }

    property real outlastValue: 0

    SignalSpy {
        id: fadeSpy
        signalName: "opacityChanged"
    }

    TestCase {
        name: "FullList"
        when: windowShown

        // Bounds each wait for a state: a busy two-core machine drawing in
        // software may take many times the usual fraction of a second.
        readonly property int patience: 60000

        function rows() {
            var out = []
            var pending = [full]
            while (pending.length > 0) {
                var item = pending.shift()
                if (item.objectName === "notificationDelegate")
                    out.push(item)
                for (var i = 0; i < item.children.length; ++i)
                    pending.push(item.children[i])
            }
            return out
        }

        // Rows of these titles are loaded and faded in.
        function settled(titles) {
            for (var i = 0; i < titles.length; ++i) {
                var row = rowOf(titles[i])
                if (!row || !row.item || row.opacity !== 1)
                    return false
            }
            return true
        }

        function rowOf(title) {
            var all = rows()
            for (var i = 0; i < all.length; ++i) {
                if (all[i].viewModel && all[i].viewModel.title === title)
                    return all[i]
            }
            return null
        }

        function init() {
            full.visible = true
            pusher.reset()
            tryCompare(full, "count", 0, patience)
        }

        function test_rowsAreTheKeptOnesInFullListMode() {
            pusher.push("kept", true, 0)
            pusher.push("passing", false, 0)
            pusher.push("newest", true, 0)
            compare(full.count, 2)
            tryVerify(function() { return settled(["kept", "newest"]) }, patience)
            var newest = rowOf("newest")
            verify(newest.item.allNotificationsMode)
            tryVerify(function() { return newest.mapToItem(root, 0, 0).y < rowOf("kept").mapToItem(root, 0, 0).y },
                      patience, "newest above")
            verify(rowOf("passing") === null)
        }

        function test_rowsOfDifferentHeightsDoNotOverlap() {
            pusher.push("tall", true, 0, "A description long enough to wrap onto a second line, and then onto a third line too.")
            pusher.push("short", true, 0)
            pusher.push("medium", true, 0, "One line.")
            var order = ["medium", "short", "tall"]
            tryVerify(function() { return settled(order) }, patience)
            // The tall row wraps its text once it has its width: wait for
            // that height as well as for the rows to follow it.
            tryVerify(function() {
                if (rowOf("tall").height <= rowOf("short").height)
                    return false
                for (var i = 0; i + 1 < order.length; ++i) {
                    var upper = rowOf(order[i]), lower = rowOf(order[i + 1])
                    if (lower.y !== upper.y + upper.height + 12)
                        return false
                }
                return true
            }, patience, "rows in place")
            for (var i = 0; i + 1 < order.length; ++i) {
                var upper = rowOf(order[i]), lower = rowOf(order[i + 1])
                compare(lower.y, upper.y + upper.height + 12, order[i] + " then " + order[i + 1])
            }
            verify(rowOf("tall").height > rowOf("short").height)
        }

        function test_closeClickedKeepsTheRowAndRemoveClickedFadesItOut() {
            var closed = pusher.push("closed", true, 0)
            var removed = pusher.push("removed", true, 0)
            // Faded in: the fade spy below sees only the fade out.
            tryVerify(function() { return settled(["closed", "removed"]) }, patience)
            closed.close()
            // A removal would start from a call queued for later, then fade
            // for 150 ms: one queued after it has run, then the probe.
            var later = false
            Qt.callLater(function() { later = true })
            tryVerify(function() { return later }, patience)
            outlast.restart()
            tryCompare(outlast, "running", false, patience)
            compare(full.count, 2)

            // The fade is seen through the row's opacity changes, not by
            // sampling at a fixed time, which a loaded machine can miss.
            fadeSpy.target = rowOf("removed")
            fadeSpy.clear()
            removed.remove()
            compare(full.count, 2)
            tryCompare(full, "count", 1, patience)
            verify(fadeSpy.count > 0, "removed without fading out")
            fadeSpy.target = null
            verify(rowOf("removed") === null)
        }

        function test_removeWhileHiddenIsLeftToTheCentre() {
            var removed = pusher.push("hidden removal", true, 0)
            tryVerify(function() { return settled(["hidden removal"]) }, patience)
            full.visible = false
            removed.remove()
            tryCompare(full, "count", 1, patience)
        }

        function test_timestampsRefreshEveryTenSecondsWhileVisible() {
            pusher.push("ticking", true, 0)
            tryVerify(function() { return settled(["ticking"]) }, patience)
            var timer = findChild(full, "timestampTimer")
            verify(timer !== null)
            compare(timer.interval, 10000)
            verify(timer.running)
            full.visible = false
            verify(!timer.running)
            full.visible = true
            verify(timer.running)

            // The timer is the only caller; its ten seconds are checked above,
            // so the test runs it out at once instead of waiting for them.
            var item = rowOf("ticking").item
            compare(item.timestampUpdates, 0)
            timer.interval = 1
            tryVerify(function() { return item.timestampUpdates > 0 }, patience)
            timer.interval = 10000
        }
    }
}
