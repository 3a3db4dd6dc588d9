import QtQuick 2.15
import QtTest 1.15
import "../../qml" as Product

Item {
    id: window
    width: 1000
    height: 300

    // The main view model as the toolbar reads it: the real toolbar
    // settings and a count of items.
    Component {
        id: hostComponent
        QtObject {
            property int itemsCount: 0
            property var advancedCompressingSettings: viewModels.toolbarSettings()
        }
    }

    Component {
        id: toolbarComponent
        Product.ToolBar { width: 1000 }
    }

    TestCase {
        id: test
        name: "ToolBar"
        when: windowShown

        property var host
        property var toolbar
        property var settings

        // Positions in the toolbar settings' lists.
        readonly property int pdf: 5
        readonly property int auto: 0
        readonly property int lossless: 1
        readonly property int fileSize: 2
        readonly property int kb: 1
        readonly property int percent: 3

        function init() {
            viewModels.reset()
            host = createTemporaryObject(hostComponent, test)
            settings = host.advancedCompressingSettings
            settings.extensionTypeList.index = 0
            settings.optimizationList.index = auto
            toolbar = createTemporaryObject(toolbarComponent, window, {viewModel: host})
        }

        function control(name) {
            const found = findChild(toolbar, name)
            verify(found, name)
            return found
        }

        function type(field, text) {
            field.forceActiveFocus()
            field.selectAll()
            keyClick(Qt.Key_Delete)
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
            keyClick(Qt.Key_Return)
        }

        function test_mutedWithoutItems() {
            verify(toolbar.muted)
            verify(!control("toolbarBackground").visible)
            verify(control("mutedCompressButton").visible)
            verify(!control("compressButton").visible)
            compare(control("mutedCompressButton").text, "Compress")
            host.itemsCount = 1
            verify(!toolbar.muted)
            verify(control("toolbarBackground").visible)
            verify(control("compressButton").visible)
            verify(!control("mutedCompressButton").visible)
        }

        function test_iconOnlyBelow800_data() {
            return [ { tag: "wide", width: 1000, text: "Compress", tooltip: "", padding: 24 },
                     { tag: "800", width: 800, text: "Compress", tooltip: "", padding: 24 },
                     { tag: "narrow", width: 799, text: "", tooltip: "Compress", padding: 10 } ]
        }

        function test_iconOnlyBelow800(data) {
            host.itemsCount = 1
            toolbar.width = data.width
            const button = control("compressButton")
            compare(toolbar.minimized, data.width < 800)
            compare(button.text, data.text)
            compare(button.tooltipText, data.tooltip)
            compare(button.leftPadding, data.padding)
        }

        function test_addItemsAndControlPanelSignals() {
            let adds = 0
            let panels = 0
            toolbar.addItemsRequested.connect(function() { ++adds })
            toolbar.controlPanelRequested.connect(function() { ++panels })
            mouseClick(control("mutedCompressButton"))
            compare(adds, 1)
            control("userButton").clicked()
            compare(panels, 1)
        }

        function test_pdfDisablesTwoModesAndFallsBackToAuto_data() {
            return [ { tag: "from lossless", mode: lossless }, { tag: "from file size", mode: fileSize },
                     { tag: "from auto", mode: auto } ]
        }

        function test_pdfDisablesTwoModesAndFallsBackToAuto(data) {
            settings.optimizationList.index = data.mode
            settings.extensionTypeList.index = pdf
            const choice = control("optimizationChoice")
            const enabled = choice.entries.map(function(e) { return e.enabled })
            compare(enabled, [true, false, false])
            compare(settings.optimizationList.index, auto)
            compare(choice.currentValue, "Auto")
            compare(control("formatChoice").currentValue, "PDF")
        }

        function test_percentField_data() {
            return [ { tag: "150", typed: "150", stored: 100 },
                     { tag: "letters", typed: "4a0", stored: 40 },
                     { tag: "three digits", typed: "1234", stored: 100 } ]
        }

        function test_percentField(data) {
            settings.optimizationList.index = fileSize
            settings.unitList.index = percent
            verify(control("percentField").visible)
            verify(!control("sizeField").visible)
            verify(control("unitChoice").visible)
            type(control("percentField"), data.typed)
            compare(settings.fileSizePercent, data.stored)
            compare(control("percentField").text, String(data.stored))
        }

        function test_sizeField_data() {
            return [ { tag: "1.5 KB", typed: "1.5", bytes: 1536, text: "1.5" },
                     { tag: "four characters", typed: "12345", bytes: 1234 * 1024, text: "1234" },
                     { tag: "letters", typed: "2x", bytes: 2048, text: "2" } ]
        }

        function test_sizeField(data) {
            settings.optimizationList.index = fileSize
            settings.unitList.index = kb
            verify(control("sizeField").visible)
            verify(!control("percentField").visible)
            type(control("sizeField"), data.typed)
            compare(viewModels.targetBytes(), data.bytes)
            compare(control("sizeField").text, data.text)
        }

        function test_filterButtonOnlyInAuto_data() {
            return [ { tag: "auto", mode: auto, visible: true }, { tag: "lossless", mode: lossless, visible: false },
                     { tag: "file size", mode: fileSize, visible: false } ]
        }

        function test_filterButtonOnlyInAuto(data) {
            settings.optimizationList.index = data.mode
            const button = control("optimizationSettingsButton")
            compare(button.visible, data.visible)
            compare(control("unitChoice").visible, data.mode === fileSize)
            if (!data.visible)
                return
            let opened = 0
            toolbar.optimizationSettings.showOptimizationTab = function() { ++opened }
            mouseClick(button)
            compare(opened, 1)
        }
    }
}
