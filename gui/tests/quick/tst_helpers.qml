import QtQuick 2.15
import QtTest 1.15
import marlo.gui 1.0 as Gui

TestCase {
    id: testCase

    name: "SmallHelpers"

    // Bounds each wait for a state: a busy two-core machine drawing in
    // software may take many times the usual fraction of a second.
    readonly property int patience: 60000

    Gui.Delayer { id: delayer }

    SignalSpy { id: delayerSpy; target: delayer; signalName: "triggered" }

    function test_delayerRunsOnlyTheLastFunction() {
        var ran = []
        delayer.trigger(function() { ran.push("first") })
        delayer.trigger(function() { ran.push("second") })
        delayer.trigger(function() { ran.push("third") })
        delayerSpy.wait(patience)
        compare(ran, ["third"])
        // Nothing is left over for a later timeout.
        delayer.restart()
        delayerSpy.wait(patience)
        compare(ran, ["third"])
    }

    function test_shortcutAliases() {
        compare(Gui.ShortcutAliases.previousTab, "Shift+Ctrl+Tab")
        compare(Gui.ShortcutAliases.nextTab, "Ctrl+Tab")
    }

    function test_spinnerTimerTurnsInSteps() {
        var start = Gui.SpinnerTimer.rotation
        tryVerify(function() { return Gui.SpinnerTimer.rotation >= start + 36 }, patience)
        compare(Gui.SpinnerTimer.rotation % 18, 0)
        compare(Gui.SpinnerTimer.interval, 50)
    }

    function test_enumerations_data() {
        return [
            { tag: "text field states", values: [Gui.TextFieldStates.DefaultState, Gui.TextFieldStates.LoadingState,
                                                 Gui.TextFieldStates.ErrorState] },
            { tag: "message box buttons", values: [Gui.MessageDialog.AcceptButton, Gui.MessageDialog.RejectButton,
                                                   Gui.MessageDialog.CriticalButton, Gui.MessageDialog.InfoButton] },
            { tag: "close reasons", values: [Gui.ModalDialog.BackgroundReason, Gui.ModalDialog.ButtonReason,
                                             Gui.ModalDialog.EscapeReason, Gui.ModalDialog.NoneReason] },
            { tag: "pop-up policies", values: [Gui.Popup.CloseOnFocusLoose, Gui.Popup.CloseOnlyOnButton] },
        ]
    }

    function test_enumerations(data) {
        for (var i = 0; i < data.values.length; ++i)
            compare(data.values[i], i)
    }
}
