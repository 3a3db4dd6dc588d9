import QtQuick 2.15
import QtTest 1.2
import marlo.notification 1.0

Item {
    id: root

    TestCase {
        name: "Module"

        function test_uncreatableTypesGiveTheirReasons() {
            var cases = [
                ["NotificationsFilter", "Cant'create Filter!"],
                ["NewNotificationsFilter", "Cant'create Filter!"],
                ["NotificationType", "Cant'create NotificationType enum!"],
            ]
            for (var i = 0; i < cases.length; ++i) {
                var made = null
                var error = ""
                try {
                    made = Qt.createQmlObject("import marlo.notification 1.0; " + cases[i][0] + " {}", root)
                } catch (e) {
                    error = e.qmlErrors ? e.qmlErrors[0].message : String(e)
                }
                compare(made, null, cases[i][0])
                compare(error, cases[i][1], cases[i][0])
            }
        }

        function test_enumerationAndTheCentreSingleton() {
            compare(NotificationType.Web, 0)
            compare(NotificationType.Information, 1)
            compare(NotificationType.Settings, 4)
            compare(NotificationType.Done, 5)
            compare(NotificationType.Error, 6)
            verify(Center.userNotificationList !== null)
            verify(Center.newNotifications !== null)
            compare(Center.systemNotificationsAvailable, false)
            Center.unseenNotificationsCount = 3
            compare(Center.unseenNotificationsCount, 3)
        }

        function test_recordAndButtonsAsQmlSeesThem() {
            pusher.reset()
            var notification = pusher.pushWithAction("With button", "Open")
            compare(notification.title, "With button")
            compare(notification.type, NotificationType.Information)
            compare(notification.pin, true)
            compare(notification.secondAction, null)
            compare(notification.firstAction.title, "Open")
            compare(notification.time.getTime(), notification.timestamp * 1000)
            verify(notification.firstAction.action.enabled)

            var closing = ""
            notification.aboutToClose.connect(function(reason) { closing = reason })
            notification.firstAction.action.trigger()
            compare(pusher.actionRuns, 1)
            compare(closing, "ActionTriggered")
        }
    }
}
