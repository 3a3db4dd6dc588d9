import QtQuick 2.15
import marlo.gui 1.0 as Gui

// A flat text button with an optional icon before the text.
Item {
    id: root

    property string text: ""
    property url iconSource: ""
    property color color: Gui.Theme.palette.textSecondaryColor
    property color hoveredColor: Gui.Theme.palette.textColor
    property color pressedColor: Gui.Theme.palette.textColor
    property bool uppercase: true
    property real disabledOpacity: Gui.Theme.palette.disabledOpacity
    property string tooltipText: ""
    property int tooltipAlign: Qt.AlignHCenter
    property int tooltipVAlign: Qt.AlignBottom
    property alias hovered: mouseArea.containsMouse
    property alias pressed: mouseArea.pressed
    readonly property color currentColor: pressed ? pressedColor : hovered ? hoveredColor : color

    signal clicked(var mouse)

    function tooltipAvailable() {
        return typeof windowTooltip !== "undefined" && windowTooltip !== null
    }

    function hideTooltip() {
        if (tooltipText !== "" && tooltipAvailable())
            windowTooltip.hideTooltip()
    }

    implicitWidth: label.implicitWidth + (icon.visible ? icon.implicitWidth + row.spacing : 0)
    implicitHeight: Math.max(label.implicitHeight, icon.visible ? icon.implicitHeight : 0)
    opacity: enabled ? 1 : disabledOpacity

    // Not a Tab stop unless its place makes it one (activeFocusOnTab); the
    // keyboard then clicks it with Space or Return and sees a frame.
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
        width: Math.min(implicitWidth, root.width)
        spacing: root.uppercase ? 6 : 8

        Gui.ColoredImage {
            id: icon

            anchors.verticalCenter: parent.verticalCenter
            source: root.iconSource
            visible: root.iconSource.toString() !== ""
            color: root.currentColor
        }

        Gui.Label {
            id: label

            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, root.width - (icon.visible ? icon.width + row.spacing : 0))
            text: root.uppercase ? root.text.toUpperCase() : root.text
            color: root.currentColor
            elide: Text.ElideRight
            font.weight: Font.Medium
            font.letterSpacing: root.uppercase ? 0.6 : 0.5
            font.pixelSize: root.uppercase ? Gui.Theme.textMetrics.h4PixelSize : Gui.Theme.textMetrics.pixelSize
        }
    }

    Rectangle {
        objectName: "focusMark"
        anchors.fill: parent
        anchors.margins: -3
        radius: 3
        color: "transparent"
        border.width: 2
        border.color: Gui.Theme.palette.primaryColor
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
        onExited: root.hideTooltip()
        onPressed: root.hideTooltip()
        onCanceled: root.hideTooltip()
        onClicked: root.clicked(mouse)
    }
}
