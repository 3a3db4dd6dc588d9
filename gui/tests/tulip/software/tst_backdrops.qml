import QtQuick 2.15
import QtTest 1.15
import marlo.gui 1.1 as Gui
import "../backdrops"

// What lies behind a see-through background meant for a blur, drawn by the
// software scene graph, which runs no shaders and so draws no blur.
TestCase {
    id: testCase

    name: "TulipSoftwareBackdrops"
    width: 800
    height: 500
    visible: true
    when: windowShown

    Backdrops { id: backdrops }

    function initTestCase() {
        compare(GraphicsInfo.api, GraphicsInfo.Software)
        verify(Gui.SoftwareEffects.active)
    }

    // Asked to blur, the background hides what lies behind; not asked, it
    // stays as see-through as it was made.
    function test_backgroundWithoutItsBlur_data() {
        return [
            { tag: "critical badge", component: backdrops.badge, blurred: true, y: 60 },
            { tag: "critical badge, no blur asked", component: backdrops.badge, blurred: false, y: 60 },
            { tag: "modal window", component: backdrops.window, blurred: true, y: 150 },
            { tag: "modal window, no blur asked", component: backdrops.window, blurred: false, y: 150 },
        ]
    }

    function test_backgroundWithoutItsBlur(data) {
        var stripes = createTemporaryObject(backdrops.stripes, testCase)
        var item = createTemporaryObject(data.component, testCase, { x: 40, y: 40 })
        if (data.blurred)
            backdrops.blurStripes(item, stripes)
        var difference = backdrops.spread(grabImage(testCase), data.y, 200, 400)
        if (data.blurred)
            compare(difference, 0, "the stripes show through")
        else
            verify(difference > 40, "stripes gone: " + difference)
    }
}
