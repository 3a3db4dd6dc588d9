import QtQuick 2.15
import marlo.notification 1.0

// The stack of toasts: the newest at the bottom, at most maxCount shown; the
// rest wait, inactive, until an earlier one leaves.
Item {
    id: view

    property alias count: repeater.count
    property var viewModel: Center
    property int defaultNotificationWidth: 345
    // The border serves as shadow.
    property int defaultNotificationSpacing: 15 - 2
    property int maxCount: 2
    property Component delegate

    implicitWidth: defaultNotificationWidth
    implicitHeight: column.implicitHeight + column.anchors.bottomMargin

    // A Column, not a ListView: list views misplace delegates of varying
    // height. Turned upside down so that the first row sits at the bottom.
    Column {
        id: column

        anchors {
            left: parent.left
            right: parent.right
            bottom: parent.bottom
            bottomMargin: 2
        }
        spacing: view.defaultNotificationSpacing
        rotation: 180

        add: Transition {
            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 150 }
        }
        move: Transition {
            PropertyAction { property: "opacity"; value: 1 }
            NumberAnimation { properties: "x,y"; duration: 150 }
        }

        Repeater {
            id: repeater

            model: view.viewModel ? view.viewModel.newNotifications : null

            delegate: Loader {
                id: loader

                property var viewModel: model.object
                readonly property bool shown: index < view.maxCount
                // Follows shown at the next turn of the event loop: of many
                // toasts pushed, and pushed out of sight, in one turn, only
                // those still shown then are built.
                property bool settled: false

                objectName: "notificationDelegate"
                width: view.defaultNotificationWidth
                height: item ? item.implicitHeight : 0
                rotation: 180
                visible: shown
                active: settled
                sourceComponent: view.delegate

                function settleLater() {
                    Qt.callLater(function() { loader.settled = loader.shown })
                }

                Component.onCompleted: settleLater()
                onShownChanged: settleLater()
                onLoaded: item.viewModel = Qt.binding(function() { return loader.viewModel })

                // Also while waiting inactive: the centre's timer still closes it.
                Connections {
                    target: loader.viewModel
                    ignoreUnknownSignals: true

                    function onAboutToClose(reason) {
                        fadeOut.start()
                    }
                }

                SequentialAnimation {
                    id: fadeOut

                    NumberAnimation { target: loader; property: "opacity"; to: 0; duration: 150 }
                    ScriptAction {
                        script: {
                            if (loader.viewModel)
                                loader.viewModel.closeTriggered()
                        }
                    }
                }
            }
        }
    }
}
