import QtQuick 2.15
import QtQuick.Window 2.15
import QtQuick.Controls 1.4 as Classic
import marlo.base 1.0 as Base
import marlo.gui 1.0 as Gui

// The frame of the application's main page: a menu bar, a tool bar at the
// top, a status bar at the bottom and the content between them.
Gui.Window {
    id: root

    property bool enablePlatformMenuBar: false
    property var menuBar: null
    property Item toolBar: null
    property Item statusBar: null
    default property alias data: contentArea.data

    // The classic "Window" menu for the pages' menu bars; shown on macOS only.
    readonly property alias windowMenu: windowMenu

    readonly property bool hasWindow: typeof windowContext !== "undefined" && windowContext !== null
    readonly property bool windowShown: hasWindow && windowContext.visibility !== Window.Hidden
                                        && windowContext.visibility !== Window.Minimized
    readonly property bool fullScreen: hasWindow && windowContext.visibility === Window.FullScreen

    signal dialogCloseRequested()

    function minimize() {
        if (!hasWindow)
            return
        windowContext.visibility = windowContext.visibility === Window.Minimized ? Window.AutomaticVisibility
                                                                                 : Window.Minimized
    }

    function zoom() {
        if (!hasWindow)
            return
        windowContext.visibility = windowContext.visibility === Window.Maximized ? Window.AutomaticVisibility
                                                                                 : Window.Maximized
    }

    function toggleFullScreen() {
        if (!hasWindow)
            return
        windowContext.visibility = windowContext.visibility === Window.FullScreen ? Window.Windowed
                                                                                  : Window.FullScreen
    }

    // Inserts an item into one of the menu bar's menus.
    function insertItemPlatform(menu, index, item) {
        menu.insertItem(index, item)
    }

    // Without a platform menu bar a menu item shows its native shortcut.
    function bindNativeShortcuts(entry) {
        if (!entry)
            return
        if (entry.hasOwnProperty("nativeShortcut") && entry.hasOwnProperty("shortcut"))
            entry.shortcut = Qt.binding(function() { return entry.nativeShortcut })
        var lists = ["menus", "items"]
        for (var l = 0; l < lists.length; ++l) {
            var list = entry[lists[l]]
            if (!list)
                continue
            for (var i = 0; i < list.length; ++i)
                bindNativeShortcuts(list[i])
        }
    }

    Component.onCompleted: {
        if (!platformMenuBar.active)
            bindNativeShortcuts(menuBar)
    }

    onMenuBarChanged: placeMenuBar()

    function placeMenuBar() {
        // A QML menu bar draws itself through its content item.
        if (menuBar && menuBar.__contentItem) {
            menuBar.__contentItem.parent = menuBarArea
            menuBar.__contentItem.width = Qt.binding(function() { return menuBarArea.width })
        }
    }

    onToolBarChanged: {
        if (toolBar) {
            toolBar.parent = toolBarArea
            toolBar.width = Qt.binding(function() { return toolBarArea.width })
        }
    }

    onStatusBarChanged: {
        if (statusBar) {
            statusBar.parent = statusBarArea
            statusBar.width = Qt.binding(function() { return statusBarArea.width })
        }
    }

    // A plain X11 desktop has no standard full-screen key; F11 is the one
    // users expect. Where the standard key is F11 too, the two collide and
    // the shortcut reports an ambiguous activation, which toggles as well.
    Shortcut {
        sequences: [StandardKey.FullScreen, "F11"]
        enabled: root.hasWindow
        onActivated: root.toggleFullScreen()
        onActivatedAmbiguously: root.toggleFullScreen()
    }

    Classic.Menu {
        id: windowMenu

        readonly property bool mac: Base.Platform.isMac()

        //: Title of the menu with the window commands
        title: qsTr("Window")
        visible: mac

        Classic.MenuItem {
            text: qsTr("Minimise")
            shortcut: windowMenu.mac ? "Ctrl+M" : ""
            enabled: windowMenu.mac && root.windowShown
            onTriggered: root.minimize()
        }
        Classic.MenuItem {
            //: Window menu: enlarge the window to fill the screen (not a magnification)
            text: qsTr("Zoom")
            enabled: windowMenu.mac && root.windowShown
            onTriggered: root.zoom()
        }
        Classic.MenuItem {
            text: root.fullScreen ? qsTr("Exit Full Screen") : qsTr("Enter Full Screen")
            enabled: windowMenu.mac
            onTriggered: root.toggleFullScreen()
        }
        Classic.MenuItem {
            text: qsTr("Close")
            shortcut: windowMenu.mac ? StandardKey.Close : ""
            enabled: windowMenu.mac
            onTriggered: root.dialogCloseRequested()
        }
    }

    Loader {
        id: platformMenuBar

        active: root.enablePlatformMenuBar && Base.Platform.isMac()
        source: active ? Qt.resolvedUrl("ApplicationWindow-PlatformMenuBar.qml") : ""
        onLoaded: item.menuBar = Qt.binding(function() { return root.menuBar })
    }

    Column {
        id: topArea

        width: parent.width

        Item {
            id: menuBarArea

            width: parent.width
            height: childrenRect.height
        }

        Item {
            id: toolBarArea

            width: parent.width
            height: root.toolBar ? root.toolBar.height : 0
        }
    }

    Item {
        id: contentArea

        anchors {
            top: topArea.bottom
            bottom: statusBarArea.top
            left: parent.left
            right: parent.right
        }
    }

    Item {
        id: statusBarArea

        anchors.bottom: parent.bottom
        width: parent.width
        height: root.statusBar ? root.statusBar.height : 0
    }
}
