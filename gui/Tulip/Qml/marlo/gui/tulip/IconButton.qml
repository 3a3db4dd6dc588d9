import QtQuick 2.15
import marlo.gui 1.1 as Gui

// The toolkit's icon button inside a round hover area; the whole circle
// takes clicks of either button.
Item {
    id: root

    property alias source: inner.source
    property alias sourceSize: inner.sourceSize
    property alias iconWidth: inner.iconWidth
    property alias iconHeight: inner.iconHeight
    property alias iconRotation: inner.iconRotation
    property color normalColor: Gui.Theme.palette.textColor
    property color hoveredColor: Gui.Theme.palette.textColor
    property color pressedColor: Gui.Theme.palette.textColor
    property alias tooltipText: inner.tooltipText
    property alias tooltipAlign: inner.tooltipAlign
    property alias tooltipVAlign: inner.tooltipVAlign
    property bool backgroundVisible: true
    property color backgroundColor: "transparent"
    property color backgroundHoveredColor: Gui.Theme.palette.darkTheme ? Gui.Theme.palette.mediumGrayBaseColorWithAlpha
                                                                       : Gui.Theme.palette.listHoveredColor
    property color backgroundPressedColor: Gui.Theme.palette.darkTheme ? Gui.Theme.palette.darkGrayBaseColor
                                                                       : Gui.Theme.palette.listPressedColor
    readonly property real heightMargin: (height - inner.height) / 2
    readonly property real widthMargin: (width - inner.width) / 2
    readonly property alias containsMouse: area.containsMouse
    readonly property alias containsPress: area.containsPress
    readonly property alias hovered: area.containsMouse
    readonly property alias pressed: area.pressed

    signal clicked(var mouse)

    function evenSize(value) {
        var size = Math.round(value * 1.4)
        return size % 2 === 0 ? size : size + 1
    }

    implicitWidth: evenSize(inner.implicitWidth)
    implicitHeight: evenSize(inner.implicitHeight)
    opacity: enabled ? 1 : Gui.Theme.palette.disabledOpacity
    // A click leaves the focus where it was, so only the keyboard brings it here.
    activeFocusOnTab: true

    Keys.onPressed: {
        if (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            event.accepted = true
            if (!event.isAutoRepeat)
                root.clicked(null)
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: Math.min(width, height) / 2
        color: !root.backgroundVisible ? "transparent"
             : area.pressed ? root.backgroundPressedColor
             : area.containsMouse ? root.backgroundHoveredColor : root.backgroundColor
    }

    FocusFrame {
        objectName: "focusMark"
        controlRadius: Math.min(root.width, root.height) / 2
        visible: root.activeFocus
    }

    Gui.IconButton {
        id: inner

        // The circle's mouse area lies over the inner button and takes its
        // hover and presses: the circle's state picks the colour.
        readonly property color stateColor: !root.enabled ? root.normalColor
                                          : area.pressed ? root.pressedColor
                                          : area.containsMouse ? root.hoveredColor : root.normalColor

        anchors.centerIn: parent
        normalColor: stateColor
        hoveredColor: stateColor
        pressedColor: stateColor
        disabledOpacity: 1
        enabled: root.enabled
    }

    MouseArea {
        id: area

        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        cursorShape: Qt.PointingHandCursor
        onEntered: {
            if (root.tooltipText !== "" && inner.tooltipAvailable())
                windowTooltip.showTooltip(root.tooltipText, root, root.tooltipAlign, root.tooltipVAlign, false)
        }
        onExited: inner.hideTooltip()
        onPressed: inner.hideTooltip()
        onCanceled: inner.hideTooltip()
        onClicked: root.clicked(mouse)
    }
}
