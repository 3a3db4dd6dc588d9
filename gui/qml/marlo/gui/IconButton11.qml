import QtQuick 2.15
import marlo.gui 1.0 as Gui

// An icon that acts as a button, in the theme's colours, with a tooltip.
Item {
    id: root

    property alias source: icon.source
    property alias sourceSize: icon.sourceSize
    property alias fillMode: icon.fillMode
    property real iconWidth: icon.implicitWidth
    property real iconHeight: icon.implicitHeight
    property real iconRotation: 0
    property color normalColor: Gui.Theme.palette.textSecondaryColor
    property color hoveredColor: Gui.Theme.palette.textColor
    property color pressedColor: Gui.Theme.palette.textColor
    property real disabledOpacity: Gui.Theme.palette.disabledOpacity
    property string tooltipText: ""
    property int tooltipAlign: Qt.AlignHCenter
    property int tooltipVAlign: Qt.AlignBottom
    property alias hovered: mouseArea.containsMouse
    property alias pressed: mouseArea.pressed
    property alias propagateComposedEvents: mouseArea.propagateComposedEvents

    signal clicked(var mouse)

    function tooltipAvailable() {
        return typeof windowTooltip !== "undefined" && windowTooltip !== null
    }

    function hideTooltip() {
        if (tooltipText !== "" && tooltipAvailable())
            windowTooltip.hideTooltip()
    }

    implicitWidth: iconWidth
    implicitHeight: iconHeight
    activeFocusOnTab: false
    opacity: enabled ? 1 : disabledOpacity

    Gui.ColoredImage {
        id: icon

        anchors.centerIn: parent
        width: root.iconWidth
        height: root.iconHeight
        rotation: root.iconRotation
        fillMode: Image.PreserveAspectFit
        // "transparent" shows the picture as drawn.
        color: !root.enabled ? root.normalColor
             : root.pressed ? root.pressedColor
             : root.hovered ? root.hoveredColor : root.normalColor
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
        onClicked: {
            root.forceActiveFocus()
            root.clicked(mouse)
        }
    }
}
