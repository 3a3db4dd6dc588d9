import QtQuick 2.15
import QtTest 1.15

// The screens as the program loads them: from the product's "Qml" collection.
TestCase {
    name: "Collection"

    function test_screenLoads_data() {
        return ["Main", "MediaList", "MediaItem", "PostViewWindow", "ControlPanel", "Texts", "Settings", "GeneralSettings",
                "OptimizationSettings", "LosslessCompressionSettingsRow", "ToolBar", "ToolBarOptimizationSettings"]
            .map(function(name) { return { tag: name, url: "qrc:/qml/" + name + ".qml" } })
            .concat([{ tag: "Theme", url: "qrc:/Gui/Theme.qml" }])
    }

    function test_screenLoads(data) {
        const component = Qt.createComponent(data.url)
        compare(component.status, Component.Ready, component.errorString())
    }
}
