import QtQuick 2.15
import QtQuick.Controls 2.15
import marlo.notification 1.0

// Every kept notification, newest first, as the control panel shows them.
Item {
    id: view

    property var viewModel: Center
    property alias count: list.count
    property alias interactive: list.interactive
    property alias contentHeight: list.contentHeight
    property int footerHeight: 0
    property int defaultNotificationWidth: 345
    property int defaultNotificationSpacing: 15
    property Component delegate
    property Item scrollBar

    implicitHeight: 480
    implicitWidth: list.implicitWidth

    ListView {
        id: list

        anchors.fill: parent
        spacing: view.defaultNotificationSpacing
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: view.viewModel ? view.viewModel.userNotificationList : null
        ScrollBar.vertical: view.scrollBar

        footer: Item {
            width: 1
            height: view.footerHeight
        }

        delegate: Loader {
            id: loader

            property var viewModel: model.object

            objectName: "notificationDelegate"
            width: view.defaultNotificationWidth
            active: visible && opacity > 0
            sourceComponent: view.delegate

            onLoaded: {
                item.viewModel = Qt.binding(function() { return loader.viewModel })
                if (item.hasOwnProperty("allNotificationsMode"))
                    item.allNotificationsMode = true
            }

            Connections {
                target: view.visible ? loader.viewModel : null
                ignoreUnknownSignals: true

                function onAboutToClose(reason) {
                    if (reason === "RemoveClicked")
                        Qt.callLater(removal.start)
                }
            }

            SequentialAnimation {
                id: removal

                NumberAnimation { target: loader; property: "opacity"; to: 0; duration: 150 }
                ScriptAction {
                    script: {
                        if (loader.viewModel)
                            loader.viewModel.removeRequested()
                    }
                }
            }
        }

        add: Transition {
            SequentialAnimation {
                NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 150 }
                // Makes the list measure the new row again: delegates differ in height.
                PropertyAction { property: "visible"; value: false }
                PropertyAction { property: "visible"; value: true }
            }
        }
        displaced: Transition {
            NumberAnimation { properties: "x,y"; duration: 150 }
        }
    }

    Timer {
        objectName: "timestampTimer"
        interval: 10 * 1000
        repeat: true
        running: list.visible

        onTriggered: {
            const rows = list.contentItem.children
            for (let i = 0; i < rows.length; ++i) {
                const row = rows[i]
                if (row.objectName === "notificationDelegate" && row.item)
                    row.item.updateTimestamp()
            }
        }
    }
}
