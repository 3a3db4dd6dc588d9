import QtQuick 2.15
import QtTest 1.15
import QtQuick.Window 2.15
import marlo.feedback 1.0 as Feedback
import marlo.gui.tulip.singletones 1.0 as TulipSingletones
import "../../qml" as Product
import "../../../base/tests/support/Placed.js" as Placed

Item {
    id: window
    width: 1000
    height: 700

    // The main view model as the window sees it: the factory's list model
    // of real items, the counts, and the calls the window makes.
    Component {
        id: hostComponent
        QtObject {
            id: host
            property var mediaItems: viewModels.mediaItems()
            property int itemsCount: 0
            property int compressCount: 0
            property bool checkUpdatesAvailable: true
            property var settingsViewModel: viewModels.settings()
            property QtObject clearItemsAction: QtObject { property bool enabled: host.itemsCount > 0 }
            property var calls: []
            function record(call, source) {
                calls = calls.concat([{ call: call, source: source || "" }])
            }
            function addItems(paths, source) {
                record("addItems", source)
                for (let i = 0; i < paths.length; ++i)
                    viewModels.addItem(paths[i])
                itemsCount += paths.length
                return true
            }
            function addItemsFromUrls(urls, source) {
                record("addItemsFromUrls", source)
                return true
            }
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

    // A screen of the frame's stack, with the offset of its content.
    Component {
        id: screenComponent
        Item {
            property real contentHorizontalCenterOffset: 0
        }
    }

    // A filter that lets no item through.
    ListModel {
        id: noMatch
    }

    SignalSpy {
        id: closeSpy
        signalName: "dialogCloseRequested"
    }

    TestCase {
        id: test
        name: "Main"
        when: windowShown

        // Bounds each wait for a state: a busy two-core machine drawing in
        // software may take many times the usual fraction of a second.
        readonly property int patience: 60000

        property var host
        property var main
        property var quits: []

        function init() {
            viewModels.reset()
            host = createTemporaryObject(hostComponent, test)
            viewModels.setDataContext(host)
            main = createTemporaryObject(mainComponent, window)
            verify(main)
            quits = []
            main.quitApplication = function() { quits = quits.concat(["quit"]) }
            main.mediaList.openFiles = function() { return [viewModels.fixture("photo.jpg")] }
            closeSpy.target = main
            closeSpy.clear()
            main.forceActiveFocus()
        }

        function cleanup() {
            TulipSingletones.MessageDialog.closeDialog()
            viewModels.setDataContext(null)
        }

        function callsOf(name) {
            return host.calls.filter(function(c) { return c.call === name })
        }

        function control(name) {
            const found = findChild(main, name)
            verify(found, name)
            return found
        }

        function dialogButton(text) {
            const content = TulipSingletones.MessageDialog.content
            for (let i = 0; i < content.buttonsRepeater.count; ++i) {
                const button = content.buttonsRepeater.itemAt(i).item
                if (button.text === text) {
                    Placed.wait(test, button, patience)
                    return button
                }
            }
            fail("no button " + text)
        }

        function addPhoto() {
            host.addItems([viewModels.fixture("photo.jpg")], "test")
            verify(viewModels.settle())
        }

        function test_window() {
            compare(main.width, 900)
            compare(main.height, 620)
            compare(main.dialogMinWidth, 900)
            compare(main.dialogMinHeight, 620)
        }

        // Closing asks only while something compresses, and only once the
        // user has confirmed.
        function test_closing_data() {
            return [
                { tag: "nothing pending", compressing: 0, button: "", closes: true, quits: 0 },
                { tag: "compressing, cancelled", compressing: 1, button: "Cancel", closes: false, quits: 0 },
                { tag: "compressing, quit", compressing: 2, button: "Quit", closes: true, quits: 1 }
            ]
        }

        function test_closing(data) {
            host.compressCount = data.compressing
            const dialog = TulipSingletones.MessageDialog
            const answer = main.dialogCanClose()
            compare(answer, data.button === "")
            if (data.button !== "") {
                tryVerify(function() { return dialog.opened }, patience)
                compare(dialog.content.title, "Are you sure that you want to quit?")
                compare(dialog.content.description, "Some compressions are not finished yet.")
                compare(dialog.content.iconSource, "qrc:/image/dialog_info_icon.png")
                mouseClick(dialogButton(data.button))
                tryVerify(function() { return !dialog.opened }, patience)
            }
            compare(quits.length, data.quits)
            compare(main.quitConfirmed, data.quits > 0)
            // Asked again: a confirmed quit closes at once, a cancelled one asks anew.
            compare(main.dialogCanClose(), data.closes)
            compare(dialog.opened, !data.closes)
        }

        function test_quitAskedAgainUntilConfirmed() {
            host.compressCount = 1
            const dialog = TulipSingletones.MessageDialog
            for (let round = 0; round < 2; ++round) {
                verify(!main.dialogCanClose())
                tryVerify(function() { return dialog.opened }, patience)
                mouseClick(dialogButton("Cancel"))
                tryVerify(function() { return !dialog.opened }, patience)
            }
            host.compressCount = 0
            verify(main.dialogCanClose())
            verify(!dialog.opened)
            compare(quits.length, 0)
        }

        function test_placeholder_data() {
            return [
                { tag: "no items", items: 0, rows: true, shown: true, button: true,
                  text: "Click \"Compress\" or drop image files here and the compression will start instantly." },
                { tag: "no match", items: 1, rows: false, shown: true, button: false,
                  text: "No items match your search" },
                { tag: "rows", items: 1, rows: true, shown: false, button: false, text: "No items match your search" }
            ]
        }

        function test_placeholder(data) {
            if (data.items > 0)
                addPhoto()
            if (!data.rows)
                host.mediaItems = noMatch
            compare(control("placeholder").visible, data.shown)
            compare(control("placeholderText").text, data.text)
            compare(control("placeholderCompressButton").visible, data.button)
        }

        // The placeholder goes with the first item and comes back after
        // "Remove All" from the Edit menu.
        function test_placeholderFollowsTheList() {
            const placeholder = control("placeholder")
            verify(placeholder.visible)
            addPhoto()
            tryCompare(placeholder, "visible", false, patience)
            const removeAll = control("removeAllMenuItem")
            verify(removeAll.enabled)
            removeAll.trigger()
            const dialog = TulipSingletones.MessageDialog
            tryVerify(function() { return dialog.opened }, patience)
            mouseClick(dialogButton("Remove"))
            tryCompare(placeholder, "visible", true, patience)
            compare(callsOf("clearItems").length, 1)
            verify(control("placeholderCompressButton").visible)
            verify(!removeAll.enabled)
        }

        function test_placeholderButton() {
            const button = control("placeholderCompressButton")
            verify(button.width >= 144)
            verify(button.height >= 40)
            compare(button.text, "Compress")
            compare(button.iconSource, "qrc:/image/plus.png")
            mouseClick(button)
            compare(callsOf("addItems").map(function(c) { return c.source }), ["compress-button"])
        }

        function test_toolbarRequests() {
            addPhoto()
            host.calls = []
            main.toolBar.addItemsRequested()
            compare(callsOf("addItems").map(function(c) { return c.source }), ["compress-button"])
        }

        function test_shortcuts_data() {
            return [
                { tag: "open", key: StandardKey.Open, call: "addItems", source: "ctrlo" },
                { tag: "paste", key: StandardKey.Paste, call: "pasteFromClipboard", source: "" },
                { tag: "help", key: StandardKey.HelpContents, call: "showHelpCenter", source: "" },
                { tag: "quit", key: "Ctrl+Q", call: "", source: "" }
            ]
        }

        function test_shortcuts(data) {
            keySequence(data.key)
            if (data.call === "") {
                tryCompare(closeSpy, "count", 1, patience)
                compare(host.calls, [])
            } else {
                tryVerify(function() { return callsOf(data.call).length === 1 }, patience)
                compare(callsOf(data.call)[0].source, data.source)
                compare(closeSpy.count, 0)
            }
        }

        // Each menu item reaches its effect once the menu has closed.
        function test_menuItems_data() {
            return [
                { tag: "help center", item: "helpCenterMenuItem", call: "showHelpCenter" },
                { tag: "twitter", item: "twitterMenuItem", call: "showTwitter" },
                { tag: "reddit", item: "redditMenuItem", call: "showReddit" },
                { tag: "youtube", item: "youtubeMenuItem", call: "showYoutube" },
                { tag: "updates", item: "checkForUpdatesMenuItem", call: "checkUpdates" },
                { tag: "feedback", item: "feedbackMenuItem", request: "leaveFeedback" },
                { tag: "support", item: "supportMenuItem", request: "askQuestion" }
            ]
        }

        function test_menuItems(data) {
            const before = Feedback.Communication.requests.length
            control(data.item).trigger()
            if (data.call) {
                compare(callsOf(data.call).length, 0)
                tryVerify(function() { return callsOf(data.call).length === 1 }, patience)
            } else {
                tryVerify(function() { return Feedback.Communication.requests.length === before + 1 }, patience)
                compare(Feedback.Communication.requests[before], data.request)
            }
        }

        function test_menuTexts() {
            const expected = {
                fileMenu: ["Compress Images...", "Paste Images", "", "Quit"],
                editMenu: ["Remove All"],
                toolsMenu: ["Check For Updates...", "Control Panel...", "Preferences..."],
                helpMenu: ["Help Center", "", "Feedback", "Support", "", "Twitter", "Reddit", "Youtube", "", "About"]
            }
            for (const menu in expected) {
                const items = main[menu].items
                const texts = []
                for (let i = 0; i < items.length; ++i)
                    texts.push(items[i].text || "")
                compare(texts, expected[menu], menu)
            }
        }

        function test_preferencesPages_data() {
            return [ { tag: "menu", optimization: false }, { tag: "toolbar filter", optimization: true } ]
        }

        function test_preferencesPages(data) {
            if (data.optimization)
                main.showOptimizationTab()
            else
                control("preferencesMenuItem").trigger()
            tryVerify(function() { return main.dialogLoader.item !== null }, patience)
            const settings = main.dialogLoader.item
            compare(settings.selectedTabIndex, data.optimization ? 1 : 0)
            compare(settings.viewModel, host.settingsViewModel)
        }

        function test_postView() {
            addPhoto()
            const item = main.mediaList.listView.itemAtIndex(0).viewModel
            const before = Feedback.Analytics.events.length
            main.mediaList.postViewRequested(item)
            compare(Feedback.Analytics.events.slice(before), ["PostView/Show"])
            tryVerify(function() { return main.dialogLoader.item !== null }, patience)
            compare(main.dialogLoader.item.currentItem, item)
        }

        // Notifications stack above the ad where the window is too narrow
        // for both side by side, else they sit at the bottom.
        function test_notificationPlacement_data() {
            return [
                { tag: "narrow, no ad", width: 900, ad: false, aboveAd: false },
                { tag: "narrow, ad", width: 900, ad: true, aboveAd: true },
                { tag: "ad with room beside", width: 1800, ad: true, aboveAd: false },
                { tag: "ad just too wide", width: 1600, ad: true, aboveAd: true }
            ]
        }

        function test_notificationPlacement(data) {
            main.width = data.width
            if (data.ad)
                main.advertisement.show("http://127.0.0.1:1/ad", "An offer", "qrc:/image/details-content-placeholder.png")
            const list = main.notificationList
            const ad = main.advertisement
            verify(list.visible)
            compare(list.anchors.rightMargin, 16)
            compare(list.anchors.bottomMargin, data.aboveAd ? 6 : 14)
            const listBottom = list.mapToItem(main, 0, list.height).y
            const expected = data.aboveAd ? ad.mapToItem(main, 0, 0).y - 6 : main.height - 14
            compare(listBottom, expected)
            if (data.ad)
                verify(ad.visible)
        }

        // A current screen whose content sits off the centre moves the list
        // in by twice that offset (plus one); none leaves 16 px.
        function test_notificationRightMargin_data() {
            return [ { tag: "no screen", screen: null, margin: 16 },
                     { tag: "centred screen", screen: { }, margin: 17 },
                     { tag: "screen off centre", screen: { contentHorizontalCenterOffset: 10 }, margin: 37 } ]
        }

        function test_notificationRightMargin(data) {
            if (data.screen)
                main.screens.push(screenComponent, data.screen)
            tryCompare(main.notificationList.anchors, "rightMargin", data.margin, patience)
        }

        function test_notificationsNeedAViewModel() {
            verify(main.notificationList.visible)
            viewModels.setDataContext(null)
            verify(!main.notificationList.visible)
        }

        // The panel opens from the toolbar and the Tools menu; its requests
        // reach the window's actions.
        function test_controlPanel_data() {
            return [
                { tag: "close", signal: "closeRequested", open: false },
                { tag: "preferences", signal: "preferencesRequested", open: true, preferences: true },
                { tag: "feedback", signal: "feedbackRequested", open: true, feedback: "leaveFeedback" }
            ]
        }

        function test_controlPanel(data) {
            const popup = main.controlPanelPopup
            const before = Feedback.Communication.requests.length
            main.toolBar.controlPanelRequested()
            tryVerify(function() { return popup.opened }, patience)
            const panel = main.controlPanelItem
            compare(panel.objectName, "controlPanel")
            compare(panel.viewModel, host)
            verify(panel.feedbackButtonVisible)
            panel[data.signal]()
            if (!data.open)
                tryVerify(function() { return !popup.opened }, patience)
            if (data.preferences)
                tryVerify(function() { return main.dialogLoader.item && main.dialogLoader.item.selectedTabIndex === 0 }, patience)
            compare(Feedback.Communication.requests.slice(before), data.feedback ? [data.feedback] : [])
        }

        // The panel shows while it has the keyboard: the preferences take
        // it, however they are asked for, and the panel is gone once they
        // show. Asked for from the panel, they close to what the panel opened over.
        function test_controlPanelClosesForThePreferences_data() {
            return [
                { tag: "button by mouse", how: "mouse" },
                { tag: "button by Space", how: "space" },
                { tag: "menu", how: "menu" }
            ]
        }

        function test_controlPanelClosesForThePreferences(data) {
            const popup = main.controlPanelPopup
            const account = control("userButton")
            Placed.wait(test, account, patience)
            const opener = main.Window.window.activeFocusItem
            mouseClick(account)
            tryVerify(function() { return popup.opened }, patience)
            const button = findChild(main.controlPanelItem, "preferencesButton")
            verify(button)
            Placed.wait(test, button, patience)
            if (data.how === "mouse") {
                mouseClick(button)
            } else if (data.how === "space") {
                button.forceActiveFocus(Qt.TabFocusReason)
                keyClick(Qt.Key_Space)
            } else {
                control("preferencesMenuItem").trigger()
            }
            tryVerify(function() { return main.dialogLoader.active && main.dialogLoader.item }, patience)
            tryVerify(function() { return !popup.visible }, patience)
            verify(main.dialogLoader.active)
            keyClick(Qt.Key_Escape)
            tryVerify(function() { return !main.dialogLoader.item }, patience)
            verify(!popup.visible)
            if (data.how !== "menu")
                compare(main.Window.window.activeFocusItem, opener)
        }

        function test_controlPanelFromTheMenu() {
            control("controlPanelMenuItem").trigger()
            tryVerify(function() { return main.controlPanelPopup.opened }, patience)
            compare(Feedback.Analytics.events.filter(function(e) { return e === "ControlPanel/Show" }).length > 0, true)
            // Shorter windows than the panel's own height keep it whole.
            const popup = main.controlPanelPopup
            compare(popup.y + popup.height, popup.parent.height - 8)
        }

        // Opened again and again, by the account button and by the Tools
        // menu, the panel stands where it stood the first time, its right
        // edge 8 px inside the window's; it follows the window's width.
        function test_controlPanelKeepsItsPlace() {
            const popup = main.controlPanelPopup
            const places = []
            for (let i = 0; i < 4; ++i) {
                if (i % 2 === 0)
                    mouseClick(control("userIconButton"))
                else
                    control("controlPanelMenuItem").trigger()
                tryVerify(function() { return popup.opened }, patience)
                places.push(popup.x + popup.width)
                if (i % 2 === 0)
                    keyClick(Qt.Key_Escape)
                else
                    mouseClick(findChild(main.controlPanelItem, "closeButton"))
                tryVerify(function() { return !popup.visible }, patience)
            }
            const edge = popup.parent.width - 8
            compare(places, [edge, edge, edge, edge])
            popup.open()
            tryVerify(function() { return popup.opened }, patience)
            main.width += 120
            compare(popup.x + popup.width, popup.parent.width - 8)
        }
    }

    // The same window over the program's main view model: real items,
    // counts, filter and clipboard.
    TestCase {
        id: real
        name: "MainWithTheViewModel"
        when: windowShown

        // Bounds each wait for a state: a busy two-core machine drawing in
        // software may take many times the usual fraction of a second.
        readonly property int patience: 60000

        property var viewModel
        property var main
        property var quits: []

        function init() {
            viewModels.reset()
            viewModel = viewModels.mainViewModel()
            viewModels.setDataContext(viewModel)
            main = createTemporaryObject(mainComponent, window)
            verify(main)
            quits = []
            main.quitApplication = function() { quits = quits.concat(["quit"]) }
            main.forceActiveFocus()
        }

        function cleanup() {
            TulipSingletones.MessageDialog.closeDialog()
            verify(viewModels.settleMain())
            viewModels.setDataContext(null)
        }

        function placeholderState() {
            const text = findChild(main, "placeholderText").text
            return { shown: findChild(main, "placeholder").visible,
                     invites: text.indexOf("Click \"Compress\"") === 0,
                     noMatch: text === "No items match your search",
                     button: findChild(main, "placeholderCompressButton").visible }
        }

        // The list view takes in model changes as it lays out, so the
        // placeholder follows on the next frame.
        function expectPlaceholder(expected) {
            tryVerify(function() { return JSON.stringify(placeholderState()) === JSON.stringify(expected) },
                      patience, JSON.stringify(placeholderState()))
        }

        function test_placeholderFollowsTheItems() {
            expectPlaceholder({ shown: true, invites: true, noMatch: false, button: true })
            main.mediaList.openFiles = function() { return [viewModels.fixture("photo.jpg")] }
            keySequence(StandardKey.Open)
            tryCompare(viewModel, "itemsCount", 1, patience)
            const rows = { shown: false, invites: false, noMatch: true, button: false }
            expectPlaceholder(rows)
            verify(viewModels.settleMain())

            viewModel.mediaItems.filterPhrase = "no such picture"
            expectPlaceholder({ shown: true, invites: false, noMatch: true, button: false })
            viewModel.mediaItems.filterPhrase = "PHO"
            expectPlaceholder(rows)

            findChild(main, "removeAllMenuItem").trigger()
            const dialog = TulipSingletones.MessageDialog
            tryVerify(function() { return dialog.opened }, patience)
            const content = dialog.content
            for (let i = 0; i < content.buttonsRepeater.count; ++i) {
                const button = content.buttonsRepeater.itemAt(i).item
                if (button.text === "Remove") {
                    Placed.wait(real, button, patience)
                    mouseClick(button)
                }
            }
            tryCompare(viewModel, "itemsCount", 0, patience)
            expectPlaceholder({ shown: true, invites: true, noMatch: false, button: true })
        }

        function test_pasteShortcutAddsTheCopiedFiles() {
            viewModels.copyFiles([viewModels.fixture("alpha.png"), viewModels.fixture("photo.jpg")])
            keySequence(StandardKey.Paste)
            tryCompare(viewModel, "itemsCount", 2, patience)
            verify(viewModels.settleMain())
            const view = main.mediaList.listView
            view.forceLayout()
            const titles = [view.itemAtIndex(0).viewModel.title, view.itemAtIndex(1).viewModel.title].sort()
            compare(titles, ["alpha", "photo"])
        }

        // The toolbar's filter button (shown in "Auto") reaches the window's
        // preferences on their optimisation page.
        function test_toolbarFilterOpensTheOptimizationPage() {
            viewModel.addItems([viewModels.fixture("photo.jpg")], "ctrlo")
            verify(viewModels.settleMain())
            const button = findChild(main.toolBar, "optimizationSettingsButton")
            tryVerify(function() { return button.visible }, patience)
            mouseClick(button)
            tryVerify(function() { return main.dialogLoader.active }, patience)
            compare(main.dialogLoader.item.selectedTabIndex, 1)
            compare(main.dialogLoader.item.viewModel, viewModel.settingsViewModel)
        }

        // What the desktop cannot open (the offscreen platform opens
        // nothing), the window names in its message box: the result's
        // folder, the result itself, a web page.
        function test_failedOpenIsNamed_data() {
            return [
                { tag: "show in folder", how: "folder", title: "Unable to open the folder" },
                { tag: "double click", how: "double", title: "Unable to open the file" },
                { tag: "a web page", how: "page", title: "Unable to open the web page" }
            ]
        }

        function test_failedOpenIsNamed(data) {
            viewModel.addItems([viewModels.fixture("photo.jpg")], "ctrlo")
            verify(viewModels.settleMain())
            const view = main.mediaList.listView
            view.forceLayout()
            const row = view.itemAtIndex(0)
            verify(row)
            Placed.wait(real, row, patience)
            const output = decodeURIComponent(String(row.viewModel.outputPath).replace(/^file:\/\//, ""))
            let target = output
            if (data.how === "folder") {
                target = output.substring(0, output.lastIndexOf("/"))
                mouseMove(row, 100, row.height / 2)
                const button = findChild(row, "folderButton")
                tryVerify(function() { return button.visible }, patience)
                Placed.wait(real, button, patience)
                mouseClick(button)
            } else if (data.how === "double") {
                mouseDoubleClickSequence(row, 100, row.height / 2)
            } else {
                target = ""
                findChild(main, "twitterMenuItem").trigger()
            }
            const dialog = TulipSingletones.MessageDialog
            tryVerify(function() { return dialog.opened }, patience)
            compare(dialog.content.title, data.title)
            const text = dialog.content.description
            if (target !== "")
                verify(text.endsWith("\n" + target), text)
            else
                verify(/\nhttps:\/\/\S+$/.test(text), text)
            if (data.how === "folder")
                verify(text.indexOf(output) < 0, text)
        }

        // An item just added is still compressing: closing asks.
        function test_closingWhileCompressing_data() {
            return [ { tag: "cancel", button: "Cancel", quits: 0 }, { tag: "quit", button: "Quit", quits: 1 } ]
        }

        function test_closingWhileCompressing(data) {
            viewModel.addItems([viewModels.fixture("photo.jpg")], "ctrlo")
            verify(viewModel.compressCount > 0)
            verify(!main.dialogCanClose())
            const dialog = TulipSingletones.MessageDialog
            tryVerify(function() { return dialog.opened }, patience)
            const content = dialog.content
            for (let i = 0; i < content.buttonsRepeater.count; ++i) {
                const button = content.buttonsRepeater.itemAt(i).item
                if (button.text === data.button) {
                    Placed.wait(real, button, patience)
                    mouseClick(button)
                }
            }
            tryVerify(function() { return !dialog.opened }, patience)
            compare(quits.length, data.quits)
            verify(viewModels.settleMain())
            verify(main.dialogCanClose())
            verify(!dialog.opened)
        }
    }
}
