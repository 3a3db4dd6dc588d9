import QtQuick 2.15
import QtTest 1.15
import marlo.gui 1.0 as Gui

// Pixel checks of the recolouring; the effect needs OpenGL (Xvfb, Mesa).
TestCase {
    id: testCase

    name: "ColoredImage"
    width: 200
    height: 200
    visible: true
    when: windowShown

    // Bounds each wait for a state: a busy two-core machine drawing in
    // software may take many times the usual fraction of a second.
    readonly property int patience: 60000

    Rectangle {
        id: backdrop
        width: 100
        height: 100
        color: "#ffffff"

        Gui.ColoredImage {
            id: image
            anchors.fill: parent
            // A plain opaque square of #e4e5ea with rounded corners.
            source: "qrc:/image/checkbox-placeholder@2x.png"
        }
    }

    function centre() {
        var grabbed = grabImage(backdrop)
        return grabbed.pixel(50, 50)
    }

    function near(actual, expected) {
        return Math.abs(actual.r - expected.r) < 0.03 && Math.abs(actual.g - expected.g) < 0.03
            && Math.abs(actual.b - expected.b) < 0.03
    }

    function test_recolouring_data() {
        return [
            { tag: "transparent colour shows the image", color: "#00000000", expected: Qt.rgba(0xe4 / 255, 0xe5 / 255, 0xea / 255, 1) },
            { tag: "opaque colour replaces it", color: "#ff0000", expected: Qt.rgba(1, 0, 0, 1) },
            { tag: "half alpha overlays at half opacity", color: "#800000ff", expected: Qt.rgba(0.5, 0.5, 1, 1) },
        ]
    }

    function test_recolouring(data) {
        image.color = data.color
        tryCompare(image, "status", Image.Ready, patience)
        // grabImage() renders the scene itself: no wait for a frame first.
        var pixel = centre()
        verify(near(pixel, data.expected), "got " + pixel + ", expected " + data.expected)
    }
}
