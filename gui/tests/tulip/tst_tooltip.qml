import QtQuick 2.15
import QtTest 1.15
import marlo.gui.tulip 1.0 as TulipGui

TestCase {
    id: testCase

    name: "TulipTooltip"
    width: 900
    height: 600
    visible: true
    when: windowShown

    // Bounds each wait for a state: a busy two-core machine drawing in
    // software may take many times the usual fraction of a second.
    readonly property int patience: 60000

    Item {
        id: page

        anchors.fill: parent

        Rectangle { id: middleItem; x: 400; y: 200; width: 40; height: 20 }
        Rectangle { id: bottomItem; x: 400; y: 570; width: 40; height: 20 }

        TulipGui.Tooltip { id: tooltip }

        TextInput { id: beforeIcon; x: 100; y: 100; width: 50; height: 20 }
        TulipGui.TooltipIcon { id: infoIcon; x: 200; y: 100; tooltipText: "Only lossy compression" }
        TextInput { id: afterIcon; x: 300; y: 100; width: 50; height: 20; activeFocusOnTab: true }
    }

    // What the library's controls show their tooltips with.
    readonly property var windowTooltip: tooltip

    TextMetrics {
        id: measure

        font: tooltip.label.font
    }

    function cleanup() {
        tooltip.hideTooltip()
        tryCompare(tooltip, "opacity", 0, patience)
    }

    // Four equal words whose line is about `target` px wide.
    function textOfWidth(target) {
        var word = "m"
        while (true) {
            var text = [word, word, word, word].join(" ")
            measure.text = text
            if (measure.advanceWidth >= target)
                return text
            word += "m"
        }
    }

    function test_widths_data() {
        return [
            { tag: "a short line: its width plus 2", target: 60, divisor: 0 },
            { tag: "one to two lines' worth: half", target: 500, divisor: 2 },
            { tag: "two to three lines' worth: a quarter", target: 700, divisor: 4 },
            { tag: "more: the line limit", target: 1000, divisor: -1 },
        ]
    }

    function test_widths(data) {
        var text = textOfWidth(data.target)
        measure.text = text
        var width = measure.advanceWidth
        tooltip.showTooltip(text, middleItem)
        tryCompare(tooltip, "opacity", 1, patience)
        var expected = data.divisor === 0 ? width + 2 : data.divisor === -1 ? 320 : width / data.divisor
        fuzzyCompare(tooltip.labelWidth, expected, 0.01)
        fuzzyCompare(tooltip.width, expected + 32, 0.01)
        if (data.divisor === 4)
            compare(tooltip.label.lineCount, 4)
        if (data.divisor === 2)
            compare(tooltip.label.lineCount, 2)
        if (data.divisor === 0)
            compare(tooltip.label.lineCount, 1)
    }

    function test_lineBreaksTakeTheWidestLine() {
        var text = "short\nthe longest line here\nmid line"
        measure.text = "the longest line here"
        tooltip.showTooltip(text, middleItem)
        fuzzyCompare(tooltip.labelWidth, measure.advanceWidth + 2, 0.01)
    }

    function test_placement_data() {
        return [
            { tag: "centred below", item: middleItem, align: Qt.AlignHCenter, above: false },
            { tag: "left-aligned below", item: middleItem, align: Qt.AlignLeft, above: false },
            { tag: "right-aligned below", item: middleItem, align: Qt.AlignRight, above: false },
            { tag: "near the window's bottom: above", item: bottomItem, align: Qt.AlignHCenter, above: true },
        ]
    }

    function test_placement(data) {
        var item = data.item
        tooltip.showTooltip("Compress the selected pictures", item, data.align, Qt.AlignBottom)
        compare(tooltip.above, data.above)
        if (data.above) {
            compare(tooltip.y, item.y - tooltip.height - 9)
            compare(tooltip.arrow.rotation, 225)
        } else {
            compare(tooltip.y, item.y + item.height + 9)
            compare(tooltip.arrow.rotation, 45)
        }
        var arrowCentre = tooltip.arrow.x + tooltip.arrow.width / 2
        if (data.align === Qt.AlignLeft) {
            compare(tooltip.x, item.x - 16)
            compare(arrowCentre, item.width / 2 + 16)
        } else if (data.align === Qt.AlignRight) {
            compare(tooltip.x + tooltip.width, item.x + item.width + 16)
            compare(arrowCentre, tooltip.width - item.width / 2 - 16)
        } else {
            compare(tooltip.x + tooltip.width / 2, item.x + item.width / 2)
            compare(arrowCentre, tooltip.width / 2)
        }
    }

    function test_showWaitsThenFadesIn_hideFadesOut() {
        tooltip.showTooltip("Later", middleItem)
        compare(tooltip.opacity, 0)
        verify(tooltip.animationShow.running)
        tryCompare(tooltip, "opacity", 1, patience)
        tooltip.hideTooltip()
        tryCompare(tooltip, "opacity", 0, patience)
        // An empty text shows nothing.
        tooltip.showTooltip("", middleItem)
        // Nothing starts that could fade it in later.
        verify(!tooltip.animationShow.running)
        verify(!tooltip.keepVisibleAnimationShow.running)
        compare(tooltip.opacity, 0)
    }

    // Lines start at the left edge unless the caller asks for another
    // alignment, whether the call comes with fewer arguments or all of them.
    function test_textAlignment_data() {
        return [
            { tag: "text and item only", args: [], alignment: Text.AlignLeft },
            { tag: "with placement", args: [Qt.AlignLeft, Qt.AlignBottom, false], alignment: Text.AlignLeft },
            { tag: "centred on request", args: [Qt.AlignHCenter, Qt.AlignBottom, false, Text.AlignHCenter],
              alignment: Text.AlignHCenter },
        ]
    }

    function test_textAlignment(data) {
        var text = "Supported input formats: JPEG, PNG, WebP\nSupported output formats: PDF"
        tooltip.showTooltip.apply(tooltip, [text, middleItem].concat(data.args))
        tryCompare(tooltip, "opacity", 1, patience)
        compare(tooltip.label.horizontalAlignment, data.alignment)
        compare(tooltip.label.lineCount, 2)
    }

    // The info icon is a Tab stop: the keyboard on it shows its frame and
    // its tooltip until the keyboard moves on; Space clicks it.
    function test_tooltipIconByKeyboard() {
        var clicks = 0
        infoIcon.clicked.connect(function() { ++clicks })
        beforeIcon.forceActiveFocus()
        keyClick(Qt.Key_Tab)
        verify(infoIcon.activeFocus)
        verify(findChild(infoIcon, "focusMark").visible)
        tryCompare(tooltip, "opacity", 1, patience)
        compare(tooltip.text, "Only lossy compression")
        keyClick(Qt.Key_Space)
        compare(clicks, 1)
        keyClick(Qt.Key_Tab)
        verify(afterIcon.activeFocus)
        tryCompare(tooltip, "opacity", 0, patience)
    }

    function test_updateTextRecomputesTheWidth() {
        tooltip.showTooltip("ab", middleItem)
        var before = tooltip.width
        tooltip.updateText("a much longer text than before")
        verify(tooltip.width > before)
        compare(tooltip.text, "a much longer text than before")
    }
}
