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
