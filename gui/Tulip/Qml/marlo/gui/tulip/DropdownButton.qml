import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import marlo.gui 1.1 as Gui
import marlo.gui.tulip 1.0 as TulipGui

// A combo box whose left part is a button; the 40-px arrow part opens the list.
TulipGui.ComboBox {
    id: root

    property color backgroundColor: Gui.Theme.palette.lightGrayBaseColor
    readonly property real arrowWidth: 40

    signal buttonClicked()

    background: Rectangle {
        radius: 2
        color: root.pressed ? Gui.Theme.palette.listPressedColor
             : root.hovered ? Gui.Theme.palette.listHoveredColor : root.backgroundColor

        Rectangle {
            x: parent.width - root.arrowWidth
            width: 1
            height: parent.height
            color: Gui.Theme.palette.lightBaseColor
        }
    }

    indicator: Gui.ColoredImage {
        x: root.width - root.arrowWidth + (root.arrowWidth - width) / 2
        y: (root.height - height) / 2
        source: root.indicatorSource
        color: root.indicatorColor
    }

    popup.padding: 8

    // Presses on the button part never reach the combo box.
    MouseArea {
        width: root.width - root.arrowWidth
        height: root.height
        cursorShape: Qt.PointingHandCursor
        onClicked: root.buttonClicked()
    }
}
