import QtQuick 2.15
import QtGraphicalEffects 1.15
import QtQuick.Window 2.15
import marlo.gui 1.0 as Gui

// A picture cut to a circle, with a round placeholder behind it until the
// picture is ready.
Item {
    id: root

    property alias source: image.source
    readonly property alias status: image.status
    property alias color: image.color
    property color placeholderColor: Gui.Theme.palette.placeholderColor
    property color textColor: Gui.Theme.palette.textColor
    property url errorPlaceholderSource: ""
    property bool animationEnabled: true

    Rectangle {
        id: placeholder

        anchors.fill: parent
        radius: width / 2
        color: root.placeholderColor
        opacity: image.status === Image.Ready ? 0 : 1

        Behavior on opacity {
            enabled: root.animationEnabled
            NumberAnimation { duration: 200 }
        }
    }

    Gui.ColoredImage {
        id: image

        anchors.fill: parent
        sourceSize: Qt.size(root.width * Screen.devicePixelRatio, root.height * Screen.devicePixelRatio)
        fillMode: Image.PreserveAspectFit
        visible: false

        onStatusChanged: {
            if (status === Image.Error && root.errorPlaceholderSource.toString() !== ""
                    && source !== root.errorPlaceholderSource) {
                source = root.errorPlaceholderSource
                color = root.textColor
            }
        }
    }

    Rectangle {
        id: mask

        anchors.fill: parent
        radius: width / 2
        visible: false
    }

    OpacityMask {
        anchors.fill: parent
        source: image
        maskSource: mask
        visible: image.status === Image.Ready
    }
}
