import QtQuick 2.15
import QtTest 1.2
import marlo.notification 1.0

Item {
    id: root

    width: 400
    height: 400

    List {
        id: toasts

        anchors.right: parent.right
        anchors.bottom: parent.bottom
        delegate: Component { TestDelegate { Component.onCompleted: ++root.cardsBuilt } }
    }

    property int cardsBuilt: 0

    SignalSpy {
        id: handedBack

        signalName: "closeTriggered"
    }

    // Every opacity the fading toast shows, and the one it has when handed back.
    Connections {
        id: fade

        property var trace: []
        property real atHandBack: -1
        property bool probeDoneAtHandBack: false

        target: null
        ignoreUnknownSignals: true

        function onOpacityChanged() {
            if (handedBack.count === 0)
                trace.push(target.opacity)
        }
    }

    Connections {
        target: handedBack.target
        ignoreUnknownSignals: true

        function onCloseTriggered() {
            if (fade.target) {
                fade.atHandBack = fade.target.opacity
                fade.probeDoneAtHandBack = !probe.running
            }
        }
    }

    NumberAnimation {
        id: probe

        target: root
        property: "probeValue"
        from: 0
        to: 1
        duration: 140
    }

    property real probeValue: 0

    // Outlasts a toast's fade (150 ms) on the animation clock.
    NumberAnimation {
        id: outlast

        target: root
        property: "outlastValue"
        from: 0
        to: 1
        duration: 300
    }

    property real outlastValue: 0

    TestCase {
        name: "List"
        when: windowShown

        // Bounds each wait for a state: a busy two-core machine drawing in
        // software may take many times the usual fraction of a second.
        readonly property int patience: 60000

        function loaders() {
            var out = []
            var pending = [toasts]
            while (pending.length > 0) {
                var item = pending.shift()
                if (item.objectName === "notificationDelegate")
                    out.push(item)
                for (var i = 0; i < item.children.length; ++i)
                    pending.push(item.children[i])
            }
            return out
        }

        function loaderOf(title) {
            var all = loaders()
            for (var i = 0; i < all.length; ++i) {
                if (all[i].viewModel && all[i].viewModel.title === title)
                    return all[i]
            }
            return null
        }

        function init() {
            pusher.reset()
            handedBack.clear()
            handedBack.target = null
            tryCompare(toasts, "count", 0, patience)
        }

        function test_threePendingShowTheTwoNewestWithTheNewestAtTheBottom() {
            pusher.push("first", true, 0)
            pusher.push("second", true, 0)
            pusher.push("third", true, 0)
            compare(toasts.count, 3)

            var first = loaderOf("first"), second = loaderOf("second"), third = loaderOf("third")
            // Faded in and moved to their places.
            tryVerify(function() { return second.opacity === 1 && third.opacity === 1 && third.item !== null }, patience)
            tryVerify(function() { return third.mapToItem(root, 0, 0).y > second.mapToItem(root, 0, 0).y },
                      patience, "newest below")
            verify(!first.visible)
            verify(!first.active)
            compare(first.item, null)
            verify(second.visible && third.visible)
            compare(third.item.viewModel.title, "third")
            compare(third.width, 345)
            compare(third.height, third.item.implicitHeight)

            compare(toasts.implicitHeight, second.height + third.height + 13 + 2)
        }

        function test_toastFadesBeforeItIsHandedBack() {
            var notification = pusher.push("fading", true, 0)
            var loader = loaderOf("fading")
            tryCompare(loader, "opacity", 1, patience)
            handedBack.target = notification
            fade.trace = []
            fade.atHandBack = -1
            fade.probeDoneAtHandBack = false
            fade.target = loader
            // Runs on the same animation clock as the fade, which under load
            // is not the wall clock: the fade must outlast it.
            probe.restart()
            notification.close()
            compare(handedBack.count, 0)
            handedBack.wait(patience)
            fade.target = null
            probe.stop()
            compare(fade.atHandBack, 0)
            verify(fade.probeDoneAtHandBack, "handed back before 140 ms of fade")
            var midFade = fade.trace.filter(function(o) { return o > 0 && o < 1 })
            verify(midFade.length > 0, "no mid-fade opacity in " + JSON.stringify(fade.trace))
            compare(pusher.handedBack("fading"), 1)
            // Preserved: gone from the toasts, kept in the full list.
            tryCompare(toasts, "count", 0, patience)
            compare(Center.userNotificationList.rowCount(), 1)
        }

        function test_notificationDestroyedDuringTheFadeIsNotHandedBack() {
            var notification = pusher.push("doomed", false, 0)
            // The fade starts within the close.
            notification.close()
            pusher.reset()
            // Longer than the fade, on the same clock, started after it.
            outlast.restart()
            tryCompare(outlast, "running", false, patience)
            compare(pusher.handedBack("doomed"), 0)
        }

        function test_waitingToastStillClosesOnItsTimer() {
            pusher.push("timed", false, 1)
            pusher.push("second", true, 0)
            pusher.push("third", true, 0)
            verify(!loaderOf("timed").visible)
            tryCompare(toasts, "count", 2, patience)
            compare(pusher.handedBack("timed"), 1)
            verify(loaderOf("timed") === null)
        }

        function repeater() {
            var pending = [toasts]
            while (pending.length > 0) {
                var item = pending.shift()
                if (String(item).indexOf("QQuickRepeater") === 0)
                    return item
                for (var i = 0; i < item.children.length; ++i)
                    pending.push(item.children[i])
            }
            return null
        }

        // Pushed in one go, as a feed delivers them: an element per toast,
        // made once; a card only for what the screen shows when the burst
        // is over; and no more toasts than a screen holds.
        // Pushes spread over turns of the event loop, as a long feed
        // delivers them: a card is built only for a toast still shown when
        // its turn ends, never for one a later push of the same turn hides.
        function test_burstMakesAnElementPerToastAndCardsForTheShownOnly_data() {
            return [{tag: "3", pushes: 3, turns: 1, toasts: 3}, {tag: "30", pushes: 30, turns: 1, toasts: 10},
                    {tag: "300", pushes: 300, turns: 1, toasts: 10},
                    {tag: "300 over 3 turns", pushes: 300, turns: 3, toasts: 10},
                    {tag: "40 over 8 turns", pushes: 40, turns: 8, toasts: 10}]
        }

        function test_burstMakesAnElementPerToastAndCardsForTheShownOnly(data) {
            var elements = 0
            var counter = function() { ++elements }
            repeater().itemAdded.connect(counter)
            cardsBuilt = 0
            var perTurn = data.pushes / data.turns
            for (var turn = 0; turn < data.turns; ++turn) {
                for (var i = turn * perTurn; i < (turn + 1) * perTurn; ++i)
                    pusher.push("burst " + i, true, 0)
                tryVerify(function() {
                    var shown = loaders().filter(function(l) { return l.visible })
                    return shown.length === Math.min(2, data.toasts)
                           && shown.every(function(l) { return l.item !== null })
                }, patience, "the two newest shown after turn " + turn)
            }
            repeater().itemAdded.disconnect(counter)
            compare(elements, data.pushes)
            compare(toasts.count, data.toasts)
            compare(loaderOf("burst " + (data.pushes - 1)).visible, true)
            compare(cardsBuilt, 2 * data.turns)
        }

        function test_irrelevantOnesAreNeverToasts() {
            pusher.push("shown", true, 0)
            Center.pushShortTermNotification("short", NotificationType.Error)
            compare(toasts.count, 2)
            compare(loaderOf("short").viewModel.type, NotificationType.Error)
            loaderOf("shown").viewModel.close()
            tryCompare(toasts, "count", 1, patience)
            compare(loaderOf("short").viewModel.title, "short")
        }
    }
}
