import QtQuick 2.15
import QtQuick.Window 2.15
import QtQuick.Templates 2.15 as T
import QtTest 1.15
import marlo.gui 1.1 as Gui
import marlo.gui.tulip 1.0 as TulipGui

// Where menus open: beside the button that opens them, never over it, and
// within what the screen shows of the window.
TestCase {
    id: testCase

    name: "TulipMenus"
    width: 600
    height: 500
    visible: true
    when: windowShown

    // Bounds each wait for a state: a busy two-core machine drawing in
    // software may take many times the usual fraction of a second.
    readonly property int patience: 60000

    property QtObject windowTooltip: QtObject {
        function showTooltip() {}
        function hideTooltip() {}
    }

    Component {
        id: sortComponent
        TulipGui.SortButton {
            sortModeModel: [{ name: "Name", sortMode: 0 }, { name: "Date", sortMode: 1 },
                            { name: "Size", sortMode: 2 }, { name: "As added", sortMode: -1 }]
            currentSortMode: 0
            currentSortOrder: Qt.AscendingOrder
        }
    }

    Component {
        id: filterComponent
        TulipGui.FilterModeButton {
            filterModeModel: [{ name: "Pictures", filter: 1 }, { name: "Documents", filter: 2 },
                              { name: "Failed", filter: 4 }]
            formatFilters: 1
        }
    }

    Component {
        id: comboComponent
        TulipGui.ComboBoxWithMenu {
            width: 220
            height: 24
            title: "Format"
            currentValue: "JPEG"
            model: ({ list: ["JPEG", "PNG", "WebP", "HEIC", "PDF"], index: 0 })
        }
    }

    readonly property var languages: ["System", "English", "Deutsch", "Русский", "日本語", "Français", "Español",
                                      "Italiano", "Português", "Polski"]

    Component {
        id: plainComboComponent
        TulipGui.ComboBox {
            width: 180
            model: testCase.languages
        }
    }

    Component {
        id: toolkitComboComponent
        Gui.ComboBox {
            width: 180
            model: testCase.languages
        }
    }

    Component {
        id: titledComboComponent
        TulipGui.TitledComboBox {
            width: 180
            title: "Language"
            listModel: QtObject {
                property var list: testCase.languages
                property int index: 1
            }
        }
    }

    Component {
        id: dropdownComponent
        TulipGui.DropdownButton {
            width: 180
            model: testCase.languages
        }
    }

    Component {
        id: pointerMenuComponent
        TulipGui.Menu {
            TulipGui.MenuItem { text: "Compare with Original" }
            TulipGui.MenuItem { text: "Show Result" }
            TulipGui.MenuItem { text: "Show Original" }
            TulipGui.MenuSeparator {}
            TulipGui.MenuItem { text: "Compress Image..." }
            TulipGui.MenuSeparator {}
            TulipGui.MenuItem { text: "Remove" }
            TulipGui.MenuItem { text: "Remove File" }
            TulipGui.MenuItem { text: "Remove All" }
        }
    }

    // Where the window stood before a test moved it.
    property point home

    function initTestCase() {
        home = Qt.point(testCase.Window.window.x, testCase.Window.window.y)
    }

    function cleanup() {
        moveWindow(home.x, home.y)
    }

    function moveWindow(x, y) {
        const shown = testCase.Window.window
        shown.x = x
        shown.y = y
        tryVerify(function() { return shown.x === x && shown.y === y }, patience)
    }

    // An item's rectangle in the window.
    function sceneRect(item, width, height) {
        const corner = item.mapToItem(null, 0, 0)
        return Qt.rect(corner.x, corner.y, width === undefined ? item.width : width,
                       height === undefined ? item.height : height)
    }

    function meets(a, b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height
    }

    function within(inner, outer) {
        return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width
               && inner.y + inner.height <= outer.y + outer.height
    }

    function text(r) {
        return r.x + "," + r.y + " " + r.width + "x" + r.height
    }

    // The open menu, once its entries have their places.
    function openedMenu(owner) {
        tryVerify(function() { return !!owner.menu && owner.menu.opened }, patience)
        waitForItemPolished(owner.menu.contentItem, patience)
        return owner.menu
    }

    // No entry that shows lies under the point (in the window): the list
    // clips the entries it scrolls away.
    function verifyNoEntryUnder(menu, point) {
        const list = menu.contentItem
        if (!list.contains(list.mapFromItem(null, point.x, point.y)))
            return
        for (let i = 0; i < menu.count; ++i) {
            const entry = menu.itemAt(i)
            if (entry.visible && entry.height > 0)
                verify(!entry.contains(entry.mapFromItem(null, point.x, point.y)), "entry " + i + " under the pointer")
        }
    }

    Component {
        id: modelComboComponent
        TulipGui.ComboBoxWithMenu {
            width: 220
            height: 24
            title: "Format"
            currentValue: model.list[model.index]
            model: QtObject {
                property var list: ["JPEG", "PNG", "WebP", "HEIC", "PDF"]
                property int index: 0
            }
            onIndexChanged: model.index = index
        }
    }

    // A menu kept between openings, as the viewer's scale menu is.
    Component {
        id: keptMenuComponent
        Rectangle {
            id: chooser

            property int current: 0
            readonly property alias menu: keptMenu

            width: 80
            height: 24
            MouseArea {
                anchors.fill: parent
                onClicked: keptMenu.visible ? keptMenu.close() : keptMenu.openBeside(chooser)
            }
            TulipGui.Menu {
                id: keptMenu

                closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutsideParent
                Repeater {
                    model: 3
                    TulipGui.MenuItem {
                        text: "Entry " + index
                        radioSelectable: true
                        checked: chooser.current === index
                        onTriggered: chooser.current = index
                    }
                }
            }
        }
    }

    // The entries' marks say what is in force, whichever entries were chosen
    // before, the one in force among them, and however: by the pointer, or by
    // keys in a menu the pointer opened and still rests on the button of. A
    // click on the button opens its menu however the menu last closed, and
    // closes it while it shows.
    function test_marksSayWhatIsInForce_data() {
        const kinds = ["sort", "combo box", "filter", "kept menu"]
        const rows = []
        for (const kind of kinds) {
            rows.push({ tag: kind + " by the pointer", kind: kind, keys: false })
            rows.push({ tag: kind + " by keys", kind: kind, keys: true })
        }
        return rows
    }

    function test_marksSayWhatIsInForce(data) {
        let owner
        let inForce
        if (data.kind === "sort") {
            owner = createTemporaryObject(sortComponent, testCase, { x: 40, y: 40 })
            owner.sortModeChanged.connect(function(mode) { owner.currentSortMode = mode })
            inForce = function(i) { return i === [0, 1, 2, -1].indexOf(owner.currentSortMode) }
        } else if (data.kind === "combo box") {
            owner = createTemporaryObject(modelComboComponent, testCase, { x: 40, y: 40 })
            inForce = function(i) { return i === owner.model.index }
        } else if (data.kind === "kept menu") {
            owner = createTemporaryObject(keptMenuComponent, testCase, { x: 40, y: 40 })
            inForce = function(i) { return i === owner.current }
        } else {
            owner = createTemporaryObject(filterComponent, testCase, { x: 40, y: 40 })
            owner.toggleFilter.connect(function(filter, on) {
                owner.formatFilters = on ? owner.formatFilters | filter : owner.formatFilters & ~filter })
            inForce = function(i) { return (owner.formatFilters & (1 << i)) !== 0 }
        }
        const marks = function(menu) {
            const shown = []
            for (let i = 0; i < 3; ++i)
                shown.push(menu.itemAt(i).checked)
            return JSON.stringify(shown)
        }
        const expected = function() { return JSON.stringify([inForce(0), inForce(1), inForce(2)]) }
        const closed = function() { return !owner.menu || !owner.menu.visible }
        // The one in force, another, the same again, a third, the first.
        const choices = [0, 2, 2, 1, 0]
        for (let step = 0; step < choices.length; ++step) {
            mouseClick(owner)
            let menu = openedMenu(owner)
            compare(marks(menu), expected(), "opened before step " + step)
            if (data.keys) {
                menu.currentIndex = choices[step]
                keyClick(Qt.Key_Return)
            } else {
                mouseClick(menu.itemAt(choices[step]))
            }
            tryVerify(closed, patience)
            mouseClick(owner)
            menu = openedMenu(owner)
            compare(marks(menu), expected(), "after step " + step)
            // The click is handled as it is sent: a menu it opened again
            // would show by now.
            mouseClick(owner)
            verify(closed(), "a click on the button closes its menu")
        }
    }

    function test_buttonMenuBesideItsButton_data() {
        const kinds = [{ name: "sort", component: sortComponent }, { name: "filter", component: filterComponent },
                       { name: "combo", component: comboComponent }]
        const places = [{ name: "room below", y: 20 }, { name: "near the bottom", y: 460 },
                        { name: "in the middle", y: 230 }]
        const spots = [{ name: "top", y: 0.1 }, { name: "middle", y: 0.5 }, { name: "bottom", y: 0.9 }]
        const rows = []
        for (const kind of kinds) {
            for (const place of places) {
                for (const spot of spots)
                    rows.push({ tag: kind.name + ", " + place.name + ", " + spot.name, component: kind.component,
                                y: place.y, spot: spot.y })
            }
        }
        return rows
    }

    // Pressed anywhere on the button, the menu opens below it or above it:
    // the button stays in sight, no entry lies under the pointer.
    function test_buttonMenuBesideItsButton(data) {
        const button = createTemporaryObject(data.component, testCase, { x: 300, y: data.y })
        waitForItemPolished(button, patience)
        // An icon button takes its size from its picture, which loads on
        // another thread.
        tryVerify(function() { return button.height > 0 }, patience)
        const spot = Qt.point(button.width / 2, button.height * data.spot)
        mouseClick(button, spot.x, spot.y)
        const menu = openedMenu(button)
        const menuRect = sceneRect(menu.contentItem, menu.width, menu.height)
        verify(!meets(menuRect, sceneRect(button)), "menu " + text(menuRect) + " over its button "
               + text(sceneRect(button)))
        verify(within(menuRect, Qt.rect(0, 0, testCase.width, testCase.height)), "menu " + text(menuRect))
        verifyNoEntryUnder(menu, button.mapToItem(null, spot.x, spot.y))
        menu.close()
    }

    function test_menuWithinTheScreen_data() {
        const rows = []
        // A button's menu opens from the button's right edge (sort) or from
        // its left edge (filter), which reaches past the screen's right edge
        // unless it is kept on the screen.
        const buttons = [{ name: "right-aligned button", component: sortComponent },
                         { name: "left-aligned button", component: filterComponent }]
        for (const edge of [{ name: "right edge", right: true }, { name: "bottom edge", bottom: true },
                            { name: "both edges", right: true, bottom: true }]) {
            rows.push({ tag: edge.name + ", pointer menu", right: !!edge.right, bottom: !!edge.bottom })
            for (const button of buttons)
                rows.push({ tag: edge.name + ", " + button.name + " menu", right: !!edge.right,
                            bottom: !!edge.bottom, button: button.component })
        }
        return rows
    }

    // The window reaches past the screen's edge: the menu asked for near the
    // edge of what the screen shows lies on the screen whole.
    function test_menuWithinTheScreen(data) {
        const screen = Qt.rect(testCase.Screen.virtualX, testCase.Screen.virtualY, testCase.Screen.width,
                               testCase.Screen.height)
        // 260 by 230 of the window show.
        const left = data.right ? screen.x + screen.width - 260 : home.x
        const top = data.bottom ? screen.y + screen.height - 230 : home.y
        moveWindow(left, top)
        const visible = Qt.rect(screen.x - left, screen.y - top, screen.width, screen.height)
        // Near the bottom right of what shows, or near the window's middle
        // where the window's side lies on the screen.
        const spot = Qt.point(data.right ? 220 : 300, data.bottom ? 190 : 230)
        let menu
        let button = null
        if (!data.button) {
            menu = createTemporaryObject(pointerMenuComponent, testCase)
            menu.openAt(testCase, spot.x, spot.y)
            tryVerify(function() { return menu.opened }, patience)
            waitForItemPolished(menu.contentItem, patience)
        } else {
            button = createTemporaryObject(data.button, testCase)
            tryVerify(function() { return button.height > 0 }, patience)
            button.x = spot.x - button.width / 2
            button.y = spot.y - button.height / 2
            waitForItemPolished(button, patience)
            mouseClick(button)
            menu = openedMenu(button)
        }
        const menuRect = sceneRect(menu.contentItem, menu.width, menu.height)
        verify(within(menuRect, visible), "menu " + text(menuRect) + " beyond the screen's " + text(visible))
        if (button)
            verify(!meets(menuRect, sceneRect(button)), "menu " + text(menuRect) + " over its button")
        else
            verifyNoEntryUnder(menu, spot)
        menu.close()
    }

    function test_comboListBesideItsFieldOnTheScreen_data() {
        const kinds = [{ name: "combo", component: plainComboComponent },
                       { name: "toolkit's combo", component: toolkitComboComponent },
                       { name: "titled combo", component: titledComboComponent },
                       { name: "dropdown", component: dropdownComponent }]
        const edges = [{ name: "room below" }, { name: "window's bottom", y: 400 },
                       { name: "screen's right edge", right: true }, { name: "screen's bottom edge", bottom: true },
                       { name: "both screen edges", right: true, bottom: true }]
        const rows = []
        for (const kind of kinds) {
            for (const edge of edges)
                rows.push({ tag: kind.name + ", " + edge.name, component: kind.component, y: edge.y || 20,
                            right: !!edge.right, bottom: !!edge.bottom })
        }
        return rows
    }

    // A combo box's list opens below its field, or above where it does not
    // fit, never over it, on the screen whole where the window reaches past
    // the screen's edge; the pointer that opened it rests on no entry. Twice:
    // the second opening goes where the first did.
    function test_comboListBesideItsFieldOnTheScreen(data) {
        const screen = Qt.rect(testCase.Screen.virtualX, testCase.Screen.virtualY, testCase.Screen.width,
                               testCase.Screen.height)
        // 260 by 230 of the window show past the screen's edge.
        const left = data.right ? screen.x + screen.width - 260 : home.x
        const top = data.bottom ? screen.y + screen.height - 230 : home.y
        moveWindow(left, top)
        // What the screen shows of the window.
        const shownLeft = Math.max(0, screen.x - left)
        const shownTop = Math.max(0, screen.y - top)
        const visible = Qt.rect(shownLeft, shownTop,
                                Math.min(testCase.width, screen.x + screen.width - left) - shownLeft,
                                Math.min(testCase.height, screen.y + screen.height - top) - shownTop)
        const owner = createTemporaryObject(data.component, testCase,
                                            { x: data.right ? 150 : 300, y: data.bottom ? 150 : data.y })
        const combo = owner.comboBox || owner
        waitForItemPolished(combo, patience)
        const spot = Qt.point(combo.width - 10, combo.height * 0.9)
        for (let round = 0; round < 2; ++round) {
            mouseClick(combo, spot.x, spot.y)
            const list = combo.popup
            tryVerify(function() { return list.opened }, patience)
            waitForItemPolished(list.contentItem, patience)
            const listRect = sceneRect(list.contentItem, list.width, list.height)
            listRect.x -= list.contentItem.x
            listRect.y -= list.contentItem.y
            verify(listRect.height >= combo.delegateHeight, "list " + text(listRect))
            verify(within(listRect, visible), "round " + round + ": list " + text(listRect)
                   + " beyond the screen's " + text(visible))
            verify(!meets(listRect, sceneRect(combo)), "round " + round + ": list " + text(listRect)
                   + " over its field " + text(sceneRect(combo)))
            // The list clips the entries it scrolls away.
            const pointer = combo.mapToItem(null, spot.x, spot.y)
            const entries = list.contentItem
            verify(!entries.contains(entries.mapFromItem(null, pointer.x, pointer.y)), "list under the pointer")
            list.close()
            tryVerify(function() { return !list.visible }, patience)
        }
    }
}
