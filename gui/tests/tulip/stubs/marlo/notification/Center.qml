pragma Singleton
import QtQuick 2.15

// Test stand-in of the notification centre: the unseen count and clearing.
QtObject {
    property int unseenNotificationsCount: 0
    property ListModel userNotificationList: ListModel {}
    property int clearCalls: 0

    function clearNotifications() {
        ++clearCalls
    }
}
