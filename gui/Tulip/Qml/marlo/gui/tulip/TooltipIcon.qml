import QtQuick 2.15
import marlo.gui 1.1 as Gui

// An info icon that shows its text in the window's tooltip and keeps it up
// while the pointer is over it.
Item {
    id: root

    property string tooltipText: ""
    property int tooltipAlign: Qt.AlignHCenter
    property int tooltipVAlign: Qt.AlignBottom
    property url source: "qrc:/image/info.png"
    property color normalColor: Gui.Theme.palette.textSecondaryColor
    property color hoveredColor: Gui.Theme.palette.textColor
    property color backgroundHoveredColor: Gui.Theme.palette.listHoveredColor
    readonly property alias containsMouse: area.containsMouse

    signal clicked()

    function tooltipAvailable() {
        return typeof windowTooltip !== "undefined" && windowTooltip !== null
    }

    // Shown while the pointer or the keyboard is on the icon.
    function showTooltip(shown) {
        if (!tooltipAvailable())
            return
        if (shown && tooltipText !== "")
            windowTooltip.showTooltip(tooltipText, root, tooltipAlign, tooltipVAlign, true)
        else if (!shown)
            windowTooltip.hideTooltip()
    }

    implicitWidth: 24
    implicitHeight: 24
    opacity: enabled ? 1 : Gui.Theme.palette.disabledOpacity
    // A click leaves the focus where it was, so only the keyboard brings it
    // here; the tooltip then shows while it stays, and Space or Return clicks.
    activeFocusOnTab: true

    onActiveFocusChanged: showTooltip(activeFocus)
    Keys.onPressed: {
        if (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            event.accepted = true
            if (!event.isAutoRepeat)
                root.clicked()
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: area.containsMouse ? root.backgroundHoveredColor : "transparent"
    }

    FocusFrame {
        objectName: "focusMark"
        controlRadius: root.width / 2
        visible: root.activeFocus
    }

    Gui.ColoredImage {
        anchors.centerIn: parent
        source: root.source
        color: area.containsMouse ? root.hoveredColor : root.normalColor
    }

    MouseArea {
        id: area

        anchors.fill: parent
        hoverEnabled: true
        onEntered: root.showTooltip(true)
        onExited: root.showTooltip(false)
        onClicked: root.clicked()
    }
}
