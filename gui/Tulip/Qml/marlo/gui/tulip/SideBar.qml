import QtQuick 2.15
import marlo.gui 1.1 as Gui
import marlo.gui.tulip 1.0 as TulipGui

// A column of tabs for a settings window.
Item {
    id: root

    required property var tabsModel
    property int selectedIndex: 0
    property real tabsWidth: 168
    property color backgroundColor: "transparent"

    implicitWidth: tabsWidth + 32
    implicitHeight: column.implicitHeight + 32

    Rectangle {
        anchors.fill: parent
        color: root.backgroundColor
    }

    Column {
        id: column

        x: 16
        y: 16

        Repeater {
            model: root.tabsModel

            TulipGui.TabButton {
                width: root.tabsWidth
                height: 40
                title: modelData.title
                iconSource: modelData.iconSource || ""
                enabled: modelData.enabled === undefined || modelData.enabled
                isSelected: index === root.selectedIndex
                onClicked: root.selectedIndex = index
            }
        }
    }
}
