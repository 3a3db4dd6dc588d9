import QtQuick 2.15
import QtTest 1.15
import marlo.view.tulip 1.0

// Run with a collection on every allocation (see screens.cmake): taking a new
// list of pages again and again gets the adoption compiled by the JIT, which
// once crashed when a collection met its closures.
Item {
    id: window
    width: 900
    height: 700

    Component {
        id: settingsComponent
        Settings { anchors.fill: parent }
    }

    Component {
        id: pageComponent
        Item {
            property string title
            property url iconSource
        }
    }

    TestCase {
        name: "SettingsPages"
        when: windowShown

        function makePages(count) {
            const made = []
            for (let i = 0; i < count; ++i)
                made.push(createTemporaryObject(pageComponent, window, {title: "Page " + i}))
            return made
        }

        function test_theSelectedPageAloneIsShownAfterEveryNewList() {
            const settings = createTemporaryObject(settingsComponent, window)
            verify(settings)
            for (let round = 0; round < 8; ++round) {
                const pages = makePages(3)
                settings.model = pages
                for (let selected = 0; selected < pages.length; ++selected) {
                    settings.selectedTabIndex = selected
                    compare(pages.map(function(page) { return page.visible }),
                            pages.map(function(page, index) { return index === selected }),
                            "round " + round + ", tab " + selected)
                    compare(pages[selected].parent.objectName, "settingsPages")
                }
            }
        }
    }
}
