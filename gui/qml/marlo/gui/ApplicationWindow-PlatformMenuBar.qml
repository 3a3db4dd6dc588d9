import QtQuick 2.15
import Qt.labs.platform 1.1 as Platform

// Mirrors the classic QML menus of a window into the system's menu bar.
Item {
    id: root

    property var menuBar: null

    Platform.MenuBar {
        id: nativeBar
    }

    function mirror() {
        nativeBar.clear()
        if (!menuBar || !menuBar.menus)
            return
        for (var i = 0; i < menuBar.menus.length; ++i) {
            var source = menuBar.menus[i]
            var menu = menuComponent.createObject(nativeBar, { title: source.title })
            for (var j = 0; j < source.items.length; ++j) {
                var entry = source.items[j]
                if (entry.text === undefined) {
                    menu.addItem(separatorComponent.createObject(menu))
                    continue
                }
                var item = itemComponent.createObject(menu, {
                    text: entry.text, enabled: entry.enabled, checkable: entry.checkable || false,
                    checked: entry.checked || false, shortcut: entry.shortcut || ""
                })
                item.triggered.connect(entry.trigger)
                menu.addItem(item)
            }
            nativeBar.addMenu(menu)
        }
    }

    onMenuBarChanged: mirror()

    Component { id: menuComponent; Platform.Menu {} }
    Component { id: itemComponent; Platform.MenuItem {} }
    Component { id: separatorComponent; Platform.MenuSeparator {} }
}
