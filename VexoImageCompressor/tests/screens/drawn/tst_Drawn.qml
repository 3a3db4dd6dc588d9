import QtQuick 2.15
import QtTest 1.15
import QtQuick.Window 2.15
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

    // Larger than the window: a picture of it is the whole window.
    Component {
        id: wholeComponent
        Item { }
    }

    // A photo's shape with a 30 px red frame on blue.
    Component {
        id: framedComponent
        QtObject {
            property string title: "framed"
            property string inputPath: "file://" + viewModels.fixture("frame-ff0000-30-2040c0-1200x900.png")
            property string outputPath: inputPath
            property string inputExtension: "png"
            property string outputExtension: "png"
            property string inputSize: "20 kB"
            property string outputSize: "20 kB"
            property int savings: 0
        }
    }

    Component {
        id: mainComponent
        Product.Main { }
    }

    // The main view model as the window shows it: the factory's items.
    Component {
        id: mainHostComponent
        QtObject {
            property var mediaItems: viewModels.mediaItems()
            property int itemsCount: 0
            property int compressCount: 0
            property var settingsViewModel: viewModels.settings()
            property var advancedCompressingSettings: viewModels.toolbarSettings()
            property QtObject clearItemsAction: QtObject { property bool enabled: true }
        }
    }

    Component {
        id: photoItemComponent
        QtObject {
            property string title: "Harbour at dusk"
            property string inputPath: "file://" + viewModels.fixture("dusk-1600x1000.png")
            property string outputPath: "file://" + viewModels.fixture("dusk-1600x1000.jpg")
            property string inputExtension: "png"
            property string outputExtension: "jpg"
            property string inputSize: "3.1 MB"
            property string outputSize: "420 kB"
            property int savings: 86
        }
    }

    // Pictures of the screens as the software scene graph draws them, in a
    // light and a dark theme, into <build>/screenshots.
    TestCase {
        id: shots
        name: "DrawnShots"
        when: windowShown

        readonly property int patience: 60000

        function init() {
            const host = window.Window.window
            host.width = 900
            host.height = 620
        }

        function cleanup() {
            viewModels.setDataContext(null)
            viewModels.setDarkPalette(false)
            viewModels.setLanguage("en")
        }

        function save(item, name) {
            Placed.wait(shots, item, patience)
            const image = grabImage(item)
            verify(image.width > 0 && image.height > 0, name)
            image.save(viewModels.screenshotPath("software-" + name))
        }

        function themes() {
            return [ { tag: "light", dark: false }, { tag: "dark", dark: true } ]
        }

        function mainWindow(dataContext, dark) {
            viewModels.setDarkPalette(dark)
            viewModels.setDataContext(dataContext)
            const main = createTemporaryObject(mainComponent, window)
            tryVerify(function() { return main.themePalette.darkTheme === dark }, patience)
            return main
        }

        // The control panel, opened by mouse, over a list of rows.
        function test_controlPanelOverRows_data() { return themes() }

        function test_controlPanelOverRows(data) {
            viewModels.reset()
            const host = createTemporaryObject(mainHostComponent, shots)
            const main = mainWindow(host, data.dark)
            for (const name of ["photo.jpg", "alpha.png", "fake.png"])
                viewModels.addItem(viewModels.fixture(name))
            verify(viewModels.settle())
            host.itemsCount = 3
            main.mediaList.listView.forceLayout()
            mouseClick(findChild(main, "userButton"))
            tryVerify(function() { return main.controlPanelPopup.opened }, patience)
            save(main, "control-panel-rows-" + data.tag)
        }

        // The list just after a paste into the empty page.
        function test_pasteIntoTheEmptyPage_data() { return themes() }

        function test_pasteIntoTheEmptyPage(data) {
            viewModels.reset()
            const main = mainWindow(viewModels.mainViewModel(), data.dark)
            main.forceActiveFocus()
            save(main, "empty-page-" + data.tag)
            viewModels.copyFiles([viewModels.fixture("photo.jpg"), viewModels.fixture("alpha.png")])
            keySequence(StandardKey.Paste)
            tryVerify(function() { return main.mediaList.itemsCount === 2 }, patience)
            verify(viewModels.settleMain())
            save(main, "pasted-" + data.tag)
        }

        // The viewer at "Fit" and at "200%", its controls in languages whose
        // "Fit" is longer than a percentage.
        function test_viewerScales_data() {
            return themes().concat([ { tag: "de", dark: false, language: "de" },
                                     { tag: "ru", dark: false, language: "ru" } ])
        }

        function test_viewerScales(data) {
            viewModels.setDarkPalette(data.dark)
            viewModels.setLanguage(data.language || "en")
            const viewer = createTemporaryObject(viewerComponent, window)
            viewer.currentItem = createTemporaryObject(photoItemComponent, shots)
            tryVerify(function() { return viewer.paintedWidth > 0 }, patience)
            tryCompare(viewer, "height", viewer.implicitHeight, patience)
            save(viewer, "viewer-fit-" + data.tag)
            const entries = viewer.scaleEntries.map(function(entry) { return entry.text })
            viewer.chooseScale(entries.indexOf("200%"))
            compare(viewer.scaleText, "200%")
            save(viewer, "viewer-200-" + data.tag)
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

        function cleanup() {
            const host = window.Window.window
            host.width = window.width
            host.height = window.height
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

        // Side by side, each half shows its picture whole and the white line
        // touches both: along the middle, the red frame's four upright edges
        // are equally wide (give or take a device pixel) and no backdrop
        // shows, in windows of several sizes, windowed (where the viewer
        // lies as the window centres it) and in full screen (where the area
        // follows the window's width). Each view is pictured into
        // <build>/screenshots.
        function test_sideBySideShowsBothPicturesWhole_data() {
            return [
                { tag: "900 x 620", width: 900, height: 620, fullScreen: false },
                { tag: "903 x 641", width: 903, height: 641, fullScreen: false },
                { tag: "1001 x 700", width: 1001, height: 700, fullScreen: false },
                { tag: "full screen 1001 x 700", width: 1001, height: 700, fullScreen: true },
                { tag: "full screen 1280 x 803", width: 1280, height: 803, fullScreen: true }
            ]
        }

        function test_sideBySideShowsBothPicturesWhole(data) {
            const host = window.Window.window
            host.width = data.width
            host.height = data.height
            const viewer = createTemporaryObject(viewerComponent, window)
            viewer.x = Qt.binding(function() { return Math.round((host.width - viewer.width) / 2) })
            viewer.currentItem = createTemporaryObject(framedComponent, test)
            viewer.fullScreen = data.fullScreen
            viewer.setMode(PostViewWindow.TwoScreen)
            tryVerify(function() { return loaded(control(viewer, "twoScreens")) && viewer.paintedWidth > 0 }, patience)
            tryCompare(viewer, "height", viewer.implicitHeight, patience)
            Placed.wait(test, viewer, patience)
            // The whole window: at a fractional scale the software scene
            // graph's picture of the window does not tell its pixel ratio,
            // and a part of it would be cut at the item's place in window
            // units, not in device pixels.
            const whole = createTemporaryObject(wholeComponent, window, { width: host.width * 2, height: host.height * 2 })
            const shot = grabImage(whole)
            const ratio = shot.width / host.width
            compare(shot.height, Math.round(host.height * ratio), "the window's picture")
            const name = "sides-" + data.tag.replace(/ /g, "") + "-x" + Math.round(ratio * 100)
            shot.save(viewModels.screenshotPath("software-" + name))

            const area = control(viewer, "pictureArea")
            const place = area.mapToItem(null, 0, 0)
            const y = Math.floor((place.y + area.height / 2) * ratio)
            const colours = { red: [255, 0, 0], blue: [0x20, 0x40, 0xc0], white: [255, 255, 255],
                              backdrop: [0xc4, 0xc4, 0xc4] }
            const nearest = function(x) {
                const pixel = colourAt(shot, Qt.point(x, y))
                let best = ""
                let distance = Infinity
                for (const colour in colours) {
                    const d = colours[colour].reduce(function(sum, c, i) { return sum + Math.abs(c - pixel[i]) }, 0)
                    if (d < distance) {
                        best = colour
                        distance = d
                    }
                }
                return best
            }
            // The runs of one colour from the area's left edge to its right.
            const runs = []
            for (let x = Math.ceil(place.x * ratio); x < Math.floor((place.x + area.width) * ratio); ++x) {
                const colour = nearest(x)
                if (runs.length > 0 && runs[runs.length - 1].colour === colour)
                    ++runs[runs.length - 1].width
                else
                    runs.push({ colour: colour, width: 1, x: x })
            }
            const read = runs.map(function(run) { return run.colour + " " + run.width }).join(", ")
            compare(runs.map(function(run) { return run.colour }),
                    ["red", "blue", "red", "white", "red", "blue", "red"], read)
            const edges = [runs[0].width, runs[2].width, runs[4].width, runs[6].width]
            verify(Math.max.apply(null, edges) - Math.min.apply(null, edges) <= 1, "red edges " + edges)
            // On each side of the line, red itself, not a blend with what was beside it.
            for (const x of [runs[3].x - 1, runs[3].x + runs[3].width]) {
                const pixel = colourAt(shot, Qt.point(x, y))
                verify(pixel[0] > 230 && pixel[1] < 25 && pixel[2] < 25, "beside the line at " + x + ": " + pixel)
            }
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
