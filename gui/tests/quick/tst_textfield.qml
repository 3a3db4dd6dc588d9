import QtQuick 2.15
import QtTest 1.15
import marlo.gui 1.0 as Gui

TestCase {
    id: testCase

    name: "TextField"
    width: 500
    height: 200
    visible: true
    when: windowShown

    Component {
        id: fieldComponent
        Gui.TextField {}
    }

    function test_removePattern_data() {
        return [
            { tag: "typed digits", pattern: /[0-9]/, typed: "a1b22c", pasted: "", expected: "abc" },
            { tag: "pasted digits", pattern: /\d/, typed: "x", pasted: "2024-05-17", expected: "x--" },
            { tag: "pattern as text", pattern: "\\d+", typed: "", pasted: "room 101, floor 3", expected: "room , floor " },
            { tag: "no pattern", pattern: null, typed: "r2d2", pasted: "", expected: "r2d2" },
        ]
    }

    function test_removePattern(data) {
        var field = createTemporaryObject(fieldComponent, testCase, { removePattern: data.pattern })
        verify(field)
        field.forceActiveFocus()
        for (var i = 0; i < data.typed.length; ++i)
            keyClick(data.typed.charAt(i))
        if (data.pasted !== "")
            field.insert(field.cursorPosition, data.pasted)
        compare(field.text, data.expected)
        compare(field.cursorPosition, field.text.length)
    }

    Component {
        id: menuComponent
        QtObject {
            property var openedAt: null
            function popup(parent, x, y) { openedAt = Qt.point(x, y) }
        }
    }

    function test_rightClickOpensTheMenuAndKeepsTheSelection() {
        var menu = createTemporaryObject(menuComponent, testCase)
        var field = createTemporaryObject(fieldComponent, testCase, { text: "compress me", menu: menu })
        field.forceActiveFocus()
        field.select(0, 8)
        mouseClick(field, 30, 20, Qt.RightButton)
        compare(menu.openedAt, Qt.point(30, 20))
        compare(field.selectedText, "compress")
        // The left button still places the cursor.
        mouseClick(field, field.width - 5, 20)
        compare(field.selectedText, "")
    }

    function test_placeholder_data() {
        return [
            { tag: "empty", text: "", centred: false, focused: false, shown: true },
            { tag: "empty and focused", text: "", centred: false, focused: true, shown: true },
            { tag: "with text", text: "x", centred: false, focused: false, shown: false },
            { tag: "centred", text: "", centred: true, focused: false, shown: true },
            { tag: "centred and focused", text: "", centred: true, focused: true, shown: false },
        ]
    }

    function test_placeholder(data) {
        var field = createTemporaryObject(fieldComponent, testCase, {
            placeholderText: "Search", text: data.text,
            horizontalAlignment: data.centred ? TextInput.AlignHCenter : TextInput.AlignLeft
        })
        if (data.focused)
            field.forceActiveFocus()
        var placeholder = findChild(field, "placeholder")
        verify(placeholder)
        compare(placeholder.visible, data.shown)
        compare(placeholder.text, "Search")
    }
}
