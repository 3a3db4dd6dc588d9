import QtQuick 2.15
import marlo.gui 1.1 as Gui
import marlo.gui.tulip 1.0 as TulipGui

// One step of the onboarding: a picture, a description and two buttons.
Rectangle {
    id: root

    property url imageSource: ""
    property string stepDescription: ""
    property string nextText: ""
    property string backText: ""
    property bool playing: false

    signal nextClicked()
    signal backClicked()

    width: 611
    implicitWidth: 611
    implicitHeight: 16 + 265 + Math.max(description.implicitHeight, 40) + 40
    color: Gui.Theme.palette.popupBackgroundColor
    radius: 4

    AnimatedImage {
        id: image

        x: 16
        y: 16
        width: parent.width - 32
        height: 265
        fillMode: Image.PreserveAspectFit
        cache: false
        source: root.imageSource
        playing: root.playing
        onPlayingChanged: if (!playing) currentFrame = 0
    }

    TulipGui.Label {
        id: description

        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.top: image.bottom
        anchors.topMargin: 20
        width: Math.min(implicitWidth, parent.width * 2 / 3)
        text: root.stepDescription
        wrapMode: Text.Wrap
        color: Gui.Theme.palette.textSecondaryColor
    }

    Row {
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: description.verticalCenter
        spacing: 8

        TulipGui.TransparentButton {
            width: Math.max(100, implicitWidth)
            height: 40
            visible: text !== ""
            text: root.backText
            onClicked: root.backClicked()
        }
        TulipGui.PrimaryButton {
            width: Math.max(100, implicitWidth)
            height: 40
            visible: text !== ""
            text: root.nextText
            onClicked: root.nextClicked()
        }
    }
}
