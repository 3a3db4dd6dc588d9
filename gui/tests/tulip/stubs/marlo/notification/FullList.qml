import QtQuick 2.15
import QtQuick.Controls 2.15

// Test stand-in of the notification list, with the real list's members:
// entries of `viewModel.userNotificationList` (role `object`) through `delegate`.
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

    ListView {
        id: list

        anchors.fill: parent
        spacing: view.defaultNotificationSpacing
        clip: true
        model: view.viewModel ? view.viewModel.userNotificationList : null
        ScrollBar.vertical: view.scrollBar
        footer: Item { width: 1; height: view.footerHeight }
        delegate: Loader {
            id: loader
            property var viewModel: model.object
            width: view.defaultNotificationWidth
            sourceComponent: view.delegate
            onLoaded: item.viewModel = Qt.binding(function() { return loader.viewModel })
        }
    }
}
