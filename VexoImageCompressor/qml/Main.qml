import QtQuick 2.15
import QtQuick.Window 2.15
import QtQuick.Controls 1.4 as Classic
import marlo.base 1.0 as Base
import marlo.gui 1.1 as Gui
import marlo.mvvm 1.0 as Mvvm
import marlo.feedback 1.0 as Feedback
import marlo.gui.tulip 1.0 as TulipGui
import marlo.gui.tulip.singletones 1.0 as TulipSingletones
import marlo.view.tulip 1.0 as Tulip

// The product's main window: the toolbar over the media list, the empty
// list's invitation, the menus, and the question before quitting while
// compressions run.
Tulip.Main {
    id: main

    objectName: "mainWindow"

    // Set by the quit question's "Quit" and never cleared, so a confirmed
    // quit is not asked again.
    property bool quitConfirmed: false
    readonly property bool mac: Base.Platform.isMac()
    readonly property bool hasItems: !!viewModel && viewModel.itemsCount > 0
    readonly property alias mediaList: mediaList
    readonly property alias toolBar: toolBar
    readonly property alias placeholder: placeholder
    readonly property alias quitAction: quitAction
    readonly property alias pasteAction: pasteAction
    readonly property alias controlPanelAction: controlPanelAction
    // Ends the program, asking the window first; tests replace it.
    property var quitApplication: function() { Mvvm.Dialog.quitApplication() }

    // Wide enough for the preferences, whose side bar widens to the longest
    // page title of the language in force.
    dialogMinWidth: Math.max(900, Math.ceil(preferencesMeasure.implicitWidth) + 40)
    dialogMinHeight: 620
    width: dialogMinWidth
    height: 620

    function dialogCanClose() {
        if (quitConfirmed || !viewModel || !(viewModel.compressCount > 0))
            return true
        const dialog = TulipSingletones.MessageDialog
        dialog.title = qsTr("Are you sure that you want to quit?")
        dialog.text = qsTr("Some compressions are not finished yet.")
        dialog.iconType = TulipSingletones.MessageDialog.InfoIcon
        dialog.buttons = [
            { text: qsTr("Quit"), role: Gui.MessageDialog.AcceptButton,
              callback: function() {
                  main.quitConfirmed = true
                  main.quitApplication()
              } },
            { text: qsTr("Cancel"), role: Gui.MessageDialog.RejectButton }
        ]
        dialog.openDialog()
        return false
    }

    function showOptimizationTab() {
        dialogLoader.showDialog(settingsView)
        if (dialogLoader.item)
            dialogLoader.item.showOptimizationTab()
    }

    // Set when the last row goes, until the keyboard has come to the empty
    // page's Compress button or stayed elsewhere on the page.
    property bool rowsGone: false

    // With the last row gone the keyboard goes to the empty page's Compress
    // button, framed, rather than stay with the empty list or the window,
    // from where Tab would start over at the window's first control. A
    // question or a menu open meanwhile has it until it hands it back, once
    // it has closed: hence a look once the events at hand are done.
    function keyboardToEmptyPageLater() {
        Qt.callLater(keyboardToEmptyPage)
    }

    function keyboardToEmptyPage() {
        const shown = main.Window.window
        if (!rowsGone || !placeholderButton.visible || !shown)
            return
        const holder = shown.activeFocusItem
        let onPage = false
        for (let item = holder; item && !onPage; item = item.parent)
            onPage = item === main
        if (holder && holder !== shown.contentItem && holder !== main && !mediaList.activeFocus) {
            if (onPage)
                rowsGone = false
            return
        }
        rowsGone = false
        placeholderButton.forceActiveFocus(Qt.TabFocusReason)
    }

    Connections {
        target: main.Window.window
        function onActiveFocusItemChanged() { main.keyboardToEmptyPageLater() }
    }

    function showPostView(currentItem) {
        Feedback.Analytics.addEvent("PostView", "Show")
        dialogLoader.showDialog(postViewComponent)
        if (dialogLoader.item)
            dialogLoader.item.currentItem = currentItem
    }

    settingsView: Component {
        Settings {
            viewModel: main.viewModel ? main.viewModel.settingsViewModel : null
        }
    }

    // The preferences' frame with their page titles and icons only, never
    // shown: it measures the width they take.
    Tulip.Settings {
        id: preferencesMeasure

        visible: false
        model: [generalTitle, optimizationTitle]

        Item {
            id: generalTitle

            readonly property string title: qsTranslate("Settings", "General")
            readonly property url iconSource: "qrc:/image/preferences.png"
        }

        Item {
            id: optimizationTitle

            readonly property string title: qsTranslate("Settings", "Auto Optimization")
            readonly property url iconSource: "qrc:/image/filter.png"
        }
    }

    // The panel's own height is taller than this window may be; it keeps
    // 8 px clear of the window's bottom as of its top.
    controlPanelPopup.height: controlPanelPopup.parent ? controlPanelPopup.parent.height - 16 : 640

    controlPanelItem: ControlPanel {
        objectName: "controlPanel"
        viewModel: main.viewModel
        notificationDelegate: main.notification
        blurSourceItem: main.controlPanelPopup.blurSourceItem
        blurSourceRect: main.controlPanelPopup.blurSourceRect
        feedbackButtonVisible: main.feedbackAction.enabled
        onCloseRequested: main.controlPanelPopup.close()
        onPreferencesRequested: main.controlPanelPopup.askPreferences()
        onFeedbackRequested: main.feedbackAction.trigger()
    }

    Component {
        id: postViewComponent
        PostViewWindow { objectName: "viewer" }
    }

    // Keyboard schemes without a quit key (Windows', which offscreen runs
    // use) get the one users of this desktop expect.
    Shortcut {
        id: standardQuit
        sequence: StandardKey.Quit
        enabled: false
    }

    Classic.Action {
        id: quitAction
        onTriggered: main.dialogCloseRequested()
    }
    Classic.Action {
        id: controlPanelAction
        onTriggered: main.controlPanelPopup.open()
    }
    Classic.Action {
        id: pasteAction
        enabled: !!main.viewModel
        onTriggered: main.viewModel.pasteFromClipboard()
    }
    Classic.Action {
        id: helpCenterAction
        enabled: !!main.viewModel
        onTriggered: main.viewModel.showHelpCenter()
    }
    Classic.Action {
        id: twitterAction
        enabled: !!main.viewModel
        onTriggered: main.viewModel.showTwitter()
    }
    Classic.Action {
        id: redditAction
        enabled: !!main.viewModel
        onTriggered: main.viewModel.showReddit()
    }
    Classic.Action {
        id: youtubeAction
        enabled: !!main.viewModel
        onTriggered: main.viewModel.showYoutube()
    }

    // The menus' titles, each with the letter that opens it with Alt; a
    // title without letters of a case takes it from the English one.
    readonly property var menuTitles: mnemonicTitles([qsTr("File"), qsTr("Edit"), qsTr("Tools"), qsTr("Help")],
                                                     ["File", "Edit", "Tools", "Help"])

    // Menu items run their effect once the menu has closed.
    fileMenu: Classic.Menu {
        objectName: "fileMenu"
        title: main.menuTitles[0]

        Classic.MenuItem {
            objectName: "compressImagesMenuItem"
            text: qsTr("Compress Images") + "..."
            shortcut: StandardKey.Open
            onTriggered: Qt.callLater(function() { mediaList.addItems("ctrlo") })
        }
        Classic.MenuItem {
            objectName: "pasteImagesMenuItem"
            text: qsTr("Paste Images")
            shortcut: StandardKey.Paste
            enabled: pasteAction.enabled
            onTriggered: Qt.callLater(function() { pasteAction.trigger() })
        }
        Classic.MenuSeparator {
            visible: !main.mac
        }
        Classic.MenuItem {
            objectName: "quitMenuItem"
            text: main.mac ? "Quit" : qsTr("Quit")
            shortcut: standardQuit.nativeText !== "" ? StandardKey.Quit : "Ctrl+Q"
            onTriggered: Qt.callLater(function() { quitAction.trigger() })
        }
    }

    editMenu: Classic.Menu {
        objectName: "editMenu"
        title: main.menuTitles[1]

        Classic.MenuItem {
            objectName: "removeAllMenuItem"
            text: qsTr("Remove All")
            enabled: mediaList.clearItemsAction.enabled
            onTriggered: Qt.callLater(function() { mediaList.clearItemsAction.trigger() })
        }
    }

    toolsMenu: Classic.Menu {
        objectName: "toolsMenu"
        title: main.menuTitles[2]

        Classic.MenuItem {
            objectName: "checkForUpdatesMenuItem"
            text: qsTr("Check For Updates") + "..."
            enabled: main.softwareUpdateAction.enabled
            onTriggered: Qt.callLater(function() { main.softwareUpdateAction.trigger() })
        }
        Classic.MenuItem {
            objectName: "controlPanelMenuItem"
            text: qsTr("Control Panel") + "..."
            onTriggered: Qt.callLater(function() { controlPanelAction.trigger() })
        }
        Classic.MenuItem {
            objectName: "preferencesMenuItem"
            text: main.mac ? qsTr("Preferences") : qsTr("Preferences") + "..."
            shortcut: StandardKey.Preferences
            enabled: main.preferencesAction.enabled
            onTriggered: Qt.callLater(function() { main.preferencesAction.trigger() })
        }
    }

    helpMenu: Classic.Menu {
        objectName: "helpMenu"
        title: main.menuTitles[3]

        Classic.MenuItem {
            objectName: "helpCenterMenuItem"
            text: qsTr("Help Center")
            shortcut: main.mac ? "" : StandardKey.HelpContents
            enabled: helpCenterAction.enabled
            onTriggered: Qt.callLater(function() { helpCenterAction.trigger() })
        }
        Classic.MenuSeparator { }
        Classic.MenuItem {
            objectName: "feedbackMenuItem"
            text: qsTr("Feedback")
            enabled: main.feedbackAction.enabled
            onTriggered: Qt.callLater(function() { main.feedbackAction.trigger() })
        }
        Classic.MenuItem {
            objectName: "supportMenuItem"
            text: qsTr("Support")
            enabled: main.supportAction.enabled
            onTriggered: Qt.callLater(function() { main.supportAction.trigger() })
        }
        Classic.MenuSeparator { }
        Classic.MenuItem {
            objectName: "twitterMenuItem"
            text: "Twitter"
            enabled: twitterAction.enabled
            onTriggered: Qt.callLater(function() { twitterAction.trigger() })
        }
        Classic.MenuItem {
            objectName: "redditMenuItem"
            text: "Reddit"
            enabled: redditAction.enabled
            onTriggered: Qt.callLater(function() { redditAction.trigger() })
        }
        Classic.MenuItem {
            objectName: "youtubeMenuItem"
            text: "Youtube"
            enabled: youtubeAction.enabled
            onTriggered: Qt.callLater(function() { youtubeAction.trigger() })
        }
        Classic.MenuSeparator {
            visible: !main.mac
        }
        Classic.MenuItem {
            objectName: "aboutMenuItem"
            text: main.mac ? qsTr("About %1").arg(Qt.application.name) : qsTr("About")
            enabled: main.aboutAction.enabled
            onTriggered: Qt.callLater(function() { main.aboutAction.trigger() })
        }
    }

    MouseArea {
        objectName: "focusArea"
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        onPressed: {
            main.forceActiveFocus()
            mouse.accepted = false
        }
    }

    ToolBar {
        id: toolBar

        objectName: "toolBar"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        z: 2
        viewModel: main.viewModel
        onAddItemsRequested: mediaList.addItems("compress-button")
        onControlPanelRequested: controlPanelAction.trigger()
    }

    MediaList {
        id: mediaList

        objectName: "mediaList"
        anchors.top: toolBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        focus: true
        viewModel: main.viewModel
        onPostViewRequested: main.showPostView(currentItem)
        onItemsCountChanged: {
            main.rowsGone = itemsCount === 0
            main.keyboardToEmptyPageLater()
        }
    }

    Column {
        id: placeholder

        objectName: "placeholder"
        anchors.centerIn: parent
        visible: mediaList.itemsCount === 0

        Image {
            objectName: "placeholderImage"
            anchors.horizontalCenter: parent.horizontalCenter
            source: "qrc:/image/details-content-placeholder.png"
        }

        Item { width: 1; height: 20 }

        TulipGui.Label {
            objectName: "placeholderText"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(320, implicitWidth)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            maximumLineCount: 3
            elide: Text.ElideRight
            font.pixelSize: Gui.Theme.textMetrics.h3PixelSize
            color: Gui.Theme.palette.textSecondaryColor
            text: main.hasItems ? qsTr("No items match your search")
                                : qsTr("Click \"Compress\" or drop image files here and the compression will start instantly.")
        }

        Item { width: 1; height: 40; visible: placeholderButton.visible }

        TulipGui.PrimaryButton {
            id: placeholderButton

            objectName: "placeholderCompressButton"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: !main.hasItems
            width: Math.max(144, implicitWidth)
            height: Math.max(40, implicitHeight)
            iconSource: "qrc:/image/plus.png"
            //: add image to compression list
            text: qsTr("Compress")
            onClicked: mediaList.addItems("compress-button")
            onVisibleChanged: main.keyboardToEmptyPageLater()
        }
    }

    // Notifications keep clear of the ad banner: above it when the window is
    // too narrow for both side by side, else at the bottom.
    readonly property bool notificationsAboveAd: advertisement.visible
        && width - (advertisement.x + advertisement.width)
           < notificationList.width + 16 + notificationList.anchors.rightMargin
    notificationList.visible: !!main.viewModel
    notificationList.anchors.bottom: notificationsAboveAd ? advertisement.top : notificationList.parent.bottom
    notificationList.anchors.bottomMargin: notificationsAboveAd ? 6 : 14
    notificationList.anchors.rightMargin: screens.currentItem
                                          ? 16 + 2 * (screens.currentItem.contentHorizontalCenterOffset || 0) + 1
                                          : 16
}
