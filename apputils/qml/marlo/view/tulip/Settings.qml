import QtQuick 2.15
import QtQuick.Window 2.15
import marlo.gui 1.1 as Gui
import marlo.gui.tulip 1.0 as TulipGui

// Preferences frame: a side bar with one tab per page and the selected page
// in a modal panel. Pages are items with "title" and "iconSource"; the rows
// inside them show their tooltips through windowTooltip.
FocusScope {
    id: root

    property var model: []
    property alias selectedTabIndex: sideBar.selectedIndex
    readonly property alias windowTooltip: tooltip

    // The tabs widen until the longest title shows whole in bold, as the
    // selected tab draws it.
    readonly property real widening: Math.max(0, sideBar.widestTitle - 168)
    readonly property real tabWidth: 168 + widening
    readonly property real hostHeight: Window.window ? Window.window.height : 692
    readonly property var selectedPage: model && selectedTabIndex >= 0 && selectedTabIndex < model.length
                                        ? model[selectedTabIndex] : null

    signal closeRequested()

    // Selects a page from the keyboard and puts the focus on its tab, so the
    // focus never stays on a control of the page that hides.
    function selectTab(index) {
        const count = root.model ? root.model.length : 0
        if (count === 0)
            return
        sideBar.selectedIndex = (index + count) % count
        const tab = tabs.itemAt(sideBar.selectedIndex)
        if (tab)
            tab.forceActiveFocus(Qt.TabFocusReason)
    }

    function holds(ancestor, item) {
        for (let p = item; p; p = p.parent) {
            if (p === ancestor)
                return true
        }
        return false
    }

    // A control the keyboard reaches in a page that scrolls is scrolled into
    // view; the page's first stop shows the page from its top, with what
    // stands above it, the last one the page's end.
    function showFocused(item) {
        let inside = item
        while (inside && inside !== root)
            inside = inside.parent
        if (!inside)
            return
        for (let inner = item; inner !== root; inner = inner.parent) {
            const flickable = inner.parent ? inner.parent.parent : null
            if (!flickable || flickable.contentItem !== inner.parent || flickable.contentHeight === undefined)
                continue
            const content = inner.parent
            const first = !holds(content, item.nextItemInFocusChain(false))
            const last = !holds(content, item.nextItemInFocusChain(true))
            const top = first ? 0 : item.mapToItem(content, 0, 0).y - 8
            const bottom = last ? flickable.contentHeight : item.mapToItem(content, 0, 0).y + item.height + 8
            if (top < flickable.contentY)
                flickable.contentY = Math.max(0, top)
            else if (bottom > flickable.contentY + flickable.height)
                flickable.contentY = Math.min(bottom - flickable.height,
                                              Math.max(0, flickable.contentHeight - flickable.height))
            return
        }
    }

    implicitWidth: 800 + widening
    implicitHeight: Math.min(hostHeight - 90, 602)
    Behavior on implicitHeight { NumberAnimation { duration: 100 } }

    onModelChanged: pages.adopt()

    Shortcut {
        sequences: [Gui.ShortcutAliases.nextTab, "Ctrl+PgDown"]
        enabled: root.visible
        onActivated: root.selectTab(sideBar.selectedIndex + 1)
    }

    Shortcut {
        sequences: [Gui.ShortcutAliases.previousTab, "Ctrl+PgUp"]
        enabled: root.visible
        onActivated: root.selectTab(sideBar.selectedIndex - 1)
    }

    Connections {
        target: root.Window.window
        enabled: root.visible
        function onActiveFocusItemChanged() {
            const item = root.Window.window.activeFocusItem
            if (item && root.visible)
                root.showFocused(item)
        }
    }

    Rectangle {
        id: frame

        anchors.fill: parent
        radius: 4
        clip: true
        color: Gui.Theme.palette.lightBaseColor

        Rectangle {
            id: sideBarBackground

            width: 200 + root.widening
            height: parent.height
            color: Gui.Theme.palette.darkTheme ? Gui.Theme.palette.baseDarkThemeColor
                                               : Gui.Theme.palette.lightGrayBaseColor

            Column {
                id: sideBar

                objectName: "settingsSideBar"
                property int selectedIndex: 0
                property real widestTitle: 0

                function measureTitles() {
                    let widest = 0
                    for (let i = 0; i < tabs.count; ++i) {
                        const tab = tabs.itemAt(i)
                        if (tab)
                            widest = Math.max(widest, tab.wholeTitleWidth)
                    }
                    widestTitle = widest
                }

                x: 16
                y: 16
                spacing: 4

                Repeater {
                    id: tabs

                    model: root.model ? root.model.length : 0
                    onItemRemoved: sideBar.measureTitles()

                    TulipGui.TabButton {
                        objectName: "settingsTab" + index
                        width: root.tabWidth
                        height: 40
                        title: root.model[index].title
                        iconSource: root.model[index].iconSource
                        isSelected: sideBar.selectedIndex === index
                        onClicked: sideBar.selectedIndex = index
                        Keys.onUpPressed: root.selectTab(index - 1)
                        Keys.onDownPressed: root.selectTab(index + 1)
                        onWholeTitleWidthChanged: sideBar.measureTitles()
                        Component.onCompleted: sideBar.measureTitles()
                    }
                }
            }
        }

        TulipGui.ModalWindow {
            id: panel

            objectName: "settingsPanel"
            anchors.left: sideBarBackground.right
            anchors.right: parent.right
            height: parent.height
            title: root.selectedPage ? root.selectedPage.title : ""
            backButtonVisible: false
            shadowEnabled: false
            titleTopMargin: 24
            radius: 0
            onCloseRequested: root.closeRequested()

            Item {
                id: pages

                objectName: "settingsPages"
                parent: panel.contentItem
                anchors.fill: parent

                // The pages live in the model; they are shown here one at a time.
                function adopt() {
                    for (let i = 0; root.model && i < root.model.length; ++i)
                        adoptPage(root.model[i], i)
                }

                // The binding captures a parameter, not the loop's own "let": in code
                // compiled by Qt 5.15's JIT, a garbage collection during the
                // per-iteration copy of a captured loop variable crashes.
                function adoptPage(page, index) {
                    page.parent = pages
                    page.anchors.fill = pages
                    page.visible = Qt.binding(function() { return sideBar.selectedIndex === index })
                }

                Component.onCompleted: adopt()
            }
        }
    }

    TulipGui.Tooltip {
        id: tooltip

        z: 1000
    }
}
