import QtQuick 2.15
import QtTest 1.15
import marlo.gui 1.1 as Gui
import marlo.gui.tulip 1.0 as TulipGui
import "../backdrops"

// Blur, shadow and recolouring as drawn by OpenGL. grabImage() polishes,
// syncs and renders the scene itself, so nothing waits for a frame first: a
// wait for the next frame costs a whole extra render of the blur, and where
// no frame follows it runs out its five seconds.
TestCase {
    id: testCase

    name: "TulipEffects"
    width: 800
    height: 500
    visible: true
    when: windowShown

    // Bounds each wait for a state: a busy two-core machine drawing in
    // software may take many times the usual fraction of a second.
    readonly property int patience: 60000

    Backdrops { id: backdrops }

    Component {
        id: buttonComponent
        TulipGui.PrimaryButton { text: "Compress" }
    }

    Component {
        id: iconComponent
        TulipGui.IconButton { source: "qrc:/image/settings.png"; normalColor: "#ff0000" }
    }

    function test_backdropBlur_data() {
        return [
            { tag: "critical badge blurs", component: backdrops.badge, blurred: true, y: 60 },
            { tag: "critical badge without a source shows the stripes", component: backdrops.badge, blurred: false, y: 60 },
            { tag: "modal window blurs", component: backdrops.window, blurred: true, y: 150 },
            { tag: "modal window without a source shows the stripes", component: backdrops.window, blurred: false, y: 150 },
        ]
    }

    function test_backdropBlur(data) {
        var stripes = createTemporaryObject(backdrops.stripes, testCase)
        var item = createTemporaryObject(data.component, testCase, { x: 40, y: 40 })
        if (data.blurred)
            backdrops.blurStripes(item, stripes)
        var difference = backdrops.spread(grabImage(testCase), data.y, 200, 400)
        if (data.blurred)
            verify(difference < 40, "stripes still sharp: " + difference)
        else
            verify(difference > 40, "stripes gone: " + difference)
    }

    function test_shadowBelowTheButton() {
        var plain = createTemporaryObject(buttonComponent, testCase, { x: 40, y: 40 })
        var shadowed = createTemporaryObject(buttonComponent, testCase, { x: 240, y: 40, shadowEnabled: true })
        var image = grabImage(testCase)
        var below = 40 + 40 + 6
        compare(image.red(40 + 20, below), image.red(4, 4), "no shadow under the plain button")
        verify(image.red(240 + 20, below) < image.red(4, 4), "a shadow under the other")
    }

    function test_iconRecoloured() {
        var button = createTemporaryObject(iconComponent, testCase, { x: 40, y: 40 })
        // The icon loads on another thread; its size comes with it. The
        // time-out only bounds a wait that a loaded machine may stretch.
        tryVerify(function() { return button.width > 0 }, patience, "the icon loaded")
        var image = grabImage(button)
        var reddest = 0
        for (var x = 0; x < image.width; ++x)
            for (var y = 0; y < image.height; ++y)
                if (image.red(x, y) > 200 && image.green(x, y) < 60 && image.blue(x, y) < 60)
                    ++reddest
        verify(reddest > 0, "the icon is drawn in the given colour")
    }
}
