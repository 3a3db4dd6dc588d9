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

    Component {
        id: listComponent
        Product.MediaList { }
    }

    Component {
        id: hostComponent
        QtObject {
            property var mediaItems: viewModels.mediaItems()
            property int itemsCount: 1
            property QtObject clearItemsAction: QtObject { property bool enabled: true }
        }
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

        function test_mediaList() {
            viewModels.reset()
            const list = createTemporaryObject(listComponent, window,
                                               {viewModel: createTemporaryObject(hostComponent, window)})
            list.width = 900
            list.height = 420
            for (const name of ["photo.jpg", "alpha.png", "photo.heic", "fake.png"])
                viewModels.addItem(viewModels.fixture(name))
            viewModels.addItem("/nowhere/gone.png")
            verify(viewModels.settle())
            viewModels.addItem(viewModels.fixture("doc.pdf"))
            list.listView.forceLayout()
            mouseMove(list.listView.itemAtIndex(0), 200, 30)
            save(list, "media-list-rows")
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
