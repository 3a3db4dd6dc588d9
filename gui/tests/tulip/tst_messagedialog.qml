import QtQuick 2.15
import QtTest 1.15
import marlo.gui 1.1 as Gui
import marlo.gui.tulip 1.0 as TulipGui
import marlo.gui.tulip.singletones 1.0 as Singletones

TestCase {
    id: testCase

    name: "TulipMessageDialog"
    width: 800
    height: 600
    visible: true
    when: windowShown

    // Bounds each wait for a state: a busy two-core machine drawing in
    // software may take many times the usual fraction of a second.
    readonly property int patience: 60000

    readonly property var dialog: Singletones.MessageDialog

    function initTestCase() {
        dialog.parent = testCase
    }

    function cleanup() {
        dialog.closeDialog()
        tryCompare(dialog, "opened", false, patience)
    }

    function buttonAt(index) {
        return dialog.content.buttonsRepeater.itemAt(index).item
    }

    function open(properties) {
        for (var name in properties)
            dialog[name] = properties[name]
        dialog.openDialog()
        tryCompare(dialog, "opened", true, patience)
    }

    // A box with little to say keeps the toolkit's least size, 280 x 208:
    // as wide as its buttons' column needs, no wider.
    function test_shortBoxKeepsTheLeastSize() {
        open({ title: "Done", iconType: 0 })
        var popupItem = dialog.content.parent.parent
        compare(popupItem.width, 280)
        compare(popupItem.height, Math.max(208, dialog.content.implicitHeight))
    }

    function test_buttonClick_data() {
        return [
            { tag: "closes after its callback", dontClose: false, staysOpen: false },
            { tag: "dontCloseOnClick: runs its callback and stays open", dontClose: true, staysOpen: true },
        ]
    }

    function test_buttonClick(data) {
        var calls = []
        open({ title: "Stop compressing?", buttons: [
            { text: "Stop", role: Gui.MessageDialog.AcceptButton, dontCloseOnClick: data.dontClose,
              callback: function() { calls.push(arguments.length) } }] })
        mouseClick(buttonAt(0))
        compare(calls, [0])
        if (data.staysOpen) {
            // A close would have started within the click.
            verify(dialog.opened)
        } else {
            tryCompare(dialog, "opened", false, patience)
        }
    }

    function test_callbackGetsTheCheckboxState_data() {
        return [
            { tag: "unchecked", check: false },
            { tag: "checked by clicking its text", check: true },
        ]
    }

    function test_callbackGetsTheCheckboxState(data) {
        var received = []
        open({ title: "Replace the file?", showCheckbox: true, buttons: [
            { text: "Replace", role: Gui.MessageDialog.AcceptButton,
              callback: function(checked) { received.push(checked) } }] })
        var checkbox = dialog.content.checkbox
        verify(checkbox.visible)
        compare(checkbox.checked, false)
        if (data.check) {
            var text = checkbox.parent.children[1]
            mouseClick(text)
            compare(checkbox.checked, true)
        }
        mouseClick(buttonAt(0))
        compare(received, [data.check])
    }

    function test_closable_data() {
        return [
            { tag: "closable", closable: true },
            { tag: "not closable", closable: false },
        ]
    }

    function test_closable(data) {
        open({ title: "Working", closable: data.closable,
               buttons: [{ text: "OK", role: Gui.MessageDialog.AcceptButton }] })
        keyClick(Qt.Key_Escape)
        if (data.closable) {
            tryCompare(dialog, "opened", false, patience)
            return
        }
        // A close would have started within the key press or the click.
        verify(dialog.opened)
        mouseClick(testCase, 5, 5)
        verify(dialog.opened)
    }

    function test_closeButtonShowsOnlyWhenClosable() {
        open({ title: "A", closable: false })
        compare(dialog.content.parent.parent.children[1].active, false)
        dialog.closeDialog()
        tryCompare(dialog, "opened", false, patience)
        open({ title: "A" })
        compare(dialog.content.parent.parent.children[1].active, true)
    }

    function test_rolesMapToButtonKinds() {
        open({ title: "Kinds", buttons: [
            { text: "Yes", role: Gui.MessageDialog.AcceptButton },
            { text: "No", role: Gui.MessageDialog.RejectButton },
            { text: "Delete", role: Gui.MessageDialog.CriticalButton },
            { text: "More", role: Gui.MessageDialog.InfoButton },
            { text: "Odd", role: 42 }] })
        var expected = ["acceptButton", "rejectButton", "criticalButton", "infoButton", "rejectButton"]
        for (var i = 0; i < expected.length; ++i) {
            var button = buttonAt(i)
            compare(button.objectName, expected[i])
            verify(button.width >= 248)
            compare(button.height, 40)
        }
        compare(buttonAt(2).textColor, Gui.Theme.palette.errorColor)
        compare(buttonAt(3).textColor, Gui.Theme.palette.primaryColor)
        tryVerify(function() { return buttonAt(0).activeFocus }, patience)
    }

    // Space answers with the accept button each time the box opens, even
    // when Tab took the focus to another button the time before.
    function test_keyboardAnswersWithTheAcceptButtonEachTime() {
        var answers = []
        var buttons = function() {
            return [{ text: "Quit", role: Gui.MessageDialog.AcceptButton,
                      callback: function() { answers.push("Quit") } },
                    { text: "Cancel", role: Gui.MessageDialog.RejectButton,
                      callback: function() { answers.push("Cancel") } }]
        }
        open({ title: "Quit?", buttons: buttons() })
        keyClick(Qt.Key_Tab)
        verify(buttonAt(1).activeFocus)
        keyClick(Qt.Key_Space)
        tryCompare(dialog, "opened", false, patience)
        open({ title: "Quit?", buttons: buttons() })
        verify(buttonAt(0).activeFocus)
        keyClick(Qt.Key_Space)
        tryCompare(dialog, "opened", false, patience)
        compare(answers, ["Cancel", "Quit"])
    }

    // Return and Enter answer like Space: with the focused button, the
    // accept button when the box opens.
    function test_returnAnswersWithTheFocusedButton_data() {
        return [
            { tag: "Return on open", key: Qt.Key_Return, tabs: 0, answer: "Quit" },
            { tag: "Enter on open", key: Qt.Key_Enter, tabs: 0, answer: "Quit" },
            { tag: "Return after Tab", key: Qt.Key_Return, tabs: 1, answer: "Cancel" },
            { tag: "Enter after Tab", key: Qt.Key_Enter, tabs: 1, answer: "Cancel" },
        ]
    }

    function test_returnAnswersWithTheFocusedButton(data) {
        var answers = []
        open({ title: "Quit?",
               buttons: [{ text: "Quit", role: Gui.MessageDialog.AcceptButton,
                           callback: function() { answers.push("Quit") } },
                         { text: "Cancel", role: Gui.MessageDialog.RejectButton,
                           callback: function() { answers.push("Cancel") } }] })
        for (var i = 0; i < data.tabs; ++i)
            keyClick(Qt.Key_Tab)
        keyClick(data.key)
        tryCompare(dialog, "opened", false, patience)
        compare(answers, [data.answer])
    }

    // The focus mark shows where the keyboard is: on the accept button as
    // the box opens, also when a click answered it the time before, then on
    // the button Tab moved to.
    function test_focusMarkFollowsTheKeyboard_data() {
        return [
            { tag: "first opening", clickedBefore: false },
            { tag: "after a click", clickedBefore: true },
        ]
    }

    function test_focusMarkFollowsTheKeyboard(data) {
        var box = { title: "Quit?",
                    buttons: [{ text: "Quit", role: Gui.MessageDialog.AcceptButton },
                              { text: "Cancel", role: Gui.MessageDialog.RejectButton }] }
        if (data.clickedBefore) {
            open(box)
            mouseClick(buttonAt(0))
            tryCompare(dialog, "opened", false, patience)
        }
        open(box)
        var marks = [findChild(buttonAt(0), "focusMark"), findChild(buttonAt(1), "focusMark")]
        verify(marks[0] !== null && marks[1] !== null)
        verify(buttonAt(0).activeFocus)
        compare([marks[0].visible, marks[1].visible], [true, false])
        keyClick(Qt.Key_Tab)
        compare([marks[0].visible, marks[1].visible], [false, true])
        keyClick(Qt.Key_Escape)
        tryCompare(dialog, "opened", false, patience)
    }

    function test_iconByType_data() {
        return [
            { tag: "none set: information", type: -1, source: "qrc:/image/dialog_info_icon.png", error: false },
            { tag: "error", type: Singletones.MessageDialog.ErrorIcon, source: "qrc:/image/dialog_error_icon.png", error: true },
            { tag: "question", type: Singletones.MessageDialog.QuestionIcon, source: "qrc:/image/dialog_question_icon.png", error: false },
            { tag: "no icon", type: Singletones.MessageDialog.NoIcon, source: "", error: false },
        ]
    }

    function test_iconByType(data) {
        open({ title: "Icon", iconType: data.type })
        compare(dialog.content.iconSource.toString(), data.source)
        compare(dialog.content.iconCircle.visible, data.source !== "")
        if (data.source !== "")
            compare(dialog.content.iconCircle.color,
                    data.error ? Gui.Theme.palette.errorColor : Gui.Theme.palette.primaryColor)
    }
}
