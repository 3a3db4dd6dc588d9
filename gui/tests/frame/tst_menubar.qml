import QtQuick 2.15
import QtQuick.Window 2.15
import QtQuick.Controls 1.4 as Classic
import QtTest 1.15
import marlo.gui 1.1 as Gui

// The drop-downs of the frame's menu bar, windows of their own on the X
// screen, open beside their title: below it, or above it where the screen
// has no room below; never over it, where the pointer that opened one would
// rest on an entry and its release would choose that entry.
TestCase {
    id: testCase

    name: "MenuBarDropDowns"
    width: 420
    height: 160
    visible: true
    when: windowShown

    // Bounds each wait for a state: a busy two-core machine drawing in
    // software may take many times the usual fraction of a second.
    readonly property int patience: 60000

    // The entries chosen, in order.
    property var chosen: []
    // Less than an entry of a drop-down takes.
    readonly property int entryHeight: 12

    Component {
        id: frameComponent

        Gui.ApplicationWindow {
            id: frame

            readonly property alias fileMenu: fileMenu
            readonly property alias helpMenu: helpMenu

            function choose(entry) {
                testCase.chosen = testCase.chosen.concat([entry])
            }

            width: testCase.width
            height: testCase.height
            menuBar: Classic.MenuBar {
                Classic.Menu {
                    id: fileMenu

                    title: "&File"
                    Classic.MenuItem { text: "Compress Images..."; onTriggered: frame.choose(text) }
                    Classic.MenuItem { text: "Paste Images"; onTriggered: frame.choose(text) }
                    Classic.MenuItem { text: "Remove All"; onTriggered: frame.choose(text) }
                    Classic.MenuItem { text: "Check For Updates..."; onTriggered: frame.choose(text) }
                    Classic.MenuItem { text: "Preferences..."; onTriggered: frame.choose(text) }
                    Classic.MenuItem { text: "Quit"; onTriggered: frame.choose(text) }
                }
                Classic.Menu {
                    id: helpMenu

                    title: "&Help"
                    Classic.MenuItem { text: "Help Center"; onTriggered: frame.choose(text) }
                    Classic.MenuItem { text: "Feedback"; onTriggered: frame.choose(text) }
                    Classic.MenuItem { text: "Support"; onTriggered: frame.choose(text) }
                    Classic.MenuItem { text: "About"; onTriggered: frame.choose(text) }
                }
            }
        }
    }

    // Where the window stood before a test moved it.
    property point home

    function initTestCase() {
        home = Qt.point(testCase.Window.window.x, testCase.Window.window.y)
    }

    function init() {
        chosen = []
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

    function screenRect() {
        return Qt.rect(testCase.Screen.virtualX, testCase.Screen.virtualY, testCase.Screen.width,
                       testCase.Screen.height)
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

    // A frame whose bar shows its titles.
    function makeFrame() {
        const frame = createTemporaryObject(frameComponent, testCase)
        tryVerify(function() {
            return !!frame.fileMenu.__visualItem && frame.fileMenu.__visualItem.width > 0
                   && !!frame.helpMenu.__visualItem && frame.helpMenu.__visualItem.width > 0
        }, patience)
        return frame
    }

    // The window's top where the bar lies 20 px below the screen's top,
    // 40 px above its bottom (less than a drop-down's height), or in the
    // middle of the screen, which is too short for the File menu's drop-down
    // on either side of it.
    function placeWindow(place) {
        const screen = screenRect()
        const top = place === "room below" ? screen.y + 20
                  : place === "near the screen's bottom" ? screen.y + screen.height - 40 - 22
                  : screen.y + Math.round(screen.height / 2) - 11
        moveWindow(home.x, top)
    }

    function titleRect(menu) {
        const title = menu.__visualItem
        const corner = title.mapToGlobal(0, 0)
        return Qt.rect(corner.x, corner.y, title.width, title.height)
    }

    // The menu's drop-down once it shows with its entries (its size is
    // theirs), on the screen.
    function shownDropDown(menu) {
        let dropDown = null
        tryVerify(function() {
            const content = menu.__contentItem
            dropDown = content ? content.Window.window : null
            return menu.__popupVisible && !!dropDown && dropDown !== testCase.Window.window && dropDown.visible
                   && content.height > 2 * entryHeight && Math.abs(dropDown.height - content.height) < 1
        }, patience)
        return Qt.rect(dropDown.x, dropDown.y, dropDown.width, dropDown.height)
    }

    function closeDropDown(menu) {
        menu.__dismissAndDestroy()
        tryVerify(function() { return !menu.__popupVisible }, patience)
    }

    function test_dropDownBesideItsTitle_data() {
        const rows = []
        for (const menu of ["fileMenu", "helpMenu"]) {
            for (const place of ["room below", "near the screen's bottom", "in the middle"]) {
                for (const how of ["pointer", "keys"])
                    rows.push({ tag: menu + ", " + place + ", by " + how, menu: menu, place: place, how: how })
            }
        }
        return rows
    }

    // Opened by the pointer or by the keys (what Alt with the title's letter
    // does), twice: below its title where it fits, else above it; where it
    // fits on neither side, cut to the larger room (its entries scroll).
    // Whole on the screen, never over its title.
    function test_dropDownBesideItsTitle(data) {
        const frame = makeFrame()
        const menu = frame[data.menu]
        placeWindow(data.place)
        for (let round = 0; round < 2; ++round) {
            if (data.how === "pointer")
                mouseClick(menu.__visualItem)
            else
                frame.openMenu(menu)
            const dropDown = shownDropDown(menu)
            const title = titleRect(menu)
            const seen = "round " + round + ": drop-down " + text(dropDown) + ", title " + text(title)
            verify(!meets(dropDown, title), seen)
            verify(within(dropDown, screenRect()), seen)
            if (data.place === "room below")
                verify(dropDown.y >= title.y + title.height, seen)
            else if (data.place === "near the screen's bottom")
                verify(dropDown.y + dropDown.height <= title.y, seen)
            if (round === 0 && data.place !== "room below" && data.menu === "fileMenu" && data.how === "pointer") {
                // Both windows drawn anew where they stand now.
                for (const item of [menu.__contentItem, frame]) {
                    item.Window.window.update()
                    waitForRendering(item, patience)
                }
                verify(screenGrab.save("gui-menubar-dropdown-" + data.place.replace(/[ ']/g, "-") + ".png"))
            }
            closeDropDown(menu)
        }
        compare(chosen, [])
    }

    // A press on the title, moved 2 px and let go there (as a hand does),
    // near the screen's bottom: the drop-down that the press opened holds the
    // pointer, and the release lies on no entry of it. The drop-down stays.
    function test_pressMovedOnTheTitleChoosesNothing() {
        const frame = makeFrame()
        const menu = frame.fileMenu
        placeWindow("near the screen's bottom")
        const title = menu.__visualItem
        mousePress(title, title.width / 2, title.height / 2)
        shownDropDown(menu)
        const pressed = title.mapToGlobal(title.width / 2, title.height / 2)
        const content = menu.__contentItem
        const moved = content.mapFromGlobal(pressed.x + 2, pressed.y)
        mouseMove(content, moved.x, moved.y, -1, Qt.LeftButton)
        mouseRelease(content, moved.x, moved.y, Qt.LeftButton)
        compare(chosen, [])
        verify(menu.__popupVisible)
        closeDropDown(menu)
    }
}
