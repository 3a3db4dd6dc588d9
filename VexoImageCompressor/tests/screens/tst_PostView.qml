import QtQuick 2.15
import QtTest 1.15
import "../../qml" as Product
import "../../qml"
import "../../../base/tests/support/Placed.js" as Placed

Item {
    id: window
    width: 900
    height: 700

    Component {
        id: viewerComponent
        Product.PostViewWindow { }
    }

    // A done item whose result is half the input's size and exactly fills
    // the viewer's picture area.
    Component {
        id: itemComponent
        QtObject {
            property string title: "big"
            property string inputPath: "file://" + viewModels.fixture("big-1504x826.jpg")
            property string outputPath: "file://" + viewModels.fixture("half-752x413.jpg")
            property string inputExtension: "jpg"
            property string outputExtension: "jpg"
            property string inputSize: "300 kB"
            property string outputSize: "90 kB"
            property int savings: 70
        }
    }

    TestCase {
        id: test
        name: "PostView"
        when: windowShown

        // Bounds each wait for a state: a busy two-core machine drawing in
        // software may take many times the usual fraction of a second.
        readonly property int patience: 60000

        property var viewer

        function init() {
            viewer = createTemporaryObject(viewerComponent, window)
            viewer.currentItem = createTemporaryObject(itemComponent, test)
            tryVerify(function() { return viewer.resultSourceWidth === 752 && viewer.paintedWidth === 752 }, patience)
            tryCompare(viewer, "height", viewer.implicitHeight, patience)
            Placed.wait(test, viewer, patience)
        }

        function control(name) {
            const found = findChild(viewer, name)
            verify(found, name)
            return found
        }

        function entryTexts() {
            return viewer.scaleEntries.map(function(e) { return e.text })
        }

        function test_scaleEntriesForAHalfSizeResult() {
            compare(Math.round(viewer.baseScale), 100)
            compare(entryTexts(), ["Fit", "200%", "400%"])
            compare(viewer.scaleEntries[0].detail, "100%")
            compare(viewer.scaleText, "Fit")
            viewer.chooseScale(1)
            compare(viewer.zoom, 2)
            compare(viewer.scaleText, "200%")
            viewer.chooseScale(0)
            compare(viewer.zoom, 1)
            compare(viewer.scaleText, "Fit")
        }

        function test_description() {
            compare(control("viewerDescription").text, "JPG 300 kB → JPG 90 kB · 70% of space saved")
        }

        function test_zoomOutLandsOnOne_data() {
            return [ { tag: "one step", steps: 1 }, { tag: "three steps", steps: 3 }, { tag: "seven steps", steps: 7 } ]
        }

        function test_zoomOutLandsOnOne(data) {
            for (let i = 0; i < data.steps; ++i)
                viewer.zoomIn()
            verify(viewer.zoom > 1)
            viewer.pan(30, 10)
            verify(viewer.dragX !== 0)
            for (let i = 0; i < data.steps; ++i)
                viewer.zoomOut()
            compare(viewer.zoom, 1)
            compare(viewer.dragX, 0)
            compare(viewer.dragY, 0)
            compare(viewer.scaleIndex, -1)
        }

        function test_modeSwitchReturnsToFit_data() {
            return [ { tag: "side by side", mode: PostViewWindow.TwoScreen },
                     { tag: "one picture", mode: PostViewWindow.OneScreen } ]
        }

        function test_modeSwitchReturnsToFit(data) {
            viewer.chooseScale(2)
            compare(viewer.scaleText, "400%")
            mouseClick(control("mode" + data.mode))
            compare(viewer.screenState, data.mode)
            compare(viewer.zoom, 1)
            compare(viewer.scaleIndex, 0)
            tryVerify(function() { return viewer.paintedWidth > 0 }, patience)
            compare(viewer.scaleText, "Fit")
            compare(control("originalSwitch").visible, data.mode === PostViewWindow.OneScreen)
        }

        function test_panningStopsAtTheEdges() {
            const area = control("pictureArea")
            // At zoom 1 the picture fills the area: nothing moves.
            mousePress(area, 300, 200)
            mouseMove(area, 350, 230)
            mouseRelease(area, 350, 230)
            compare(viewer.dragX, 0)
            compare(viewer.dragY, 0)
            viewer.chooseScale(1)
            // Twice the size: half the overflow is a quarter... of 752 and 413 per side.
            compare(viewer.halfOverflowX, 376)
            compare(viewer.halfOverflowY, 206.5)
            mousePress(area, 300, 200)
            mouseMove(area, 400, 250)
            compare(viewer.dragX, 100)
            compare(viewer.dragY, 50)
            // Beyond the edge the offset stays where it was.
            mouseMove(area, 700, 410)
            compare(viewer.dragX, 100)
            compare(viewer.dragY, 50)
            mouseRelease(area, 700, 410)
            mousePress(area, 600, 380)
            mouseMove(area, 276, 150)
            compare(viewer.dragX, -224)
            compare(viewer.dragY, -180)
            mouseRelease(area, 276, 150)
        }

        function test_fullScreenToggle() {
            const button = control("fullScreenButton")
            compare(button.tooltipText, "Full-Screen Mode")
            mouseClick(button)
            verify(viewer.fullScreen)
            compare(button.tooltipText, "Exit Full-Screen Mode")
            compare(viewer.radius, 0)
            compare(viewer.areaWidth, window.width - 48)
        }

        // The slider dragged far right in full screen is still on the
        // picture, at the same share of it, once the viewer is small again.
        function test_sliderStaysOnThePictureAfterFullScreen() {
            viewer.fullScreen = true
            tryCompare(viewer, "height", viewer.implicitHeight, patience)
            const area = control("pictureArea")
            const handle = control("sliderHandle")
            Placed.wait(test, viewer, patience)
            const start = handle.mapToItem(viewer, handle.width / 2, handle.height / 2)
            const end = area.mapToItem(viewer, area.width * 0.9, area.height / 2)
            mousePress(viewer, start.x, start.y)
            mouseMove(viewer, (start.x + end.x) / 2, start.y)
            mouseMove(viewer, end.x, start.y)
            mouseRelease(viewer, end.x, start.y)
            const centre = function() { return handle.x + handle.width / 2 }
            fuzzyCompare(centre() / area.width, 0.9, 0.01)

            viewer.fullScreen = false
            tryCompare(viewer, "height", viewer.implicitHeight, patience)
            compare(area.width, 752)
            fuzzyCompare(centre() / area.width, 0.9, 0.01)
            verify(centre() <= area.width)
        }

        // The controls keep their places whatever the scale chooser reads and
        // whether the "Original" switch shows: a click aimed at one lands on it.
        function test_controlsKeepTheirPlaces() {
            const names = ["mode" + PostViewWindow.OneScreen, "mode" + PostViewWindow.SplitScreen,
                           "mode" + PostViewWindow.TwoScreen, "scaleButton", "fullScreenButton"]
            const places = function() {
                Placed.wait(test, viewer, patience)
                return names.map(function(name) {
                    const item = control(name)
                    return item.mapToItem(viewer, item.width / 2, 0).x
                })
            }
            const first = places()
            viewer.chooseScale(1)
            compare(viewer.scaleText, "200%")
            compare(places(), first, "at 200%")
            mouseClick(control("mode" + PostViewWindow.OneScreen))
            tryVerify(function() { return viewer.paintedWidth > 0 }, patience)
            verify(control("originalSwitch").visible)
            compare(places(), first, "with the switch")
            viewer.chooseScale(2)
            compare(viewer.scaleText, "400%")
            compare(places(), first, "with the switch at 400%")
        }

        function test_modeTooltips() {
            compare(control("mode" + PostViewWindow.OneScreen).tooltipText, "Split View")
            compare(control("mode" + PostViewWindow.SplitScreen).tooltipText, "Slider View")
            compare(control("mode" + PostViewWindow.TwoScreen).tooltipText, "Side-By-Side View")
        }
    }
}
