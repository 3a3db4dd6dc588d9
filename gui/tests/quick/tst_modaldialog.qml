import QtQuick 2.15
import QtTest 1.15
import marlo.gui 1.0 as Gui

TestCase {
    id: testCase

    name: "ModalDialog"
    width: 800
    height: 600
    visible: true
    when: windowShown

    // Bounds each wait for a state: a busy two-core machine drawing in
    // software may take many times the usual fraction of a second.
    readonly property int patience: 60000

    Component {
        id: layerComponent
        Gui.ModalDialog {}
    }

    Component {
        id: pageComponent
        FocusScope {
            signal closeRequested(int reason)
            property real maxHeight: 0
            implicitWidth: 300
            implicitHeight: 200
        }
    }

    function openLayer(canClose) {
        var layer = createTemporaryObject(layerComponent, testCase)
        layer.showDialog(pageComponent)
        tryCompare(layer, "active", true, patience)
        verify(layer.item)
        if (canClose !== undefined)
            layer.dialogCanClose = canClose
        return layer
    }

    function request(layer, how) {
        if (how === "background")
            mouseClick(testCase, 5, 5)
        else if (how === "escape")
            keyClick(Qt.Key_Escape)
        else
            layer.item.closeRequested(Gui.ModalDialog.ButtonReason)
    }

    function test_closeRequests_data() {
        var rows = []
        var ways = [
            { how: "background", reason: Gui.ModalDialog.BackgroundReason },
            { how: "escape", reason: Gui.ModalDialog.EscapeReason },
            { how: "page", reason: Gui.ModalDialog.ButtonReason },
        ]
        for (var i = 0; i < ways.length; ++i) {
            rows.push({ tag: ways[i].how + " allowed", how: ways[i].how, reason: ways[i].reason, allow: true })
            rows.push({ tag: ways[i].how + " refused", how: ways[i].how, reason: ways[i].reason, allow: false })
        }
        return rows
    }

    SignalSpy { id: hideSpy; signalName: "aboutToHide" }

    function test_closeRequests(data) {
        var asked = []
        var layer = openLayer(function(reason) { asked.push(reason); return data.allow })
        hideSpy.target = layer
        hideSpy.clear()
        request(layer, data.how)
        compare(asked, [data.reason])
        if (data.allow) {
            tryCompare(layer, "active", false, patience)
            compare(layer.dialogCanClose, null)
        } else {
            // A close starts within the request: the popup says aboutToHide
            // and stops being opened at once, before its fade.
            compare(hideSpy.count, 0)
            compare(layer.active, true)
        }
        hideSpy.target = null
    }

    function test_withoutCanCloseEveryRequestCloses_data() {
        return [ { tag: "background", how: "background" }, { tag: "escape", how: "escape" }, { tag: "page", how: "page" } ]
    }

    function test_withoutCanCloseEveryRequestCloses(data) {
        var layer = openLayer()
        request(layer, data.how)
        tryCompare(layer, "active", false, patience)
        tryCompare(layer, "item", null, patience)
    }

    function test_pageGetsTheLayerHeightAndFocus() {
        var layer = openLayer()
        compare(layer.item.maxHeight, layer.height)
        tryCompare(layer.item, "activeFocus", true, patience)
        layer.closeDialog()
        tryCompare(layer, "active", false, patience)
    }

    Component {
        id: tallPageComponent
        FocusScope {
            signal closeRequested(int reason)
            implicitWidth: 500
            implicitHeight: 450
        }
    }

    // A page whose height settles while the layer opens.
    Component {
        id: settlingPageComponent
        FocusScope {
            id: settling
            signal closeRequested(int reason)
            implicitWidth: 500
            implicitHeight: 450
            Timer { interval: 50; running: true; onTriggered: settling.implicitHeight = 300 }
        }
    }

    // The page is loaded before the layer opens, so the opening moves it
    // to the centre for its own size.
    function test_pageOpensCentred_data() {
        return [ { tag: "small", page: pageComponent, url: "", height: 200 },
                 { tag: "tall", page: tallPageComponent, url: "", height: 450 },
                 { tag: "settling", page: settlingPageComponent, url: "", height: 300 },
                 { tag: "by address", page: null, url: "ModalPage.qml", height: 100 } ]
    }

    function test_pageOpensCentred(data) {
        var layer = createTemporaryObject(layerComponent, testCase)
        if (data.page)
            layer.showDialog(data.page)
        else
            layer.showDialogByContentUrl(Qt.resolvedUrl(data.url), {}, {})
        tryCompare(layer, "active", true, patience)
        var page = layer.item
        verify(page.height > 0)
        // Active once the opening's slide is over; from then on the place
        // follows the page's size.
        tryCompare(page, "height", data.height, patience)
        compare(page.mapToItem(layer, 0, 0).y, Math.round((layer.height - page.height) / 2))
        compare(page.mapToItem(layer, 0, 0).x, Math.round((layer.width - page.width) / 2))
        tryCompare(page, "activeFocus", true, patience)
    }

    SignalSpy { id: showSpy; signalName: "aboutToShow" }

    // Asked for while the previous page fades out, the new page still opens.
    function test_pageAskedForWhileClosingOpens() {
        var layer = openLayer()
        tryCompare(layer.item, "activeFocus", true, patience)
        showSpy.target = layer
        showSpy.clear()
        layer.closeDialog()
        layer.showDialog(tallPageComponent)
        compare(layer.active, false)
        // Opens again once the fade-out is over.
        tryCompare(showSpy, "count", 1, patience)
        tryCompare(layer, "active", true, patience)
        showSpy.target = null
        verify(layer.item)
        compare(layer.item.implicitHeight, 450)
        tryCompare(layer.item, "activeFocus", true, patience)
        layer.closeDialog()
        tryCompare(layer, "item", null, patience)
    }

    function test_pageByAddressWithPropertiesAndConnections() {
        var layer = createTemporaryObject(layerComponent, testCase)
        var heard = []
        layer.showDialogByContentUrl(Qt.resolvedUrl("ModalPage.qml"), { label: "Proxy" },
                                     { done: function(value) { heard.push(value) } })
        tryCompare(layer, "active", true, patience)
        compare(layer.item.label, "Proxy")
        layer.item.done("saved")
        compare(heard, ["saved"])
        layer.item.closeRequested(Gui.ModalDialog.ButtonReason)
        tryCompare(layer, "active", false, patience)
    }
}
