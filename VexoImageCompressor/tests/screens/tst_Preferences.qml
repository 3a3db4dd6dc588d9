import QtQuick 2.15
import QtTest 1.15
import marlo.gui 1.1 as Gui
import marlo.gui.tulip.singletones 1.0 as TulipSingletones
import marlo.view.tulip 1.0 as Views
import "../../qml" as Product
import "../../../base/tests/support/Placed.js" as Placed

Item {
    id: window
    width: 900
    height: 700

    Component {
        id: settingsComponent
        Product.Settings { }
    }

    Component {
        id: pageComponent
        Item {
            property string title
            property url iconSource: "qrc:/image/preferences.png"
        }
    }

    Component {
        id: frameComponent
        Views.Settings { }
    }

    Component {
        id: autoUpdateComponent
        Views.AutoUpdateSwitch { width: 400 }
    }

    TestCase {
        id: test
        name: "Preferences"
        when: windowShown

        // Bounds each wait for a state: a busy two-core machine drawing in
        // software may take many times the usual fraction of a second.
        readonly property int patience: 60000

        property var viewModel
        property var view

        function init() {
            viewModels.reset()
            viewModel = viewModels.settings()
            view = createTemporaryObject(settingsComponent, window, {viewModel: viewModel})
            verify(view)
            view.width = view.implicitWidth
            view.height = 600
            TulipSingletones.MessageDialog.parent = window
        }

        function cleanup() {
            // A change of language asks for a relaunch: the question is closed too.
            viewModels.setLanguage("en")
            TulipSingletones.MessageDialog.closeDialog()
        }

        function control(parentItem, name) {
            const found = findChild(parentItem, name)
            verify(found, name)
            return found
        }

        function row(format) {
            view.showOptimizationTab()
            return control(view, "quality" + format)
        }

        function type(field, text) {
            field.forceActiveFocus()
            field.selectAll()
            keyClick(Qt.Key_Delete)
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
            keyClick(Qt.Key_Return)
        }

        // The title's label inside a tab.
        function tabLabel(tab) {
            const children = tab.contentItem.children
            for (let i = 0; i < children.length; ++i) {
                if (children[i].truncated !== undefined)
                    return children[i]
            }
            return null
        }

        // Every title shows whole in its tab, selected (bold) or not.
        function verifyTitlesWhole(frame, count, where) {
            for (let selected = 0; selected < count; ++selected) {
                frame.selectedTabIndex = selected
                for (let i = 0; i < count; ++i) {
                    const label = tabLabel(control(frame, "settingsTab" + i))
                    verify(label)
                    verify(!label.truncated, where + ": " + label.text + (i === selected ? " (selected)" : ""))
                }
            }
        }

        function test_frameWidensForLongTitles_data() {
            return [
                { tag: "short titles", titles: ["General", "Auto"] },
                { tag: "a title far too long", titles: ["General", "A title much longer than any tab could ever hold"] }
            ]
        }

        function test_frameWidensForLongTitles(data) {
            const pages = data.titles.map(function(title) {
                return createTemporaryObject(pageComponent, window, { title: title })
            })
            const frame = createTemporaryObject(frameComponent, window, { model: pages })
            frame.width = frame.implicitWidth
            frame.height = 600
            compare(frame.tabWidth, 168 + frame.widening)
            compare(frame.implicitWidth, 800 + frame.widening)
            verify(pages[0].visible)
            verify(!pages[1].visible)
            verifyTitlesWhole(frame, pages.length, data.tag)
        }

        // In each language the program offers, the side bar shows both page
        // titles whole.
        function test_tabTitlesWholeInEveryLanguage() {
            const languages = viewModels.languages()
            verify(languages.length >= 17, languages)
            for (const code of languages) {
                viewModels.setLanguage(code)
                const frame = createTemporaryObject(settingsComponent, window, {viewModel: viewModel})
                frame.width = frame.implicitWidth
                frame.height = 600
                verifyTitlesWhole(frame, 2, code)
            }
        }

        // In each language the program offers, every preset of the
        // optimisation page ends inside the page's right margin.
        function test_presetsInsideThePageInEveryLanguage() {
            const languages = viewModels.languages()
            verify(languages.length >= 17, languages)
            for (const code of languages) {
                viewModels.setLanguage(code)
                // The presets' names come from a view model made in the language.
                view.viewModel = null
                viewModels.reset()
                const frame = createTemporaryObject(settingsComponent, window, {viewModel: viewModels.settings()})
                frame.width = frame.implicitWidth
                frame.height = 600
                frame.showOptimizationTab()
                const page = control(frame, "optimizationSettings")
                const presets = control(page, "presets")
                let shown = 0
                for (let i = 0; i < presets.children.length; ++i) {
                    const preset = presets.children[i]
                    if (preset.objectName.indexOf("preset") !== 0)
                        continue
                    ++shown
                    const right = preset.mapToItem(page, preset.width, 0).x
                    verify(right <= page.width - 24, code + ": \"" + preset.text + "\" ends at " + right
                           + " of " + page.width)
                }
                verify(shown >= 2, code)
            }
        }

        function test_autoUpdateSwitchWithoutManagerStaysOff() {
            const lone = createTemporaryObject(autoUpdateComponent, window)
            verify(!lone.checked)
            Placed.wait(test, lone, patience)
            mouseClick(lone.switchItem)
            verify(!lone.checked)
        }

        function test_tabs() {
            const general = control(view, "generalSettings")
            const optimization = control(view, "optimizationSettings")
            compare(view.selectedTabIndex, 0)
            verify(general.visible)
            verify(!optimization.visible)
            compare(control(view, "settingsPanel").title, "General")
            mouseClick(control(view, "settingsTab1"))
            verify(optimization.visible)
            verify(!general.visible)
            compare(control(view, "settingsPanel").title, "Auto Optimization")
            view.showGeneralTab()
            verify(general.visible)
        }

        function test_typedQuality_data() {
            return [
                { tag: "above 100", typed: "250", quality: 100 },
                { tag: "zero", typed: "0", quality: 1 },
                { tag: "letters dropped", typed: "4x2", quality: 42 },
                { tag: "three digits at most", typed: "0077", quality: 7 }
            ]
        }

        function test_typedQuality(data) {
            const jpeg = row("JPEG")
            type(control(jpeg, "qualityField"), data.typed)
            compare(viewModel.jpegQuality, data.quality)
            compare(control(jpeg, "qualitySlider").value, data.quality)
            compare(control(jpeg, "qualityField").text, String(data.quality))
        }

        function test_mediumRereadsEveryRow() {
            const jpeg = row("JPEG")
            type(control(jpeg, "qualityField"), "12")
            compare(viewModel.jpegQuality, 12)
            mouseClick(control(view, "preset1"))
            compare(viewModel.qualityPresetsListModel.index, 1)
            const expected = { JPEG: 50, PNG: 75, WebP: 75, HEIC: 75, PDF: 50 }
            for (const format in expected) {
                const r = row(format)
                compare(r.quality, expected[format], format)
                compare(control(r, "qualitySlider").value, expected[format], format)
                compare(control(r, "qualityField").text, String(expected[format]), format)
                if (r.supportLossless)
                    verify(control(r, "lossyCheckbox").checked, format)
            }
        }

        // A click, or Space with the keyboard on the box, asks the row; the
        // box follows the flag, also the second time.
        function test_lossyCheckboxUnderSoftSwitchesToManual_data() {
            return [ { tag: "click", keyboard: false }, { tag: "Space", keyboard: true } ]
        }

        function test_lossyCheckboxUnderSoftSwitchesToManual(data) {
            mouseClick(control(view, "preset0"))
            verify(viewModel.pngIsLossless)
            const png = row("PNG")
            const box = control(png, "lossyCheckbox")
            const toggle = function() {
                if (data.keyboard) {
                    box.forceActiveFocus(Qt.TabFocusReason)
                    keyClick(Qt.Key_Space)
                } else {
                    mouseClick(control(png, "lossyCheckboxArea"))
                }
            }
            verify(!control(png, "qualitySlider").enabled)
            toggle()
            verify(!viewModel.pngIsLossless)
            compare(viewModel.qualityPresetsListModel.index, 3)
            verify(control(view, "preset3").checked)
            verify(!control(view, "preset0").checked)
            verify(box.checked)
            verify(control(png, "qualitySlider").enabled)
            toggle()
            verify(viewModel.pngIsLossless)
            verify(!box.checked)
        }

        function test_alwaysLossyRows_data() {
            return [ { tag: "JPEG" }, { tag: "PDF" } ]
        }

        function test_alwaysLossyRows(data) {
            mouseClick(control(view, "preset0"))
            const r = row(data.tag)
            verify(!control(r, "lossyRow").visible)
            verify(control(r, "qualitySlider").enabled)
            compare(control(r, "qualityDescription").text, "Only lossy compression is available")
        }

        function test_outputFolder_data() {
            return [
                { tag: "cancelled", chosen: "", changes: false },
                { tag: "chosen", chosen: "/tmp/elsewhere", changes: true }
            ]
        }

        function test_outputFolder(data) {
            const before = viewModel.path
            const general = control(view, "generalSettings")
            let asked = null
            general.chooseFolder = function(folder, caption) {
                asked = { folder: folder, caption: caption }
                return data.chosen
            }
            const field = control(view, "outputFolder")
            compare(field.text, before)
            field.buttonClicked()
            compare(asked.folder, before)
            compare(asked.caption, "Save To")
            compare(viewModel.path, data.changes ? data.chosen : before)
            compare(field.text, viewModel.path)
        }

        function test_betaSwitchWritesAndFollows() {
            const beta = control(view, "betaAccess")
            verify(!beta.checked)
            mouseClick(beta.switchItem)
            verify(viewModel.betaAccessEnabled)
            viewModel.betaAccessEnabled = false
            verify(!beta.checked)
            verify(control(view, "betaDescription").text.indexOf("Please report bugs") > 0)
        }

        function test_autoUpdateSwitch() {
            const manager = viewModel.softwareUpdateManager
            verify(manager)
            const autoUpdate = control(view, "autoUpdate")
            compare(autoUpdate.checked, manager.autoUpdateEnabled)
            const before = manager.autoUpdateEnabled
            mouseClick(autoUpdate.switchItem)
            compare(manager.autoUpdateEnabled, !before)
            manager.autoUpdateEnabled = before
            compare(autoUpdate.checked, before)
        }

        function test_languageChangeAsksForRelaunchAndCloseKeepsRunning() {
            const dialog = TulipSingletones.MessageDialog
            verify(Gui.Translator)
            const list = Gui.Translator.languageList
            verify(list.list.length > 1)
            // English keeps the texts compared here and in the tests after this one.
            const english = list.list.indexOf("English")
            verify(english > 0)
            list.index = list.index === english ? 0 : english
            tryVerify(function() { return dialog.opened }, patience)
            compare(dialog.content.title, "Language will be changed after the application relaunch.")
            compare(dialog.content.description, "Please quit and open the application again.")
            const buttons = dialog.content.buttonsRowModel
            compare(buttons.length, 2)
            compare(buttons[0].text, "Quit Now")
            compare(buttons[1].text, "Close")
            const close = dialog.content.buttonsRepeater.itemAt(1).item
            compare(close.objectName, "rejectButton")
            mouseClick(close)
            tryVerify(function() { return !dialog.opened }, patience)
            verify(view.visible)
        }
    }
}
