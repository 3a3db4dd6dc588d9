import QtQuick 2.15
import marlo.gui 1.1 as Gui

// A round button with an icon and a soft shadow that grows on hover.
ShadowButton {
    id: root

    implicitWidth: 56
    implicitHeight: 56
    leftPadding: 0
    rightPadding: 0
    radius: width / 2
    coloredBackgroundColor: dark ? Gui.Theme.palette.darkThemeShadowButtonColor : Gui.Theme.palette.lightBaseColor
    textPressedOpacity: Gui.Theme.palette.iconOpacity

    background: Item {
        implicitWidth: 56
        implicitHeight: 56

        Gui.Shadow {
            anchors.fill: circle
            visible: !root.dark
            source: circle
            color: Qt.rgba(0, 0, 0, 0.13)
            verticalOffset: root.hoveredState ? 4 : 2
            radius: root.hoveredState ? 8 : 4
            samples: 17
        }

        Rectangle {
            id: circle

            anchors.fill: parent
            radius: width / 2
            color: root.coloredBackgroundColor
        }
    }
}
