import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import marlo.gui 1.1 as Gui
import marlo.gui.tulip 1.0 as TulipGui

// A text link with an optional icon before it.
T.AbstractButton {
    id: root

    property url iconSource: ""
    property color color: Gui.Theme.palette.linkColor
    property color pressedColor: Gui.Theme.palette.linkPressedColor
    property alias elide: label.elide
    property alias wrapMode: label.wrapMode
    property alias lineHeight: label.lineHeight
    readonly property color currentColor: !enabled ? Gui.Theme.palette.mediumGrayBaseColor
                                         : down ? pressedColor : color

    implicitWidth: label.implicitWidth + (icon.visible ? icon.implicitWidth + 12 : 0)
    implicitHeight: Math.max(label.implicitHeight, icon.visible ? icon.implicitHeight : 0)
    hoverEnabled: true
    opacity: enabled ? 1 : Gui.Theme.palette.disabledOpacity
    font.pixelSize: Gui.Theme.textMetrics.h2PixelSize

    // Return and Enter press it as Space does.
    Gui.ButtonKeys { target: root }

    contentItem: Item {
        Row {
            id: row

            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(root.implicitWidth, root.width)
            spacing: icon.visible ? 12 : 0

            Gui.ColoredImage {
                id: icon

                anchors.verticalCenter: parent.verticalCenter
                source: root.iconSource
                visible: root.iconSource.toString() !== ""
                color: root.currentColor
            }

            TulipGui.Label {
                id: label

                width: Math.min(implicitWidth, root.width - (icon.visible ? icon.width + row.spacing : 0))
                text: root.text
                font: root.font
                color: root.currentColor
                enabled: true

                Rectangle {
                    anchors.bottom: parent.bottom
                    width: Math.min(parent.implicitWidth, parent.width)
                    height: 1
                    color: parent.color
                    opacity: 0.5
                    visible: root.enabled && (root.hovered || root.down)
                }
            }
        }
    }

    background: Item {
        FocusFrame {
            objectName: "focusMark"
            visible: root.visualFocus
        }
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.NoButton
        cursorShape: Qt.PointingHandCursor
    }
}
