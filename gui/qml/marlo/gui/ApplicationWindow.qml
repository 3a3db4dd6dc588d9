import QtQuick 2.15
import QtQuick.Window 2.15
import QtQuick.Controls 1.4 as Classic
import QtQuick.Controls.Styles 1.4 as ClassicStyles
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

    // The titles with a mnemonic each: the first letter (one with a case, so
    // that a keyboard types it with Alt) that no earlier title took. A title
    // with no letter that has a case (Japanese, Chinese, Korean) carries the
    // first free letter of its source text after it in parentheses, as the
    // desktop's programs in those languages do: "ツール(&T)". A title without
    // a free letter, or with its own "&", stays as it is.
    function mnemonicTitles(titles, sources) {
        const taken = []
        const cased = function(c) { return c.toUpperCase() !== c.toLowerCase() }
        const firstFree = function(text) {
            for (let i = 0; i < text.length; ++i) {
                if (cased(text[i]) && taken.indexOf(text[i].toUpperCase()) < 0) {
                    taken.push(text[i].toUpperCase())
                    return i
                }
            }
            return -1
        }
        const marked = []
        for (let t = 0; t < titles.length; ++t) {
            const title = titles[t] || ""
            let result = title
            if (title.indexOf("&") < 0) {
                if (Array.prototype.some.call(title, cased)) {
                    const i = firstFree(title)
                    if (i >= 0)
                        result = title.slice(0, i) + "&" + title.slice(i)
                } else {
                    const source = sources && sources[t] ? sources[t] : ""
                    const i = firstFree(source)
                    if (i >= 0)
                        result = title + "(&" + source[i].toUpperCase() + ")"
                }
            }
            marked.push(result)
        }
        return marked
    }

    // The menus of a QML menu bar that the keyboard can open, in the bar's order.
    readonly property var _menuBarPanel: menuBar && menuBar.__contentItem ? menuBar.__contentItem.item : null
    readonly property var _keyboardMenus: {
        const menus = _menuBarPanel && menuBar.menus ? menuBar.menus : []
        const open = []
        for (let i = 0; i < menus.length; ++i) {
            if (menus[i] && menus[i].visible && menus[i].enabled)
                open.push(menus[i])
        }
        return open
    }
    // Alt was pressed and nothing else since: its release opens the first menu.
    property bool _altAlone: false

    // The menu of the bar last opened from the keyboard, while it shows.
    property var _keyboardMenu: null

    function _openNeighbour(step) {
        const index = _keyboardMenus.indexOf(_keyboardMenu)
        if (index < 0)
            return
        openMenu(_keyboardMenus[(index + step + _keyboardMenus.length) % _keyboardMenus.length])
    }

    // Opens a menu of the bar with its first entry that can be chosen
    // selected; the open menu takes the keys that walk its entries.
    function openMenu(menu) {
        _altAlone = false
        _showMnemonics(false)
        if (!menu || !menu.__action)
            return
        if (_keyboardMenu !== menu) {
            _keyboardMenu = menu
            menu.__action.trigger()
        }
        for (let i = 0; i < menu.items.length; ++i) {
            const entry = menu.items[i]
            if (entry.visible && entry.enabled && entry.type !== Classic.MenuItemType.Separator) {
                menu.__currentIndex = i
                break
            }
        }
    }

    function _showMnemonics(shown) {
        if (_menuBarPanel && _menuBarPanel.__altPressed !== undefined)
            _menuBarPanel.__altPressed = shown
    }

    Keys.onPressed: {
        if (event.key === Qt.Key_Alt && !event.isAutoRepeat && _keyboardMenus.length > 0) {
            _altAlone = true
            _showMnemonics(true)
        } else {
            _altAlone = false
        }
    }
    Keys.onReleased: {
        if (event.key !== Qt.Key_Alt)
            return
        _showMnemonics(false)
        if (_altAlone && _keyboardMenus.length > 0) {
            openMenu(_keyboardMenus[0])
            event.accepted = true
        }
        _altAlone = false
    }
    Window.onActiveChanged: {
        _altAlone = false
        _showMnemonics(false)
    }

    // The desktop style's drop-downs frame their content to its edges; at a
    // fractional scale the window takes the whole pixels of the content's
    // size (Qt cuts the fraction off) and leaves its last column and row
    // unpainted, so the frame's right and bottom edges never show. This
    // frame lies a pixel inside those. A menu (or sub-menu) with a style of
    // its own keeps it.
    Component {
        id: dropDownStyle
        ClassicStyles.MenuStyle {
            id: dropDown

            // The bar's font; the style reckons in pixels (points at 96 dpi).
            font.family: Qt.application.font.family
            font.pixelSize: Qt.application.font.pixelSize > 0 ? Qt.application.font.pixelSize
                                                              : Math.round(Qt.application.font.pointSize * 4 / 3)
            __backgroundColor: Gui.Theme.palette.popupBackgroundColor
            __labelColor: Gui.Theme.palette.textColor
            __selectedBackgroundColor: Gui.Theme.palette.primaryColor
            // A drop-down of the bar is no taller than the room beside its
            // title, so that it never lies over its title (its entries
            // scroll). Each opening makes its style anew.
            Component.onCompleted: {
                const menu = control ? control.__menu : null
                if (!menu || root._keyboardMenus.indexOf(menu) < 0)
                    return
                const room = root.dropDownArea(menu, Infinity).height - padding.top - padding.bottom
                if (room > 0)
                    __maxPopupHeight = Math.min(__maxPopupHeight, room)
            }

            // Where a drop-down is cut to its room: an arrow in the
            // entries' colour at the end that has more.
            scrollIndicator: Item {
                implicitHeight: arrow.implicitHeight + 4

                Text {
                    id: arrow

                    anchors.centerIn: parent
                    text: styleData.scrollerDirection === Qt.UpArrow ? "\u25B4" : "\u25BE"
                    color: dropDown.__labelColor
                    font: dropDown.font
                }
            }

            frame: Item {
                id: frameArea

                readonly property int inset: Screen.devicePixelRatio % 1 === 0 ? 0 : 1

                Rectangle {
                    width: Math.floor(frameArea.width) - frameArea.inset
                    height: Math.floor(frameArea.height) - frameArea.inset
                    color: dropDown.__backgroundColor
                    border.width: 1
                    border.color: dropDown.__borderColor
                }
            }
        }
    }

    // A menu that has not completed yet has no style: it takes the default
    // one only where it finds none.
    function styleDropDown(menu) {
        if (menu.__usingDefaultStyle || !menu.style) {
            menu.__usingDefaultStyle = false
            menu.style = dropDownStyle
        }
        for (let i = 0; i < menu.items.length; ++i) {
            if (menu.items[i].type === Classic.MenuItemType.Menu)
                styleDropDown(menu.items[i])
        }
    }

    // Where a menu's drop-down goes beside its title, on the screen.
    function dropDownArea(menu, height) {
        const title = menu.__visualItem
        return title && title.Window.window ? Gui.ScreenArea.dropDownArea(title, height) : Qt.rect(0, 0, 0, 0)
    }

    // Qt keeps a drop-down of the bar on the screen by pushing it up over its
    // title, where the pointer that opened it rests on an entry, which the
    // release would choose: where there is no room below its title, it opens
    // above it. Until it shows, Qt places it in its title's coordinates;
    // from then on (as it shows, and as it grows with its entries), on the
    // screen.
    function placeDropDown(menu, onScreen) {
        const title = menu.__visualItem
        const content = menu.__contentItem
        const dropDown = content ? content.Window.window : null
        if (!title || !title.Window.window || !dropDown || dropDown === title.Window.window)
            return
        const height = onScreen ? dropDown.height : content.height
        if (!(height > 0))
            return
        const top = dropDownArea(menu, height).y
        const y = Math.round(onScreen ? top : top - title.mapToGlobal(0, 0).y)
        if (dropDown.y !== y)
            dropDown.y = y
    }

    Instantiator {
        model: root._keyboardMenus
        delegate: QtObject {
            id: barMenu

            Component.onCompleted: root.styleDropDown(modelData)
            // Its drop-down shows, or is about to: Qt places it on the screen.
            property bool dropDownShown: false
            readonly property Connections placed: Connections {
                target: modelData
                function onAboutToShow() {
                    root.placeDropDown(modelData, false)
                    barMenu.dropDownShown = true
                }
                function on__PopupGeometryChanged() {
                    if (barMenu.dropDownShown)
                        root.placeDropDown(modelData, true)
                }
            }
            readonly property Connections shows: Connections {
                target: modelData
                function onPopupVisibleChanged() {
                    if (!modelData.__popupVisible)
                        barMenu.dropDownShown = false
                    if (!modelData.__popupVisible && root._keyboardMenu === modelData)
                        root._keyboardMenu = null
                }
            }
            // Alt with the title's marked letter triggers the menu's own
            // action, which opens it in the bar.
            readonly property Connections mnemonic: Connections {
                target: modelData.__action
                function onTriggered() {
                    if (root._keyboardMenu !== modelData)
                        root.openMenu(modelData)
                }
            }
        }
    }

    // The deepest menu of the bar that shows (a sub-menu over its menu).
    readonly property var _shownMenu: {
        let shown = null
        for (let i = 0; i < _keyboardMenus.length && !shown; ++i) {
            if (_keyboardMenus[i].__popupVisible)
                shown = _keyboardMenus[i]
        }
        for (let deeper = shown; deeper; ) {
            shown = deeper
            deeper = null
            for (let i = 0; i < shown.items.length; ++i) {
                const entry = shown.items[i]
                if (entry.type === Classic.MenuItemType.Menu && entry.__popupVisible)
                    deeper = entry
            }
        }
        return shown
    }

    // Up and Down walk the shown menu's entries round its ends, as the
    // desktop's menus do; the menu's own keys stop at the ends.
    function _selectNext(menu, step) {
        const entries = menu.items
        let index = menu.__currentIndex < 0 ? (step > 0 ? -1 : entries.length) : menu.__currentIndex
        for (let n = 0; n < entries.length; ++n) {
            index = (index + step + entries.length) % entries.length
            const entry = entries[index]
            if (entry.visible && entry.enabled && entry.type !== Classic.MenuItemType.Separator) {
                menu.__currentIndex = index
                return
            }
        }
    }

    Shortcut {
        sequence: "Up"
        enabled: !!root._shownMenu
        context: Qt.ApplicationShortcut
        onActivated: root._selectNext(root._shownMenu, -1)
    }
    Shortcut {
        sequence: "Down"
        enabled: !!root._shownMenu
        context: Qt.ApplicationShortcut
        onActivated: root._selectNext(root._shownMenu, 1)
    }

    // The arrows across the bar open the neighbouring menus, whichever
    // window (the bar's or the menu's own) the keys go to.
    Shortcut {
        sequence: "Left"
        enabled: !!root._keyboardMenu
        context: Qt.ApplicationShortcut
        onActivated: root._openNeighbour(-1)
    }
    Shortcut {
        sequence: "Right"
        enabled: !!root._keyboardMenu
        context: Qt.ApplicationShortcut
        onActivated: root._openNeighbour(1)
    }

    Shortcut {
        sequence: "F10"
        enabled: root._keyboardMenus.length > 0
        onActivated: root.openMenu(root._keyboardMenus[0])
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
