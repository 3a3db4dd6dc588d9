import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import marlo.gui 1.1 as Gui
import marlo.gui.tulip 1.0 as TulipGui

// A tab of a tab bar: an icon and a text, underlined when selected.
T.AbstractButton {
    id: root

    property url iconSource: ""
    property bool selected: false
    readonly property color contentColor: selected || hovered ? Gui.Theme.palette.textColor
                                        : Gui.Theme.palette.darkTheme ? Gui.Theme.palette.textSecondaryColor
                                        : Gui.Theme.palette.darkGrayBaseColor
    property bool _keyboardFocus: false

    signal activated()

    implicitWidth: row.implicitWidth + leftPadding + rightPadding
    implicitHeight: 40
    padding: 8
    hoverEnabled: true
    focusPolicy: Qt.TabFocus | Qt.ClickFocus
    activeFocusOnTab: true
    font.pixelSize: Gui.Theme.textMetrics.h2PixelSize

    onClicked: activated()

    // Return and Enter press it as Space does.
    Gui.ButtonKeys { target: root }

    background: Rectangle {
        radius: 2
        color: root.hovered ? Gui.Theme.palette.grayBaseColor : "transparent"
        border.width: root.activeFocus && !root.selected ? 1 : 0
        border.color: Gui.Theme.palette.primaryColor

        Rectangle {
            anchors.bottom: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            height: 2
            visible: root.selected
            color: Gui.Theme.palette.primaryColor
            width: root.hovered ? parent.width : row.implicitWidth + 4

            Behavior on width { NumberAnimation { duration: 75 } }
        }
    }

    contentItem: Item {
        Row {
            id: row

            anchors.centerIn: parent
            spacing: 6

            Gui.ColoredImage {
                anchors.verticalCenter: parent.verticalCenter
                source: root.iconSource
                visible: root.iconSource.toString() !== ""
                color: root.contentColor
            }

            // Wide enough for the demi-bold text, so selecting keeps the width.
            Item {
                anchors.verticalCenter: parent.verticalCenter
                width: boldMeasure.implicitWidth
                height: label.implicitHeight

                TulipGui.Label {
                    id: boldMeasure

                    visible: false
                    text: root.text
                    font.pixelSize: root.font.pixelSize
                    font.weight: Font.DemiBold
                }
                TulipGui.Label {
                    id: label

                    anchors.horizontalCenter: parent.horizontalCenter
                    text: root.text
                    color: root.contentColor
                    font.pixelSize: root.font.pixelSize
                    font.weight: root.selected ? Font.DemiBold : Font.Normal
                }
            }
        }
    }
}
