import QtQuick 2.15
import QtTest 1.15
import marlo.gui.tulip 1.0 as TulipGui

TestCase {
    id: testCase

    name: "TulipInputs"
    width: 600
    height: 400
    visible: true
    when: windowShown

    Component {
        id: dateFieldComponent
        TulipGui.DateTextField {}
    }

    Component {
        id: sliderComponent
        TulipGui.TitledSlider {
            width: 400
            title: "Quality"
            from: 0
            to: 10
            stepSize: 1
            targetValue: 4
        }
    }

    Component {
        id: sourceFieldComponent
        TextInput {}
    }

    function typeText(text) {
        for (var i = 0; i < text.length; ++i)
            keyClick(text[i])
    }

    function test_dateTyping_data() {
        return [
            { tag: "a day above 3 gets a leading zero and a point", keys: "5", expected: "05." },
            { tag: "a month above 1 gets a leading zero, then the century", keys: "125", expected: "12.05.20" },
            { tag: "points and century filled in", keys: "241223", expected: "24.12.2023" },
            { tag: "a typed point after one digit", keys: "1.", expected: "01." },
            { tag: "letters are filtered out", keys: "a", expected: "" },
            { tag: "a point and a digit after the day", keys: "3.4", expected: "03.04.20" },
            { tag: "no more than ten characters", keys: "24122345", expected: "24.12.2023" },
        ]
    }

    function test_dateTyping(data) {
        var field = createTemporaryObject(dateFieldComponent, testCase)
        field.forceActiveFocus()
        typeText(data.keys)
        compare(field.text, data.expected)
    }

    function test_dateTypingGivesAValidDate() {
        var field = createTemporaryObject(dateFieldComponent, testCase)
        field.forceActiveFocus()
        typeText("241223")
        verify(field.valid)
        compare(field.date.getFullYear(), 2023)
        compare(field.date.getMonth(), 11)
        compare(field.date.getDate(), 24)
        keyClick(Qt.Key_Backspace)
        verify(!field.valid)
    }

    function test_datePastedIntoEmptyFieldStays() {
        var source = createTemporaryObject(sourceFieldComponent, testCase, { text: "24.12.2023" })
        source.selectAll()
        source.copy()
        var field = createTemporaryObject(dateFieldComponent, testCase)
        field.forceActiveFocus()
        verify(field.canPaste, "the clipboard holds the date")
        field.paste()
        compare(field.text, "24.12.2023")
        verify(field.valid)
    }

    function test_dateFieldFormatsASetDate() {
        var field = createTemporaryObject(dateFieldComponent, testCase)
        field.date = new Date(2024, 1, 9)
        compare(field.text, "09.02.2024")
        compare(field.maximumLength, 10)
        compare(field.placeholderText, "dd.mm.yyyy")
    }

    function test_titledSliderTypedValue_data() {
        return [
            { tag: "inside the range", typed: "7", value: 7, shown: "7" },
            { tag: "above the range is clamped to the top", typed: "15", value: 10, shown: "10" },
            { tag: "below the range is clamped to the bottom", typed: "-3", value: 0, shown: "0" },
            { tag: "not a number is ignored", typed: "abc", value: 4, shown: "4" },
            { tag: "an empty field is ignored", typed: "", value: 4, shown: "4" },
        ]
    }

    function test_titledSliderTypedValue(data) {
        var slider = createTemporaryObject(sliderComponent, testCase)
        compare(slider.field.text, "4")
        slider.field.forceActiveFocus()
        slider.field.selectAll()
        keyClick(Qt.Key_Delete)
        typeText(data.typed)
        keyClick(Qt.Key_Return)
        compare(slider.value, data.value)
        compare(slider.field.text, data.shown)
        // The field keeps following the slider afterwards.
        slider.slider.value = 2
        compare(slider.field.text, "2")
    }

    function test_titledSliderPrecision() {
        // 1.005 is a little below itself as a double; the shown value still rounds up.
        var slider = createTemporaryObject(sliderComponent, testCase, { precision: 2, stepSize: 0 })
        slider.slider.value = 1.005
        compare(slider.field.text, Number(1.01).toLocaleString(Qt.locale(), "f", 2))
    }
}
