import QtQuick 2.15
import QtTest 1.15
import marlo.gui.tulip 1.0 as TulipGui

// Return and Enter press every kind of button of the library as Space does.
TestCase {
    id: testCase

    name: "TulipButtonKeys"
    width: 600
    height: 400
    visible: true
    when: windowShown

    readonly property int patience: 60000

    // Return that no focused control takes goes on to here.
    property int returnsPassedOn: 0

    Item {
        id: holder

        anchors.fill: parent
        Keys.onReturnPressed: ++testCase.returnsPassedOn
        Keys.onEnterPressed: ++testCase.returnsPassedOn
    }

    Component { id: primary; TulipGui.PrimaryButton { text: "Compress" } }
    Component { id: secondary; TulipGui.SecondaryButton { text: "Cancel" } }
    Component { id: transparent; TulipGui.TransparentButton { text: "Later" } }
    Component { id: critical; TulipGui.CriticalButton { text: "Delete" } }
    Component { id: rounded; TulipGui.RoundedButton { text: "Buy" } }
    Component { id: shadow; TulipGui.ShadowButton { text: "Next" } }
    Component { id: iconRound; TulipGui.IconRoundButton { iconSource: "qrc:/image/plus.png" } }
    Component { id: link; TulipGui.LinkButton { text: "Read more" } }
    Component { id: textButton; TulipGui.TextButton { text: "Skip" } }
    Component { id: tab; TulipGui.TabButton { text: "General" } }
    Component { id: tabLink; TulipGui.TabLink { text: "News" } }
    Component { id: icon; TulipGui.IconButton { source: "qrc:/image/cross.png" } }
    Component { id: block; TulipGui.BlockButton { text: "Help" } }
    Component { id: panelTile; TulipGui.ControlPanelButton { text: "Feedback" } }
    Component { id: auth; TulipGui.AuthButton { text: "Sign in" } }
    Component { id: user; TulipGui.UserButton { } }
    Component { id: filter; TulipGui.FilterButton { width: 120; height: 40 } }
    Component { id: textFieldButton; TulipGui.TextFieldButton { width: 500; buttonText: "Browse" } }
    Component { id: sort; TulipGui.SortButton { sortModeModel: [{ name: "Name", sortMode: 0 }]; currentSortMode: 0; currentSortOrder: Qt.AscendingOrder } }
    Component { id: filterMode; TulipGui.FilterModeButton { filterModeModel: [{ name: "JPEG", filter: 1 }]; formatFilters: 1 } }
    Component { id: tooltipIcon; TulipGui.TooltipIcon { tooltipText: "Formats" } }
    Component { id: comboBox; TulipGui.ComboBox { model: ["JPEG", "PNG"] } }
    Component { id: dropdown; TulipGui.DropdownButton { width: 200; model: ["Save", "Save As"] } }
    Component { id: checkbox; TulipGui.Checkbox { } }
    Component { id: toggle; TulipGui.Switch { } }
    Component { id: iconSwitch; TulipGui.IconSwitch { } }
    Component { id: radio; TulipGui.RadioButton { text: "Fast" } }

    SignalSpy { id: spy }

    // Each kind with what a press does: a signal, a check, an opened list.
    function kinds() {
        return [
            { kind: "PrimaryButton", component: primary },
            { kind: "SecondaryButton", component: secondary },
            { kind: "TransparentButton", component: transparent },
            { kind: "CriticalButton", component: critical },
            { kind: "RoundedButton", component: rounded },
            { kind: "ShadowButton", component: shadow },
            { kind: "IconRoundButton", component: iconRound },
            { kind: "LinkButton", component: link },
            { kind: "TextButton", component: textButton },
            { kind: "TabButton", component: tab },
            { kind: "TabLink", component: tabLink, signal: "activated" },
            { kind: "IconButton", component: icon },
            { kind: "BlockButton", component: block },
            { kind: "ControlPanelButton", component: panelTile },
            { kind: "AuthButton", component: auth, signal: "loginRequested" },
            { kind: "UserButton", component: user, part: "userIconButton" },
            { kind: "FilterButton", component: filter, part: "button", opened: function(c) { return c.active } },
            { kind: "TextFieldButton", component: textFieldButton, part: "button", signal: "buttonClicked" },
            { kind: "SortButton", component: sort },
            { kind: "FilterModeButton", component: filterMode },
            { kind: "TooltipIcon", component: tooltipIcon },
            { kind: "ComboBox", component: comboBox, opened: function(c) { return c.popup.visible } },
            { kind: "DropdownButton", component: dropdown, opened: function(c) { return c.popup.visible } },
            { kind: "Checkbox", component: checkbox, opened: function(c) { return c.checked } },
            { kind: "Switch", component: toggle, opened: function(c) { return c.checked } },
            { kind: "IconSwitch", component: iconSwitch, opened: function(c) { return c.checked } },
            { kind: "RadioButton", component: radio, opened: function(c) { return c.checked } }
        ]
    }

    function test_keysPress_data() {
        const keys = [
            { name: "Return", key: Qt.Key_Return, modifiers: Qt.NoModifier },
            { name: "Enter", key: Qt.Key_Enter, modifiers: Qt.KeypadModifier },
            { name: "Space", key: Qt.Key_Space, modifiers: Qt.NoModifier }
        ]
        const rows = []
        for (const kind of kinds()) {
            for (const key of keys) {
                rows.push({ tag: kind.kind + ", " + key.name, component: kind.component, part: kind.part,
                            signal: kind.signal, opened: kind.opened, key: key.key, modifiers: key.modifiers })
            }
        }
        return rows
    }

    function test_keysPress(data) {
        returnsPassedOn = 0
        const control = createTemporaryObject(data.component, holder, { x: 40, y: 40 })
        verify(control)
        const target = !data.part ? control
                     : control[data.part] ? control[data.part] : findChild(control, data.part)
        verify(target, "no " + data.part)
        if (!data.opened) {
            spy.clear()
            spy.target = control
            spy.signalName = data.signal || "clicked"
        }
        target.forceActiveFocus(Qt.TabFocusReason)
        verify(target.activeFocus)
        keyClick(data.key, data.modifiers)
        if (data.opened)
            tryVerify(function() { return data.opened(control) }, patience, "not pressed")
        else
            compare(spy.count, 1, "not pressed once")
        compare(returnsPassedOn, 0, "the key went on past the button")
    }
}
