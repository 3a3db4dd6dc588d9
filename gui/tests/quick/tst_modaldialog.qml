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
        tryCompare(layer, "active", true)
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

    function test_closeRequests(data) {
        var asked = []
        var layer = openLayer(function(reason) { asked.push(reason); return data.allow })
        request(layer, data.how)
        compare(asked, [data.reason])
        if (data.allow) {
            tryCompare(layer, "active", false)
            compare(layer.dialogCanClose, null)
        } else {
            wait(300)
            compare(layer.active, true)
        }
    }

    function test_withoutCanCloseEveryRequestCloses_data() {
        return [ { tag: "background", how: "background" }, { tag: "escape", how: "escape" }, { tag: "page", how: "page" } ]
    }

    function test_withoutCanCloseEveryRequestCloses(data) {
        var layer = openLayer()
        request(layer, data.how)
        tryCompare(layer, "active", false)
        tryCompare(layer, "item", null)
    }

    function test_pageGetsTheLayerHeightAndFocus() {
        var layer = openLayer()
        compare(layer.item.maxHeight, layer.height)
        tryCompare(layer.item, "activeFocus", true)
        layer.closeDialog()
        tryCompare(layer, "active", false)
    }

    function test_pageByAddressWithPropertiesAndConnections() {
        var layer = createTemporaryObject(layerComponent, testCase)
        var heard = []
        layer.showDialogByContentUrl(Qt.resolvedUrl("ModalPage.qml"), { label: "Proxy" },
                                     { done: function(value) { heard.push(value) } })
        tryCompare(layer, "active", true)
        compare(layer.item.label, "Proxy")
        layer.item.done("saved")
        compare(heard, ["saved"])
        layer.item.closeRequested(Gui.ModalDialog.ButtonReason)
        tryCompare(layer, "active", false)
    }
}
