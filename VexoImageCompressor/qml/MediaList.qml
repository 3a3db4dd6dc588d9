import QtQuick 2.15
import QtQuick.Window 2.15
import QtQuick.Controls 2.15 as Controls
import marlo.gui 1.1 as Gui
import marlo.mvvm 1.0 as Mvvm
import marlo.gui.tulip 1.0 as TulipGui
import marlo.gui.tulip.singletones 1.0 as TulipSingletones

// The media items of the main view model: dropped files and folders go in,
// one row each; "Remove All" asks first.
FocusScope {
    id: root

    property var viewModel: null
    readonly property int itemsCount: listView.count
    readonly property alias listView: listView
    readonly property alias clearItemsAction: clearItemsAction
    readonly property alias contextMenu: contextMenuLoader.item
    readonly property string fileFilter: "Image Files (*.jpg *.jpeg *.png *.webp *.heic *.heif *.pdf *.bmp *.jfif *.raw *.gif *.ico *.svg *.eps)\nAll Files (*.*)"
    // The open-file dialog; returns the chosen paths, none when cancelled.
    property var openFiles: function(filter) {
        return Mvvm.Dialog.showOpenDialog(false, filter)
    }

    signal postViewRequested(var currentItem)

    // The keyboard walks the rows: Tab enters the list at a row in view, Up
    // and Down move from row to row.
    property bool keyboardOnRows: false
    // A click gives the focus: not the keyboard's.
    property bool pressing: false
    // The item the window's keyboard was last seen on.
    property Item keyboardBefore: null

    // Whether Tab enters the list at the row: one row whenever there are
    // rows, and one in view, so that the keyboard coming in leaves the list
    // where the person scrolled it: the current row where it is in view,
    // else the first row in view. The view's current index alone does not
    // tell: it may point past the rows, or at one whose row is not made.
    function entersAt(row) {
        if (row.rowIndex < 0 || row.rowIndex >= listView.count)
            return false
        const top = listView.contentY - 0.5
        const current = listView.currentItem
        if (current && current.rowIndex >= 0 && current.y >= top
                && current.y + current.height <= top + 1 + listView.height)
            return current === row
        // The rows follow one another, all as high.
        return row.y >= top ? row.y < top + row.height : row.rowIndex === listView.count - 1
    }

    // The row an item of the list lies in; null for items outside the rows.
    function rowOf(item) {
        let row = item
        while (row && row.parent !== listView.contentItem)
            row = row.parent
        return row
    }

    // The view follows the keyboard as it moves from stop to stop of the
    // rows. Given back to where it was (a dialog or menu closed, from the
    // window or from an item that holds it meanwhile) it moves nothing.
    function followKeyboard() {
        const shown = root.Window.window
        const item = shown ? shown.activeFocusItem : null
        const before = keyboardBefore
        keyboardBefore = item
        const row = rowOf(item)
        if (row && row.rowIndex >= 0 && !pressing && item !== before && rowOf(before))
            listView.positionViewAtIndex(row.rowIndex, ListView.Contain)
    }

    Connections {
        target: root.Window.window
        function onActiveFocusItemChanged() { root.followKeyboard() }
    }

    function keyboardEntered(index) {
        keyboardOnRows = true
        listView.currentIndex = index
    }

    function focusRow(index) {
        if (index < 0 || index >= listView.count)
            return
        listView.currentIndex = index
        listView.positionViewAtIndex(index, ListView.Contain)
        if (listView.currentItem && !listView.currentItem.activeFocus)
            listView.currentItem.forceActiveFocus(Qt.TabFocusReason)
    }

    function focusByMouse(item) {
        keyboardOnRows = false
        pressing = true
        item.forceActiveFocus()
        pressing = false
    }

    // Keys of the list that a row leaves: from row to row while a row has the
    // focus, else a step of the scroll bar.
    function moveKey(event, step) {
        const row = listView.currentItem
        if (row && row.activeFocus) {
            keyboardOnRows = true
            focusRow(Math.max(0, Math.min(listView.count - 1, listView.currentIndex + step)))
        } else if (step < 0)
            scrollBar.decrease()
        else
            scrollBar.increase()
        event.accepted = true
    }

    function addItems(source) {
        if (!viewModel)
            return
        const paths = openFiles(fileFilter)
        if (paths && paths.length > 0)
            viewModel.addItems(paths, source)
    }

    function openContextMenu(x, y) {
        contextMenuLoader.active = true
        contextMenuLoader.item.openAt(root, x, y)
    }

    Controls.Action {
        id: clearItemsAction

        enabled: !!root.viewModel && !!root.viewModel.clearItemsAction && root.viewModel.clearItemsAction.enabled
        onTriggered: {
            const dialog = TulipSingletones.MessageDialog
            const viewModel = root.viewModel
            dialog.title = qsTr("Are you sure that you want to remove all items from the list?")
            dialog.text = qsTr("You can also delete files permanently.")
            dialog.iconType = TulipSingletones.MessageDialog.WarningIcon
            dialog.buttons = [
                { text: qsTr("Remove"), role: Gui.MessageDialog.AcceptButton,
                  callback: function() { viewModel.clearItems() } },
                { text: qsTr("Delete Files"), role: Gui.MessageDialog.CriticalButton,
                  callback: function() { viewModel.clearItems(true) } },
                { text: qsTr("Cancel"), role: Gui.MessageDialog.RejectButton }
            ]
            dialog.openDialog()
        }
    }

    DropArea {
        id: dropArea

        objectName: "dropArea"
        anchors.fill: parent
        onEntered: {
            if (drag.hasUrls) {
                drag.accepted = true
                drag.action = Qt.CopyAction
            } else {
                drag.accepted = false
            }
        }
        onDropped: {
            if (!drop.hasUrls || drop.urls.length === 0 || !root.viewModel)
                return
            root.viewModel.addItemsFromUrls(drop.urls, "drag-and-drop")
            drop.accept(drop.proposedAction)
        }
    }

    MouseArea {
        objectName: "pageArea"
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onPressed: {
            root.focusByMouse(root)
            if (mouse.button === Qt.RightButton && root.viewModel && root.viewModel.itemsCount > 0)
                root.openContextMenu(mouse.x, mouse.y)
        }
    }

    ListView {
        id: listView

        objectName: "mediaListView"
        anchors.fill: parent
        clip: true
        focus: true
        interactive: contentHeight > height
        boundsBehavior: Flickable.StopAtBounds
        keyNavigationEnabled: false
        maximumFlickVelocity: Qt.platform.os === "osx" ? 1000 : maximumFlickVelocity
        currentIndex: -1
        model: root.viewModel ? root.viewModel.mediaItems : null
        // An emptied view keeps its current index, and rows that come again
        // move it along: they start without one.
        onCountChanged: {
            if (count === 0)
                currentIndex = -1
        }
        header: Item { width: 1; height: 16 }
        footer: Item { width: 1; height: 34 }

        Keys.onUpPressed: root.moveKey(event, -1)
        Keys.onDownPressed: root.moveKey(event, 1)

        Controls.ScrollBar.vertical: TulipGui.ScrollBar { id: scrollBar }

        Gui.PlainScrollHelper {
            flickable: listView
        }

        delegate: MediaItem {
            required property var object
            required property int index

            readonly property real rowWidth: Math.min(1080, listView.width - 2 * 17 - scrollBar.visibleWidth)
            objectName: "mediaItem" + index
            x: Math.round((listView.width - rowWidth) / 2 - scrollBar.visibleWidth / 2)
            width: rowWidth
            viewModel: object
            isLastItem: index === listView.count - 1
            isCurrentItem: false
            listPage: root
            rowIndex: index
            onPostViewRequested: root.postViewRequested(currentItem)
        }
    }

    Loader {
        id: contextMenuLoader

        active: false
        sourceComponent: TulipGui.Menu {
            objectName: "listMenu"
            onClosed: Qt.callLater(function() { contextMenuLoader.active = false })

            TulipGui.MenuItem {
                objectName: "compressItem"
                text: qsTr("Compress Image") + "..."
                onTriggered: Qt.callLater(function() { root.addItems("context-menu") })
            }
            TulipGui.MenuSeparator { }
            TulipGui.MenuItem {
                objectName: "removeAllItem"
                text: qsTr("Remove All")
                enabled: clearItemsAction.enabled
                onTriggered: Qt.callLater(function() { clearItemsAction.trigger() })
            }
        }
    }
}
