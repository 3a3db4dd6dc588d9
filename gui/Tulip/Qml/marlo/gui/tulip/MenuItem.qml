import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import marlo.gui 1.1 as Gui
import marlo.gui.tulip 1.0 as TulipGui

// A menu entry: a check mark or check box when checkable, an icon at the
// right, or for a sub-menu an arrow and the sub-menu's chosen value.
T.MenuItem {
    id: root

    property bool radioSelectable: false
    property bool hidden: false
    property real backgroundImplicitWidth: 200
    // A value the entry stands for, after its text and a blank, in the
    // secondary text colour.
    property string detail: ""
    readonly property bool isSubMenu: !!subMenu
    readonly property string subMenuValue: subMenu && subMenu.subMenuSelectedValue !== undefined
                                           ? subMenu.subMenuSelectedValue : ""

    visible: !hidden && !(subMenu && subMenu.hidden)
    // A click chooses; the mark says what is in force. Qt would untick a
    // marked entry clicked again, and the mark would lie until the choice
    // changed.
    onToggled: {
        if (radioSelectable)
            toggle()
    }
    Accessible.name: detail !== "" ? text + " " + detail : text
    checkable: radioSelectable
    implicitWidth: Math.max(backgroundImplicitWidth, leftPadding + checkIndicator.width + spacing
                            + label.implicitWidth + detailLabel.room + spacing + rightPart.implicitWidth + rightPadding)
    implicitHeight: visible ? 36 : 0
    height: visible ? implicitHeight : 0
    padding: 8
    spacing: 8
    hoverEnabled: true
    font.pixelSize: Gui.Theme.textMetrics.h2PixelSize
    icon.width: 20
    icon.height: 20
    opacity: enabled ? 1 : Gui.Theme.palette.disabledOpacity

    contentItem: Item {
        Gui.ColoredImage {
            id: checkIndicator

            anchors.verticalCenter: parent.verticalCenter
            width: root.checkable ? 20 : 0
            height: 20
            visible: root.checkable && (!root.radioSelectable || root.checked)
            fillMode: Image.PreserveAspectFit
            source: root.radioSelectable ? "qrc:/image/checkmark-small.png"
                  : root.checked ? "qrc:/image/checkbox-checked.png" : "qrc:/image/checkbox.png"
            color: root.radioSelectable ? Gui.Theme.palette.textColor : "transparent"
        }

        TulipGui.Label {
            id: label

            anchors.left: checkIndicator.right
            anchors.leftMargin: root.checkable ? root.spacing : 0
            anchors.right: rightPart.left
            anchors.rightMargin: (rightPart.implicitWidth > 0 ? root.spacing : 0) + detailLabel.room
            anchors.verticalCenter: parent.verticalCenter
            anchors.verticalCenterOffset: -baselineDrop
            text: root.text
            font.pixelSize: root.font.pixelSize
            elide: Text.ElideRight
            enabled: true
        }

        TextMetrics {
            id: blank

            font: label.font
            text: " "
        }

        TulipGui.Label {
            id: detailLabel

            // What the detail takes beside the text.
            readonly property real room: visible ? blank.advanceWidth + implicitWidth : 0

            objectName: "detail"
            anchors.left: label.left
            anchors.leftMargin: Math.min(label.implicitWidth, label.width) + blank.advanceWidth
            anchors.verticalCenter: parent.verticalCenter
            anchors.verticalCenterOffset: -baselineDrop
            visible: root.detail !== ""
            text: root.detail
            color: Gui.Theme.palette.textSecondaryColor
            font.pixelSize: root.font.pixelSize
            enabled: true
        }

        Row {
            id: rightPart

            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4

            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                visible: root.isSubMenu && root.subMenuValue !== ""
                width: valueLabel.implicitWidth + 8
                height: valueLabel.implicitHeight + 4
                radius: 2
                color: Gui.Theme.palette.lightGrayBaseColor

                TulipGui.Label {
                    id: valueLabel

                    anchors.centerIn: parent
                    anchors.verticalCenterOffset: -baselineDrop
                    text: root.subMenuValue
                    color: Gui.Theme.palette.textSecondaryColor
                    font.pixelSize: Gui.Theme.textMetrics.h5PixelSize
                }
            }

            Gui.ColoredImage {
                anchors.verticalCenter: parent.verticalCenter
                visible: root.isSubMenu || root.icon.source.toString() !== ""
                width: 20
                height: 20
                fillMode: Image.PreserveAspectFit
                source: root.isSubMenu ? "qrc:/image/arrow-right.png" : root.icon.source
                color: root.isSubMenu || root.icon.color.a === 0 ? Gui.Theme.palette.textColor : root.icon.color
            }
        }
    }

    background: Rectangle {
        implicitWidth: root.backgroundImplicitWidth
        implicitHeight: 36
        color: root.down && !root.isSubMenu ? Gui.Theme.palette.listPressedColor
             : root.hovered || root.highlighted ? Gui.Theme.palette.listHoveredColor : "transparent"

        // The entry the keyboard selected; inside the entry, which the
        // menu's list clips.
        FocusFrame {
            objectName: "focusMark"
            horizontalOutset: -2
            verticalOutset: -2
            radius: 2
            visible: root.highlighted && root.visualFocus
        }
    }
}
