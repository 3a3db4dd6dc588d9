import QtQuick 2.15
import QtTest 1.15
import marlo.gui 1.0 as Gui

TestCase {
    id: testCase

    name: "MessageDialog"
    width: 800
    height: 600
    visible: true
    when: windowShown

    // Bounds each wait for a state: a busy two-core machine drawing in
    // software may take many times the usual fraction of a second.
    readonly property int patience: 60000

    // A minimal skin: content with the fields the box fills in.
    Component {
        id: dialogComponent

        Gui.MessageDialog {
            closeButtonSource: "qrc:/image/cross.png"
            iconSourceByType: function(type) { return type === 2 ? "qrc:/image/dialog_error_icon.png" : "" }
            contentComponent: Item {
                property string title
                property string description
                property url iconSource
                property color iconColor
                property bool dontAskRowVisible
                property string dontAskText
                property var buttonsRowModel
                property real buttonsRowWidth: 100
                implicitWidth: 100
                implicitHeight: 50
            }
        }
    }

    function test_secondOpenShowsTheDefaults() {
        var dialog = createTemporaryObject(dialogComponent, testCase)
        dialog.title = "Remove files?"
        dialog.text = "3 files will be removed."
        dialog.iconType = 2
        dialog.iconColor = "#ff0000"
        dialog.showCheckbox = true
        dialog.buttons = [{ text: "Remove", role: Gui.MessageDialog.CriticalButton }]
        dialog.openDialog()
        tryCompare(dialog, "opened", true, patience)
        var content = dialog.content
        compare(content.title, "Remove files?")
        compare(content.description, "3 files will be removed.")
        compare(content.iconSource, "qrc:/image/dialog_error_icon.png")
        compare(content.iconColor, "#ff0000")
        compare(content.dontAskRowVisible, true)
        compare(content.dontAskText, "Do not ask again")
        compare(content.buttonsRowModel.length, 1)
        // Taken over and reset.
        compare(dialog.title, "")
        compare(dialog.iconType, -1)
        compare(dialog.buttons, null)

        dialog.closeDialog()
        tryCompare(dialog, "opened", false, patience)
        dialog.openDialog()
        tryCompare(dialog, "opened", true, patience)
        compare(content.title, "")
        compare(content.description, "")
        compare(content.iconSource, "")
        compare(content.iconColor, "#00000000")
        compare(content.dontAskRowVisible, false)
        compare(content.buttonsRowModel, null)
    }

    function test_smallContentGetsTheMinimumSize() {
        var dialog = createTemporaryObject(dialogComponent, testCase)
        dialog.openDialog()
        tryCompare(dialog, "opened", true, patience)
        var popupItem = dialog.content.parent.parent
        compare(popupItem.width, 280)
        compare(popupItem.height, 208)
    }

    function test_sizeFollowsLargerContent() {
        var dialog = createTemporaryObject(dialogComponent, testCase)
        dialog.openDialog()
        tryCompare(dialog, "opened", true, patience)
        var popupItem = dialog.content.parent.parent
        dialog.content.buttonsRowWidth = 360
        dialog.content.implicitHeight = 260
        compare(popupItem.width, 360)
        compare(popupItem.height, 260)
        // Centred in the parent.
        compare(popupItem.mapToItem(testCase, 0, 0).x, (testCase.width - 360) / 2)
    }

    function test_buttonClicks_data() {
        return [
            { tag: "callback closes", keepOpen: false, withCallback: true, calls: 1, open: false },
            { tag: "no callback only closes", keepOpen: false, withCallback: false, calls: 0, open: false },
            { tag: "dontCloseOnClick keeps it open", keepOpen: true, withCallback: true, calls: 1, open: true },
        ]
    }

    function test_buttonClicks(data) {
        var dialog = createTemporaryObject(dialogComponent, testCase)
        var calls = 0
        var button = { text: "OK", role: Gui.MessageDialog.AcceptButton, dontCloseOnClick: data.keepOpen }
        if (data.withCallback)
            button.callback = function() { ++calls }
        dialog.buttons = [button]
        dialog.openDialog()
        tryCompare(dialog, "opened", true, patience)
        dialog.buttonClicked(dialog.content.buttonsRowModel[0])
        compare(calls, data.calls)
        tryCompare(dialog, "opened", data.open, patience)
    }

    function test_notClosableIgnoresEscape() {
        var dialog = createTemporaryObject(dialogComponent, testCase)
        dialog.closable = false
        dialog.openDialog()
        tryCompare(dialog, "opened", true, patience)
        keyClick(Qt.Key_Escape)
        // A close would have started within the key press.
        compare(dialog.opened, true)
        dialog.openDialog()
        keyClick(Qt.Key_Escape)
        tryCompare(dialog, "opened", false, patience)
    }
}
