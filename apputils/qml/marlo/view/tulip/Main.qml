import QtQuick 2.15
import QtQuick.Controls 2.15 as Controls
import marlo.gui 1.1 as Gui
import marlo.notification 1.0 as Notifications
import marlo.view.apputils 1.0 as AppUtils

// The control library's application frame: tooltip, screen stack and the
// in-window notifications over the framework's frame.
AppUtils.Main {
    id: root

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
    property Component notification: Notification { }
    property alias notificationList: notificationList

    Controls.StackView {
        id: screens
        anchors.fill: parent
        clip: true
        focus: true
        Keys.forwardTo: currentItem ? [currentItem] : []
    }

    Notifications.List {
        id: notificationList
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        z: parent.z + 1
        defaultNotificationWidth: 348
        delegate: root.notification
    }

    Gui.Tooltip {
        id: tooltip
        z: 1000
    }
}
