import QtQuick 2.15
import QtTest 1.15
import marlo.gui 1.0 as Gui

TestCase {
    id: testCase

    name: "About"
    width: 600
    height: 500
    visible: true
    when: windowShown

    // Bounds each wait for a state: a busy two-core machine drawing in
    // software may take many times the usual fraction of a second.
    readonly property int patience: 60000

    function findLabel(item, prefix) {
        for (var i = 0; i < item.children.length; ++i) {
            var child = item.children[i]
            if (child.text !== undefined && String(child.text).indexOf(prefix) === 0)
                return child
        }
        return null
    }

    function test_textsAndSize() {
        var component = Qt.createComponent("qrc:/gui/qml/marlo/gui/About.qml")
        compare(component.status, Component.Ready, component.errorString())
        var about = createTemporaryObject(component, testCase)
        verify(about)
        compare(about.dialogTitle, "About Sample Compressor")
        compare(about.dialogResizable, false)

        var year = String(new Date().getFullYear())
        var name = findLabel(about, "Sample Compressor")
        var version = findLabel(about, "version ")
        var years = findLabel(about, "Copyright")
        verify(name && version && years)
        compare(version.text, "version 3.1.4")
        verify(years.text.indexOf(year) >= 0, years.text)
        verify(years.text.indexOf("Sample Maker Ltd") >= 0, years.text)
        verify(name.font.bold)

        compare(about.width, years.implicitWidth + 120)
        var last = about.children[about.children.length - 1]
        compare(about.height, last.y + last.height + 25)

        var logo = null
        for (var i = 0; i < about.children.length; ++i) {
            if (about.children[i].sourceSize !== undefined)
                logo = about.children[i]
        }
        verify(logo)
        compare(logo.width, 128)
        compare(logo.y, 25)
        tryCompare(logo, "status", Image.Ready, patience)
    }

    function test_closeShortcutsAskToClose() {
        var component = Qt.createComponent("qrc:/gui/qml/marlo/gui/About.qml")
        var about = createTemporaryObject(component, testCase)
        var requests = 0
        about.dialogCloseRequested.connect(function() { ++requests })
        keyClick(Qt.Key_Escape)
        compare(requests, 1)
        keySequence(StandardKey.Close)
        compare(requests, 2)
    }
}
