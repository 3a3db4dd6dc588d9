import QtQuick 2.15
import marlo.gui 1.1 as Gui
import marlo.gui.tulip 1.0 as TulipGui

// A search icon that turns into a search field for the list's filter.
Item {
    id: root

    readonly property bool active: box.visible
    readonly property alias text: box.text
    readonly property alias searchBox: box
    readonly property alias button: button

    function show() {
        box.visible = true
        box.forceActiveFocus()
        box.selectAll()
    }

    function hide() {
        box.clear()
        box.visible = false
        focus = false
    }

    implicitWidth: active ? 100 : button.implicitWidth
    implicitHeight: active ? 40 : button.implicitHeight

    Shortcut {
        sequence: StandardKey.Find
        enabled: root.visible && root.enabled
        onActivated: root.show()
    }

    Shortcut {
        sequence: StandardKey.Cancel
        enabled: root.active
        onActivated: root.hide()
    }

    TulipGui.IconButton {
        id: button

        anchors.centerIn: parent
        visible: !root.active
        source: "qrc:/image/list-search.png"
        tooltipText: qsTr("Show filter box")
        onClicked: root.show()
    }

    TulipGui.SearchBox {
        id: box

        anchors.fill: parent
        visible: false
        iconVisible: false
        placeholderText: qsTr("Search among the downloaded items")
        backgroundColor: Gui.Theme.palette.lightBaseColor
        rightPadding: 14 + clearButton.width + 8 + hideButton.width + 4

        // Stays open while focused, while its menu is open or while it holds text.
        onActiveFocusChanged: {
            if (!activeFocus && text === "" && !(menu && menu.visible))
                Qt.callLater(function() {
                    if (!box.activeFocus && box.text === "")
                        box.visible = false
                })
        }
        onCleared: forceActiveFocus()

        TulipGui.IconButton {
            id: hideButton

            anchors.right: parent.clearButton.visible ? parent.clearButton.left : parent.right
            anchors.rightMargin: parent.clearButton.visible ? 4 : 14
            anchors.verticalCenter: parent.verticalCenter
            source: "qrc:/image/list-search.png"
            tooltipText: qsTr("Hide filter box")
            onClicked: root.hide()
        }
    }
}
