import QtQuick 2.15
import QtGraphicalEffects 1.15
import marlo.gui 1.0 as Gui

// A drop shadow under a rectangle (`source`, its corners rounded by its own
// `radius`); fill the rectangle with it. With OpenGL it is the shader
// effect. The software scene graph runs no shaders: there it is a picture
// blurred once on the CPU, its middle stretched to the rectangle's size.
Item {
    id: root

    property Item source
    property color color: "#000000"
    property real horizontalOffset: 0
    property real verticalOffset: 0
    property real radius: Math.floor(samples / 2)
    property int samples: 9

    Loader {
        anchors.fill: parent
        active: !Gui.SoftwareEffects.active
        sourceComponent: DropShadow {
            source: root.source
            color: root.color
            horizontalOffset: root.horizontalOffset
            verticalOffset: root.verticalOffset
            radius: root.radius
            samples: root.samples
        }
    }

    Loader {
        active: Gui.SoftwareEffects.active && !!root.source && root.width > 0 && root.height > 0
        sourceComponent: BorderImage {
            readonly property int blur: Math.ceil(root.radius)
            readonly property int dx: Math.round(root.horizontalOffset)
            readonly property int dy: Math.round(root.verticalOffset)
            readonly property int corner: Math.round(Math.min(root.source.radius || 0,
                                                              Math.min(root.width, root.height) / 2))
            // The stretched middle must lie where no corner of the shadow or
            // of the rectangle reaches; a smaller rectangle gets a picture of
            // its own size.
            readonly property int marginX: corner + blur + Math.max(blur, Math.abs(dx))
            readonly property int marginY: corner + blur + Math.max(blur, Math.abs(dy))
            readonly property bool stretched: root.width >= 2 * (marginX - blur) + 1
                                              && root.height >= 2 * (marginY - blur) + 1

            x: dx - blur
            y: dy - blur
            width: root.width + 2 * blur
            height: root.height + 2 * blur
            border.left: stretched ? marginX : 0
            border.right: stretched ? marginX : 0
            border.top: stretched ? marginY : 0
            border.bottom: stretched ? marginY : 0
            // No shadow under the rectangle: drawn above it or below, the
            // rectangle shows as with the shader, which draws it over its shadow.
            source: Gui.SoftwareEffects.shadow(stretched ? 2 * (marginX - blur) + 1 : Math.round(root.width),
                                               stretched ? 2 * (marginY - blur) + 1 : Math.round(root.height),
                                               corner, blur, (root.radius + 1) / 3.3333, dx, dy, root.color)
        }
    }
}
