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

    SignalSpy {
        id: fadeSpy
        signalName: "opacityChanged"
    }

    TestCase {
        name: "FullList"
        when: windowShown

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
            tryCompare(full, "count", 0)
        }

        function test_rowsAreTheKeptOnesInFullListMode() {
            pusher.push("kept", true, 0)
            pusher.push("passing", false, 0)
            pusher.push("newest", true, 0)
            compare(full.count, 2)
            wait(400)
            var newest = rowOf("newest")
            verify(newest.item.allNotificationsMode)
            verify(newest.mapToItem(root, 0, 0).y < rowOf("kept").mapToItem(root, 0, 0).y)
            verify(rowOf("passing") === null)
        }

        function test_rowsOfDifferentHeightsDoNotOverlap() {
            pusher.push("tall", true, 0, "A description long enough to wrap onto a second line, and then onto a third line too.")
            pusher.push("short", true, 0)
            pusher.push("medium", true, 0, "One line.")
            wait(600)
            var order = ["medium", "short", "tall"]
            for (var i = 0; i + 1 < order.length; ++i) {
                var upper = rowOf(order[i]), lower = rowOf(order[i + 1])
                compare(lower.y, upper.y + upper.height + 12, order[i] + " then " + order[i + 1])
            }
            verify(rowOf("tall").height > rowOf("short").height)
        }

        function test_closeClickedKeepsTheRowAndRemoveClickedFadesItOut() {
            var closed = pusher.push("closed", true, 0)
            var removed = pusher.push("removed", true, 0)
            wait(400)
            closed.close()
            wait(300)
            compare(full.count, 2)

            // The fade is seen through the row's opacity changes, not by
            // sampling at a fixed time, which a loaded machine can miss.
            fadeSpy.target = rowOf("removed")
            fadeSpy.clear()
            removed.remove()
            compare(full.count, 2)
            tryCompare(full, "count", 1, 3000)
            verify(fadeSpy.count > 0, "removed without fading out")
            fadeSpy.target = null
            verify(rowOf("removed") === null)
        }

        function test_removeWhileHiddenIsLeftToTheCentre() {
            var removed = pusher.push("hidden removal", true, 0)
            wait(300)
            full.visible = false
            removed.remove()
            wait(300)
            compare(full.count, 1)
        }

        function test_timestampsRefreshEveryTenSecondsWhileVisible() {
            pusher.push("ticking", true, 0)
            wait(300)
            var timer = findChild(full, "timestampTimer")
            verify(timer !== null)
            compare(timer.interval, 10000)
            verify(timer.running)
            full.visible = false
            verify(!timer.running)
            full.visible = true
            verify(timer.running)

            var item = rowOf("ticking").item
            compare(item.timestampUpdates, 0)
            wait(9000)
            compare(item.timestampUpdates, 0)
            tryCompare(item, "timestampUpdates", 1, 5000)
        }
    }
}
