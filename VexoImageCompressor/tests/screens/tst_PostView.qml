import QtQuick 2.15
import QtTest 1.15
import QtQuick.Window 2.15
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

    // A result far larger than the area: its fitted scale, and with it the
    // entries the scale menu offers, changes with full screen, the window's
    // size and the mode (34 % in the slider view, 17 % side by side, 39 % in
    // full screen at 900 x 700 and 66 % at 1560 x 940).
    Component {
        id: largeItemComponent
        QtObject {
            property string title: "large"
            property string inputPath: "file://" + viewModels.fixture("large-2200x1210.jpg")
            property string outputPath: inputPath
            property string inputExtension: "jpg"
            property string outputExtension: "jpg"
            property string inputSize: "900 kB"
            property string outputSize: "900 kB"
            property int savings: 0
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
            viewer = openViewer()
        }

        function cleanup() {
            viewModels.setLanguage("en")
            window.Window.window.width = window.width
            window.Window.window.height = window.height
        }

        // The viewer on the item (the half-size result by default), once the
        // result's width is known and the fitted picture shows.
        function openViewer(component, resultWidth) {
            const opened = createTemporaryObject(viewerComponent, window)
            opened.currentItem = createTemporaryObject(component || itemComponent, test)
            const source = resultWidth || 752
            tryVerify(function() {
                return opened.resultSourceWidth === source && (component ? opened.paintedWidth > 0
                                                                          : opened.paintedWidth === 752)
            }, patience)
            tryCompare(opened, "height", opened.implicitHeight, patience)
            Placed.wait(test, opened, patience)
            return opened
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
            compare(viewer.markedEntry, 0)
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
            compare(viewer.markedEntry, 0)
            tryVerify(function() { return viewer.paintedWidth > 0 }, patience)
            compare(viewer.scaleText, "Fit")
            compare(control("originalSwitch").visible, data.mode === PostViewWindow.OneScreen)
        }

        // The mode that is on, chosen again by mouse or by Space, leaves the
        // picture and its scale as they were; every entry of the scale menu
        // then shows the picture at a true scale.
        function test_modeChosenAgain_data() {
            const modes = [ { name: "one picture", mode: PostViewWindow.OneScreen, painted: 752 },
                            { name: "slider", mode: PostViewWindow.SplitScreen, painted: 752 },
                            { name: "side by side", mode: PostViewWindow.TwoScreen, painted: 375 } ]
            const rows = []
            for (const shown of modes) {
                for (const byKey of [false, true])
                    rows.push({ tag: shown.name + (byKey ? ", Space" : ", mouse"), mode: shown.mode,
                                painted: shown.painted, byKey: byKey })
            }
            return rows
        }

        function test_modeChosenAgain(data) {
            const button = control("mode" + data.mode)
            if (viewer.screenState !== data.mode)
                mouseClick(button)
            tryCompare(viewer, "paintedWidth", data.painted, patience)
            viewer.chooseScale(1)
            const zoomed = viewer.scaleText
            if (data.byKey) {
                button.forceActiveFocus()
                keyClick(Qt.Key_Space)
            } else {
                mouseClick(button)
            }
            compare(viewer.screenState, data.mode)
            compare(viewer.scaleText, zoomed)
            compare(viewer.markedEntry, 1)

            const percent = /^[1-9][0-9]*%$/
            const menu = control("scaleMenu")
            for (let i = 0; i < viewer.scaleEntries.length; ++i) {
                mouseClick(control("scaleButton"))
                tryVerify(function() { return menu.opened }, patience, "the scale menu")
                Placed.wait(test, menu.contentItem, patience)
                compare(menu.itemAt(0).text, "Fit:")
                verify(percent.test(menu.itemAt(0).detail), "the fitted scale reads " + menu.itemAt(0).detail)
                for (let j = 1; j < menu.count; ++j)
                    verify(percent.test(menu.itemAt(j).text), "an entry reads " + menu.itemAt(j).text)
                const chosen = menu.itemAt(i).text
                mouseClick(menu.itemAt(i))
                tryVerify(function() { return !menu.visible }, patience, "the scale menu closed")
                compare(viewer.scaleText, i === 0 ? "Fit" : chosen)
                verify(isFinite(viewer.zoom) && viewer.zoom >= 1, "zoom " + viewer.zoom)
                compare(viewer.paintedWidth, data.painted)
                compare(Math.round(viewer.currentScale),
                        Math.round(i === 0 ? data.painted / 752 * 100 : parseInt(chosen)))
            }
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

        // The chooser and its menu read whole positive percentages, and each
        // entry asks for a finite zoom, at once after each step of a user's
        // and once the pictures have settled.
        function test_scaleReadsTrueInAnySequence_data() {
            const one = PostViewWindow.OneScreen
            const two = PostViewWindow.TwoScreen
            const split = PostViewWindow.SplitScreen
            return [
                { tag: "slider again, 200%", steps: [["mode", split], ["scale", 1]] },
                { tag: "side by side twice, full screen", steps: [["mode", two], ["scale", 2], ["mode", two],
                                                                 ["fullScreen"], ["scale", -1], ["fullScreen"]] },
                { tag: "one picture, original, keys", steps: [["mode", one], ["scale", 2], ["original"], ["zoomIn"],
                                                              ["original"], ["mode", one], ["zoomOut"]] },
                { tag: "window resized in full screen", steps: [["fullScreen"], ["scale", 1], ["host", 1200, 800],
                                                                ["mode", two], ["host", 900, 700], ["fullScreen"]] },
                { tag: "no room for the picture", steps: [["fullScreen"], ["host", 40, 150], ["zoomIn"], ["scale", -1],
                                                          ["host", 900, 700], ["scale", 1], ["fullScreen"]] }
            ]
        }

        function test_scaleReadsTrueInAnySequence(data) {
            const host = window.Window.window
            const percent = /^[1-9][0-9]*%$/
            const check = function(step) {
                verify(viewer.scaleText === "Fit" || percent.test(viewer.scaleText),
                       step + ": the chooser reads " + viewer.scaleText)
                verify(isFinite(viewer.zoom) && viewer.zoom >= 1, step + ": zoom " + viewer.zoom)
                for (const entry of viewer.scaleEntries) {
                    verify(entry.detail === "" || percent.test(entry.detail), step + ": Fit reads " + entry.detail)
                    verify(entry.text === "Fit" || percent.test(entry.text), step + ": an entry reads " + entry.text)
                    verify(isFinite(entry.zoom) && entry.zoom >= 1, step + ": an entry zooms by " + entry.zoom)
                }
            }
            for (const step of data.steps) {
                const name = step.join(" ")
                if (step[0] === "mode")
                    mouseClick(control("mode" + step[1]))
                else if (step[0] === "scale")
                    viewer.chooseScale(step[1] < 0 ? viewer.scaleEntries.length - 1 : step[1])
                else if (step[0] === "fullScreen")
                    mouseClick(control("fullScreenButton"))
                else if (step[0] === "original")
                    control("originalSwitch").checked = !control("originalSwitch").checked
                else if (step[0] === "zoomIn")
                    viewer.zoomIn()
                else if (step[0] === "zoomOut")
                    viewer.zoomOut()
                else if (step[0] === "host") {
                    host.width = step[1]
                    host.height = step[2]
                }
                check(name)
                tryVerify(function() { return loaded(viewer) }, patience, name)
                Placed.wait(test, viewer, patience)
                check(name + ", settled")
            }
        }

        // The menu's marked entry, read from the open menu: "Fit", a
        // percentage, or "" when none is.
        function markedInMenu() {
            const menu = control("scaleMenu")
            mouseClick(control("scaleButton"))
            tryVerify(function() { return menu.opened }, patience, "the scale menu")
            const marked = []
            for (let i = 0; i < menu.count; ++i) {
                if (menu.itemAt(i).checked)
                    marked.push(menu.itemAt(i).objectName.replace("scaleEntry", ""))
            }
            keyClick(Qt.Key_Escape)
            tryVerify(function() { return !menu.visible }, patience, "the scale menu closed")
            return marked.join(" ")
        }

        // The entry named (its scale, or "Fit") chosen through the menu by mouse.
        function chooseInMenu(name) {
            const menu = control("scaleMenu")
            mouseClick(control("scaleButton"))
            tryVerify(function() { return menu.opened }, patience, "the scale menu")
            Placed.wait(test, menu.contentItem, patience)
            const entry = findChild(menu.contentItem, "scaleEntry" + name)
            verify(entry, "no entry " + name + " in " + viewer.scaleEntries.map(function(e) { return e.text }))
            mouseClick(entry)
            tryVerify(function() { return !menu.visible }, patience, "the scale menu closed")
        }

        // After each step the menu marks the entry whose scale is in force,
        // as the chooser reads it, or none; entries come and go with the
        // fitted scale meanwhile. Each step: what is done, the mark after it.
        function test_markFollowsTheScaleInForce_data() {
            const two = PostViewWindow.TwoScreen
            const one = PostViewWindow.OneScreen
            const split = PostViewWindow.SplitScreen
            return [
                { tag: "50%, larger window, full screen and back",
                  steps: [[["scale", "50%"], "50%"], [["host", 1560, 940], "50%"], [["fullScreen"], "Fit"],
                          [["fullScreen"], "Fit"]] },
                { tag: "100% in full screen, then left",
                  steps: [[["host", 1560, 940], "Fit"], [["fullScreen"], "Fit"], [["scale", "100%"], "100%"],
                          [["fullScreen"], "100%"], [["scale", "Fit"], "Fit"]] },
                { tag: "resized in full screen",
                  steps: [[["fullScreen"], "Fit"], [["scale", "200%"], "200%"], [["host", 1560, 940], "200%"],
                          [["host", 1200, 800], "200%"], [["fullScreen"], "200%"]] },
                { tag: "the same entry twice",
                  steps: [[["scale", "200%"], "200%"], [["scale", "200%"], "200%"], [["scale", "Fit"], "Fit"],
                          [["scale", "Fit"], "Fit"]] },
                { tag: "zoom keys",
                  steps: [[["zoomIn"], ""], [["zoomOut"], "Fit"], [["scale", "50%"], "50%"], [["zoomIn"], ""],
                          [["zoomOut"], "50%"], [["fullScreen"], "50%"], [["zoomIn"], ""], [["fullScreen"], ""]] },
                { tag: "mode changes",
                  steps: [[["scale", "400%"], "400%"], [["mode", two], "Fit"], [["scale", "50%"], "50%"],
                          [["mode", split], "Fit"], [["mode", one], "Fit"], [["scale", "100%"], "100%"],
                          [["fullScreen"], "100%"], [["mode", two], "Fit"]] }
            ]
        }

        function test_markFollowsTheScaleInForce(data) {
            viewer.visible = false
            viewer = openViewer(largeItemComponent, 2200)
            const host = window.Window.window
            compare(markedInMenu(), "Fit", "as it opens")
            for (const [step, mark] of data.steps) {
                const name = step.join(" ")
                if (step[0] === "scale")
                    chooseInMenu(step[1])
                else if (step[0] === "mode")
                    mouseClick(control("mode" + step[1]))
                else if (step[0] === "fullScreen")
                    mouseClick(control("fullScreenButton"))
                else if (step[0] === "zoomIn")
                    viewer.zoomIn()
                else if (step[0] === "zoomOut")
                    viewer.zoomOut()
                else if (step[0] === "host") {
                    host.width = step[1]
                    host.height = step[2]
                }
                tryVerify(function() { return loaded(viewer) && viewer.paintedWidth > 0 }, patience, name)
                Placed.wait(test, viewer, patience)
                compare(markedInMenu(), mark, name + " at " + viewer.scaleText)
                if (mark !== "")
                    compare(viewer.scaleText, mark, name)
            }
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

        // The controls keep their places whatever the scale chooser reads,
        // in every shipped language, and whether the "Original" switch
        // shows: a click aimed at one lands on it.
        function test_controlsKeepTheirPlaces_data() {
            return viewModels.languages().map(function(code) { return { tag: code, language: code } })
        }

        function test_controlsKeepTheirPlaces(data) {
            viewModels.setLanguage(data.language)
            viewer.visible = false
            viewer = openViewer()
            const names = ["mode" + PostViewWindow.OneScreen, "mode" + PostViewWindow.SplitScreen,
                           "mode" + PostViewWindow.TwoScreen, "scaleSlot", "fullScreenButton"]
            const places = function() {
                Placed.wait(test, viewer, patience)
                // The chooser, whatever it reads, lies within its slot.
                const chooser = control("scaleButton")
                const slot = control("scaleSlot")
                const left = chooser.mapToItem(slot, 0, 0).x
                verify(left >= 0 && left + chooser.width <= slot.width,
                       viewer.scaleText + " spans " + left + ".." + (left + chooser.width) + " of " + slot.width)
                return names.map(function(name) {
                    const item = control(name)
                    return item.mapToItem(viewer, item.width / 2, 0).x
                })
            }
            // Every entry of the menu, then readings only the keys reach.
            const readings = function(where) {
                const first = places()
                for (let i = 1; i < viewer.scaleEntries.length; ++i) {
                    viewer.chooseScale(i)
                    compare(places(), first, where + " at " + viewer.scaleText)
                }
                viewer.chooseScale(0)
                for (const target of [110, 1000, 4440, 8880]) {
                    while (Math.round(viewer.currentScale) < target)
                        viewer.zoomIn()
                    compare(viewer.scaleText, target + "%")
                    compare(places(), first, where + " at " + viewer.scaleText)
                }
                viewer.chooseScale(0)
                compare(places(), first, where + " back at " + viewer.scaleText)
                return first
            }
            const first = readings("slider")
            mouseClick(control("mode" + PostViewWindow.OneScreen))
            tryVerify(function() { return control("originalSwitch").visible }, patience)
            compare(readings("with the switch"), first, "with the switch")
        }

        function test_modeTooltips() {
            compare(control("mode" + PostViewWindow.OneScreen).tooltipText, "Split View")
            compare(control("mode" + PostViewWindow.SplitScreen).tooltipText, "Slider View")
            compare(control("mode" + PostViewWindow.TwoScreen).tooltipText, "Side-By-Side View")
        }
    }
}
