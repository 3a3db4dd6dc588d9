import QtQuick 2.15
import marlo.gui 1.1 as Gui
import marlo.gui.tulip 1.0 as TulipGui

// A row of tabs that scrolls sideways when it does not fit.
Item {
    id: root

    required property var tabsModel
    property int selectedIndex: 0
    property color backgroundColor: "transparent"
    property real scrollSpeed: 600
    property real pageScrollSpeed: 1.5 * scrollSpeed
    readonly property alias flickable: flickable

    implicitHeight: 40

    Rectangle {
        anchors.fill: parent
        color: root.backgroundColor
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Gui.Theme.palette.borderColor
    }

    Flickable {
        id: flickable

        anchors.fill: parent
        contentWidth: tabs.width
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Row {
            id: tabs

            spacing: 8

            Repeater {
                model: root.tabsModel

                TulipGui.TabLink {
                    text: modelData.title
                    iconSource: modelData.iconSource || ""
                    selected: index === root.selectedIndex
                    onActivated: root.selectedIndex = index
                }
            }
        }

        WheelHandler {
            onWheel: {
                var delta = event.angleDelta.x !== 0 ? event.angleDelta.x : event.angleDelta.y
                flickable.flick(delta > 0 ? root.scrollSpeed : -root.scrollSpeed, 0)
            }
        }
    }

    component ArrowArea: Item {
        id: area

        property bool toLeft: false

        width: 60
        height: 40
        visible: flickable.contentWidth > flickable.width && (toLeft ? !flickable.atXBeginning : !flickable.atXEnd)

        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: area.toLeft ? root.backgroundColor : "transparent" }
                GradientStop { position: area.toLeft ? 0.4 : 0.6; color: root.backgroundColor }
                GradientStop { position: 1; color: area.toLeft ? "transparent" : root.backgroundColor }
            }
        }

        TulipGui.IconButton {
            anchors.verticalCenter: parent.verticalCenter
            x: area.toLeft ? 4 : parent.width - width - 4
            source: "qrc:/image/arrow-right.png"
            iconRotation: area.toLeft ? 180 : 0
            onClicked: flickable.flick(area.toLeft ? root.pageScrollSpeed : -root.pageScrollSpeed, 0)
        }
    }

    ArrowArea { toLeft: true }
    ArrowArea { anchors.right: parent.right }
}
