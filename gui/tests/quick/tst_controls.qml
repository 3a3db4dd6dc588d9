import QtQuick 2.15
import QtQuick.Window 2.15
import QtTest 1.15
import marlo.gui 1.1 as Gui
import marlo.gui 1.0 as Gui10

TestCase {
    id: testCase

    name: "Controls"
    width: 600
    height: 500
    visible: true
    when: windowShown

    // Bounds each wait for a state: a busy two-core machine drawing in
    // software may take many times the usual fraction of a second.
    readonly property int patience: 60000

    // --- ScrollBar and PlainScrollHelper over a 1000-px list in a 200-px view.
    Component {
        id: flickableComponent
        Item {
            property alias flickable: view
            width: 220
            height: 200
            Flickable {
                id: view
                width: 200
                height: 200
                contentHeight: 1000
                Gui.PlainScrollHelper {
                    objectName: "wheel"
                }
            }
            Gui.ScrollBar {
                objectName: "scrollBar"
                x: 200
                height: 200
                flickable: view
            }
        }
    }

    function test_scrollBar() {
        var host = createTemporaryObject(flickableComponent, testCase)
        var flickable = host.flickable
        var bar = findChild(host, "scrollBar")
        verify(bar.visible)
        // The handle is proportional, at least 20 px.
        compare(bar.handleLength, (200 - 40) * 200 / 1000)
        // The down button scrolls by a quarter of the view.
        mouseClick(bar, 10, 200 - 10)
        compare(flickable.contentY, 50)
        mouseClick(bar, 10, 10)
        compare(flickable.contentY, 0)
        // A click at the groove's end jumps to the end.
        mouseClick(bar, 10, 200 - 21)
        compare(flickable.contentY, 800)
        // Everything fits: no bar.
        flickable.contentHeight = 150
        verify(!bar.visible)
    }

    function test_wheel_data() {
        return [
            { tag: "down a step", start: 100, delta: -120, expected: 220 },
            { tag: "up a step", start: 100, delta: 120, expected: 0 },
            { tag: "stops at the end", start: 750, delta: -120, expected: 800 },
            { tag: "stops at the beginning", start: 30, delta: 120, expected: 0 },
        ]
    }

    function test_wheel(data) {
        var host = createTemporaryObject(flickableComponent, testCase)
        var flickable = host.flickable
        var helper = findChild(host, "wheel")
        flickable.contentY = data.start
        mouseWheel(flickable, 50, 50, 0, data.delta)
        compare(flickable.contentY, data.expected)
        compare(helper.velocity, data.delta)
    }

    // --- Popup: shown while it has the focus, closed with its anchor.
    Component {
        id: popupComponent
        Item {
            width: 300
            height: 300
            property alias popup: popup
            property alias anchor: anchor
            Rectangle { id: anchor; width: 20; height: 20 }
            TextInput { objectName: "other"; width: 10; height: 10; y: 100 }
            Gui.Popup { id: popup; width: 50; height: 50; anchorItem: anchor }
        }
    }

    function test_popupClosesOnFocusLoss() {
        var host = createTemporaryObject(popupComponent, testCase)
        var popup = host.popup
        verify(!popup.visible)
        popup.open()
        verify(popup.visible)
        findChild(host, "other").forceActiveFocus()
        verify(!popup.visible)
    }

    // A pop-up that cannot take the focus (in a disabled part of the page)
    // is not left open; one that may stay without the focus opens there.
    function test_popupThatGetsNoFocus_data() {
        return [
            { tag: "closes on focus loss: not shown", policy: Gui.Popup.CloseOnFocusLoose, visible: false },
            { tag: "closes only on its button: shown", policy: Gui.Popup.CloseOnlyOnButton, visible: true },
        ]
    }

    function test_popupThatGetsNoFocus(data) {
        var host = createTemporaryObject(popupComponent, testCase, { enabled: false })
        var popup = host.popup
        popup.closePolicy = data.policy
        popup.open()
        verify(!popup.activeFocus)
        compare(popup.visible, data.visible)
        host.enabled = true
        findChild(host, "other").forceActiveFocus()
        compare(popup.visible, data.visible)
    }

    function test_popupOnlyOnButton() {
        var host = createTemporaryObject(popupComponent, testCase)
        var popup = host.popup
        popup.closePolicy = Gui.Popup.CloseOnlyOnButton
        popup.open()
        findChild(host, "other").forceActiveFocus()
        verify(popup.visible)
        popup.close()
        verify(!popup.visible)
    }

    function test_popupFollowsItsAnchor() {
        var host = createTemporaryObject(popupComponent, testCase)
        var popup = host.popup
        var requests = 0
        popup.updatePositionRequested.connect(function() { ++requests })
        popup.closePolicy = Gui.Popup.CloseOnlyOnButton
        popup.open()
        host.anchor.x = 40
        host.x = 5
        compare(requests, 2)
        host.anchor.visible = false
        verify(!popup.visible)
    }

    // --- Tooltip base: requests go to the subclass.
    Component {
        id: tooltipComponent
        Gui.Tooltip {
            property var shown: []
            animationHide: NumberAnimation { target: parent; property: "opacity"; to: 0; duration: 1 }
            onShowTooltipRequested: shown.push([text, item, alignment, verticalAlignment, keepVisible])
        }
    }

    function test_tooltip() {
        var tooltip = createTemporaryObject(tooltipComponent, testCase)
        compare(tooltip.maxLineWidth, 320)
        verify(!tooltip.visible)
        tooltip.showTooltip("Hint", testCase)
        compare(tooltip.shown.length, 1)
        compare(tooltip.shown[0][0], "Hint")
        compare(tooltip.shown[0][2], Qt.AlignHCenter)
        compare(tooltip.shown[0][3], Qt.AlignBottom)
        compare(tooltip.shown[0][4], false)
    }

    // --- IconButton 1.1 asks the window tooltip on hover.
    property var windowTooltip: null
    Component {
        id: recordingTooltip
        QtObject {
            property var calls: []
            function showTooltip(text) { calls.push("show " + text) }
            function hideTooltip() { calls.push("hide") }
        }
    }

    Component {
        id: iconButtonComponent
        Gui.IconButton {
            width: 30
            height: 30
            source: "qrc:/image/plus.png"
            tooltipText: "Add"
        }
    }

    Component {
        id: textButtonComponent
        Gui.TextButton {
            text: "Add"
            tooltipText: "Add"
        }
    }

    // Hover shows the window tooltip, a press hides it; the click still comes.
    function test_tooltipButtons_data() {
        return [
            { tag: "IconButton 1.1", component: iconButtonComponent, takesFocus: true },
            { tag: "TextButton", component: textButtonComponent, takesFocus: false },
        ]
    }

    function test_tooltipButtons(data) {
        windowTooltip = createTemporaryObject(recordingTooltip, testCase)
        var button = createTemporaryObject(data.component, testCase, { x: 100, y: 100 })
        var clicks = 0
        button.clicked.connect(function() { ++clicks })
        mouseMove(button, 5, 5)
        mouseMove(button, 6, 6)
        compare(windowTooltip.calls, ["show Add"])
        mousePress(button, 5, 5)
        compare(windowTooltip.calls, ["show Add", "hide"])
        mouseRelease(button, 5, 5)
        compare(clicks, 1)
        compare(button.activeFocus, data.takesFocus)
        windowTooltip = null
    }

    Component {
        id: oldIconButtonComponent
        Gui10.IconButton { width: 30; height: 30; source: "qrc:/image/plus.png" }
    }

    function test_oldIconButtonPressedOpacity_data() {
        return [
            { tag: "no pressed colour: half opacity", pressedColor: "#00000000", opacity: 0.5 },
            { tag: "pressed colour: full opacity", pressedColor: "#ff0000", opacity: 1 },
        ]
    }

    function test_oldIconButtonPressedOpacity(data) {
        var button = createTemporaryObject(oldIconButtonComponent, testCase, { pressedColor: data.pressedColor })
        compare(button.opacity, 1)
        mousePress(button, 10, 10)
        compare(button.opacity, data.opacity)
        mouseRelease(button, 10, 10)
        button.enabled = false
        compare(button.opacity, 0.5)
    }

    // --- ComboBox with separators.
    Component {
        id: comboComponent
        Gui.ComboBox {
            textRole: "label"
            model: [{ label: "PNG" }, { label: "", isSeparator: true }, { label: "JPEG" }]
            variantList: model
        }
    }

    function test_comboBoxSeparators() {
        var combo = createTemporaryObject(comboComponent, testCase)
        compare(combo.implicitWidth, 200)
        compare(combo.implicitHeight, 40)
        verify(!combo.isSeparator(0))
        verify(combo.isSeparator(1))
        verify(!combo.isSeparator(5))
        compare(combo.entryText(combo.model[2]), "JPEG")
        compare(combo.displayText, "PNG")
    }

    // --- ApplicationWindow areas and native shortcuts.
    Component {
        id: windowComponent
        Gui.ApplicationWindow {
            width: 400
            height: 300
            toolBar: Rectangle { height: 30 }
            statusBar: Rectangle { height: 20 }
            Rectangle { objectName: "content"; anchors.fill: parent }
        }
    }

    function test_applicationWindowAreas() {
        var window = createTemporaryObject(windowComponent, testCase)
        var content = findChild(window, "content")
        compare(window.toolBar.width, 400)
        compare(content.mapToItem(window, 0, 0).y, 30)
        compare(content.height, 300 - 30 - 20)
        compare(window.statusBar.mapToItem(window, 0, 0).y, 280)
        verify(!window.windowMenu.visible)
    }

    Component {
        id: menuItemComponent
        QtObject {
            property string nativeShortcut: "Ctrl+O"
            property string shortcut: ""
        }
    }

    function test_nativeShortcutsBound() {
        var window = createTemporaryObject(windowComponent, testCase)
        var item = createTemporaryObject(menuItemComponent, testCase)
        window.bindNativeShortcuts({ menus: [{ items: [item] }] })
        compare(item.shortcut, "Ctrl+O")
        item.nativeShortcut = "Ctrl+Shift+O"
        compare(item.shortcut, "Ctrl+Shift+O")
    }

    // --- BusyIndicator fades with running.
    Component {
        id: busyComponent
        Gui.BusyIndicator { source: "qrc:/image/spinner.png" }
    }

    function test_busyIndicator() {
        var busy = createTemporaryObject(busyComponent, testCase)
        compare(busy.period, 800)
        compare(busy.opacity, 1)
        busy.running = false
        tryCompare(busy, "opacity", 0, patience)
    }
}
