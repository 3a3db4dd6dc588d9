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
    // Not the icon's own "visible", which is false in a hidden tab too.
    readonly property bool hasIcon: iconSource.toString() !== ""
    // The width that shows the whole title in bold, as a selected tab draws
    // it, with the icon's inset kept free after it.
    readonly property real wholeTitleWidth: Math.ceil(titleLabel.x + boldTitle.advanceWidth(title)) + icon.x

    implicitWidth: 168
    implicitHeight: 40
    hoverEnabled: true
    font.pixelSize: Gui.Theme.textMetrics.h2PixelSize

    background: Rectangle {
        radius: 2
        color: root.isSelected ? root.buttonPressedColor
             : root.clickable && root.hovered ? root.buttonHoveredColor : "transparent"

        FocusFrame {
            objectName: "focusMark"
            controlRadius: parent.radius
            visible: root.visualFocus
        }
    }

    // Return and Enter press it as Space does.
    Gui.ButtonKeys { target: root }

    FontMetrics {
        id: boldTitle

        font.family: titleLabel.font.family
        font.pixelSize: root.font.pixelSize
        font.bold: true
    }

    contentItem: Item {
        Gui.ColoredImage {
            id: icon

            x: 8
            // The slot keeps its size while the picture loads, so the title
            // does not move and the tab's width is known from the start.
            width: 24
            height: 24
            anchors.verticalCenter: parent.verticalCenter
            source: root.iconSource
            color: root.textColor
            visible: root.hasIcon
        }

        TulipGui.Label {
            id: titleLabel

            anchors.left: root.hasIcon ? icon.right : parent.left
            anchors.leftMargin: root.hasIcon ? 12 : 8
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.verticalCenterOffset: -baselineDrop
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
