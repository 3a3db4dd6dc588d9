import QtQuick 2.15
import QtQuick.Window 2.15
import QtTest 1.15
import marlo.gui.tulip.singletones 1.0 as TulipSingletones
import "../../qml" as Product

// What the keyboard reaches in the main window and in its preferences.
Item {
    id: window
    width: 1000
    height: 700

    Component {
        id: hostComponent
        QtObject {
            id: host
            property var mediaItems: viewModels.mediaItems()
            property int itemsCount: 0
            property int compressCount: 0
            property bool checkUpdatesAvailable: true
            property var settingsViewModel: viewModels.settings()
            property var advancedCompressingSettings: viewModels.toolbarSettings()
            property QtObject clearItemsAction: QtObject { property bool enabled: host.itemsCount > 0 }
            property var calls: []
            function record(call) { calls = calls.concat([call]) }
            function addItems(paths, source) { record("addItems"); return true }
            function clearItems(deleteFiles) {
                record("clearItems")
                viewModels.clearItems(!!deleteFiles)
                itemsCount = 0
            }
            function pasteFromClipboard() { record("pasteFromClipboard") }
            function showHelpCenter() { record("showHelpCenter") }
            function showTwitter() { record("showTwitter") }
            function showReddit() { record("showReddit") }
            function showYoutube() { record("showYoutube") }
            function checkUpdates() { record("checkUpdates") }
        }
    }

    Component {
        id: mainComponent
        Product.Main { }
    }

    // A notification centre with one toast that offers one action.
    Component {
        id: centreComponent
        QtObject {
            property ListModel newNotifications: ListModel { }
        }
    }

    Component {
        id: toastComponent
        QtObject {
            property string title: "Compressed"
            property string description: "Three images are smaller."
            property var firstAction: ({ title: "Open", action: { enabled: true, trigger: function() { } } })
            property var secondAction: null
            signal aboutToClose(int reason)
            function close() { }
            function closeTriggered() { }
        }
    }

    // A done item whose result is half its input's size and exactly fills
    // the viewer's picture area.
    Component {
        id: comparedComponent
        QtObject {
            property string title: "big"
            property string inputPath: "file://" + viewModels.fixture("big-1504x826.jpg")
            property string outputPath: "file://" + viewModels.fixture("half-752x413.jpg")
            property string inputExtension: "jpg"
            property string outputExtension: "jpg"
            property string inputSize: "300 kB"
            property string outputSize: "90 kB"
            property int savings: 70
        }
    }

    // Stands in for a dialog of the desktop's: a window of its own, which
    // takes the activation while it is open.
    Component {
        id: desktopDialogComponent
        Window {
            width: 300
            height: 200
        }
    }

    SignalSpy {
        id: triggered
        signalName: "triggered"
    }

    TestCase {
        id: test
        name: "Keyboard"
        when: windowShown

        // Bounds each wait for a state: a busy two-core machine drawing in
        // software may take many times the usual fraction of a second.
        readonly property int patience: 60000

        property var host
        property var main
        // What has the keyboard, by name.
        readonly property string focusName: stopName(window.Window.window ? window.Window.window.activeFocusItem : null)
        // A window replaced by one in another language, until it is gone.
        property Item retired: null

        function init() {
            viewModels.reset()
            host = createTemporaryObject(hostComponent, test)
            viewModels.setDataContext(host)
            main = createTemporaryObject(mainComponent, window)
            verify(main)
            main.forceActiveFocus()
            triggered.clear()
        }

        function cleanup() {
            for (const menu of [main.fileMenu, main.editMenu, main.toolsMenu, main.helpMenu]) {
                if (menu.__popupVisible)
                    menu.__dismissAndDestroy()
            }
            TulipSingletones.MessageDialog.closeDialog()
            main.dialogLoader.closeDialog()
            tryVerify(function() { return !main.dialogLoader.item }, patience)
            viewModels.clearNotifications()
            viewModels.setDataContext(null)
            viewModels.setLanguage("en")
        }

        // The window again, in a language: the first one's keys are gone
        // with it.
        function remakeMain(language) {
            retired = main
            retired.destroy()
            tryVerify(function() { return !retired }, patience)
            viewModels.setLanguage(language)
            main = createTemporaryObject(mainComponent, window)
            verify(main)
            main.forceActiveFocus()
        }

        function control(name) {
            const found = findChild(main, name)
            verify(found, name)
            return found
        }

        function focused() {
            return window.Window.window.activeFocusItem
        }

        function addRows(count) {
            const names = ["photo.jpg", "alpha.png", "photo.heic"]
            for (let i = 0; i < count; ++i)
                viewModels.addItem(viewModels.fixture(names[i]))
            verify(viewModels.settle())
            host.itemsCount = count
            main.mediaList.listView.forceLayout()
        }

        // A press of each key in turn: a key that closes a menu destroys the
        // menu's window, which a release would then reach. A row's menu
        // chooses on the release: { key, click: true } clicks.
        function press(keys) {
            for (const key of keys) {
                if (key === "Alt") {
                    keyPress(Qt.Key_Alt)
                    keyRelease(Qt.Key_Alt)
                } else if (typeof key === "object" && key.click) {
                    keyClick(key.key, key.modifiers)
                } else if (typeof key === "object") {
                    keyPress(key.key, key.modifiers)
                } else {
                    keyPress(key)
                }
            }
        }

        function openMenus() {
            const open = []
            for (const name of ["fileMenu", "editMenu", "toolsMenu", "helpMenu"]) {
                if (main[name].__popupVisible)
                    open.push(name)
            }
            return open
        }

        // The bar opens from the keyboard on its first entry; the arrows
        // across it go from menu to menu.
        function test_menuBarOpens_data() {
            return [
                { tag: "F10", keys: [Qt.Key_F10], menu: "fileMenu" },
                { tag: "Alt alone", keys: ["Alt"], menu: "fileMenu" },
                { tag: "Alt+T", keys: [{ key: Qt.Key_T, modifiers: Qt.AltModifier }], menu: "toolsMenu" },
                { tag: "Alt+H", keys: [{ key: Qt.Key_H, modifiers: Qt.AltModifier }], menu: "helpMenu" },
                { tag: "F10, Right, Right", keys: [Qt.Key_F10, Qt.Key_Right, Qt.Key_Right], menu: "toolsMenu" },
                { tag: "F10, Left", keys: [Qt.Key_F10, Qt.Key_Left], menu: "helpMenu" },
                // Titles without letter case carry the letter after them, as
                // the desktop's programs in these languages do.
                { tag: "ja, Alt+T", language: "ja", keys: [{ key: Qt.Key_T, modifiers: Qt.AltModifier }],
                  menu: "toolsMenu", titles: ["ファイル(&F)", "編集(&E)", "ツール(&T)", "ヘルプ(&H)"] },
                { tag: "zh, Alt+T", language: "zh", keys: [{ key: Qt.Key_T, modifiers: Qt.AltModifier }],
                  menu: "toolsMenu", titles: ["文件(&F)", "编辑(&E)", "工具(&T)", "帮助(&H)"] },
                { tag: "ko, Alt+T", language: "ko", keys: [{ key: Qt.Key_T, modifiers: Qt.AltModifier }],
                  menu: "toolsMenu", titles: ["파일(&F)", "편집(&E)", "도구(&T)", "도움말(&H)"] },
                { tag: "de, Alt+E", language: "de", keys: [{ key: Qt.Key_E, modifiers: Qt.AltModifier }],
                  menu: "toolsMenu", titles: ["&Datei", "&Bearbeiten", "&Extras", "&Hilfe"] }
            ]
        }

        function test_menuBarOpens(data) {
            if (data.language)
                remakeMain(data.language)
            compare(main.menuTitles, data.titles || ["&File", "&Edit", "&Tools", "&Help"])
            press(data.keys)
            tryVerify(function() { return main[data.menu].__popupVisible }, patience)
            compare(openMenus(), [data.menu])
            compare(main[data.menu].__currentIndex, 0)
        }

        // Each command of the menus is reached by keys alone.
        function test_menuEntries_data() {
            return [
                { tag: "Preferences", keys: [Qt.Key_F10, Qt.Key_Right, Qt.Key_Right, Qt.Key_Down, Qt.Key_Down],
                  item: "preferencesMenuItem" },
                { tag: "Check For Updates", keys: [{ key: Qt.Key_T, modifiers: Qt.AltModifier }],
                  item: "checkForUpdatesMenuItem", call: "checkUpdates" },
                { tag: "Remove All", rows: 1, keys: ["Alt", Qt.Key_Right], item: "removeAllMenuItem" },
                // Separators are passed over.
                { tag: "About", keys: [Qt.Key_F10, Qt.Key_Left].concat(Array(6).fill(Qt.Key_Down)),
                  item: "aboutMenuItem" },
                { tag: "Help Center", keys: [{ key: Qt.Key_H, modifiers: Qt.AltModifier }],
                  item: "helpCenterMenuItem", call: "showHelpCenter" },
                // The ends meet: Up on the first entry selects the last, Down
                // on the last the first.
                { tag: "Up on the first", keys: [{ key: Qt.Key_T, modifiers: Qt.AltModifier }, Qt.Key_Up],
                  item: "preferencesMenuItem" },
                { tag: "Up, Down", keys: [{ key: Qt.Key_T, modifiers: Qt.AltModifier }, Qt.Key_Up, Qt.Key_Down],
                  item: "checkForUpdatesMenuItem", call: "checkUpdates" },
                { tag: "Up past a separator", keys: [{ key: Qt.Key_H, modifiers: Qt.AltModifier }, Qt.Key_Up, Qt.Key_Up],
                  item: "youtubeMenuItem", call: "showYoutube" }
            ]
        }

        function test_menuEntries(data) {
            if (data.rows)
                addRows(data.rows)
            const item = control(data.item)
            triggered.target = item
            press(data.keys)
            press([Qt.Key_Return])
            tryCompare(triggered, "count", 1, patience)
            tryVerify(function() { return openMenus().length === 0 }, patience)
            if (data.call)
                tryVerify(function() { return host.calls.indexOf(data.call) >= 0 }, patience)
            if (data.item === "preferencesMenuItem")
                tryVerify(function() { return main.dialogLoader.item && main.dialogLoader.item.selectedTabIndex === 0 }, patience)
            if (data.item === "removeAllMenuItem")
                tryVerify(function() { return TulipSingletones.MessageDialog.opened }, patience)
        }

        // Tab walks the window as it reads, top to bottom and left to right:
        // the toolbar, the rows, then what floats at the bottom (toasts stacked
        // above the banner before it, toasts beside it after it). Each stop is
        // marked while it has the keyboard; Shift+Tab walks back.
        function test_tabWalksTheWindow_data() {
            const toolbar = ["compressButton", "formatChoice", "optimizationChoice", "optimizationSettingsButton",
                             "userIconButton", "mediaItem0"]
            const toast = ["notificationClose", "notificationAction0"]
            const ad = ["advertisementBanner", "advertisementClose"]
            return [
                { tag: "rows", width: 1000, toast: false, ad: false, stops: toolbar },
                { tag: "toast", width: 1000, toast: true, ad: false, stops: toolbar.concat(toast) },
                { tag: "ad banner", width: 1000, toast: false, ad: true, stops: toolbar.concat(ad) },
                { tag: "toast above the banner", width: 1000, toast: true, ad: true, stops: toolbar.concat(toast, ad) },
                { tag: "toast beside the banner", width: 1800, toast: true, ad: true, stops: toolbar.concat(ad, toast) }
            ]
        }

        function test_tabWalksTheWindow(data) {
            main.width = data.width
            addRows(2)
            if (data.ad)
                main.advertisement.show("http://127.0.0.1:1/ad", "An offer", "qrc:/image/details-content-placeholder.png")
            if (data.toast) {
                const toast = createTemporaryObject(toastComponent, test)
                const centre = createTemporaryObject(centreComponent, test)
                centre.newNotifications.append({ object: toast })
                main.notificationList.viewModel = centre
                tryVerify(function() { return findChild(main.notificationList, "notificationAction0") !== null }, patience)
            }
            if (data.ad)
                tryVerify(function() { return main.advertisement.visible }, patience)
            compare(walk(Qt.NoModifier, data.stops), data.stops)
            // Backwards the list is entered on a row's last button, and left
            // from the row itself.
            const back = data.stops.slice().reverse()
            main.forceActiveFocus()
            compare(walk(Qt.ShiftModifier, back), back)
        }

        // The named stops in the order Tab (or Shift+Tab) reaches them, once
        // around the chain; each shows its mark while it has the keyboard.
        function walk(modifiers, names) {
            const reached = []
            for (let i = 0; i < 40 && reached.length < names.length; ++i) {
                keyClick(Qt.Key_Tab, modifiers)
                const item = focused()
                verify(item)
                if (names.indexOf(item.objectName) < 0)
                    continue
                if (reached.indexOf(item.objectName) >= 0)
                    break
                reached.push(item.objectName)
                const mark = findChild(item, "focusMark")
                verify(mark && mark.visible, item.objectName + " shows no focus")
            }
            return reached
        }

        // In the list the arrows go from row to row; the row the keyboard is
        // on shows its mark and its buttons, and takes the row's keys.
        function test_rows_data() {
            return [
                { tag: "Down", keys: [Qt.Key_Down], row: 1 },
                { tag: "Down past the end", keys: [Qt.Key_Down, Qt.Key_Down, Qt.Key_Down], row: 2 },
                { tag: "Down, Up", keys: [Qt.Key_Down, Qt.Key_Up], row: 0 },
                { tag: "Up at the top", keys: [Qt.Key_Up], row: 0 },
                { tag: "Down, Delete", keys: [Qt.Key_Down, Qt.Key_Delete], row: 1, left: 2 }
            ]
        }

        function test_rows(data) {
            addRows(3)
            for (let i = 0; i < 6; ++i)
                keyClick(Qt.Key_Tab)
            compare(focused().objectName, "mediaItem0")
            for (const key of data.keys)
                keyClick(key)
            tryCompare(main.mediaList.listView, "count", data.left || 3, patience)
            const row = findChild(main, "mediaItem" + data.row)
            tryVerify(function() { return row.activeFocus }, patience)
            verify(findChild(row, "focusMark").visible)
            verify(findChild(row, "folderButton").visible)
        }

        // A row's menu opens from the keyboard with its first entry
        // selected; its ends meet, Up on the first entry selecting the last.
        // Escape gives the keyboard back to what opened the menu, framed,
        // where the menu key opens it again.
        function test_rowMenu_data() {
            const menuKey = [Qt.Key_Menu]
            return [
                { tag: "menu key", keys: menuKey, entry: "compareItem" },
                { tag: "Shift+F10", keys: [{ key: Qt.Key_F10, modifiers: Qt.ShiftModifier }], entry: "compareItem" },
                { tag: "the more button", keys: [Qt.Key_Tab, Qt.Key_Tab, Qt.Key_Tab, Qt.Key_Space],
                  entry: "compareItem", opener: "moreButton" },
                { tag: "the more button by Return", keys: [Qt.Key_Tab, Qt.Key_Tab, Qt.Key_Tab, Qt.Key_Return],
                  entry: "compareItem", opener: "moreButton" },
                { tag: "Up on the first", keys: menuKey.concat([Qt.Key_Up]), entry: "removeAllItem" },
                { tag: "Up, Down", keys: menuKey.concat([Qt.Key_Up, Qt.Key_Down]), entry: "compareItem" },
                { tag: "Down past a separator", keys: menuKey.concat([Qt.Key_Down, Qt.Key_Down, Qt.Key_Down]),
                  entry: "compressItem" },
                // A HEIC input offers no comparison: its hidden entry is passed over.
                { tag: "HEIC", file: "photo.heic", keys: menuKey, entry: "showResultItem" },
                { tag: "HEIC, Up", file: "photo.heic", keys: menuKey.concat([Qt.Key_Up]), entry: "removeAllItem" },
                { tag: "HEIC, Up, Down", file: "photo.heic", keys: menuKey.concat([Qt.Key_Up, Qt.Key_Down]),
                  entry: "showResultItem" },
                // Opened by the mouse, no entry is selected until an arrow is pressed.
                { tag: "right click, Down", file: "photo.heic", click: true, keys: [Qt.Key_Down],
                  entry: "showResultItem" },
                { tag: "right click, Up", click: true, keys: [Qt.Key_Up], entry: "removeAllItem" }
            ]
        }

        function test_rowMenu(data) {
            viewModels.addItem(viewModels.fixture(data.file || "photo.jpg"))
            verify(viewModels.settle())
            host.itemsCount = 1
            main.mediaList.listView.forceLayout()
            for (let i = 0; i < 6; ++i)
                keyClick(Qt.Key_Tab)
            const row = focused()
            compare(row.objectName, "mediaItem0")
            if (data.click) {
                mouseClick(row, 200, 30, Qt.RightButton)
                // Off the menu, which opened under the pointer.
                mouseMove(row, 5, 5)
                tryVerify(function() { return row.contextMenu && row.contextMenu.opened }, patience)
                compare(row.contextMenu.currentIndex, -1)
            }
            press(data.keys)
            tryVerify(function() { return row.contextMenu && row.contextMenu.opened }, patience)
            const menu = row.contextMenu
            verify(menu.currentIndex >= 0, "no entry selected")
            const entry = menu.itemAt(menu.currentIndex)
            compare(entry.objectName, data.entry)
            verify(entry.highlighted && entry.visible)
            verify(findChild(entry, "focusMark").visible, "no focus shown")
            press([Qt.Key_Escape])
            tryVerify(function() { return !row.contextMenu }, patience)
            const opener = focused()
            verify(opener, "nothing has the keyboard")
            compare(opener.objectName, data.opener || "mediaItem0")
            verify(findChild(opener, "focusMark").visible, "the opener shows no focus")
            press([Qt.Key_Menu])
            tryVerify(function() { return row.contextMenu && row.contextMenu.opened }, patience)
            row.contextMenu.close()
            tryVerify(function() { return !row.contextMenu }, patience)
        }

        // The stops of the row the keyboard is on: its formats' tooltip
        // (unsupported files) and its buttons. Shift+Tab from the first comes
        // back to the row, and from the row to what lies before the list.
        function test_rowStops_data() {
            return [
                { tag: "Tab, Shift+Tab", tabs: 1, back: 1, focus: "mediaItem0" },
                { tag: "Tab, Tab, Shift+Tab", tabs: 2, back: 1, focus: "compareButton" },
                { tag: "Tab, Shift+Tab twice", tabs: 1, back: 2, focus: "userIconButton" },
                // An unsupported file's row: the formats' tooltip comes first.
                { tag: "unsupported: Tab", files: ["fake.png"], tabs: 1, back: 0, focus: "formatsTooltip" },
                { tag: "unsupported: Tab, Shift+Tab", files: ["fake.png"], tabs: 1, back: 1, focus: "mediaItem0" },
                { tag: "unsupported: Tab, Tab, Shift+Tab", files: ["fake.png"], tabs: 2, back: 1,
                  focus: "formatsTooltip" },
                // Only the row the keyboard is on offers its stops.
                { tag: "past an unsupported row", files: ["photo.jpg", "fake.png"], tabs: 4, back: 0,
                  focus: "compressButton" }
            ]
        }

        function test_rowStops(data) {
            if (data.files) {
                for (const name of data.files)
                    viewModels.addItem(viewModels.fixture(name))
                verify(viewModels.settle())
                host.itemsCount = data.files.length
                main.mediaList.listView.forceLayout()
            } else {
                addRows(2)
            }
            for (let i = 0; i < 6; ++i)
                keyClick(Qt.Key_Tab)
            compare(focused().objectName, "mediaItem0")
            for (let i = 0; i < data.tabs; ++i)
                keyClick(Qt.Key_Tab)
            for (let i = 0; i < data.back; ++i)
                keyClick(Qt.Key_Backtab, Qt.ShiftModifier)
            const item = focused()
            compare(item.objectName, data.focus)
            verify(findChild(item, "focusMark").visible)
        }

        // The question before removing everything opens with the keyboard
        // shown on "Remove"; Tab goes on to the next answer.
        function test_removeAllQuestion_data() {
            return [
                { tag: "Edit menu", keys: ["Alt", Qt.Key_Right, Qt.Key_Return] },
                // The row's menu chooses on the key's release.
                { tag: "row menu", clicks: Array(6).fill(Qt.Key_Tab).concat([Qt.Key_Menu, Qt.Key_Up, Qt.Key_Return]) },
                { tag: "the mouse", click: true }
            ]
        }

        function test_removeAllQuestion(data) {
            addRows(1)
            if (data.click)
                main.mediaList.clearItemsAction.trigger()
            for (const key of data.clicks || [])
                keyClick(key)
            press(data.keys || [])
            tryVerify(function() { return TulipSingletones.MessageDialog.opened }, patience)
            const stops = [["acceptButton", "Remove"], ["criticalButton", "Delete Files"], ["acceptButton", "Remove"]]
            for (let i = 0; i < stops.length; ++i) {
                if (i === 1)
                    keyClick(Qt.Key_Tab)
                if (i === 2)
                    keyClick(Qt.Key_Backtab, Qt.ShiftModifier)
                const button = focused()
                compare([button.objectName, button.text], stops[i])
                verify(findChild(button, "focusMark").visible, button.text + " shows no focus")
            }
        }

        // What a key opens over the window gives the keyboard back, framed,
        // to what opened it once it closes; a removed row hands it on to the
        // next row, or to the list when none is left.
        function test_focusComesBack_data() {
            const toRow = Array(6).fill(Qt.Key_Tab)
            const rowMenu = toRow.concat([Qt.Key_Menu])
            const moreMenu = toRow.concat([Qt.Key_Tab, Qt.Key_Tab, Qt.Key_Tab, Qt.Key_Return])
            const returnClick = { key: Qt.Key_Return, click: true }
            const space = { key: Qt.Key_Space, click: true }
            return [
                { tag: "viewer from the compare button", keys: toRow.concat([Qt.Key_Tab, space]),
                  opens: "viewer", close: [Qt.Key_Escape], focus: "compareButton" },
                { tag: "viewer from the row menu", keys: rowMenu.concat([returnClick]), opens: "viewer",
                  close: [Qt.Key_Escape], focus: "mediaItem0" },
                { tag: "viewer from the more button's menu", keys: moreMenu.concat([returnClick]), opens: "viewer",
                  close: [Qt.Key_Escape], focus: "moreButton" },
                { tag: "Remove File from the more button's menu, Escape",
                  keys: moreMenu.concat([Qt.Key_Up, Qt.Key_Up, returnClick]), opens: "question",
                  close: [Qt.Key_Escape], focus: "moreButton" },
                { tag: "Remove File from the more button's menu, Cancel",
                  keys: moreMenu.concat([Qt.Key_Up, Qt.Key_Up, returnClick]), opens: "question",
                  close: [Qt.Key_Tab, space], focus: "moreButton" },
                { tag: "Remove All from the Edit menu, Escape", keys: toRow.concat(["Alt", Qt.Key_Right, Qt.Key_Return]),
                  opens: "question", close: [Qt.Key_Escape], focus: "mediaItem0" },
                { tag: "Remove All from the row menu, Cancel", keys: rowMenu.concat([Qt.Key_Up, returnClick]),
                  opens: "question", close: [Qt.Key_Tab, Qt.Key_Tab, space], focus: "mediaItem0" },
                { tag: "Remove All, Remove", keys: rowMenu.concat([Qt.Key_Up, returnClick]), opens: "question",
                  close: [Qt.Key_Return], focus: "placeholderCompressButton", left: 0 },
                { tag: "Remove File, Escape", keys: toRow.concat([Qt.Key_Down, { key: Qt.Key_Delete, modifiers: Qt.ShiftModifier }]),
                  opens: "question", close: [Qt.Key_Escape], focus: "mediaItem1" },
                { tag: "Remove from the row menu", keys: rowMenu.concat([Qt.Key_Up, Qt.Key_Up, Qt.Key_Up, returnClick]),
                  focus: "mediaItem0", left: 1 },
                { tag: "preferences from the Tools menu", keys: toRow.concat([{ key: Qt.Key_T, modifiers: Qt.AltModifier },
                                                                              Qt.Key_Up, Qt.Key_Return]),
                  opens: "preferences", close: [Qt.Key_Escape], focus: "mediaItem0" },
                { tag: "control panel from the toolbar", keys: Array(5).fill(Qt.Key_Tab).concat([space]),
                  opens: "panel", close: [Qt.Key_Escape], focus: "userIconButton" },
                // Send Feedback where nothing opens its page: the box takes
                // the keyboard from the panel, which closes under it; the box
                // closed while the panel slides out, or once it has gone.
                { tag: "a message box from the control panel, closed at once",
                  keys: Array(5).fill(Qt.Key_Tab).concat([space, Qt.Key_Tab]), unopened: "http://127.0.0.1:1/feedback",
                  opens: "question", close: [Qt.Key_Escape], focus: "userIconButton" },
                { tag: "a message box from the control panel, closed after it",
                  keys: Array(5).fill(Qt.Key_Tab).concat([space, Qt.Key_Tab]), unopened: "http://127.0.0.1:1/feedback",
                  opens: "question", shutFirst: "panel", close: [Qt.Key_Escape], focus: "userIconButton" }
            ]
        }

        function test_focusComesBack(data) {
            addRows(2)
            const opened = {
                viewer: function() { return main.dialogLoader.active && !!main.dialogLoader.item.currentItem },
                preferences: function() { return main.dialogLoader.active && !main.dialogLoader.item.currentItem },
                question: function() { return TulipSingletones.MessageDialog.opened },
                panel: function() { return main.controlPanelPopup.opened }
            }
            const shut = {
                viewer: function() { return !main.dialogLoader.item },
                preferences: function() { return !main.dialogLoader.item },
                question: function() { return !TulipSingletones.MessageDialog.opened },
                panel: function() { return !main.controlPanelPopup.visible }
            }
            press(data.keys)
            // What the window does when the desktop reports the failure.
            if (data.unopened)
                main.showOpenFailure(2, data.unopened)
            if (data.opens) {
                tryVerify(opened[data.opens], patience, data.opens + " opened")
                if (data.shutFirst)
                    tryVerify(shut[data.shutFirst], patience, data.shutFirst + " closed")
                press(data.close)
                tryVerify(shut[data.opens], patience, data.opens + " closed")
            }
            tryCompare(main.mediaList.listView, "count", data.left === undefined ? 2 : data.left, patience)
            tryVerify(function() { return !main.controlPanelPopup.visible }, patience, "the control panel stays")
            tryVerify(function() { return focused() && focused().objectName === data.focus }, patience,
                      "the keyboard is not on " + data.focus)
            const mark = findChild(focused(), "focusMark")
            verify(data.focus === "mediaListView" || (mark && mark.visible), data.focus + " shows no focus")
        }

        // A dialog of the desktop's, opened from the window: it has the
        // activation until it closes, when the window asks for it again (as
        // the program's dialogs do). What the dialog gave comes back.
        function desktopDialog(answer, whileOpen) {
            const opener = focused()
            const dialog = createTemporaryObject(desktopDialogComponent, test)
            dialog.show()
            dialog.requestActivate()
            tryVerify(function() { return dialog.active && !opener.activeFocus }, patience, "the dialog is not active")
            if (whileOpen)
                whileOpen()
            dialog.close()
            window.Window.window.requestActivate()
            return answer
        }

        // Return on a button that opens a dialog of the desktop's opens it,
        // as does a menu's entry; once it has closed, cancelled or with files
        // chosen, the keyboard is on the button again (on what opened the
        // menu), framed. On the empty window's Compress buttons, files chosen
        // (or handed over by a later start of the program) make rows, and the
        // keyboard goes on to the toolbar's Compress that shows instead,
        // framed, where Space opens the dialog again.
        function test_keyboardAfterDesktopDialog_data() {
            const toolbarCompress = [Qt.Key_Tab]
            const emptyCompress = Array(6).fill(Qt.Key_Tab)
            const toRow = Array(6).fill(Qt.Key_Tab)
            const toMore = toRow.concat([Qt.Key_Tab, Qt.Key_Tab, Qt.Key_Tab])
            // Down to "Compress Image...", past the separator; the menu
            // chooses on the key's release.
            const compressEntry = [Qt.Key_Down, Qt.Key_Down, Qt.Key_Down, { key: Qt.Key_Return, click: true }]
            return [
                { tag: "toolbar's Compress, Return", rows: 1, keys: toolbarCompress, key: Qt.Key_Return,
                  opener: "compressButton" },
                { tag: "toolbar's Compress, Enter", rows: 1, keys: toolbarCompress, key: Qt.Key_Enter,
                  opener: "compressButton" },
                { tag: "empty toolbar's Compress, cancelled", rows: 0, keys: toolbarCompress, key: Qt.Key_Space,
                  opener: "mutedCompressButton" },
                { tag: "empty toolbar's Compress, Return, files added while the dialog is open", rows: 0,
                  keys: toolbarCompress, key: Qt.Key_Return, opener: "mutedCompressButton", adds: "open",
                  focus: "compressButton", again: true },
                { tag: "empty toolbar's Compress, Return, files added once it has closed", rows: 0,
                  keys: toolbarCompress, key: Qt.Key_Return, opener: "mutedCompressButton", adds: "after",
                  focus: "compressButton", again: true },
                { tag: "empty toolbar's Compress, Space, files added while the dialog is open", rows: 0,
                  keys: toolbarCompress, key: Qt.Key_Space, opener: "mutedCompressButton", adds: "open",
                  focus: "compressButton", again: true },
                { tag: "empty toolbar's Compress, Space, files added once it has closed", rows: 0,
                  keys: toolbarCompress, key: Qt.Key_Space, opener: "mutedCompressButton", adds: "after",
                  focus: "compressButton", again: true },
                { tag: "empty toolbar's Compress, files from a later start", rows: 0, keys: toolbarCompress,
                  opener: "mutedCompressButton", adds: "later", focus: "compressButton", again: true },
                { tag: "empty page's Compress, cancelled", rows: 0, keys: emptyCompress, key: Qt.Key_Return,
                  opener: "placeholderCompressButton" },
                { tag: "empty page's Compress, files added while the dialog is open", rows: 0, keys: emptyCompress,
                  key: Qt.Key_Return, opener: "placeholderCompressButton", adds: "open", focus: "compressButton",
                  again: true },
                { tag: "empty page's Compress, files added once it has closed", rows: 0, keys: emptyCompress,
                  key: Qt.Key_Return, opener: "placeholderCompressButton", adds: "after", focus: "compressButton",
                  again: true },
                { tag: "empty page's Compress, files from a later start", rows: 0, keys: emptyCompress,
                  opener: "placeholderCompressButton", adds: "later", focus: "compressButton", again: true },
                { tag: "row's more button, Compress Image, cancelled", rows: 2, keys: toMore, key: Qt.Key_Return,
                  choose: compressEntry, opener: "moreButton" },
                { tag: "row's more button, Compress Image, a file chosen", rows: 2, keys: toMore,
                  key: Qt.Key_Return, choose: compressEntry, opener: "moreButton", adds: "after" },
                { tag: "row's menu key, Compress Image, cancelled", rows: 2, keys: toRow, key: Qt.Key_Menu,
                  choose: compressEntry, opener: "mediaItem0" },
                { tag: "row's menu key, Compress Image, a file chosen", rows: 2, keys: toRow, key: Qt.Key_Menu,
                  choose: compressEntry, opener: "mediaItem0", adds: "after" },
                { tag: "preferences' Browse", preferences: true, key: Qt.Key_Return, opener: "outputFolder" }
            ]
        }

        function test_keyboardAfterDesktopDialog(data) {
            if (data.rows)
                addRows(data.rows)
            let asked = 0
            const addFiles = function() {
                viewModels.addItem(viewModels.fixture("photo.jpg"))
                host.itemsCount += 1
            }
            const chosen = function() {
                ++asked
                return desktopDialog([], data.adds === "open" ? addFiles : null)
            }
            main.mediaList.openFiles = chosen
            let opener = null
            if (data.preferences) {
                const settings = openPreferences()
                const general = findChild(settings, "generalSettings")
                general.chooseFolder = chosen
                opener = findChild(settings, "outputFolder").button
                for (let i = 0; i < 10 && focused() !== opener; ++i)
                    keyClick(Qt.Key_Tab)
            } else {
                press(data.keys)
                opener = focused()
                compare(opener.objectName, data.opener)
            }
            verify(focused() === opener && findChild(opener, "focusMark").visible, "the opener shows no focus")
            if (data.key)
                keyClick(data.key, data.key === Qt.Key_Enter ? Qt.KeypadModifier : Qt.NoModifier)
            if (data.choose) {
                const row = control("mediaItem0")
                tryVerify(function() { return row.contextMenu && row.contextMenu.opened }, patience)
                press(data.choose)
                tryVerify(function() { return asked === 1 }, patience, "no dialog opened")
            }
            if (data.key)
                compare(asked, 1, "no dialog opened")
            if (data.adds === "after" || data.adds === "later")
                addFiles()
            // The window has the keyboard again.
            tryVerify(function() { return focused() && focused().activeFocus }, patience, "the window is not active again")
            if (data.adds && !data.rows)
                tryVerify(function() { return !opener.visible }, patience, "the empty window stays")
            // The keyboard comes back, or goes on, once the events at hand are done.
            if (data.preferences)
                tryVerify(function() { return focused() === opener }, patience, "the keyboard is not on the opener")
            else
                tryCompare(test, "focusName", data.focus || data.opener, patience)
            verify(findChild(focused(), "focusMark").visible, stopName(focused()) + " shows no focus")
            if (data.again) {
                const before = asked
                keyClick(Qt.Key_Space)
                compare(asked, before + 1, "Space opens no dialog")
            }
        }

        // A long list scrolled to its end by the wheel, the keyboard on its
        // first row (or that row's more button): what opens over the window
        // gives the keyboard back to it once it closes, and the list stays
        // where it was scrolled. The keyboard's next move brings its stop
        // into view.
        function test_keyboardBackKeepsTheScroll_data() {
            const toRow = Array(6).fill(Qt.Key_Tab)
            const toMore = toRow.concat([Qt.Key_Tab, Qt.Key_Tab, Qt.Key_Tab])
            const ctrlO = [{ key: Qt.Key_O, modifiers: Qt.ControlModifier }]
            return [
                { tag: "Ctrl+O, cancelled", keys: toRow, open: ctrlO, focus: "mediaItem0",
                  next: Qt.Key_Down, shown: "mediaItem1" },
                { tag: "more button, Ctrl+O, cancelled", keys: toMore, open: ctrlO,
                  focus: "moreButton", next: Qt.Key_Backtab, shown: "folderButton" },
                { tag: "Remove All from the Edit menu, Escape", keys: toRow, open: ["Alt", Qt.Key_Right, Qt.Key_Return],
                  close: [Qt.Key_Escape], focus: "mediaItem0", next: Qt.Key_Tab, shown: "compareButton" },
                { tag: "preferences, Escape", keys: toRow, open: [{ key: Qt.Key_T, modifiers: Qt.AltModifier },
                                                                  Qt.Key_Up, Qt.Key_Return],
                  close: [Qt.Key_Escape], focus: "mediaItem0", next: Qt.Key_Down, shown: "mediaItem1" }
            ]
        }

        function test_keyboardBackKeepsTheScroll(data) {
            for (let i = 0; i < 24; ++i)
                viewModels.addItem(viewModels.fixture(i % 2 ? "alpha.png" : "photo.jpg"))
            verify(viewModels.settle())
            host.itemsCount = 24
            const view = main.mediaList.listView
            view.forceLayout()
            press(data.keys)
            compare(focusName, data.focus)
            for (let i = 0; i < 100 && !view.atYEnd; ++i)
                mouseWheel(view, view.width / 2, view.height / 2, 0, -120)
            verify(view.atYEnd, "the list does not scroll to its end")
            const scrolled = view.contentY
            main.mediaList.openFiles = function() { return desktopDialog([]) }
            press(data.open)
            if (data.close) {
                tryVerify(function() { return TulipSingletones.MessageDialog.opened || main.dialogLoader.item }, patience)
                press(data.close)
            }
            tryVerify(function() { return !TulipSingletones.MessageDialog.opened && !main.dialogLoader.item }, patience)
            tryCompare(test, "focusName", data.focus, patience)
            verify(findChild(focused(), "focusMark").visible, data.focus + " shows no focus")
            compare(view.contentY, scrolled, "the list scrolled back")
            keyClick(data.next)
            tryCompare(test, "focusName", data.shown, patience)
            const box = focused().mapToItem(view, 0, 0, focused().width, focused().height)
            verify(box.y >= 0 && box.y + box.height <= view.height, data.shown + " is out of view")
        }

        // Whenever the last row goes, the keyboard comes to the empty page's
        // Compress button, framed, however the row went; unless it was
        // elsewhere on the page.
        function test_lastRowGone_data() {
            const toRow = Array(6).fill(Qt.Key_Tab)
            const removeAll = toRow.concat([Qt.Key_Menu, Qt.Key_Up, { key: Qt.Key_Return, click: true }])
            const compress = "placeholderCompressButton"
            return [
                { tag: "Remove All, Remove", rows: 3, keys: removeAll, answer: [Qt.Key_Return], focus: compress },
                { tag: "Remove All, Delete Files", rows: 3, keys: removeAll,
                  answer: [Qt.Key_Tab, { key: Qt.Key_Space, click: true }], focus: compress },
                { tag: "Delete on the last row", rows: 1, keys: toRow.concat([Qt.Key_Delete]), focus: compress },
                { tag: "Remove from the row menu by the mouse", rows: 1, mouse: "removeItem", focus: compress },
                { tag: "Remove All from the row menu by the mouse", rows: 2, mouse: "removeAllItem",
                  answer: [Qt.Key_Return], focus: compress },
                { tag: "Remove All from the toolbar's keys", rows: 2,
                  keys: [Qt.Key_Tab, Qt.Key_Tab, "Alt", Qt.Key_Right, Qt.Key_Return], answer: [Qt.Key_Return],
                  focus: "formatChoice" }
            ]
        }

        function test_lastRowGone(data) {
            addRows(data.rows)
            // The view model counts the rows the list shows.
            host.itemsCount = Qt.binding(function() { return main.mediaList.itemsCount })
            press(data.keys || [])
            if (data.mouse) {
                const row = control("mediaItem0")
                mouseClick(row, 200, 30, Qt.RightButton)
                tryVerify(function() { return row.contextMenu && row.contextMenu.opened }, patience)
                // Clicked where it shows, once laid out: the entries lie in
                // the window's overlay.
                const menu = row.contextMenu
                tryVerify(function() { return menu.height > 0 }, patience)
                for (let i = 0; i < menu.count; ++i) {
                    const entry = menu.itemAt(i)
                    if (entry.objectName === data.mouse) {
                        const at = entry.mapToItem(main, entry.width / 2, entry.height / 2)
                        mouseClick(main, at.x, at.y)
                    }
                }
            }
            if (data.answer) {
                tryVerify(function() { return TulipSingletones.MessageDialog.opened }, patience)
                press(data.answer)
                tryVerify(function() { return !TulipSingletones.MessageDialog.opened }, patience)
            }
            tryCompare(main.mediaList.listView, "count", 0, patience)
            tryVerify(function() { return focused() && focused().objectName === data.focus }, patience,
                      "the keyboard is on " + stopName(focused()) + ", not on " + data.focus)
            verify(findChild(focused(), "focusMark").visible, data.focus + " shows no focus")
            // Tab goes on from there as from the button itself.
            keyClick(Qt.Key_Tab)
            verify(focused() && focused().objectName !== data.focus)
        }

        // A chooser of the toolbar opens its menu from the keyboard on the
        // entry in force; the arrows and Return choose, and the keyboard
        // comes back to the chooser.
        function test_chooserMenu() {
            const formats = host.advancedCompressingSettings.extensionTypeList
            formats.index = 0
            keyClick(Qt.Key_Tab)
            keyClick(Qt.Key_Tab)
            const chooser = focused()
            compare(chooser.objectName, "formatChoice")
            keyClick(Qt.Key_Space)
            tryVerify(function() { return chooser.menuOpened }, patience)
            compare(chooser.menu.currentIndex, 0)
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Return)
            tryVerify(function() { return !chooser.menuOpened }, patience)
            compare(formats.index, 1)
            tryVerify(function() { return chooser.activeFocus }, patience)
        }

        function openPreferences() {
            main.preferencesAction.trigger()
            tryVerify(function() { return main.dialogLoader.active && main.dialogLoader.item }, patience)
            return main.dialogLoader.item
        }

        // The pages change from the keyboard, from anywhere in the window or
        // on the side bar's tabs; the tab the keyboard is on is marked.
        function test_preferencesPages_data() {
            return [
                { tag: "Ctrl+Tab", keys: [{ key: Qt.Key_Tab, modifiers: Qt.ControlModifier }], page: 1 },
                { tag: "Ctrl+Shift+Tab", keys: [{ key: Qt.Key_Backtab, modifiers: Qt.ControlModifier | Qt.ShiftModifier }],
                  page: 1 },
                { tag: "Ctrl+PageDown", keys: [{ key: Qt.Key_PageDown, modifiers: Qt.ControlModifier }], page: 1 },
                { tag: "Tab, Down", keys: [Qt.Key_Tab, Qt.Key_Down], page: 1 },
                { tag: "Tab, Tab, Space", keys: [Qt.Key_Tab, Qt.Key_Tab, Qt.Key_Space], page: 1 },
                { tag: "Tab, Tab, Return", keys: [Qt.Key_Tab, Qt.Key_Tab, Qt.Key_Return], page: 1 },
                { tag: "Tab, Space", keys: [Qt.Key_Tab, Qt.Key_Space], page: 0 }
            ]
        }

        function test_preferencesPages(data) {
            const settings = openPreferences()
            compare(settings.selectedTabIndex, 0)
            for (const key of data.keys) {
                if (typeof key === "object")
                    keyClick(key.key, key.modifiers)
                else
                    keyClick(key)
            }
            compare(settings.selectedTabIndex, data.page)
            verify(findChild(settings, "settingsPages").children[data.page].visible)
            const tab = focused()
            compare(tab.objectName, "settingsTab" + data.page)
            verify(findChild(tab, "focusMark").visible)
        }

        // Space on a preset chooses it and leaves the keyboard's mark on it.
        function test_presetBySpace() {
            const settings = openPreferences()
            keyClick(Qt.Key_Tab, Qt.ControlModifier)
            compare(settings.selectedTabIndex, 1)
            const presets = host.settingsViewModel.qualityPresetsListModel
            presets.index = 0
            let preset = null
            for (let i = 0; i < 10 && !preset; ++i) {
                keyClick(Qt.Key_Tab)
                if (focused().objectName === "preset0")
                    preset = focused()
            }
            verify(preset, "no preset reached")
            keyClick(Qt.Key_Tab)
            compare(focused().objectName, "preset1")
            keyClick(Qt.Key_Space)
            compare(presets.index, 1)
            tryVerify(function() { return focused() && focused().objectName === "preset1" }, patience)
            verify(findChild(focused(), "focusMark").visible)
        }

        // The control panel's buttons are Tab stops, in both directions.
        function test_controlPanelTab() {
            main.controlPanelAction.trigger()
            tryVerify(function() { return main.controlPanelPopup.opened }, patience)
            const stops = ["closeButton", "preferencesButton", "feedbackButton"]
            compare(walk(Qt.NoModifier, stops), stops)
            // Back from the last stop.
            const back = stops.slice(0, -1).reverse().concat(stops.slice(-1))
            compare(walk(Qt.ShiftModifier, back), back)
            main.controlPanelPopup.close()
            tryVerify(function() { return !main.controlPanelPopup.visible }, patience)
        }

        function openViewer() {
            main.showPostView(createTemporaryObject(comparedComponent, test))
            const viewer = main.dialogLoader.item
            tryVerify(function() { return main.dialogLoader.active }, patience)
            tryVerify(function() { return viewer.resultSourceWidth === 752 && viewer.paintedWidth === 752 }, patience)
            return viewer
        }

        // Tab walks the viewer's controls, the picture too once it is
        // zoomed, and back.
        function test_viewerTabStops_data() {
            const modes = ["mode0", "mode2", "mode1", "scaleButton", "fullScreenButton"]
            return [
                { tag: "fit", scale: 0, stops: ["closeButton", "sliderHandle"].concat(modes) },
                { tag: "zoomed", scale: 1, stops: ["closeButton", "pictureArea", "sliderHandle"].concat(modes) }
            ]
        }

        function test_viewerTabStops(data) {
            const viewer = openViewer()
            viewer.chooseScale(data.scale)
            compare(walk(Qt.NoModifier, data.stops), data.stops)
            // Back from the last stop.
            const back = data.stops.slice(0, -1).reverse().concat(data.stops.slice(-1))
            compare(walk(Qt.ShiftModifier, back), back)
        }

        // The zoom chooser opens its menu from the keyboard on the scale in
        // force; the arrows and Return choose, and the keyboard comes back.
        function test_zoomChooser_data() {
            return [
                { tag: "Space, Down, Return", keys: [Qt.Key_Space, Qt.Key_Down, Qt.Key_Return], scale: "200%" },
                { tag: "Return, Up, Return", keys: [Qt.Key_Return, Qt.Key_Up, Qt.Key_Return], scale: "400%" },
                { tag: "Down, Down, Return", keys: [Qt.Key_Down, Qt.Key_Down, Qt.Key_Return], scale: "200%" },
                { tag: "Space, Escape", keys: [Qt.Key_Space, Qt.Key_Escape], scale: "Fit" },
                { tag: "from 200%", from: 1, keys: [Qt.Key_Space, Qt.Key_Down, Qt.Key_Return], scale: "400%" }
            ]
        }

        function test_zoomChooser(data) {
            const viewer = openViewer()
            viewer.chooseScale(data.from || 0)
            const chooser = findChild(viewer, "scaleButton")
            for (let i = 0; i < 10 && focused() !== chooser; ++i)
                keyClick(Qt.Key_Tab)
            compare(focused(), chooser)
            verify(findChild(chooser, "focusMark").visible)
            const menu = findChild(viewer, "scaleMenu")
            keyClick(data.keys[0])
            tryVerify(function() { return menu.opened }, patience)
            compare(menu.currentIndex, data.from || 0)
            // Above the chooser, its entries 36 px high each, and inside the
            // viewer, whose right edge lies close to the chooser.
            verify(menu.y + menu.count * 36 <= chooser.mapToItem(menu.parent, 0, 0).y)
            const shown = menu.background.mapToItem(viewer, 0, 0)
            verify(shown.x >= 0 && shown.x + menu.background.width <= viewer.width,
                   "the menu spans " + shown.x + ".." + (shown.x + menu.background.width) + " of " + viewer.width)
            for (const key of data.keys.slice(1))
                keyClick(key)
            tryVerify(function() { return !menu.visible }, patience)
            compare(viewer.scaleText, data.scale)
            tryVerify(function() { return chooser.activeFocus }, patience)
            verify(findChild(chooser, "focusMark").visible)
            // The viewer stays open.
            verify(main.dialogLoader.item === viewer)
            tryVerify(function() { return main.dialogLoader.active }, patience)
        }

        // The arrows move a zoomed picture as far as its edges, from the
        // viewer as it opens or from the picture; a fitted one stays.
        function test_viewerArrows_data() {
            const right = Array(20).fill(Qt.Key_Right)
            return [
                { tag: "Right", scale: 1, keys: [Qt.Key_Right], x: -40, y: 0 },
                { tag: "Left, Up", scale: 1, keys: [Qt.Key_Left, Qt.Key_Up], x: 40, y: 40 },
                { tag: "Down to the edge", scale: 1, keys: Array(10).fill(Qt.Key_Down), x: 0, y: -206.5 },
                { tag: "Right to the edge", scale: 1, keys: right, x: -376, y: 0 },
                { tag: "on the picture", scale: 1, tabs: 2, keys: [Qt.Key_Right, Qt.Key_Down], x: -40, y: -40 },
                { tag: "fitted", scale: 0, keys: [Qt.Key_Right, Qt.Key_Down], x: 0, y: 0 },
                // Left and Right on the slider's handle move the slider.
                { tag: "slider handle", scale: 0, tabs: 2, focus: "sliderHandle", keys: [Qt.Key_Right, Qt.Key_Right],
                  x: 0, y: 0, share: 0.6 },
                { tag: "slider handle, zoomed", scale: 1, tabs: 3, focus: "sliderHandle", keys: [Qt.Key_Left],
                  x: 0, y: 0, share: 0.45 }
            ]
        }

        function test_viewerArrows(data) {
            const viewer = openViewer()
            viewer.chooseScale(data.scale)
            for (let i = 0; i < (data.tabs || 0); ++i)
                keyClick(Qt.Key_Tab)
            if (data.tabs)
                compare(focused().objectName, data.focus || "pictureArea")
            press(data.keys)
            compare([viewer.dragX, viewer.dragY], [data.x, data.y])
            fuzzyCompare(findChild(viewer, "divider").share, data.share || 0.5, 0.001)
        }

        // What a stop is called: its name, or its kind under its nearest
        // named ancestor.
        function stopName(item) {
            if (!item)
                return "nothing"
            if (item.objectName !== "")
                return item.objectName
            let named = item.parent
            while (named && named.objectName === "")
                named = named.parent
            const kind = String(item).replace(/(_QMLTYPE_\d+|_QML_\d+)?\(0x[0-9a-f]+.*$/, "")
            return (named ? named.objectName : "") + "/" + kind
        }

        // Whether the item lies whole within the window and within each of
        // its ancestors that clips.
        function whole(item) {
            const box = item.mapToItem(null, 0, 0, item.width, item.height)
            const scene = window.Window.window.contentItem
            const inside = function(clipper) {
                const room = clipper.mapToItem(null, 0, 0, clipper.width, clipper.height)
                return box.x >= room.x - 0.5 && box.y >= room.y - 0.5 && box.x + box.width <= room.x + room.width + 0.5
                       && box.y + box.height <= room.y + room.height + 0.5
            }
            if (!inside(scene))
                return false
            for (let p = item.parent; p; p = p.parent) {
                if (p.clip && !inside(p))
                    return false
            }
            return true
        }

        // Whether a stop in a page that scrolls is shown whole, and the page
        // at its top at the page's first stop, with what stands above it.
        function inView(item) {
            for (let content = item.parent; content && content.parent; content = content.parent) {
                const flickable = content.parent
                if (flickable.contentItem !== content || flickable.contentY === undefined)
                    continue
                const before = item.nextItemInFocusChain(false)
                let first = true
                for (let p = before; p && first; p = p.parent)
                    first = p !== content
                if (first && flickable.contentY > flickable.originY + 0.5)
                    return false
                const box = item.mapToItem(flickable, 0, 0, item.width, item.height)
                if (box.y < -0.5 || box.y + box.height > flickable.height + 0.5)
                    return false
            }
            return true
        }

        // What has the keyboard after each of a number of presses of Tab (or
        // Shift+Tab), with the stops that show no mark of it, those whose
        // mark a container cuts and those that a page does not scroll to.
        function tabPresses(modifiers, count) {
            const reached = []
            const unmarked = []
            const cut = []
            const unseen = []
            const note = function(list, item) {
                if (list.indexOf(stopName(item)) < 0)
                    list.push(stopName(item))
            }
            for (let i = 0; i < count; ++i) {
                keyClick(Qt.Key_Tab, modifiers)
                const item = focused()
                reached.push(item)
                const mark = item ? findChild(item, "focusMark") : null
                if (!(mark && mark.visible))
                    note(unmarked, item)
                else if (!whole(mark))
                    note(cut, item)
                if (item && !inView(item))
                    note(unseen, item)
            }
            return { reached: reached, unmarked: unmarked, cut: cut, unseen: unseen }
        }

        // The stops of the round that the presses repeat from the first one
        // on, starting with the given one; null when they do not go round
        // the same way twice.
        function round(reached, first) {
            for (let length = 1; 2 * length <= reached.length; ++length) {
                if (reached.every(function(item, i) { return i < length || item === reached[i - length] })) {
                    const names = reached.slice(0, length).map(stopName)
                    const at = Math.max(0, names.indexOf(first))
                    return names.slice(at).concat(names.slice(0, at))
                }
            }
            return null
        }

        // Tab goes round the window, and each dialog and pop-up over it, the
        // same way every time: every stop in one order, each marked while it
        // has the keyboard; Shift+Tab goes round the same stops in reverse.
        // No stop keeps an inner focus that would change the next round.
        function test_tabGoesRoundTheSameWay_data() {
            const toolbar = ["compressButton", "formatChoice", "optimizationChoice", "optimizationSettingsButton",
                             "userIconButton"]
            const row = ["mediaItem0", "compareButton", "folderButton", "moreButton"]
            const general = ["settingsTab0", "settingsTab1", "closeButton", "outputFolder/TextField",
                             "outputFolder/PrimaryButton", "language/ComboBox", "autoUpdate/Switch", "betaAccess/Switch"]
            const quality = ["qualitySlider", "qualityField", "descriptionRow/TooltipIcon"]
            const modes = ["mode0", "mode2", "mode1", "scaleButton", "fullScreenButton"]
            return [
                { tag: "three rows", rows: 3, stops: toolbar.concat(row) },
                // The buttons a hovered row shows are the mouse's.
                { tag: "three rows, the pointer on the second", rows: 3, hover: "mediaItem1", stops: toolbar.concat(row) },
                { tag: "an unsupported file's row", files: ["fake.png", "photo.jpg"],
                  stops: toolbar.concat(["mediaItem0", "formatsTooltip", "removeButton"]) },
                { tag: "rows, a toast and the banner", rows: 3, toast: true, ad: true,
                  stops: toolbar.concat(row, ["notificationClose", "notificationAction0", "advertisementBanner",
                                              "advertisementClose"]) },
                { tag: "empty page", rows: 0,
                  stops: ["mutedCompressButton"].concat(toolbar.slice(1), ["placeholderCompressButton"]) },
                { tag: "viewer", open: "viewer", scale: 0, stops: ["closeButton", "sliderHandle"].concat(modes) },
                { tag: "viewer, zoomed", open: "viewer", scale: 1,
                  stops: ["closeButton", "pictureArea", "sliderHandle"].concat(modes) },
                { tag: "preferences, General", open: "preferences", stops: general },
                { tag: "preferences, Auto Optimization", open: "optimization",
                  stops: general.slice(0, 3).concat(["preset0", "preset1", "preset2", "preset3"], quality,
                                                    Array(3).fill("lossyCheckbox"), quality) },
                { tag: "control panel", open: "panel", stops: ["closeButton", "preferencesButton", "feedbackButton"] },
                { tag: "control panel with kept notifications", kept: true, open: "panel",
                  stops: ["closeButton", "preferencesButton", "feedbackButton", "controlPanel/TextButton",
                          "notificationClose", "notificationClose"] },
                { tag: "Remove All question", rows: 1, open: "question",
                  stops: ["acceptButton", "criticalButton", "rejectButton", "/IconButton"] }
            ]
        }

        function test_tabGoesRoundTheSameWay(data) {
            if (data.rows)
                addRows(data.rows)
            if (data.files) {
                for (const name of data.files)
                    viewModels.addItem(viewModels.fixture(name))
                verify(viewModels.settle())
                host.itemsCount = data.files.length
                main.mediaList.listView.forceLayout()
            }
            if (data.hover) {
                const hovered = control(data.hover)
                mouseMove(hovered, hovered.width / 2, hovered.height / 2)
                tryVerify(function() { return hovered.hovered }, patience)
            }
            if (data.ad) {
                main.advertisement.show("http://127.0.0.1:1/ad", "An offer", "qrc:/image/details-content-placeholder.png")
                tryVerify(function() { return main.advertisement.visible }, patience)
            }
            if (data.toast) {
                const centre = createTemporaryObject(centreComponent, test)
                centre.newNotifications.append({ object: createTemporaryObject(toastComponent, test) })
                main.notificationList.viewModel = centre
                tryVerify(function() { return findChild(main.notificationList, "notificationAction0") !== null }, patience)
            }
            const opens = {
                viewer: function() { openViewer().chooseScale(data.scale) },
                preferences: function() { openPreferences() },
                optimization: function() {
                    main.showOptimizationTab()
                    tryVerify(function() { return main.dialogLoader.active && main.dialogLoader.item }, patience)
                },
                panel: function() {
                    main.controlPanelAction.trigger()
                    tryVerify(function() { return main.controlPanelPopup.opened }, patience)
                },
                question: function() {
                    main.mediaList.clearItemsAction.trigger()
                    tryVerify(function() { return TulipSingletones.MessageDialog.opened }, patience)
                }
            }
            if (data.kept) {
                viewModels.pushKept("Update available", "Version 1.6 makes PNG files smaller.", 3 * 3600)
                viewModels.pushKept("Compression finished", "12 images are smaller now.", 5 * 60)
            }
            if (data.open)
                opens[data.open]()
            // Four rounds' worth of presses each way.
            const presses = 4 * data.stops.length
            viewModels.takeWarnings()
            const forth = tabPresses(Qt.NoModifier, presses)
            const forthRound = round(forth.reached, data.stops[0])
            verify(forthRound, "Tab does not go round the same way: " + forth.reached.map(stopName).join(", "))
            compare(forthRound, data.stops)
            compare(forth.unmarked, [], "stops without a mark")
            compare(forth.cut, [], "stops whose mark is cut")
            compare(forth.unseen, [], "stops out of view")
            compare(viewModels.takeWarnings(), [], "warnings from Tab")
            const back = tabPresses(Qt.ShiftModifier, presses)
            const backRound = round(back.reached, data.stops[0])
            verify(backRound, "Shift+Tab does not go round the same way: " + back.reached.map(stopName).join(", "))
            compare(backRound, data.stops.slice(0, 1).concat(data.stops.slice(1).reverse()))
            compare(back.unmarked, [], "stops without a mark")
            compare(back.cut, [], "stops whose mark is cut")
            compare(back.unseen, [], "stops out of view")
            compare(viewModels.takeWarnings(), [], "warnings from Shift+Tab")
        }

        // One Escape closes the preferences: the frame's own Escape and the
        // dialog area's met on the same key.
        function test_oneEscapeClosesThePreferences() {
            openPreferences()
            keyClick(Qt.Key_Escape)
            tryVerify(function() { return !main.dialogLoader.active }, patience)
        }
    }

    // The window over the program's main view model: its list, however its
    // rows went and came again, is a stop of the Tab round.
    TestCase {
        id: real
        name: "KeyboardWithTheViewModel"
        when: windowShown

        readonly property int patience: 60000

        property var viewModel
        property var main

        function init() {
            viewModels.reset()
            viewModel = viewModels.mainViewModel()
            viewModels.setDataContext(viewModel)
            main = createTemporaryObject(mainComponent, window)
            verify(main)
            main.forceActiveFocus()
        }

        function cleanup() {
            TulipSingletones.MessageDialog.closeDialog()
            verify(viewModels.settleMain())
            viewModels.setDataContext(null)
        }

        function focused() {
            return window.Window.window.activeFocusItem
        }

        function rowsReach(count) {
            tryCompare(main.mediaList.listView, "count", count, patience)
            verify(viewModels.settleMain())
        }

        // Emptied by Remove All (from the row's menu, answered "Remove") or
        // by Delete on each row in turn, with the keyboard on the last row;
        // filled again by Ctrl+O, by a later start of the program or by a
        // paste; or the list's current index set past its rows. Tab then
        // reaches the row at the top within a round, and the row shows the
        // keyboard.
        function test_tabReachesTheList_data() {
            return [
                { tag: "Remove All, Ctrl+O", empty: "all", fill: "open" },
                { tag: "Remove All, a later start", empty: "all", fill: "later" },
                { tag: "Remove All, a paste", empty: "all", fill: "paste" },
                { tag: "each row removed, Ctrl+O", empty: "each", fill: "open" },
                { tag: "each row removed, a later start", empty: "each", fill: "later" },
                { tag: "each row removed, a paste", empty: "each", fill: "paste" },
                { tag: "a current index past the rows", current: 7 }
            ]
        }

        function test_tabReachesTheList(data) {
            const three = ["photo.jpg", "alpha.png", "photo.heic"].map(function(name) { return viewModels.fixture(name) })
            viewModel.addItems(three, "ctrlo")
            rowsReach(3)
            for (let i = 0; i < 6; ++i)
                keyClick(Qt.Key_Tab)
            compare(focused().objectName, "mediaItem0")
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Down)
            tryVerify(function() { return focused() && focused().objectName === "mediaItem2" }, patience)
            if (data.current !== undefined) {
                main.mediaList.listView.currentIndex = data.current
                keyClick(Qt.Key_Tab, Qt.ShiftModifier)
                tabReachesARow()
                return
            }
            if (data.empty === "all") {
                keyClick(Qt.Key_Menu)
                keyClick(Qt.Key_Up)
                keyClick(Qt.Key_Return)
                tryVerify(function() { return TulipSingletones.MessageDialog.opened }, patience)
                keyClick(Qt.Key_Return)
            } else {
                // Each time on the row that took the removed one's place.
                for (let left = 3; left > 0; --left) {
                    tryVerify(function() { return focused() && /^mediaItem\d/.test(focused().objectName) }, patience,
                              "the keyboard is on " + (focused() ? focused().objectName : "nothing"))
                    keyClick(Qt.Key_Delete)
                    tryCompare(main.mediaList.listView, "count", left - 1, patience)
                }
            }
            rowsReach(0)
            tryVerify(function() { return focused() && focused().objectName === "placeholderCompressButton" }, patience)
            const two = ["alpha.png", "photo.jpg"].map(function(name) { return viewModels.fixture(name) })
            if (data.fill === "open") {
                main.mediaList.openFiles = function() { return two }
                keySequence(StandardKey.Open)
            } else if (data.fill === "later") {
                viewModel.receiveAlert(JSON.stringify({ files: two }))
            } else {
                viewModels.copyFiles(two)
                keySequence(StandardKey.Paste)
            }
            rowsReach(2)
            tabReachesARow()
        }

        function tabReachesARow() {
            const reached = []
            let row = null
            for (let i = 0; i < 16 && !row; ++i) {
                keyClick(Qt.Key_Tab)
                const item = focused()
                reached.push(item ? item.objectName : "nothing")
                if (item && item.objectName.indexOf("mediaItem") === 0)
                    row = item
            }
            verify(row, "Tab reaches no row: " + reached.join(", "))
            compare(row.objectName, "mediaItem0")
            verify(findChild(row, "focusMark").visible, row.objectName + " shows no focus")
        }
    }
}
