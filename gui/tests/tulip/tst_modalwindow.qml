import QtQuick 2.15
import QtTest 1.15
import marlo.gui.tulip 1.0 as TulipGui

TestCase {
    id: testCase

    name: "TulipModalWindow"
    width: 900
    height: 600
    visible: true
    when: windowShown

    Component {
        id: windowComponent
        TulipGui.ModalWindow {
            title: "Preferences"
            Rectangle { objectName: "page"; width: 100; height: 100 }
        }
    }

    SignalSpy { id: closeSpy; signalName: "closeRequested" }
    SignalSpy { id: backSpy; signalName: "backRequested" }

    function init() {
        closeSpy.clear()
        backSpy.clear()
    }

    function test_closeRequests_data() {
        return [
            { tag: "Escape", key: Qt.Key_Escape, modifiers: Qt.NoModifier },
            { tag: "the close shortcut", key: Qt.Key_W, modifiers: Qt.ControlModifier },
        ]
    }

    function test_closeRequests(data) {
        var window = createTemporaryObject(windowComponent, testCase)
        closeSpy.target = window
        window.forceActiveFocus()
        keyClick(data.key, data.modifiers)
        compare(closeSpy.count, 1)
        window.visible = false
        keyClick(data.key, data.modifiers)
        compare(closeSpy.count, 1)
    }

    function test_headerButtons() {
        var window = createTemporaryObject(windowComponent, testCase, { backButtonVisible: true })
        closeSpy.target = window
        backSpy.target = window
        compare(window.implicitWidth, 852)
        compare(window.implicitHeight, 520)
        compare(window.headerHeight, 64)
        var page = findChild(window, "page")
        compare(page.parent, window.contentItem)
        compare(window.contentItem.y, 64)
        var close = findChild(window, "closeButton")
        var back = findChild(window, "backButton")
        verify(close.x > window.titleLabel.x + window.titleLabel.width)
        verify(back.x + back.width <= window.titleLabel.x)
        mouseClick(close)
        compare(closeSpy.count, 1)
        mouseClick(back)
        compare(backSpy.count, 1)
    }

    function test_notClosableHasNoCloseButton() {
        var window = createTemporaryObject(windowComponent, testCase, { closable: false })
        closeSpy.target = window
        verify(!findChild(window, "closeButton").visible)
        verify(!findChild(window, "backButton").visible)
        compare(window.titleLabel.x, 24)
    }
}
