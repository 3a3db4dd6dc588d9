import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import marlo.gui 1.1 as Gui
import marlo.gui.tulip 1.0 as TulipGui

// The library's filled button; the other buttons change its colours.
T.Button {
    id: root

    property url iconSource: ""
    property real iconRotation: 0
    property real radius: 2
    property int contentLayoutDirection: Qt.LeftToRight
    property int elide: Text.ElideRight
    property color backgroundColor: Gui.Theme.palette.primaryColor
    property color textColor: Gui.Theme.palette.primaryTextColor
    property color textDisabledColor: Gui.Theme.palette.primaryTextDisabledColor
    property color buttonPressedColor: Gui.Theme.palette.buttonPressedColor
    property color buttonHoveredColor: Gui.Theme.palette.buttonHoveredColor
    property real textDisabledOpacity: Gui.Theme.palette.disabledLightOpacity
    property real textPressedOpacity: 1
    property bool clickable: true
    property real iconOpacity: 1
    property int iconAlignment: Qt.AlignLeft
    property bool shadowEnabled: false
    property string tooltipText: ""
    property int tooltipAlign: Qt.AlignRight

    readonly property bool pressedState: enabled && clickable && down
    readonly property bool hoveredState: enabled && clickable && hovered && !down
    readonly property color currentBackgroundColor: pressedState ? buttonPressedColor
                                                   : hoveredState ? buttonHoveredColor : backgroundColor
    readonly property color currentTextColor: enabled ? textColor : textDisabledColor
    readonly property real currentTextOpacity: !enabled ? textDisabledOpacity
                                               : pressedState ? textPressedOpacity : 1
    property alias backgroundItem: backgroundRect

    function tooltipAvailable() {
        return typeof windowTooltip !== "undefined" && windowTooltip !== null
    }

    implicitWidth: contentItem.implicitWidth + leftPadding + rightPadding
    implicitHeight: 40
    leftPadding: 12
    rightPadding: 12
    topPadding: 0
    bottomPadding: 0
    hoverEnabled: true
    font.pixelSize: Gui.Theme.textMetrics.h2PixelSize

    onHoveredChanged: {
        if (tooltipText === "" || !tooltipAvailable())
            return
        if (hovered)
            windowTooltip.showTooltip(tooltipText, root, tooltipAlign, Qt.AlignBottom, false)
        else
            windowTooltip.hideTooltip()
    }
    onPressed: {
        if (tooltipAvailable())
            windowTooltip.hideTooltip()
    }

    // Return and Enter press it as Space does.
    Gui.ButtonKeys { target: root }

    contentItem: Item {
        implicitWidth: label.implicitWidth + (icon.visible ? icon.implicitWidth + (label.text !== "" ? 4 : 0) : 0)
        implicitHeight: Math.max(label.implicitHeight, icon.visible ? icon.implicitHeight : 0)

        Row {
            id: row

            anchors.centerIn: parent
            width: Math.min(parent.implicitWidth, parent.width)
            spacing: icon.visible && label.text !== "" ? 4 : 0
            layoutDirection: root.iconAlignment === Qt.AlignRight
                             ? (root.contentLayoutDirection === Qt.LeftToRight ? Qt.RightToLeft : Qt.LeftToRight)
                             : root.contentLayoutDirection

            Gui.ColoredImage {
                id: icon

                anchors.verticalCenter: parent.verticalCenter
                source: root.iconSource
                visible: status === Image.Ready
                rotation: root.iconRotation
                color: root.currentTextColor
                opacity: root.currentTextOpacity * root.iconOpacity
            }

            TulipGui.Label {
                id: label

                anchors.verticalCenter: parent.verticalCenter
                anchors.verticalCenterOffset: -baselineDrop
                width: Math.min(implicitWidth, root.availableWidth - (icon.visible ? icon.width + row.spacing : 0))
                text: root.text
                font: root.font
                color: root.currentTextColor
                opacity: root.currentTextOpacity
                elide: root.elide
                enabled: true
            }
        }
    }

    background: Item {
        implicitHeight: 40

        Gui.Shadow {
            anchors.fill: backgroundRect
            visible: root.shadowEnabled
            source: backgroundRect
            color: Qt.rgba(0, 0, 0, 0.15)
            verticalOffset: 7
            radius: 17.5
            samples: 36
        }

        Rectangle {
            id: backgroundRect

            anchors.fill: parent
            radius: root.radius
            color: root.currentBackgroundColor
            opacity: root.enabled ? 1 : Gui.Theme.palette.disabledOpacity
        }

        // Shown only when the keyboard brought the focus here, so a Tab
        // user sees which button Space or Return presses.
        FocusFrame {
            objectName: "focusMark"
            controlRadius: root.radius
            visible: root.visualFocus
        }
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.NoButton
        cursorShape: root.clickable && root.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
    }
}
