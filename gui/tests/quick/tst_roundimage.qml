import QtQuick 2.15
import QtQuick.Window 2.15
import QtTest 1.15
import marlo.gui 1.0 as Gui

// The circle cut, the recolouring and the error placeholder, checked by pixel
// (Xvfb, Mesa).
TestCase {
    id: testCase

    name: "RoundImage"
    width: 200
    height: 200
    visible: true
    when: windowShown

    // Bounds each wait for a state: a busy two-core machine drawing in
    // software may take many times the usual fraction of a second.
    readonly property int patience: 60000

    Component {
        id: roundComponent
        Rectangle {
            property alias image: round
            width: 100
            height: 100
            color: "#ff0000"
            Gui.RoundImage {
                id: round
                anchors.fill: parent
                animationEnabled: false
                textColor: "#0000ff"
            }
        }
    }

    function near(actual, expected) {
        return Math.abs(actual.r - expected.r) < 0.03 && Math.abs(actual.g - expected.g) < 0.03
            && Math.abs(actual.b - expected.b) < 0.03
    }

    function test_pixels_data() {
        return [
            { tag: "picture cut to a circle", source: "qrc:/image/checkbox-placeholder@2x.png", error: "",
              centre: Qt.rgba(0xe4 / 255, 0xe5 / 255, 0xea / 255, 1) },
            { tag: "load error: tinted placeholder", source: "qrc:/image/no-such-picture.png",
              error: "qrc:/image/checkbox-placeholder@2x.png", centre: Qt.rgba(0, 0, 1, 1) },
            { tag: "picture recoloured", source: "qrc:/image/checkbox-placeholder@2x.png", error: "",
              color: "#00ff00", centre: Qt.rgba(0, 1, 0, 1) },
        ]
    }

    function test_pixels(data) {
        var host = createTemporaryObject(roundComponent, testCase)
        host.image.errorPlaceholderSource = data.error
        if (data.color)
            host.image.color = data.color
        host.image.source = data.source
        tryCompare(host.image, "status", Image.Ready, patience)
        // grabImage() renders the scene itself: no wait for a frame first.
        var grabbed = grabImage(host)
        verify(near(grabbed.pixel(50, 50), data.centre), "centre " + grabbed.pixel(50, 50))
        // Outside the circle the backdrop shows.
        verify(near(grabbed.pixel(4, 4), Qt.rgba(1, 0, 0, 1)), "corner " + grabbed.pixel(4, 4))
        verify(near(grabbed.pixel(95, 95), Qt.rgba(1, 0, 0, 1)), "corner " + grabbed.pixel(95, 95))
    }

    // The picture's loading settings pass through to the picture; unset,
    // it is fitted, sized to the item on this screen and loaded aside.
    function test_pictureSettingsPassThrough() {
        var host = createTemporaryObject(roundComponent, testCase)
        var round = host.image
        compare(round.fillMode, Image.PreserveAspectFit)
        compare(round.sourceSize, Qt.size(100 * Screen.devicePixelRatio, 100 * Screen.devicePixelRatio))
        verify(round.asynchronous)
        verify(round.cache)
        round.fillMode = Image.Stretch
        round.sourceSize = Qt.size(16, 16)
        round.cache = false
        round.mipmap = true
        round.smooth = false
        round.asynchronous = false
        round.source = "qrc:/image/checkbox-placeholder@2x.png"
        // Loaded at once, at the size asked for.
        compare(round.status, Image.Ready)
        var picture = null
        for (var i = 0; i < round.children.length; ++i) {
            if (round.children[i].paintedWidth !== undefined)
                picture = round.children[i]
        }
        verify(picture)
        compare(picture.fillMode, Image.Stretch)
        compare(picture.sourceSize, Qt.size(16, 16))
        verify(!picture.cache)
        verify(picture.mipmap)
        verify(!picture.smooth)
    }
}
