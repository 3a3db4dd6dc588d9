import QtQuick 2.15
import QtTest 1.15
import "../../../qml" as Product
import "../../../qml"
import "../../../../base/tests/support/Placed.js" as Placed

// What the pages draw, read back pixel by pixel as the software scene graph
// paints them.
Item {
    id: window
    width: 900
    height: 700

    Component {
        id: viewerComponent
        Product.PostViewWindow { }
    }

    // Half-transparent pictures as large as the viewer's picture area: red
    // at 70 % in, blue at 50 % out.
    Component {
        id: translucentComponent
        QtObject {
            property string title: "translucent"
            property string inputPath: "file://" + viewModels.fixture("tint-b3ff0000-752x413.png")
            property string outputPath: "file://" + viewModels.fixture("tint-800000ff-752x413.png")
            property string inputExtension: "png"
            property string outputExtension: "png"
            property string inputSize: "10 kB"
            property string outputSize: "5 kB"
            property int savings: 50
        }
    }

    TestCase {
        id: test
        name: "Drawn"
        when: windowShown

        // Bounds each wait for a state: a busy two-core machine drawing in
        // software may take many times the usual fraction of a second.
        readonly property int patience: 60000

        function initTestCase() {
            compare(GraphicsInfo.api, GraphicsInfo.Software)
        }

        function control(within, name) {
            const found = findChild(within, name)
            verify(found, name)
            return found
        }

        // Whether every picture under the item has loaded its source.
        function loaded(item) {
            const pending = [item]
            while (pending.length > 0) {
                const next = pending.pop()
                if (next.status !== undefined && next.source !== undefined && String(next.source) !== ""
                        && next.status !== Image.Ready)
                    return false
                for (let i = 0; i < next.children.length; ++i)
                    pending.push(next.children[i])
            }
            return true
        }

        function colourAt(image, point) {
            return [image.red(point.x, point.y), image.green(point.x, point.y), image.blue(point.x, point.y)]
        }

        // Left of the slider the input shows alone over the backdrop, right
        // of it the result, each as the one-picture view shows it: never
        // one drawn over the other.
        function test_sliderSidesShowEachPictureAlone() {
            const viewer = createTemporaryObject(viewerComponent, window)
            viewer.currentItem = createTemporaryObject(translucentComponent, test)
            tryVerify(function() { return loaded(control(viewer, "splitScreen")) && viewer.paintedWidth === 752 },
                      patience)
            tryCompare(viewer, "height", viewer.implicitHeight, patience)
            Placed.wait(test, viewer, patience)
            const area = control(viewer, "pictureArea")
            const left = area.mapToItem(viewer, area.width / 4, area.height / 2)
            const right = area.mapToItem(viewer, area.width * 3 / 4, area.height / 2)
            const sides = grabImage(viewer)

            viewer.setMode(PostViewWindow.OneScreen)
            const original = control(viewer, "originalSwitch")
            const one = control(viewer, "oneScreen")
            original.checked = true
            tryVerify(function() { return loaded(one) }, patience)
            const input = grabImage(viewer)
            original.checked = false
            tryVerify(function() { return loaded(one) }, patience)
            const result = grabImage(viewer)

            verify(JSON.stringify(colourAt(input, left)) !== JSON.stringify(colourAt(result, left)))
            compare(colourAt(sides, left), colourAt(input, left), "left of the slider")
            compare(colourAt(sides, right), colourAt(result, right), "right of the slider")
        }
    }
}
