import QtQuick 2.15
import QtTest 1.15
import "../../../qml" as Product

// Each screen in the states a new user meets, saved for a look.
Item {
    id: window
    width: 1000
    height: 720

    Component {
        id: settingsComponent
        Product.Settings { }
    }

    TestCase {
        name: "Screenshots"
        when: windowShown

        function save(item, name) {
            waitForRendering(item)
            const image = grabImage(item)
            verify(image.width > 0 && image.height > 0, name)
            image.save(viewModels.screenshotPath(name))
        }

        function test_preferences() {
            viewModels.reset()
            const view = createTemporaryObject(settingsComponent, window, {viewModel: viewModels.settings()})
            view.width = view.implicitWidth
            view.height = view.implicitHeight
            save(view, "preferences-general")
            view.showOptimizationTab()
            save(view, "preferences-optimization")
        }
    }
}
