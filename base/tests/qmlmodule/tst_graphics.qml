import QtQuick 2.15
import QtTest 1.15
import marlo.base 1.0 as Base

TestCase {
    id: testCase
    name: "Graphics"
    width: 400
    height: 300

    function compareColor(actual, expected, message) {
        var tolerance = 0.005
        fuzzyCompare(actual.r, expected.r, tolerance, message + " r")
        fuzzyCompare(actual.g, expected.g, tolerance, message + " g")
        fuzzyCompare(actual.b, expected.b, tolerance, message + " b")
        fuzzyCompare(actual.a, expected.a, tolerance, message + " a")
    }

    function test_deviceDependentResource_data() {
        return [
            { tag: "png at 2", resource: "qrc:/img/icon.png", ratio: 2, expected: "qrc:/img/icon@2x.png" },
            { tag: "png at 1", resource: "qrc:/img/icon.png", ratio: 1, expected: "qrc:/img/icon.png" },
            { tag: "gif at 1.5", resource: "qrc:/img/busy.gif", ratio: 1.5, expected: "qrc:/img/busy@2x.gif" },
            { tag: "first png only", resource: "a.png.png", ratio: 2, expected: "a@2x.png.png" },
            { tag: "other formats", resource: "qrc:/img/icon.svg", ratio: 2, expected: "qrc:/img/icon.svg" },
        ]
    }

    function test_deviceDependentResource(data) {
        compare(Base.Graphics.deviceDependentResource(data.resource, data.ratio), data.expected)
    }

    function test_setAlpha() {
        compareColor(Base.Graphics.setAlpha(Qt.rgba(0.2, 0.4, 0.6, 1), 0.5), Qt.rgba(0.2, 0.4, 0.6, 0.5), "setAlpha")
        compareColor(Base.Graphics.setAlpha(Qt.rgba(0.2, 0.4, 0.6, 0.3), 0), Qt.rgba(0.2, 0.4, 0.6, 0), "to zero")
    }

    function test_mergeColors() {
        compareColor(Base.Graphics.mergeColors(Qt.rgba(1, 0, 0, 1), Qt.rgba(0, 0, 1, 0), 0.25),
                     Qt.rgba(0.25, 0, 0.75, 0.25), "a quarter of the first")
        compareColor(Base.Graphics.mergeColors(Qt.rgba(1, 1, 1, 1), Qt.rgba(0, 0, 0, 1), 1), Qt.rgba(1, 1, 1, 1),
                     "all of the first")
    }

    function test_colorBrightness_data() {
        return [
            { tag: "white", color: "white", expected: 1 },
            { tag: "black", color: "black", expected: 0 },
            { tag: "green weighs most", color: "#00ff00", expected: 0.7152 },
            { tag: "blue weighs least", color: "#0000ff", expected: 0.0722 },
        ]
    }

    function test_colorBrightness(data) {
        fuzzyCompare(Base.Graphics.colorBrightness(Qt.darker(data.color, 1)), data.expected, 1e-6)
    }

    function test_softLight_data() {
        return [
            { tag: "darken at 0", backdrop: 0, source: 0.25, expected: 0 },
            { tag: "darken at 0.25", backdrop: 0.25, source: 0.25, expected: 0.15625 },
            { tag: "darken at 0.5", backdrop: 0.5, source: 0.25, expected: 0.375 },
            { tag: "darken at 1", backdrop: 1, source: 0.25, expected: 1 },
            { tag: "lighten at 0", backdrop: 0, source: 0.75, expected: 0 },
            { tag: "lighten at 0.25", backdrop: 0.25, source: 0.75, expected: 0.375 },
            { tag: "lighten at 0.5", backdrop: 0.5, source: 0.75, expected: 0.5 + 0.5 * (Math.SQRT1_2 - 0.5) },
            { tag: "lighten at 1", backdrop: 1, source: 0.75, expected: 1 },
            { tag: "lighten below 0.25", backdrop: 0.1, source: 1, expected: 0.296 },
            { tag: "neutral source", backdrop: 0.3, source: 0.5, expected: 0.3 },
        ]
    }

    function test_softLight(data) {
        fuzzyCompare(Base.Graphics.softLight(data.backdrop, data.source), data.expected, 1e-9)
    }

    function test_softLightBlend() {
        // Opaque: the blended colour itself, on the 0..255 grid.
        compareColor(Base.Graphics.softLightBlend(Qt.rgba(0.5, 0.5, 0.5, 1), Qt.rgba(0.75, 0.25, 0.5, 1)),
                     Qt.rgba(154 / 255, 96 / 255, 128 / 255, 1), "opaque")
        // Alphas combine as one over the other.
        fuzzyCompare(Base.Graphics.softLightBlend(Qt.rgba(0.5, 0.5, 0.5, 0.5), Qt.rgba(0.75, 0.25, 0.5, 0.5)).a,
                     0.75, 1e-4)
        compare(Base.Graphics.softLightBlend(Qt.rgba(0, 0, 0, 1), Qt.rgba(1, 1, 1, 0)).a, 1)
        // Nothing over nothing stays transparent, with the backdrop's channels.
        compareColor(Base.Graphics.softLightBlend(Qt.rgba(0.2, 0.4, 0.6, 0), Qt.rgba(1, 1, 1, 0)),
                     Qt.rgba(0.2, 0.4, 0.6, 0), "transparent")
    }

    function test_isDarkColor_data() {
        return [
            { tag: "black", color: "black", expected: true },
            { tag: "grey", color: "#808080", expected: true },
            { tag: "light grey", color: "#d0d0d0", expected: false },
            { tag: "white", color: "white", expected: false },
            { tag: "transparent black", color: "transparent", expected: false },
        ]
    }

    function test_isDarkColor(data) {
        compare(Base.Graphics.isDarkColor(data.color), data.expected)
    }

    Text {
        id: oneLine
        text: "Short text"
    }

    Text {
        id: wrapped
        width: 120
        wrapMode: Text.Wrap
        textFormat: Text.StyledText
        font.pixelSize: 12
        text: "A longer label that needs several lines to show all of it"
    }

    function test_findEndOfWrappedText() {
        compare(Base.Graphics.findEndOfWrappedText(oneLine), Qt.point(oneLine.implicitWidth, 0))

        verify(wrapped.lineCount > 1)
        var text = wrapped.text
        var end = Base.Graphics.findEndOfWrappedText(wrapped)
        compare(wrapped.text, text)
        verify(end.y > 0, "on the last line, not the first: " + end)
        verify(end.x > 0 && end.x < wrapped.width, "inside the label: " + end)
    }
}
