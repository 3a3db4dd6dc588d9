import QtQuick 2.15
import marlo.gui 1.1 as Gui
import marlo.gui.tulip 1.0 as TulipGui

// A tile with an image and a text.
Item {
    id: root

    property url imageSource: ""
    property real imageRotation: 0
    property color imageColor: "transparent"
    property Component imageComponent: null
    property bool roundImage: false
    property real imageWidth: -1
    property real imageHeight: -1
    property real imageMargins: 16
    property url serviceIconSource: ""
    property string text: ""
    property real textMargins: 24
    property alias font: label.font
    property alias lineHeight: label.lineHeight
    property alias textFormat: label.textFormat
    property color color: Gui.Theme.palette.lightBaseColor
    property color hoveredColor: Gui.Theme.palette.hoveredLightBaseColor
    property bool shadowEnabled: false
    readonly property alias containsMouse: area.containsMouse
    readonly property alias pressed: area.pressed

    signal clicked()

    implicitWidth: 172
    implicitHeight: 120
    // A click leaves the focus where it was, so only the keyboard brings it
    // here; Space or Return then clicks.
    activeFocusOnTab: true

    Keys.onPressed: {
        if (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            event.accepted = true
            if (!event.isAutoRepeat)
                root.clicked()
        }
    }

    Gui.Shadow {
        anchors.fill: background
        source: background
        visible: root.shadowEnabled && !Gui.Theme.palette.darkTheme
        color: Qt.rgba(0, 0, 0, 0.13)
        verticalOffset: 2
        radius: 4
        samples: 9
    }

    Rectangle {
        id: background

        anchors.fill: parent
        radius: 2
        color: area.pressed ? Gui.Theme.palette.pressedLightBaseColor
             : area.containsMouse ? root.hoveredColor : root.color
    }

    FocusFrame {
        objectName: "focusMark"
        controlRadius: background.radius
        visible: root.activeFocus
    }

    Loader {
        id: image

        x: root.imageMargins
        y: root.imageMargins
        opacity: root.enabled ? 1 : Gui.Theme.palette.disabledOpacity
        sourceComponent: root.imageComponent ? root.imageComponent
                       : root.roundImage ? roundComponent : plainComponent

        Image {
            anchors.horizontalCenter: parent.right
            anchors.bottom: parent.bottom
            source: root.serviceIconSource
            visible: root.serviceIconSource.toString() !== ""
        }
    }

    Component {
        id: plainComponent
        Gui.ColoredImage {
            width: root.imageWidth >= 0 ? root.imageWidth : implicitWidth
            height: root.imageHeight >= 0 ? root.imageHeight : implicitHeight
            source: root.imageSource
            rotation: root.imageRotation
            color: root.imageColor
            fillMode: Image.PreserveAspectFit
        }
    }

    Component {
        id: roundComponent
        Gui.RoundImage {
            width: root.imageWidth >= 0 ? root.imageWidth : 40
            height: root.imageHeight >= 0 ? root.imageHeight : 40
            source: root.imageSource
        }
    }

    TulipGui.Label {
        id: label

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: root.textMargins
        text: root.text
        wrapMode: Text.Wrap
    }

    MouseArea {
        id: area

        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
    }
}
