import QtQuick 2.15
import QtQuick.Controls 2.15 as Controls
import marlo.base 1.0 as Base
import marlo.gui 1.1 as Gui
import marlo.gui.tulip 1.0 as TulipGui
import marlo.gui.tulip.singletones 1.0 as TulipSingletones
import marlo.feedback 1.0 as Feedback
import marlo.notification 1.0 as Notifications
import marlo.view.apputils 1.0 as AppUtils

// The control library's application frame: tooltip, screen stack, ad banner,
// in-window notifications and the control panel over the framework's frame.
// The root's id is the one the control panel popup looks up for its view model.
AppUtils.Main {
    id: view

    readonly property var themePalette: Gui.Theme.palette
    color: themePalette.darkTheme
           ? (themePalette.baseDarkThemeColor !== undefined ? themePalette.baseDarkThemeColor : themePalette.windowColor)
           : (themePalette.lightGrayBaseColor !== undefined ? themePalette.lightGrayBaseColor : themePalette.windowColor)

    dialogMinimizeButton: true
    dialogMaximizeButton: true
    dialogMinWidth: 950
    dialogMinHeight: 640

    windowTooltip: tooltip

    property alias screens: screens
    property alias advertisement: advertisement
    property Component notification: Notification { }
    property alias notificationList: notificationList
    property alias controlPanelPopup: controlPanelPopup
    property alias controlPanelItem: controlPanelPopup.contentItem

    // Null without a view model, or with one that shows no ads.
    readonly property var adReceiver: viewModel && viewModel.adReceiver ? viewModel.adReceiver : null

    // What the current screen asks of the banner: how far its content's centre
    // lies from the window's and how wide its content is at least.
    function currentScreenValue(name, fallback) {
        var screen = screens.currentItem
        return screen && screen[name] !== undefined && screen[name] !== null ? screen[name] : fallback
    }

    // The desktop had nothing to open a folder, file or page the user asked
    // for: the window names it, so that it can be opened by hand.
    function showOpenFailure(kind, target) {
        const dialog = TulipSingletones.MessageDialog
        dialog.title = kind === Base.Desktop.Folder ? qsTr("Unable to open the folder")
                     : kind === Base.Desktop.File ? qsTr("Unable to open the file")
                     : qsTr("Unable to open the web page")
        dialog.text = qsTr("No program on this computer opens it. You can open it yourself:") + "\n" + target
        dialog.iconType = TulipSingletones.MessageDialog.WarningIcon
        dialog.buttons = [{ text: qsTr("OK"), role: Gui.MessageDialog.AcceptButton }]
        dialog.openDialog()
    }

    Connections {
        target: Base.Desktop
        function onOpenFailed(kind, target) { view.showOpenFailure(kind, target) }
    }

    Component.onCompleted: {
        TulipSingletones.MessageDialog.parent = view
        overlays.putLast(overlays)
        overlays.order()
    }

    Controls.StackView {
        id: screens
        anchors.fill: parent
        clip: true
        focus: true
        Keys.forwardTo: currentItem ? [currentItem] : []
    }

    // The banner and the notifications float over the screens and over the
    // product's own content, which is declared after this frame. Tab follows
    // the item tree, so once the window is complete this layer moves after
    // that content, and its two parts take the order they are drawn in.
    Item {
        id: overlays

        // Toasts stacked above the banner are read first; beside it (to its
        // right) they come after it.
        function notificationsFirst() {
            return advertisement.visible && notificationList.visible
                && notificationList.y + notificationList.height <= advertisement.y
        }

        // Moves an item to the end of the Tab chain.
        function putLast(item) {
            if (item.parent.children[item.parent.children.length - 1] === item)
                return
            const parentItem = item.parent
            item.parent = reorderHolder
            item.parent = parentItem
        }

        function order() {
            putLast(notificationsFirst() ? advertisement : notificationList)
        }

        anchors.fill: parent
        z: 100

        Connections {
            target: advertisement
            function onYChanged() { overlays.order() }
            function onVisibleChanged() { overlays.order() }
        }

        Connections {
            target: notificationList
            function onYChanged() { overlays.order() }
            function onVisibleChanged() { overlays.order() }
        }

        TulipGui.Advertisement {
            id: advertisement
            objectName: "advertisement"
            anchors.bottom: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.margins: 16
            anchors.horizontalCenterOffset: view.currentScreenValue("contentHorizontalCenterOffset", 0)
            width: view.currentScreenValue("minContentWidth", 902)
            z: 100

            onAdvertisementClosed: {
                if (view.adReceiver)
                    view.adReceiver.advertisementEnabled = false
            }
            onAdvertisementClicked: {
                if (view.adReceiver)
                    view.adReceiver.showAdvertisement()
            }
        }

        Notifications.List {
            id: notificationList
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 16
            defaultNotificationWidth: 348
            delegate: view.notification
        }
    }

    // Where an item waits while it moves: as large as the window's content,
    // so nothing anchored in it moves or hides on the way.
    Item {
        id: reorderHolder
        anchors.fill: parent
    }

    Connections {
        target: view.adReceiver
        function onAdvertisementReceived(url, text, bannerId) {
            advertisement.show(url, text, bannerId ? "image://bannerProvider/" + bannerId : "")
        }
    }

    TulipGui.ControlPanelPopup {
        id: controlPanelPopup
        objectName: "controlPanelPopup"
        notificationDelegate: view.notification
        // The whole window, opaque, so no sharp copy shows through the blur;
        // the popup's parent is the window's content area.
        blurSourceItem: view
        blurSourceRect: parent ? Qt.rect(parent.x + x, parent.y + y, width, height) : Qt.rect(x, y, width, height)

        onPreferencesRequested: view.preferencesAction.trigger()
        onOpened: {
            if (Feedback.NewsCenter)
                Feedback.NewsCenter.seeAll()
            if (Feedback.Analytics)
                Feedback.Analytics.addEvent("ControlPanel", "Show")
        }
    }

    TulipGui.Tooltip {
        id: tooltip
        z: 1000
    }
}
