import QtQuick 2.15
import marlo.gui 1.0 as Gui

// An icon that acts as a button, recoloured by its state.
Item {
    id: root

    property alias source: icon.source
    property alias sourceSize: icon.sourceSize
    property alias fillMode: icon.fillMode
    property color normalColor: "#000000"
    property color hoveredColor: "#116cd6"
    property color pressedColor: "#00000000"
    property real padding: 0
    property alias hovered: mouseArea.containsMouse
    property alias pressed: mouseArea.pressed
    property alias propagateComposedEvents: mouseArea.propagateComposedEvents
    readonly property bool pressedColorSet: pressedColor.a > 0

    signal clicked(var mouse)

    implicitWidth: icon.implicitWidth + 2 * padding
    implicitHeight: icon.implicitHeight + 2 * padding
    clip: true
    opacity: !enabled ? 0.5 : (pressed && !pressedColorSet ? 0.5 : 1)

    Gui.ColoredImage {
        id: icon

        anchors.fill: parent
        anchors.margins: root.padding
        fillMode: Image.PreserveAspectFit
        color: root.pressed && root.pressedColorSet ? root.pressedColor
             : root.hovered ? root.hoveredColor : root.normalColor
    }

    MouseArea {
        id: mouseArea

        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked(mouse)
    }
}
