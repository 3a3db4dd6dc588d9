import QtQuick 2.15
import QtQuick.Window 2.15
import QtQuick.Controls 2.15 as Controls
import marlo.gui 1.1 as Gui
import marlo.gui.tulip 1.0 as TulipGui
import marlo.gui.tulip.singletones 1.0 as TulipSingletones
import marlo.application 1.0

// One media item of the list: thumbnail, title and description, buttons
// while the mouse is over it, and a context menu.
FocusScope {
    id: root

    required property var viewModel
    required property bool isLastItem
    required property bool isCurrentItem
    // The list page, for the add-files dialog and "Remove All".
    property var listPage: null
    // The row's position in its list view.
    property int rowIndex: -1

    readonly property bool hovered: rowArea.containsMouse || buttonsHovered()
    // The keyboard is on this row or on one of its buttons.
    readonly property bool keyboardFocus: activeFocus && !!listPage && listPage.keyboardOnRows
    // The item looks at the disk on each read and tells no change: read
    // again when the row is hovered, its state changes or a menu opens.
    property bool inputAvailable: false
    readonly property string inputExtension: viewModel ? viewModel.inputExtension.toLowerCase() : ""
    readonly property string outputExtension: viewModel ? viewModel.outputExtension.toLowerCase() : ""
    readonly property alias showInputAction: showInputAction
    readonly property alias showOutputAction: showOutputAction
    readonly property alias showPostViewAction: showPostViewAction
    readonly property alias viewOutputAction: viewOutputAction
    readonly property alias removeFileAction: removeFileAction
    readonly property alias removeItemAction: removeItemAction
    readonly property alias contextMenu: contextMenuLoader.item

    signal postViewRequested(var currentItem)

    function buttonsHovered() {
        return removeButton.containsMouse || compareButton.containsMouse || folderButton.containsMouse
               || moreButton.containsMouse
    }

    // The row's own stops after the row itself, in Tab's order.
    function shownStops() {
        return [formatsIcon, removeButton, compareButton, folderButton, moreButton].filter(function(b) {
            return b.visible
        })
    }

    // Shift+Tab from the first shown button (or the formats' tooltip icon)
    // comes back to the row: Qt's
    // chain passes over a focus scope that holds the focus. Clearing the
    // button's focus leaves it with the row.
    function backFromButton(button, event) {
        const back = event.key === Qt.Key_Backtab || (event.modifiers & Qt.ShiftModifier)
        event.accepted = back && button === shownStops()[0]
        if (event.accepted)
            button.focus = false
    }

    function refreshInput() {
        inputAvailable = !!viewModel && viewModel.showInputAvailable
    }

    // The row's menu, loaded, its entries read afresh.
    function loadedMenu() {
        refreshInput()
        contextMenuLoader.active = true
        return contextMenuLoader.item
    }

    // From the keyboard the menu opens with its first entry selected. It
    // opens below y, or ends above aboveY where it does not fit below.
    function openContextMenu(x, y, byKeyboard, aboveY) {
        const menu = loadedMenu()
        menu.openAt(root, x, y, aboveY)
        if (byKeyboard)
            menu.selectFirst()
    }

    // The ⋮ button's menu opens beside the button, clear of it.
    function openButtonMenu(button, byKeyboard) {
        const menu = loadedMenu()
        menu.openBeside(button, { alignRight: true })
        if (byKeyboard)
            menu.selectFirst()
    }

    implicitWidth: 640
    implicitHeight: 64
    // The list is one stop of the Tab chain: the row the keyboard starts on
    // (a row keeps it while it has the focus, as Qt requires).
    activeFocusOnTab: activeFocus || (!!listPage && listPage.entersAt(root))

    onActiveFocusChanged: {
        if (activeFocus && listPage && !listPage.pressing) {
            listPage.keyboardEntered(rowIndex)
        } else if (!activeFocus && Window.active && Window.window.activeFocusItem) {
            // A stop left with the focus would take it the next time Tab
            // comes to the row, which then skips the row and the stops
            // before it. A window put in the background keeps it, also
            // behind a dialog of its own, which leaves it active: the window
            // then has no item with the keyboard.
            for (const stop of shownStops().concat([backEntry]))
                stop.focus = false
        }
    }

    onHoveredChanged: refreshInput()
    onViewModelChanged: refreshInput()
    Component.onCompleted: refreshInput()

    Connections {
        target: root.viewModel
        ignoreUnknownSignals: true
        function onStateChanged() { root.refreshInput() }
    }

    Texts { id: texts }

    Controls.Action {
        id: showInputAction
        enabled: root.inputAvailable
        onTriggered: root.viewModel.showInput()
    }

    Controls.Action {
        id: showOutputAction
        enabled: !!root.viewModel && root.viewModel.outputAvailable
        onTriggered: root.viewModel.showOutput()
    }

    Controls.Action {
        id: showPostViewAction
        enabled: !!root.viewModel && root.outputExtension !== "pdf" && root.outputExtension !== "heic"
                 && root.inputExtension !== "heif" && root.inputExtension !== "heic"
                 && root.viewModel.outputAvailable && root.inputAvailable
        onTriggered: root.postViewRequested(root.viewModel)
    }

    Controls.Action {
        id: viewOutputAction
        enabled: !!root.viewModel && root.viewModel.outputAvailable
        onTriggered: root.viewModel.viewOutput()
    }

    Controls.Action {
        id: removeFileAction
        enabled: !!root.viewModel
        onTriggered: {
            const dialog = TulipSingletones.MessageDialog
            const item = root.viewModel
            dialog.title = qsTr("Are you sure that you want to permanently remove this file?")
            dialog.text = qsTr("You can't undo this action.")
            dialog.iconType = TulipSingletones.MessageDialog.WarningIcon
            dialog.buttons = [
                { text: qsTr("Remove"), role: Gui.MessageDialog.AcceptButton,
                  callback: function() { item.deleteItem(true) } },
                { text: qsTr("Cancel"), role: Gui.MessageDialog.RejectButton }
            ]
            dialog.openDialog()
        }
    }

    Controls.Action {
        id: removeItemAction
        enabled: !!root.viewModel
        onTriggered: root.viewModel.deleteItem()
    }

    // Delete removes the row, Shift+Delete asks and removes the output too;
    // the menu key (or Shift+F10) opens the row's menu, Return what a double
    // click opens.
    Keys.onPressed: {
        if (event.key === Qt.Key_Delete && (event.modifiers & Qt.ShiftModifier)) {
            removeFileAction.trigger()
            event.accepted = true
        } else if (event.matches(StandardKey.Delete)) {
            removeItemAction.trigger()
            event.accepted = true
        } else if (event.key === Qt.Key_Menu || (event.key === Qt.Key_F10 && event.modifiers === Qt.ShiftModifier)) {
            root.openContextMenu(thumbnailHolder.x, root.height, true, 0)
            event.accepted = true
        } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            viewOutputAction.trigger()
            event.accepted = true
        }
    }

    Rectangle {
        id: background

        anchors.fill: parent
        color: Gui.Theme.palette.lightBaseColor
        radius: root.isCurrentItem ? 2 : 0
        border.width: root.isCurrentItem ? 1 : 0
        border.color: Gui.Theme.palette.primaryColor
    }

    Rectangle {
        objectName: "focusMark"
        z: 1
        anchors.fill: parent
        anchors.margins: 1
        radius: 2
        color: "transparent"
        border.width: 2
        border.color: Gui.Theme.palette.primaryColor
        visible: root.keyboardFocus
    }

    Rectangle {
        objectName: "bottomLine"
        // Over the hover buttons' holder, which is as high as the row.
        z: 1
        x: 68
        width: parent.width - 68 - 12
        height: 1
        anchors.bottom: parent.bottom
        color: Gui.Theme.palette.borderColor
        visible: !root.isLastItem && !root.isCurrentItem
    }

    MouseArea {
        id: rowArea

        objectName: "rowArea"
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onPressed: {
            const view = root.ListView.view
            if (view)
                view.currentIndex = root.rowIndex
            if (root.listPage)
                root.listPage.focusByMouse(root)
            else
                root.forceActiveFocus()
            if (mouse.button === Qt.RightButton)
                root.openContextMenu(mouse.x, mouse.y)
        }
        onDoubleClicked: {
            if (mouse.button === Qt.LeftButton)
                viewOutputAction.trigger()
        }
    }

    Item {
        id: thumbnailHolder

        x: 16
        width: 40
        height: 40
        anchors.verticalCenter: parent.verticalCenter

        Rectangle {
            objectName: "thumbnailPlaceholder"
            anchors.fill: parent
            color: background.color
            visible: thumbnail.status !== Image.Ready
        }

        Image {
            id: thumbnail

            objectName: "thumbnail"
            anchors.fill: parent
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
            cache: true
            // Asked for at the holder's size: the image loads it at the
            // window's pixel ratio and draws it pixel for pixel.
            sourceSize: Qt.size(thumbnailHolder.width, thumbnailHolder.height)
            source: root.outputExtension === "pdf" ? "qrc:/image/icon-pdf.png"
                  : root.viewModel && root.viewModel.thumbnail !== ""
                    ? "image://thumbnailProvider/" + root.viewModel.thumbnail
                    : ""
        }

        Rectangle {
            objectName: "overlay"
            anchors.fill: parent
            readonly property int itemState: root.viewModel ? root.viewModel.state : MediaItemViewModel.InitState
            visible: itemState !== MediaItemViewModel.DoneState
            color: itemState === MediaItemViewModel.ErrorState ? Gui.Theme.palette.errorColor
                 : itemState === MediaItemViewModel.WarningState ? Gui.Theme.palette.warningColor
                 : Gui.Theme.palette.blackBaseColor
            opacity: itemState === MediaItemViewModel.ErrorState || itemState === MediaItemViewModel.WarningState
                     ? 0.4 : 0.6
        }

        Image {
            objectName: "overlayMark"
            anchors.centerIn: parent
            source: "qrc:/image/exclamation.png"
            visible: !!root.viewModel && (root.viewModel.state === MediaItemViewModel.ErrorState
                                          || root.viewModel.state === MediaItemViewModel.WarningState)
        }
    }

    Column {
        anchors.left: thumbnailHolder.right
        anchors.leftMargin: 12
        anchors.right: buttonsHolder.visible ? buttonsHolder.left : parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter

        TulipGui.Label {
            objectName: "title"
            width: parent.width
            text: root.viewModel ? root.viewModel.title : ""
            font.pixelSize: Gui.Theme.textMetrics.h2PixelSize
            elide: Text.ElideRight
        }

        Row {
            width: parent.width
            spacing: 4

            TulipGui.Label {
                id: description

                objectName: "description"
                width: Math.min(implicitWidth, parent.width - (formatsIcon.visible ? formatsIcon.width + 4 : 0))
                text: texts.rowDescription(root.viewModel)
                font.pixelSize: Gui.Theme.textMetrics.h2PixelSize
                color: Gui.Theme.palette.textSecondaryColor
                elide: Text.ElideRight
            }

            TulipGui.TooltipIcon {
                id: formatsIcon

                objectName: "formatsTooltip"
                // A stop of the row the keyboard is on, as its buttons are.
                activeFocusOnTab: activeFocus || root.keyboardFocus
                Keys.onBacktabPressed: root.backFromButton(formatsIcon, event)
                Keys.onTabPressed: root.backFromButton(formatsIcon, event)
                anchors.verticalCenter: description.verticalCenter
                visible: !!root.viewModel && root.viewModel.state === MediaItemViewModel.ErrorState
                         && root.viewModel.error === MediaItemViewModel.InvalidFormatError
                tooltipText: texts.supportedFormats
                tooltipAlign: Qt.AlignRight
                tooltipVAlign: Qt.AlignBottom
            }
        }
    }

    Rectangle {
        id: buttonsHolder

        objectName: "hoverButtons"
        readonly property int visibleButtons: (removeButton.visible ? 1 : 0) + (compareButton.visible ? 1 : 0)
                                              + (folderButton.visible ? 1 : 0) + (moreButton.visible ? 1 : 0)
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        height: 64
        width: buttonsRow.width + visibleButtons * 24 + 30
        // The ⋮ button stays beside the menu it opened.
        visible: root.hovered || root.keyboardFocus || (!!root.contextMenu && root.contextMenu.visible)
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0.0; color: "transparent" }
            GradientStop { position: 0.2; color: Gui.Theme.palette.lightBaseColor }
            GradientStop { position: 1.0; color: Gui.Theme.palette.lightBaseColor }
        }

        Row {
            id: buttonsRow

            anchors.right: parent.right
            anchors.rightMargin: 20
            anchors.verticalCenter: parent.verticalCenter
            spacing: 16

            TulipGui.IconButton {
                width: 32
                height: 32
                id: removeButton

                objectName: "removeButton"
                activeFocusOnTab: activeFocus || root.keyboardFocus
                Keys.onBacktabPressed: root.backFromButton(removeButton, event)
                Keys.onTabPressed: root.backFromButton(removeButton, event)
                source: "qrc:/image/bin.png"
                normalColor: Gui.Theme.palette.redColor
                hoveredColor: Gui.Theme.palette.redColor
                visible: !showOutputAction.enabled
                tooltipText: qsTr("Remove")
                tooltipAlign: Qt.AlignRight
                onClicked: removeItemAction.trigger()
            }

            TulipGui.IconButton {
                width: 32
                height: 32
                id: compareButton

                objectName: "compareButton"
                activeFocusOnTab: activeFocus || root.keyboardFocus
                Keys.onBacktabPressed: root.backFromButton(compareButton, event)
                Keys.onTabPressed: root.backFromButton(compareButton, event)
                source: "qrc:/image/split-screen.png"
                normalColor: Gui.Theme.palette.textColor
                visible: showPostViewAction.enabled
                tooltipText: qsTr("Show Comparison")
                tooltipAlign: Qt.AlignRight
                onClicked: Qt.callLater(function() { showPostViewAction.trigger() })
            }

            TulipGui.IconButton {
                width: 32
                height: 32
                id: folderButton

                objectName: "folderButton"
                activeFocusOnTab: activeFocus || root.keyboardFocus
                Keys.onBacktabPressed: root.backFromButton(folderButton, event)
                Keys.onTabPressed: root.backFromButton(folderButton, event)
                source: "qrc:/image/folder.png"
                normalColor: Gui.Theme.palette.textColor
                visible: showOutputAction.enabled
                tooltipText: Qt.platform.os === "osx" ? qsTr("Show in Finder") : qsTr("Show in Folder")
                tooltipAlign: Qt.AlignRight
                onClicked: showOutputAction.trigger()
            }

            TulipGui.IconButton {
                width: 32
                height: 32
                id: moreButton

                objectName: "moreButton"
                activeFocusOnTab: activeFocus || root.keyboardFocus
                Keys.onBacktabPressed: root.backFromButton(moreButton, event)
                Keys.onTabPressed: root.backFromButton(moreButton, event)
                source: "qrc:/image/more-vertical.png"
                normalColor: Gui.Theme.palette.textColor
                visible: showOutputAction.enabled
                //: Tooltip of a row's button that opens its menu of further actions
                tooltipText: qsTr("More")
                tooltipAlign: Qt.AlignRight
                // A click from the keyboard comes without a mouse event.
                onClicked: root.openButtonMenu(moreButton, !mouse)
            }
        }
    }

    // The row's last place in the chain while its buttons hide: Shift+Tab
    // from beyond the list comes here and goes on to the last button, so
    // that it walks the row's stops as Tab does, in reverse.
    Item {
        id: backEntry

        objectName: "backEntry"
        // Qt keeps an item a stop while it has the focus.
        activeFocusOnTab: activeFocus || (root.activeFocusOnTab && !root.activeFocus)
        onActiveFocusChanged: {
            if (!activeFocus)
                return
            if (root.listPage)
                root.listPage.keyboardEntered(root.rowIndex)
            const stops = root.shownStops()
            if (stops.length > 0)
                stops[stops.length - 1].forceActiveFocus(Qt.BacktabFocusReason)
            else
                focus = false
        }
    }

    Loader {
        id: contextMenuLoader

        active: false
        sourceComponent: TulipGui.Menu {
            objectName: "rowMenu"
            onClosed: Qt.callLater(function() { contextMenuLoader.active = false })

            TulipGui.MenuItem {
                objectName: "compareItem"
                text: qsTr("Compare with Original")
                hidden: !showPostViewAction.enabled
                onTriggered: Qt.callLater(function() { showPostViewAction.trigger() })
            }
            TulipGui.MenuItem {
                objectName: "showResultItem"
                text: qsTr("Show Result")
                hidden: !showOutputAction.enabled
                onTriggered: Qt.callLater(function() { showOutputAction.trigger() })
            }
            TulipGui.MenuItem {
                objectName: "showOriginalItem"
                text: qsTr("Show Original")
                hidden: !showInputAction.enabled
                onTriggered: Qt.callLater(function() { showInputAction.trigger() })
            }
            TulipGui.MenuSeparator {
                visible: showOutputAction.enabled || showInputAction.enabled
                height: visible ? implicitHeight : 0
            }
            TulipGui.MenuItem {
                objectName: "compressItem"
                text: qsTr("Compress Image") + "..."
                onTriggered: Qt.callLater(function() {
                    if (root.listPage)
                        root.listPage.addItems("context-menu")
                })
            }
            TulipGui.MenuSeparator { }
            TulipGui.MenuItem {
                objectName: "removeItem"
                text: qsTr("Remove")
                onTriggered: Qt.callLater(function() { removeItemAction.trigger() })
            }
            TulipGui.MenuItem {
                objectName: "removeFileItem"
                text: qsTr("Remove File")
                onTriggered: Qt.callLater(function() { removeFileAction.trigger() })
            }
            TulipGui.MenuItem {
                objectName: "removeAllItem"
                text: qsTr("Remove All")
                enabled: !!root.listPage && root.listPage.clearItemsAction.enabled
                onTriggered: Qt.callLater(function() { root.listPage.clearItemsAction.trigger() })
            }
        }
    }
}
