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

    Component {
        id: backdropComponent
        Rectangle { width: 300; height: 120 }
    }

    Component {
        id: switchComponent
        TulipGui.Switch { checked: true }
    }

    Component {
        id: checkboxComponent
        TulipGui.Checkbox { checked: true }
    }

    // How far two colours lie apart, channel by channel.
    function distance(image, x, y, colour) {
        return Math.max(Math.abs(image.red(x, y) - Math.round(colour.r * 255)),
                        Math.abs(image.green(x, y) - Math.round(colour.g * 255)),
                        Math.abs(image.blue(x, y) - Math.round(colour.b * 255)))
    }

    // The keyboard's frame around a control filled with the primary colour
    // stands apart from it, on a light backdrop and on a dark one: leftwards
    // from the control's filled edge, something other than the primary
    // colour shows for at least two pixels before the frame does.
    function test_focusFrameApartFromABlueControl_data() {
        var rows = []
        for (var backdrop of ["#ffffff", "#262626"]) {
            rows.push({ tag: "button on " + backdrop, component: buttonComponent, backdrop: backdrop })
            rows.push({ tag: "switch on " + backdrop, component: switchComponent, backdrop: backdrop })
            rows.push({ tag: "check box on " + backdrop, component: checkboxComponent, backdrop: backdrop })
        }
        return rows
    }

    function test_focusFrameApartFromABlueControl(data) {
        var backdrop = createTemporaryObject(backdropComponent, testCase, { color: data.backdrop })
        var control = createTemporaryObject(data.component, backdrop, { x: 40, y: 40 })
        control.forceActiveFocus(Qt.TabFocusReason)
        var frame = findChild(control, "focusMark")
        tryVerify(function() { return frame.visible }, patience, "the frame shows")
        var primary = Gui.Theme.palette.primaryColor
        var filled = frame.parent
        var edge = filled.mapToItem(backdrop, 0, filled.height / 2)
        var image = grabImage(backdrop)
        var y = Math.round(edge.y)
        var x = Math.round(edge.x)
        // A picture may leave a clear pixel or two at its edge.
        var inside = x
        while (inside < x + 4 && distance(image, inside, y, primary) > 60)
            ++inside
        verify(inside < x + 4, "the control is filled with the primary colour")
        x = inside
        var gap = 0
        for (--x; x >= 0 && distance(image, x, y, primary) > 60; --x)
            ++gap
        verify(x >= 0, "no frame left of the control")
        verify(gap >= 2, "the frame lies " + gap + " px from the control")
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
