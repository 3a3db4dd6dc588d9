import QtQuick 2.15
import QtTest 1.15
import marlo.gui 1.1 as Gui
import marlo.gui.tulip 1.0 as TulipGui

TestCase {
    id: testCase

    name: "TulipControls"
    width: 600
    height: 500
    visible: true
    when: windowShown

    // Bounds each wait for a state: a busy two-core machine drawing in
    // software may take many times the usual fraction of a second.
    readonly property int patience: 60000

    // Records what controls ask of the window's tooltip.
    property QtObject windowTooltip: QtObject {
        property var shown: []
        function showTooltip(text) { shown.push(text) }
        function hideTooltip() {}
    }

    Component {
        id: comboComponent
        TulipGui.ComboBoxWithMenu {
            width: 220
            height: 24
            title: "Format"
            currentValue: "JPEG"
            model: ({ list: ["JPEG", "PNG", { text: "WebP", visible: false }, "HEIC"], index: 0 })
        }
    }

    Component {
        id: hiddenMenuComponent
        TulipGui.Menu {
            TulipGui.MenuItem { text: "A rather long entry that would widen the menu"; hidden: true }
            TulipGui.MenuItem { text: "Another hidden one"; hidden: true }
        }
    }

    Component {
        id: wideMenuComponent
        TulipGui.Menu {
            TulipGui.MenuItem { text: "A rather long entry that would widen the menu a good deal beyond its least width and then some more" }
        }
    }

    Component {
        id: buttonComponent
        TulipGui.PrimaryButton { text: "Compress" }
    }

    function test_comboMenuPlacement_data() {
        return [
            { tag: "room below: opens below", y: 20, above: false },
            { tag: "near the window's bottom: opens above", y: 460, above: true },
        ]
    }

    function test_comboMenuPlacement(data) {
        var combo = createTemporaryObject(comboComponent, testCase, { x: 20, y: data.y })
        mouseClick(combo)
        verify(combo.menu)
        tryCompare(combo, "menuOpened", true, patience)
        var entries = 3
        if (data.above) {
            compare(combo.menu.y, -36 * entries - 8)
            verify(combo.mapToItem(null, 0, combo.menu.y + combo.menu.height).y <= combo.mapToItem(null, 0, 0).y)
        } else {
            compare(combo.menu.y, combo.height + 8)
        }
        compare(combo.menu.x, -6)
        compare(combo.menu.width, 200)
        // A second click unloads the menu.
        mouseClick(combo)
        verify(!combo.menu)
    }

    function test_comboChoosingSetsTheIndex() {
        var combo = createTemporaryObject(comboComponent, testCase, { x: 20, y: 20 })
        var chosen = []
        combo.indexChanged.connect(function(index) { chosen.push(index) })
        mouseClick(combo)
        tryCompare(combo, "menuOpened", true, patience)
        compare(combo.menu.count, 3)
        verify(combo.menu.itemAt(0).checked)
        // The third shown entry is the fourth of the list: the hidden one is left out.
        combo.menu.itemAt(2).triggered()
        compare(chosen, [3])
        compare(combo.model.index, 3)
    }

    function test_comboForcedCheckedEntry() {
        var combo = createTemporaryObject(comboComponent, testCase, { x: 20, y: 20, forcedMenuIndexСhecked: 1 })
        mouseClick(combo)
        tryCompare(combo, "menuOpened", true, patience)
        verify(!combo.menu.itemAt(0).checked)
        verify(combo.menu.itemAt(1).checked)
    }

    function test_menuWidth_data() {
        return [
            { tag: "only hidden entries: the least width", component: hiddenMenuComponent, width: 200 },
            { tag: "a very long entry: the greatest width", component: wideMenuComponent, width: 400 },
        ]
    }

    function test_menuWidth(data) {
        var menu = createTemporaryObject(data.component, testCase)
        menu.open()
        tryCompare(menu, "opened", true, patience)
        compare(menu.width, data.width)
    }

    function test_primaryButtonColours_data() {
        return [
            { tag: "clickable", clickable: true },
            { tag: "not clickable", clickable: false },
        ]
    }

    function test_primaryButtonColours(data) {
        var button = createTemporaryObject(buttonComponent, testCase, { x: 50, y: 50, clickable: data.clickable })
        var palette = Gui.Theme.palette
        compare(button.currentBackgroundColor, palette.primaryColor)
        mouseMove(button, button.width / 2, button.height / 2)
        tryCompare(button, "hovered", true, patience)
        compare(button.currentBackgroundColor, data.clickable ? palette.buttonHoveredColor : palette.primaryColor)
        mousePress(button, button.width / 2, button.height / 2)
        compare(button.currentBackgroundColor, data.clickable ? palette.buttonPressedColor : palette.primaryColor)
        mouseRelease(button, button.width / 2, button.height / 2)
        mouseMove(testCase, 1, 1)
    }

    Component {
        id: iconButtonComponent
        TulipGui.IconButton {
            source: "qrc:/image/folder.png"
            normalColor: "#ff0000"
            hoveredColor: "#00ff00"
            pressedColor: "#0000ff"
        }
    }

    // The recoloured picture inside a button.
    function iconOf(item) {
        for (var i = 0; i < item.children.length; ++i) {
            var child = item.children[i]
            if (child.recoloured !== undefined)
                return child
            var found = iconOf(child)
            if (found)
                return found
        }
        return null
    }

    // The round area over the inner button takes the mouse; the icon still
    // shows the hovered and the pressed colour.
    function test_iconButtonColours_data() {
        return [
            { tag: "normal", hover: false, press: false, enabled: true, colour: "#ff0000" },
            { tag: "hovered", hover: true, press: false, enabled: true, colour: "#00ff00" },
            { tag: "pressed", hover: true, press: true, enabled: true, colour: "#0000ff" },
            { tag: "disabled and hovered", hover: true, press: false, enabled: false, colour: "#ff0000" },
        ]
    }

    function test_iconButtonColours(data) {
        var button = createTemporaryObject(iconButtonComponent, testCase, { x: 50, y: 50, enabled: data.enabled })
        var icon = iconOf(button)
        verify(icon)
        mouseMove(testCase, 5, 300)
        if (data.hover)
            mouseMove(button, 1, button.height / 2)
        if (data.press)
            mousePress(button, 1, button.height / 2)
        // Hover arrives with the next delivery of the move, not at once.
        tryVerify(function() { return Qt.colorEqual(icon.color, data.colour) }, patience, String(icon.color))
        if (data.press)
            mouseRelease(button, 1, button.height / 2)
        mouseMove(testCase, 5, 300)
        tryVerify(function() { return Qt.colorEqual(icon.color, "#ff0000") }, patience, String(icon.color))
    }

    function test_iconButtonTransparentStateShowsThePicture() {
        var button = createTemporaryObject(iconButtonComponent, testCase, { x: 50, y: 50, hoveredColor: "transparent" })
        var icon = iconOf(button)
        mouseMove(button, 1, button.height / 2)
        tryVerify(function() { return !icon.recoloured }, patience)
        mouseMove(testCase, 5, 300)
        tryVerify(function() { return icon.recoloured }, patience)
    }

    function test_disabledPrimaryButton() {
        var button = createTemporaryObject(buttonComponent, testCase, { enabled: false })
        compare(button.currentTextColor, Gui.Theme.palette.primaryTextDisabledColor)
        compare(button.currentTextOpacity, Gui.Theme.palette.disabledLightOpacity)
        compare(button.backgroundItem.opacity, Gui.Theme.palette.disabledOpacity)
    }

    function test_comboTooltipOnlyWhenTheValueIsCut_data() {
        return [
            { tag: "value fits: no tooltip", width: 300, shown: [] },
            { tag: "value cut: the value as tooltip", width: 90, shown: ["A very long format name"] },
        ]
    }

    function test_comboTooltipOnlyWhenTheValueIsCut(data) {
        windowTooltip.shown = []
        var combo = createTemporaryObject(comboComponent, testCase,
                                          { x: 20, y: 20, width: data.width, currentValue: "A very long format name" })
        mouseMove(testCase, 5, 300)
        mouseMove(combo, combo.width / 2, combo.height / 2)
        tryCompare(combo, "containsMouse", true, patience)
        compare(windowTooltip.shown, data.shown)
        mouseMove(testCase, 5, 300)
    }

    Component {
        id: radioComponent
        TulipGui.RadioButton { }
    }

    // A radio button is as wide as what it draws: its circle, the gap and
    // its texts, so a row of them leaves the spacing it was given.
    function test_radioButtonAsWideAsItsContent_data() {
        return [
            { tag: "text", text: "Medium", description: "" },
            { tag: "text and description", text: "Medium", description: "(recommended)" }
        ]
    }

    function test_radioButtonAsWideAsItsContent(data) {
        var radio = createTemporaryObject(radioComponent, testCase,
                                          { text: data.text, description: data.description })
        var right = radio.indicator.mapToItem(radio, radio.indicator.width, 0).x
        var texts = radio.contentItem.children
        for (var i = 0; i < texts.length; ++i) {
            if (texts[i].visible && texts[i].text !== "")
                right = Math.max(right, texts[i].mapToItem(radio, texts[i].width, 0).x)
        }
        verify(right > radio.indicator.width)
        compare(radio.implicitWidth, right)
    }
}
