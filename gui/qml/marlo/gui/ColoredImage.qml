import QtQuick 2.15
import QtGraphicalEffects 1.15

// An image recoloured with one colour: the colour's RGB as overlay, its alpha
// as the overlay's opacity. A fully transparent colour shows the image as is.
Item {
    id: root

    property color color: "#00000000"
    property alias source: image.source
    readonly property alias status: image.status
    property alias fillMode: image.fillMode
    property alias sourceSize: image.sourceSize
    property alias cache: image.cache
    property alias mipmap: image.mipmap
    property alias smooth: image.smooth
    property alias asynchronous: image.asynchronous
    readonly property alias paintedWidth: image.paintedWidth
    readonly property alias paintedHeight: image.paintedHeight

    readonly property bool recoloured: color.a > 0

    implicitWidth: image.implicitWidth
    implicitHeight: image.implicitHeight

    Image {
        id: image

        anchors.fill: parent
        smooth: true
        asynchronous: true
        visible: !root.recoloured
    }

    ColorOverlay {
        anchors.fill: image
        source: image
        visible: root.recoloured && image.status === Image.Ready
        color: Qt.rgba(root.color.r, root.color.g, root.color.b, 1)
        opacity: root.color.a
        cached: false
    }
}
