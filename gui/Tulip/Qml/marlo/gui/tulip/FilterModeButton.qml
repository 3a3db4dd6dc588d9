import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import marlo.gui 1.1 as Gui
import marlo.gui.tulip 1.0 as TulipGui

// A menu of filter modes, each a bit of `formatFilters`.
TulipGui.IconButton {
    id: root

    required property var filterModeModel
    required property int formatFilters
    readonly property alias menu: menuLoader.item

    signal toggleFilter(int filter, bool checked)

    function hide() {
        menuLoader.active = false
    }

    source: "qrc:/image/funnel.png"
    //: Tooltip of the button that chooses which items are shown (a verb or noun, as the desktop says it)
    tooltipText: qsTr("Filter")

    onClicked: {
        if (menuLoader.active) {
            menuLoader.active = false
            return
        }
        menuLoader.active = true
        menuLoader.item.openBeside(root, { gap: 16 })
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
                model: root.filterModeModel
                delegate: TulipGui.MenuItem {
                    text: modelData.name
                    radioSelectable: true
                    checked: (root.formatFilters & modelData.filter) !== 0
                    onTriggered: root.toggleFilter(modelData.filter, (root.formatFilters & modelData.filter) === 0)
                }
                onObjectAdded: menu.insertItem(index, object)
                onObjectRemoved: menu.removeItem(object)
            }
        }
    }
}
