import QtQuick 2.15
import QtQuick.Window 2.15
import marlo.gui 1.0 as Gui

// A picture cut to a circle, with a round placeholder behind it until the
// picture is ready. The cut and the recolouring are one shader pass over the
// picture: an effect nested in another effect's layer can keep showing the
// inner one's first, empty frame. The software scene graph runs no shaders:
// there the picture comes cut and recoloured from the CPU.
Item {
    id: root

    property url source
    readonly property alias status: image.status
    property alias fillMode: image.fillMode
    property alias sourceSize: image.sourceSize
    property alias cache: image.cache
    property alias mipmap: image.mipmap
    property alias smooth: image.smooth
    property alias asynchronous: image.asynchronous
    // Replaces the picture's colours (its alpha kept) with this colour's,
    // at this colour's alpha; transparent shows the picture as it is.
    property color color: "#00000000"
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

    Image {
        id: image

        anchors.fill: parent
        source: Gui.SoftwareEffects.active && root.source.toString() !== ""
                ? Gui.SoftwareEffects.rounded(root.source, root.color) : root.source
        sourceSize: Qt.size(root.width * Screen.devicePixelRatio, root.height * Screen.devicePixelRatio)
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        smooth: true
        visible: Gui.SoftwareEffects.active

        onStatusChanged: {
            if (status === Image.Error && root.errorPlaceholderSource.toString() !== ""
                    && root.source !== root.errorPlaceholderSource) {
                root.source = root.errorPlaceholderSource
                root.color = root.textColor
            }
        }
    }

    Loader {
        anchors.fill: parent
        active: !Gui.SoftwareEffects.active
        sourceComponent: ShaderEffect {
            anchors.fill: parent
            visible: image.status === Image.Ready

            property variant source: ShaderEffectSource {
                sourceItem: image
                hideSource: true
                smooth: true
            }
            property color tint: root.color
            property real recoloured: root.color.a > 0 ? 1 : 0
            property size pixels: Qt.size(width, height)

            fragmentShader: "
                varying highp vec2 qt_TexCoord0;
                uniform lowp float qt_Opacity;
                uniform lowp sampler2D source;
                uniform lowp vec4 tint;
                uniform lowp float recoloured;
                uniform highp vec2 pixels;
                void main() {
                    lowp vec4 picture = texture2D(source, qt_TexCoord0);
                    lowp vec4 colour = mix(picture, vec4(tint.rgb / max(tint.a, 0.00390625), 1.0) * picture.a * tint.a,
                                           recoloured);
                    // Distance to the edge of the circle (a pill when not square).
                    highp vec2 middle = pixels * 0.5;
                    highp float radius = min(middle.x, middle.y);
                    highp vec2 corner = abs(qt_TexCoord0 * pixels - middle) - (middle - vec2(radius));
                    highp float outside = length(max(corner, 0.0)) - radius;
                    gl_FragColor = colour * clamp(0.5 - outside, 0.0, 1.0) * qt_Opacity;
                }"
        }
    }
}
