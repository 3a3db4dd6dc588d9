import QtQuick 2.15
import marlo.gui 1.1 as Gui
import marlo.gui.tulip 1.0 as TulipGui

// A flat text button in mixed case, normal weight, at the h3 size.
Item {
    id: root

    property string text: ""
    property url iconSource: ""
    property color color: Gui.Theme.palette.textSecondaryColor
    property color hoveredColor: Gui.Theme.palette.textColor
    property color pressedColor: Gui.Theme.palette.textColor
    property real disabledOpacity: Gui.Theme.palette.disabledOpacity
    property string tooltipText: ""
    property int tooltipAlign: Qt.AlignHCenter
    property int tooltipVAlign: Qt.AlignBottom
    property alias font: label.font
    readonly property alias hovered: mouseArea.containsMouse
    readonly property alias pressed: mouseArea.pressed
    readonly property color currentColor: pressed ? pressedColor : hovered ? hoveredColor : color

    signal clicked(var mouse)

    function tooltipAvailable() {
        return typeof windowTooltip !== "undefined" && windowTooltip !== null
    }

    implicitWidth: label.implicitWidth + (icon.visible ? icon.implicitWidth + 8 : 0)
    implicitHeight: Math.max(label.implicitHeight, icon.visible ? icon.implicitHeight : 0)
    opacity: enabled ? 1 : disabledOpacity
    // A click leaves the focus where it was, so only the keyboard brings it
    // here; Space or Return then clicks.
    activeFocusOnTab: true

    Keys.onPressed: {
        if (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            event.accepted = true
            if (!event.isAutoRepeat)
                root.clicked(null)
        }
    }

    Row {
        id: row

        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(root.implicitWidth, root.width)
        spacing: icon.visible ? 8 : 0

        Gui.ColoredImage {
            id: icon

            anchors.verticalCenter: parent.verticalCenter
            source: root.iconSource
            visible: root.iconSource.toString() !== ""
            color: root.currentColor
        }

        TulipGui.Label {
            id: label

            anchors.verticalCenter: parent.verticalCenter
            anchors.verticalCenterOffset: -baselineDrop
            width: Math.min(implicitWidth, root.width - (icon.visible ? icon.width + row.spacing : 0))
            text: root.text
            color: root.currentColor
            elide: Text.ElideRight
            font.weight: Font.Normal
            font.pixelSize: Gui.Theme.textMetrics.h3PixelSize
            enabled: true
        }
    }

    // Wider than the text, which would touch its sides.
    FocusFrame {
        objectName: "focusMark"
        horizontalOutset: 6
        visible: root.activeFocus
    }

    MouseArea {
        id: mouseArea

        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onEntered: {
            if (root.tooltipText !== "" && root.tooltipAvailable())
                windowTooltip.showTooltip(root.tooltipText, root, root.tooltipAlign, root.tooltipVAlign, false)
        }
        onExited: {
            if (root.tooltipText !== "" && root.tooltipAvailable())
                windowTooltip.hideTooltip()
        }
        onClicked: root.clicked(mouse)
    }
}
