import QtQuick 2.15
import QtQuick.Controls 2.15 as Controls
import QtTest 1.15
import marlo.gui.tulip 1.0 as TulipGui

TestCase {
    id: testCase

    name: "TulipPopup"
    width: 800
    height: 600
    visible: true
    when: windowShown

    // Bounds each wait for a state: a busy two-core machine drawing in
    // software may take many times the usual fraction of a second.
    readonly property int patience: 60000

    Item {
        id: anchor

        x: 300
        y: 250
        width: 61
        height: 31
    }

    Component {
        id: popupComponent
        TulipGui.Popup {
            contentItem: Item { implicitWidth: 101; implicitHeight: 51 }
        }
    }

    Component {
        id: emptyPopupComponent
        TulipGui.Popup {}
    }

    Component {
        id: errorPopupComponent
        TulipGui.ErrorPopup {}
    }

    Component {
        id: infoPopupComponent
        TulipGui.InfoPopup {}
    }

    TextInput { id: elsewhere; x: 10; y: 10; width: 50; height: 20 }

    Component {
        id: actionComponent
        Controls.Action {}
    }

    function test_placement_data() {
        // Anchor at (300, 250), 61 x 31; content 101 x 51; the arrow side adds 10.
        return [
            { tag: "top", side: Qt.AlignTop, dx: 0, dy: 0, W: 101, H: 61,
              x: 300 + 31 - 51, y: 250 - 5 - 61, arrowX: 51, arrowY: 61 - 21 },
            { tag: "top shifted", side: Qt.AlignTop, dx: 12, dy: 0, W: 101, H: 61,
              x: 300 + 31 - 51 + 12, y: 250 - 5 - 61, arrowX: 51 - 12, arrowY: 61 - 21 },
            { tag: "bottom", side: Qt.AlignBottom, dx: 0, dy: 0, W: 101, H: 61,
              x: 300 + 31 - 51, y: 250 + 31 + 5, arrowX: 51, arrowY: -9 },
            { tag: "left", side: Qt.AlignLeft, dx: 0, dy: 7, W: 111, H: 51,
              x: 300 - 5 - 111, y: 250 + 16 - 26 + 7, arrowX: 101 - 1, arrowY: 26 - 10 - 7 },
            { tag: "right", side: Qt.AlignRight, dx: 0, dy: 0, W: 111, H: 51,
              x: 300 + 61 + 5, y: 250 + 16 - 26, arrowX: 0, arrowY: 26 - 10 },
        ]
    }

    function test_placement(data) {
        var popup = createTemporaryObject(popupComponent, testCase)
        popup.showPopup(anchor, data.side, data.dx, data.dy, false)
        verify(popup.visible)
        compare(popup.implicitWidth, data.W)
        compare(popup.implicitHeight, data.H)
        compare(popup.x, data.x)
        compare(popup.y, data.y)
        compare(popup.arrow.x, data.arrowX)
        compare(popup.arrow.y, data.arrowY)
        // The pop-up follows its item.
        anchor.x += 40
        compare(popup.x, data.x + 40)
        anchor.x -= 40
    }

    function test_withoutItemNothingShows() {
        var popup = createTemporaryObject(popupComponent, testCase)
        popup.showPopup(null, Qt.AlignTop)
        verify(!popup.visible)
    }

    function test_withoutContentTheDefaultSize() {
        var popup = createTemporaryObject(emptyPopupComponent, testCase)
        popup.showPopup(anchor, Qt.AlignBottom, 0, 0, false)
        compare(popup.implicitWidth, 150)
        compare(popup.implicitHeight, 200 + 10)
    }

    function test_openingAnimationFadesIn() {
        var popup = createTemporaryObject(popupComponent, testCase)
        popup.showPopup(anchor, Qt.AlignBottom)
        verify(popup.opacity < 1)
        tryCompare(popup, "opacity", 1, patience)
    }

    function test_errorPopupWidth_data() {
        return [
            { tag: "short text, one action: the text's width", text: "Oops", both: false, wide: false },
            { tag: "short text, both actions: 260", text: "Oops", both: true, wide: true },
            { tag: "long text: 260", text: "The folder cannot be written to, so nothing was compressed there",
              both: false, wide: true },
        ]
    }

    function test_errorPopupWidth(data) {
        var primary = createTemporaryObject(actionComponent, testCase, { text: "OK" })
        var secondary = data.both ? createTemporaryObject(actionComponent, testCase, { text: "Retry" }) : null
        var popup = createTemporaryObject(errorPopupComponent, testCase,
                                          { descriptionText: data.text, primaryAction: primary,
                                            secondaryAction: secondary })
        popup.showPopup(anchor, Qt.AlignBottom, 0, 0, false)
        var contentWidth = popup.implicitWidth
        if (data.wide)
            compare(contentWidth, 260)
        else
            verify(contentWidth < 260, contentWidth)
        var triggered = []
        primary.triggered.connect(function() { triggered.push("primary") })
        verify(popup.content.primaryButton.visible)
        compare(popup.content.secondaryButton.visible, data.both)
        mouseClick(popup.content.primaryButton)
        compare(triggered, ["primary"])
    }

    function test_infoPopupLosingFocus_data() {
        return [
            { tag: "close condition: cancels", condition: true, cancelled: 1, keepsFocus: false },
            { tag: "no close condition: takes the focus back", condition: false, cancelled: 0, keepsFocus: true },
        ]
    }

    function test_infoPopupLosingFocus(data) {
        var cancel = createTemporaryObject(actionComponent, testCase, { text: "Cancel" })
        var cancelled = 0
        cancel.triggered.connect(function() { ++cancelled })
        var popup = createTemporaryObject(infoPopupComponent, testCase,
                                          { descriptionText: "Drop pictures here", cancelAction: cancel,
                                            closeCondition: data.condition })
        popup.showPopup(anchor, Qt.AlignBottom, 0, 0, false)
        verify(popup.activeFocus)
        elsewhere.forceActiveFocus()
        compare(cancelled, data.cancelled)
        compare(popup.activeFocus, data.keepsFocus)
        compare(popup.visible, data.keepsFocus)
    }
}
