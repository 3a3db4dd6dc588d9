import QtQuick 2.15
import QtTest 1.15
import QtQuick.Window 2.15
import "../../../qml" as Product
import "../../../qml"
import marlo.gui.tulip.singletones 1.0 as TulipSingletones

// Each screen in the states a new user meets, saved for a look.
Item {
    id: window
    width: 1000
    height: 720

    Component {
        id: settingsComponent
        Product.Settings { }
    }

    Component {
        id: listComponent
        Product.MediaList { }
    }

    Component {
        id: hostComponent
        QtObject {
            property var mediaItems: viewModels.mediaItems()
            property int itemsCount: 1
            property QtObject clearItemsAction: QtObject { property bool enabled: true }
        }
    }

    Component {
        id: viewerComponent
        Product.PostViewWindow { }
    }

    Component {
        id: doneItemComponent
        QtObject {
            property string title: "Harbour at dusk"
            property string inputPath: "file://" + viewModels.fixture("dusk-1600x1000.png")
            property string outputPath: "file://" + viewModels.fixture("dusk-1600x1000.jpg")
            property string inputExtension: "png"
            property string outputExtension: "jpg"
            property string inputSize: "3.1 MB"
            property string outputSize: "420 kB"
            property int savings: 86
        }
    }

    // The toolbar over the window's grey, with room for its shadow.
    Component {
        id: frameComponent
        Rectangle {
            property alias content: content
            width: 1032
            height: 100
            color: "#f2f3f7"
            Item { id: content; x: 16; y: 16; width: 1000; height: 64 }
        }
    }

    Component {
        id: toolbarComponent
        Product.ToolBar { width: 1000 }
    }

    Component {
        id: toolbarHostComponent
        QtObject {
            property int itemsCount: 3
            property var advancedCompressingSettings: viewModels.toolbarSettings()
        }
    }

    Component {
        id: mainComponent
        Product.Main { }
    }

    // The main view model as the window shows it: the factory's items.
    Component {
        id: mainHostComponent
        QtObject {
            property var mediaItems: viewModels.mediaItems()
            property int itemsCount: 0
            property int compressCount: 0
            property var settingsViewModel: viewModels.settings()
            property var advancedCompressingSettings: viewModels.toolbarSettings()
            property QtObject clearItemsAction: QtObject { property bool enabled: true }
            function clearItems(deleteFiles) {
                viewModels.clearItems(!!deleteFiles)
                itemsCount = 0
            }
        }
    }

    // The notification centre's new notifications, one shown.
    Component {
        id: toastsComponent
        QtObject {
            property ListModel model: ListModel { }
            readonly property var newNotifications: model
        }
    }
    Component {
        id: toastComponent
        QtObject {
            property string title: "Compression finished"
            property string description: "12 images are smaller now."
            property var firstAction: null
            property var secondAction: null
            property int type: 1
        }
    }

    Component {
        id: spyComponent
        SignalSpy { }
    }

    TestCase {
        id: test
        name: "Screenshots"
        when: windowShown

        // Bounds each wait for a state: a busy two-core machine drawing in
        // software may take many times the usual fraction of a second.
        readonly property int patience: 60000

        // grabImage polishes and renders the scene itself: no frame to wait for.
        function save(item, name) {
            const image = grabImage(item)
            verify(image.width > 0 && image.height > 0, name)
            image.save(viewModels.screenshotPath(name))
        }

        function test_mediaList() {
            viewModels.reset()
            const list = createTemporaryObject(listComponent, window,
                                               {viewModel: createTemporaryObject(hostComponent, window)})
            list.width = 900
            list.height = 420
            for (const name of ["photo.jpg", "alpha.png", "photo.heic", "fake.png"])
                viewModels.addItem(viewModels.fixture(name))
            viewModels.addItem("/nowhere/gone.png")
            verify(viewModels.settle())
            viewModels.addItem(viewModels.fixture("doc.pdf"))
            list.listView.forceLayout()
            mouseMove(list.listView.itemAtIndex(0), 200, 30)
            save(list, "media-list-rows")
        }

        // The window empty, then with a row in every state; the test's window
        // takes the main window's size, which the dialogs inside size by.
        function test_mainWindow() {
            const host = window.Window.window
            const size = Qt.size(host.width, host.height)
            host.width = 900
            host.height = 620
            mainWindowPictures()
            host.width = size.width
            host.height = size.height
        }

        function mainWindowPictures() {
            viewModels.reset()
            const host = createTemporaryObject(mainHostComponent, window)
            viewModels.setDataContext(host)
            const main = createTemporaryObject(mainComponent, window)
            save(main, "main-empty")
            for (const name of ["photo.jpg", "alpha.png", "photo.heic", "fake.png"])
                viewModels.addItem(viewModels.fixture(name))
            viewModels.addItem("/nowhere/gone.png")
            verify(viewModels.settle())
            viewModels.addItem(viewModels.fixture("doc.pdf"))
            // Large enough to be still compressing when the picture is taken.
            viewModels.fixture("harbour-5000x3500.jpg")
            viewModels.addItem(viewModels.fixture("harbour-5000x3500.jpg"))
            host.itemsCount = 7
            host.compressCount = 1
            main.mediaList.listView.forceLayout()
            save(main, "main-rows")

            // The question before quitting, with the keyboard on "Cancel".
            verify(!main.dialogCanClose())
            tryCompare(TulipSingletones.MessageDialog, "opened", true, patience)
            keyClick(Qt.Key_Tab)
            save(main, "main-quit-question")
            keyClick(Qt.Key_Escape)
            tryCompare(TulipSingletones.MessageDialog, "opened", false, patience)

            // The viewer and the preferences open inside the window.
            main.showPostView(main.mediaList.listView.itemAtIndex(0).viewModel)
            tryVerify(function() { return main.dialogLoader.active }, patience, "viewer shown")
            const viewer = main.dialogLoader.item
            tryVerify(function() { return viewer.paintedWidth > 0 }, patience, "viewer painted " + viewer.currentItem)
            tryCompare(viewer, "height", viewer.implicitHeight, patience)
            save(main, "main-viewer")
            main.dialogLoader.closeDialog()
            // Gone once its closing fade has ended.
            tryVerify(function() { return !main.dialogLoader.item }, patience, "viewer closed")
            main.showOptimizationTab()
            tryVerify(function() { return main.dialogLoader.item && main.dialogLoader.active }, patience, "preferences")
            save(main, "main-preferences")
            main.dialogLoader.closeDialog()
            viewModels.setDataContext(null)
        }

        // The language list opened near the screen's bottom, past which the
        // window reaches: above its field, on the screen; opened twice.
        function test_languageListAtTheScreensBottom() {
            viewModels.reset()
            const shown = window.Window.window
            const home = Qt.point(shown.x, shown.y)
            const host = createTemporaryObject(mainHostComponent, window)
            viewModels.setDataContext(host)
            const main = createTemporaryObject(mainComponent, window)
            main.preferencesAction.trigger()
            tryVerify(function() { return main.dialogLoader.item && main.dialogLoader.active }, patience, "preferences")
            const combo = findChild(main.dialogLoader.item, "language").comboBox
            tryVerify(function() { return combo.visible && combo.height > 0 }, patience, "language field")
            waitForItemPolished(combo, patience)
            // 60 px of the window show below the field.
            const top = window.Screen.virtualY + window.Screen.height - combo.mapToItem(null, 0, combo.height).y - 60
            shown.y = top
            tryVerify(function() { return shown.y === top }, patience, "window moved")
            for (let round = 1; round <= 2; ++round) {
                mouseClick(combo)
                const list = combo.popup
                tryVerify(function() { return list.opened }, patience, "language list")
                waitForItemPolished(list.contentItem, patience)
                verify(list.y + list.height <= 0, "list above its field: " + list.y + " " + list.height)
                save(main, "language-list-screen-bottom-" + round)
                list.close()
                tryVerify(function() { return !list.visible }, patience, "language list closed")
            }
            main.dialogLoader.closeDialog()
            tryVerify(function() { return !main.dialogLoader.item }, patience, "preferences closed")
            shown.x = home.x
            shown.y = home.y
            tryVerify(function() { return shown.x === home.x && shown.y === home.y }, patience, "window back")
            viewModels.setDataContext(null)
        }

        // Where the keyboard is, in a light and a dark theme: each stop of
        // the toolbar, a row and its button, and the preferences' tab,
        // switch and radio button.
        function test_keyboardFocus_data() {
            return [ { tag: "light", dark: false }, { tag: "dark", dark: true } ]
        }

        function test_keyboardFocus(data) {
            viewModels.setDarkPalette(data.dark)
            const shown = window.Window.window
            const size = Qt.size(shown.width, shown.height)
            shown.width = 900
            shown.height = 620
            viewModels.reset()
            const host = createTemporaryObject(mainHostComponent, window)
            viewModels.setDataContext(host)
            const main = createTemporaryObject(mainComponent, window)
            tryVerify(function() { return main.themePalette.darkTheme === data.dark }, patience)
            for (const name of ["photo.jpg", "alpha.png"])
                viewModels.addItem(viewModels.fixture(name))
            verify(viewModels.settle())
            host.itemsCount = 2
            main.mediaList.listView.forceLayout()
            main.forceActiveFocus()
            for (const stop of ["compress", "format", "optimization", "filter", "account", "row", "row-button"]) {
                keyClick(Qt.Key_Tab)
                save(main, "focus-" + data.tag + "-" + stop)
            }
            main.preferencesAction.trigger()
            tryVerify(function() { return main.dialogLoader.item && main.dialogLoader.active }, patience, "preferences")
            keyClick(Qt.Key_Tab)
            tryVerify(function() {
                const mark = shown.activeFocusItem && findChild(shown.activeFocusItem, "focusMark")
                return mark && mark.visible
            }, patience, "the preferences' tab marked")
            save(main, "focus-" + data.tag + "-preferences-tab")
            for (let i = 0; i < 6; ++i)
                keyClick(Qt.Key_Tab)
            save(main, "focus-" + data.tag + "-preferences-switch")
            keyClick(Qt.Key_Tab, Qt.ControlModifier)
            keyClick(Qt.Key_Tab)
            keyClick(Qt.Key_Tab)
            keyClick(Qt.Key_Tab)
            save(main, "focus-" + data.tag + "-preferences-radio")
            keyClick(Qt.Key_Space)
            save(main, "focus-" + data.tag + "-preferences-radio-chosen")
            main.dialogLoader.closeDialog()
            tryVerify(function() { return !main.dialogLoader.item }, patience, "preferences closed")
            keyboardPlaces(main, data.tag)
            viewModels.setDataContext(null)
            viewModels.setDarkPalette(false)
            shown.width = size.width
            shown.height = size.height
        }

        function tabTo(name) {
            const shown = window.Window.window
            for (let i = 0; i < 40 && shown.activeFocusItem.objectName !== name; ++i)
                keyClick(Qt.Key_Tab)
            compare(shown.activeFocusItem.objectName, name)
        }

        // The row's menu and the question before removing everything, opened
        // from the keyboard, and the row that has the keyboard back once
        // each has closed; "Send Feedback" in the control panel; the
        // viewer's zoom chooser and its menu, and the row after the viewer.
        function keyboardPlaces(main, tag) {
            // The row took the keyboard before, on one of its buttons,
            // where Tab brings it back.
            const row = main.mediaList.listView.itemAtIndex(0)
            main.forceActiveFocus()
            for (let i = 0; i < 40 && !row.activeFocus; ++i)
                keyClick(Qt.Key_Tab)
            keyClick(Qt.Key_Menu)
            tryVerify(function() { return row.contextMenu && row.contextMenu.opened }, patience, "row menu")
            save(main, "focus-" + tag + "-row-menu")
            keyClick(Qt.Key_Escape)
            tryVerify(function() { return !row.contextMenu && row.keyboardFocus }, patience, "row menu closed")
            save(main, "focus-" + tag + "-row-menu-closed")
            keyClick(Qt.Key_Menu)
            tryVerify(function() { return row.contextMenu && row.contextMenu.opened }, patience, "row menu again")
            keyClick(Qt.Key_Up)
            keyClick(Qt.Key_Return)
            tryCompare(TulipSingletones.MessageDialog, "opened", true, patience)
            save(main, "focus-" + tag + "-remove-all")
            keyClick(Qt.Key_Escape)
            tryCompare(TulipSingletones.MessageDialog, "opened", false, patience)
            tryVerify(function() { return row.keyboardFocus }, patience, "the row has the keyboard back")
            save(main, "focus-" + tag + "-remove-all-closed")

            main.controlPanelAction.trigger()
            tryVerify(function() { return main.controlPanelPopup.opened }, patience, "control panel")
            tabTo("feedbackButton")
            save(main, "focus-" + tag + "-send-feedback")
            main.controlPanelPopup.close()
            tryVerify(function() { return !main.controlPanelPopup.visible }, patience, "control panel closed")

            main.showPostView(main.mediaList.listView.itemAtIndex(0).viewModel)
            tryVerify(function() { return main.dialogLoader.active && main.dialogLoader.item.paintedWidth > 0 },
                      patience, "viewer shown")
            tabTo("scaleButton")
            save(main, "focus-" + tag + "-zoom-chooser")
            keyClick(Qt.Key_Space)
            const menu = findChild(main.dialogLoader.item, "scaleMenu")
            tryVerify(function() { return menu.opened }, patience, "scale menu")
            save(main, "focus-" + tag + "-zoom-menu")
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Return)
            tryVerify(function() { return !menu.visible }, patience, "scale menu closed")
            tabTo("pictureArea")
            keyClick(Qt.Key_Right)
            keyClick(Qt.Key_Down)
            save(main, "focus-" + tag + "-zoomed-picture")
            keyClick(Qt.Key_Escape)
            tryVerify(function() { return !main.dialogLoader.item && row.keyboardFocus }, patience, "viewer closed")
            save(main, "focus-" + tag + "-viewer-closed")
        }

        // The menu bar in Japanese with Alt held: each title shows the
        // letter that opens it, in parentheses, underlined.
        function test_menuBarLetters_data() {
            return [ { tag: "light", dark: false }, { tag: "dark", dark: true } ]
        }

        function test_menuBarLetters(data) {
            viewModels.setDarkPalette(data.dark)
            viewModels.setLanguage("ja")
            viewModels.reset()
            const host = createTemporaryObject(mainHostComponent, window)
            viewModels.setDataContext(host)
            const main = createTemporaryObject(mainComponent, window)
            tryVerify(function() { return main.themePalette.darkTheme === data.dark }, patience)
            compare(main.menuTitles[2], "ツール(&T)")
            main.forceActiveFocus()
            keyPress(Qt.Key_Alt)
            save(main, "menu-bar-ja-" + data.tag)
            // Alt goes up on a key, which opens no menu.
            keyClick(Qt.Key_Shift, Qt.AltModifier)
            keyRelease(Qt.Key_Alt)
            viewModels.setDataContext(null)
            viewModels.setLanguage("en")
            viewModels.setDarkPalette(false)
        }

        // The control panel listing kept notifications, each with its age,
        // in a light and a dark theme.
        function test_controlPanelNotifications_data() {
            return [ { tag: "light", dark: false }, { tag: "dark", dark: true } ]
        }

        function test_controlPanelNotifications(data) {
            viewModels.setDarkPalette(data.dark)
            viewModels.reset()
            const host = createTemporaryObject(mainHostComponent, window)
            viewModels.setDataContext(host)
            const main = createTemporaryObject(mainComponent, window)
            tryVerify(function() { return main.themePalette.darkTheme === data.dark }, patience)
            viewModels.pushKept("Update available", "Version 1.6 makes PNG files smaller.", 3 * 3600)
            viewModels.pushKept("Compression finished", "12 images are smaller now.", 5 * 60)
            main.controlPanelAction.trigger()
            tryVerify(function() { return main.controlPanelPopup.opened }, patience)
            tryVerify(function() {
                const age = findChild(main.controlPanelPopup.contentItem, "notificationAge")
                return age && age.visible && age.text !== ""
            }, patience, "a row with its age")
            save(main, "control-panel-notifications-" + data.tag)
            // By keyboard: Tab reaches a row's close button, Escape closes
            // the panel.
            for (let i = 0; i < 20 && window.Window.window.activeFocusItem.objectName !== "notificationClose"; ++i)
                keyClick(Qt.Key_Tab)
            compare(window.Window.window.activeFocusItem.objectName, "notificationClose")
            save(main, "control-panel-notifications-" + data.tag + "-close-focused")
            keyClick(Qt.Key_Escape)
            tryVerify(function() { return !main.controlPanelPopup.visible }, patience, "panel closed")
            viewModels.clearNotifications()
            viewModels.setDataContext(null)
            viewModels.setDarkPalette(false)
        }

        // In a light and a dark theme: the control panel after its fourth
        // opening, by the account button and the Tools menu in turn, with
        // the keyboard on its blue Preferences button; the row Tab reaches
        // on its second round; the keyboard after Remove All; the
        // preferences' language list open.
        function test_placesAndFocus_data() {
            return [ { tag: "light", dark: false }, { tag: "dark", dark: true } ]
        }

        function test_placesAndFocus(data) {
            viewModels.setDarkPalette(data.dark)
            const shown = window.Window.window
            const size = Qt.size(shown.width, shown.height)
            shown.width = 900
            shown.height = 620
            viewModels.reset()
            const host = createTemporaryObject(mainHostComponent, window)
            viewModels.setDataContext(host)
            const main = createTemporaryObject(mainComponent, window)
            tryVerify(function() { return main.themePalette.darkTheme === data.dark }, patience)
            for (const name of ["photo.jpg", "alpha.png", "photo.heic"])
                viewModels.addItem(viewModels.fixture(name))
            verify(viewModels.settle())
            host.itemsCount = 3
            main.mediaList.listView.forceLayout()

            const popup = main.controlPanelPopup
            for (let i = 0; i < 4; ++i) {
                if (i % 2 === 0)
                    mouseClick(findChild(main, "userIconButton"))
                else
                    findChild(main, "controlPanelMenuItem").trigger()
                tryVerify(function() { return popup.opened }, patience, "control panel " + (i + 1))
                if (i < 3) {
                    popup.close()
                    tryVerify(function() { return !popup.visible }, patience, "control panel closed")
                }
            }
            save(main, "control-panel-fourth-" + data.tag)
            tabTo("preferencesButton")
            save(main, "focus-" + data.tag + "-panel-preferences")
            keyClick(Qt.Key_Escape)
            tryVerify(function() { return !popup.visible }, patience, "control panel closed")

            // Two rounds of Tab from the toolbar's first stop to the row's
            // second button.
            tabTo("compressButton")
            tabTo("moreButton")
            tabTo("compressButton")
            tabTo("compareButton")
            save(main, "focus-" + data.tag + "-second-round")

            keyClick(Qt.Key_Menu)
            const row = main.mediaList.listView.itemAtIndex(0)
            tryVerify(function() { return row.contextMenu && row.contextMenu.opened }, patience, "row menu")
            keyClick(Qt.Key_Up)
            keyClick(Qt.Key_Return)
            tryCompare(TulipSingletones.MessageDialog, "opened", true, patience)
            // Pressed: the box is gone before the key comes up.
            keyPress(Qt.Key_Return)
            tryCompare(TulipSingletones.MessageDialog, "opened", false, patience)
            tryVerify(function() { return shown.activeFocusItem.objectName === "placeholderCompressButton" },
                      patience, "the empty page's Compress button has the keyboard")
            save(main, "focus-" + data.tag + "-after-remove-all")

            // A full round of Tab on the Auto Optimization page, back to its
            // first stop: the page shows its top again.
            main.showOptimizationTab()
            tryVerify(function() { return main.dialogLoader.item && main.dialogLoader.active }, patience, "preferences")
            tabTo("preset0")
            keyClick(Qt.Key_Tab)
            tabTo("preset0")
            save(main, "focus-" + data.tag + "-optimization-round")
            main.dialogLoader.closeDialog()
            tryVerify(function() { return !main.dialogLoader.item }, patience, "preferences closed")

            main.preferencesAction.trigger()
            tryVerify(function() { return main.dialogLoader.item && main.dialogLoader.active }, patience, "preferences")
            const language = findChild(main.dialogLoader.item, "language").comboBox
            language.popup.open()
            tryVerify(function() { return language.popup.opened }, patience, "language list")
            save(main, "preferences-language-list-" + data.tag)
            language.popup.close()
            main.dialogLoader.closeDialog()
            tryVerify(function() { return !main.dialogLoader.item }, patience, "preferences closed")
            viewModels.setDataContext(null)
            viewModels.setDarkPalette(false)
            shown.width = size.width
            shown.height = size.height
        }

        // A narrow window with an ad and a notification: the notification
        // stacks above the banner.
        function test_mainWindowNarrowWithAd() {
            viewModels.reset()
            const host = createTemporaryObject(mainHostComponent, window)
            viewModels.setDataContext(host)
            const main = createTemporaryObject(mainComponent, window)
            for (const name of ["photo.jpg", "alpha.png"])
                viewModels.addItem(viewModels.fixture(name))
            verify(viewModels.settle())
            host.itemsCount = 2
            main.advertisement.show("http://127.0.0.1:1/offer", "An offer",
                                    "file://" + viewModels.fixture("banner-870x90.jpg"))
            const toasts = createTemporaryObject(toastsComponent, window)
            toasts.model.append({ object: createTemporaryObject(toastComponent, window) })
            main.notificationList.viewModel = toasts
            // The toast's row exists at once; it fades in from nothing once
            // its card is made and the stack has placed it, at a later frame.
            const toast = findChild(main.notificationList, "notificationDelegate")
            verify(toast)
            const fading = createTemporaryObject(spyComponent, window, {target: toast, signalName: "opacityChanged"})
            tryVerify(function() { return main.notificationList.count === 1 && main.advertisement.visible }, patience)
            verify(main.notificationsAboveAd)
            tryVerify(function() { return toast.status === Loader.Ready && toast.height > 0 }, patience, "toast made")
            tryVerify(function() { return fading.count > 0 && toast.opacity === 1 }, patience, "toast faded in")
            save(main, "main-narrow-ad")
            // Where the keyboard is on the toast's and the banner's buttons.
            main.forceActiveFocus()
            for (const stop of ["notificationClose", "advertisementBanner", "advertisementClose"]) {
                for (let i = 0; i < 40 && window.Window.window.activeFocusItem.objectName !== stop; ++i)
                    keyClick(Qt.Key_Tab)
                compare(window.Window.window.activeFocusItem.objectName, stop)
                save(main, "focus-narrow-ad-" + stop)
            }
            main.controlPanelAction.trigger()
            tryVerify(function() { return main.controlPanelPopup.opened }, patience)
            save(main, "main-control-panel")
            viewModels.setDataContext(null)
        }

        function test_viewer() {
            const viewer = createTemporaryObject(viewerComponent, window)
            viewer.currentItem = createTemporaryObject(doneItemComponent, window)
            tryVerify(function() { return viewer.paintedWidth > 0 }, patience)
            tryCompare(viewer, "height", viewer.implicitHeight, patience)
            save(viewer, "viewer-slider")
            // The side-by-side button under the mouse, then pressed: the
            // circle behind it and its icon in the text colour.
            const modeButton = findChild(viewer, "mode" + PostViewWindow.TwoScreen)
            mouseMove(modeButton, modeButton.width / 2, modeButton.height / 2)
            save(viewer, "viewer-mode-hovered")
            mousePress(modeButton, modeButton.width / 2, modeButton.height / 2)
            save(viewer, "viewer-mode-pressed")
            mouseMove(viewer, 5, 5)
            mouseRelease(viewer, 5, 5)
            save(viewer, "viewer-mode-normal")
            viewer.setMode(PostViewWindow.TwoScreen)
            save(viewer, "viewer-side-by-side")
            viewer.setMode(PostViewWindow.OneScreen)
            viewer.chooseScale(1)
            save(viewer, "viewer-one-zoomed")
        }

        function test_toolbar() {
            viewModels.reset()
            const host = createTemporaryObject(toolbarHostComponent, window)
            const settings = host.advancedCompressingSettings
            const frame = createTemporaryObject(frameComponent, window)
            const toolbar = createTemporaryObject(toolbarComponent, frame.content, {viewModel: host})
            settings.optimizationList.index = 0
            save(frame, "toolbar-auto")
            settings.optimizationList.index = 2
            settings.unitList.index = 3
            save(frame, "toolbar-file-size-percent")
            settings.unitList.index = 1
            save(frame, "toolbar-file-size-kb")
            host.itemsCount = 0
            toolbar.width = 780
            save(frame, "toolbar-empty-narrow")
        }

        function test_preferences() {
            viewModels.reset()
            const view = createTemporaryObject(settingsComponent, window, {viewModel: viewModels.settings()})
            view.width = view.implicitWidth
            view.height = view.implicitHeight
            save(view, "preferences-general")
            view.showOptimizationTab()
            save(view, "preferences-optimization")
        }
    }
}
