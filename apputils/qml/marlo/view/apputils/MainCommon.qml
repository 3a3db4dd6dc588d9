import QtQuick 2.15
import QtQuick.Controls 1.4 as Classic

// What a product's main document may hold: its title for the window and
// extra entries for the help menu, placed after the first one.
Item {
    id: common

    property var mainWindow: null
    property string dialogTitle: Qt.application.name
    property Classic.Menu menuItems: null

    Binding {
        target: common.mainWindow
        property: "dialogTitle"
        value: common.dialogTitle
        when: common.mainWindow !== null
    }

    Timer {
        id: insertLater
        interval: 0
        onTriggered: {
            if (!common.mainWindow || !common.mainWindow.helpMenu || !common.menuItems)
                return
            var items = common.menuItems.items.slice()
            for (var i = 0; i < items.length; ++i)
                common.mainWindow.insertItemPlatform(common.mainWindow.helpMenu, i + 1, items[i])
        }
    }

    Component.onCompleted: insertLater.start()
}
