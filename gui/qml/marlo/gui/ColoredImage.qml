import QtQuick 2.15
import QtGraphicalEffects 1.15
import marlo.gui 1.0 as Gui

// An image recoloured with one colour: the colour's RGB as overlay, its alpha
// as the overlay's opacity. A fully transparent colour shows the image as is.
Item {
    id: root

    property color color: "#00000000"
    property url source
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
    // The software scene graph runs no shaders: there the picture comes
    // recoloured from the CPU.
    readonly property bool recolouredPicture: recoloured && Gui.SoftwareEffects.active

    implicitWidth: image.implicitWidth
    implicitHeight: image.implicitHeight

    Image {
        id: image

        anchors.fill: parent
        source: root.recolouredPicture && root.source.toString() !== ""
                ? Gui.SoftwareEffects.tinted(root.source, root.color) : root.source
        smooth: true
        asynchronous: true
        visible: !root.recoloured || root.recolouredPicture
    }

    Loader {
        anchors.fill: image
        active: !Gui.SoftwareEffects.active
        sourceComponent: ColorOverlay {
            source: image
            visible: root.recoloured && image.status === Image.Ready
            color: Qt.rgba(root.color.r, root.color.g, root.color.b, 1)
            opacity: root.color.a
            cached: false
        }
    }
}
