import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import marlo.gui 1.1 as Gui
import marlo.gui.tulip 1.0 as TulipGui

// An entry of a side bar: an icon and a title, bold and filled when selected.
T.AbstractButton {
    id: root

    property string title: text
    property url iconSource: ""
    property bool isSelected: false
    property bool clickable: true
    property color textColor: Gui.Theme.palette.textColor
    property color buttonPressedColor: Gui.Theme.palette.darkTheme ? Gui.Theme.palette.listPressedColor
                                                                   : Gui.Theme.palette.grayFixedBaseColor
    property color buttonHoveredColor: Gui.Theme.palette.darkTheme ? Gui.Theme.palette.listHoveredColor
                                                                   : Gui.Theme.palette.grayFixedBaseColorWithAlpha

    implicitWidth: 168
    implicitHeight: 40
    hoverEnabled: true
    font.pixelSize: Gui.Theme.textMetrics.h2PixelSize

    background: Rectangle {
        radius: 2
        color: root.isSelected ? root.buttonPressedColor
             : root.clickable && root.hovered ? root.buttonHoveredColor : "transparent"
    }

    contentItem: Item {
        Gui.ColoredImage {
            id: icon

            x: 8
            anchors.verticalCenter: parent.verticalCenter
            source: root.iconSource
            color: root.textColor
            visible: root.iconSource.toString() !== ""
        }

        TulipGui.Label {
            anchors.left: icon.visible ? icon.right : parent.left
            anchors.leftMargin: icon.visible ? 12 : 8
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: root.title
            color: root.textColor
            font.pixelSize: root.font.pixelSize
            font.bold: root.isSelected
            elide: Text.ElideRight
        }
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.NoButton
        cursorShape: root.clickable ? Qt.PointingHandCursor : Qt.ArrowCursor
    }
}
