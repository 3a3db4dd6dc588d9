import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import marlo.gui 1.1 as Gui
import marlo.gui.tulip 1.0 as TulipGui

// The list header's sort menu: the sort modes, then the sort orders (which
// an unordered mode has none of).
TulipGui.IconButton {
    id: root

    required property var sortModeModel
    required property int currentSortMode
    required property int currentSortOrder
    property var sortOrderModel: [
        { name: qsTr("Ascending"), sortOrder: Qt.AscendingOrder },
        { name: qsTr("Descending"), sortOrder: Qt.DescendingOrder }
    ]
    property int unorderedSortMode: -1
    property bool sortMenuEnabled: true
    property string popupText: ""
    readonly property alias menu: menuLoader.item
    readonly property alias errorPopup: errorPopup
    readonly property bool ordered: currentSortMode !== unorderedSortMode

    signal sortModeChanged(int sortMode)
    signal sortOrderChanged(int sortOrder)

    function hide() {
        menuLoader.active = false
        errorPopup.close()
    }

    function _toggle() {
        if (!sortMenuEnabled) {
            errorPopup.showPopup(root, Qt.AlignBottom, -(errorPopup.implicitWidth / 2 - 24), 0)
            return
        }
        if (menuLoader.active) {
            menuLoader.active = false
            return
        }
        menuLoader.active = true
        menuLoader.item.openBeside(root, { gap: 16, alignRight: true })
    }

    source: "qrc:/image/sort.png"
    normalColor: Gui.Theme.palette.mediumGrayBaseColor
    hoveredColor: Gui.Theme.palette.mediumGrayBaseColor
    pressedColor: Gui.Theme.palette.mediumGrayBaseColor
    tooltipText: qsTr("Sort")
    tooltipAlign: Qt.AlignRight

    onClicked: _toggle()
    onContainsMouseChanged: errorPopup.close()

    TulipGui.ErrorPopup {
        id: errorPopup

        parent: root.parent
        descriptionText: root.popupText
        closePolicy: Gui.Popup.CloseOnlyOnButton
    }

    Loader {
        id: menuLoader

        active: false
        sourceComponent: TulipGui.Menu {
            id: menu

            // A press on the button leaves the menu to the button's click,
            // which closes it; the next click opens it, however it closed.
            closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutsideParent

            onClosed: menuLoader.active = false

            Instantiator {
                model: root.sortModeModel
                delegate: TulipGui.MenuItem {
                    readonly property var entry: modelData !== undefined ? modelData : model
                    objectName: "sortMode"
                    text: entry.name
                    height: 40
                    implicitHeight: 40
                    radioSelectable: true
                    checked: entry.sortMode === root.currentSortMode
                    onTriggered: root.sortModeChanged(entry.sortMode)
                }
                onObjectAdded: menu.insertItem(index, object)
                onObjectRemoved: menu.removeItem(object)
            }

            TulipGui.MenuSeparator {
                objectName: "orderSeparator"
                visible: root.ordered
            }

            Instantiator {
                model: root.sortOrderModel
                delegate: TulipGui.MenuItem {
                    objectName: "sortOrder"
                    text: modelData.name
                    height: visible ? 40 : 0
                    implicitHeight: visible ? 40 : 0
                    hidden: !root.ordered
                    radioSelectable: true
                    checked: modelData.sortOrder === root.currentSortOrder
                    onTriggered: root.sortOrderChanged(modelData.sortOrder)
                }
                onObjectAdded: menu.addItem(object)
                onObjectRemoved: menu.removeItem(object)
            }
        }
    }
}
