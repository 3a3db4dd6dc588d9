import QtQuick 2.15
import QtTest 1.15
import marlo.gui 1.1 as Gui
import marlo.gui.tulip 1.0 as TulipGui

TestCase {
    id: testCase

    name: "TulipListTools"
    width: 900
    height: 700
    visible: true
    when: windowShown

    // Bounds each wait for a state: a busy two-core machine drawing in
    // software may take many times the usual fraction of a second.
    readonly property int patience: 60000

    readonly property var modes: [{ name: "Name", sortMode: 0 }, { name: "Date", sortMode: 1 },
                                  { name: "As added", sortMode: -1 }]

    Component {
        id: sortComponent
        TulipGui.SortButton {
            x: 400
            y: 40
            sortModeModel: testCase.modes
            currentSortMode: 0
            currentSortOrder: Qt.AscendingOrder
        }
    }

    Component {
        id: filterComponent
        FocusScope {
            property alias filter: filter
            property alias elsewhere: elsewhere
            width: 300
            height: 60
            focus: true
            TulipGui.FilterButton { id: filter; x: 10; y: 10 }
            TextInput { id: elsewhere; x: 200; width: 80; height: 20 }
        }
    }

    Component {
        id: sliderComponent
        TulipGui.ListSlider {
            x: 50
            y: 50
            width: 600
            sliderModel: QtObject {
                property var list: [{ label: "Small" }, { label: "Medium" }, { label: "Large" }]
                property int index: 1
            }
        }
    }

    Component {
        id: badgeScene
        Item {
            property alias badge: badge
            property alias dialog: dialog
            anchors.fill: parent
            TulipGui.ActionBadge {
                id: badge
                width: 800
                title: "A newer version is ready"
                description: "Restart to use it."
                linkText: "What's new"
                buttonText: "Restart"
                modalDialogItem: dialog
            }
            Gui.ModalDialog { id: dialog }
        }
    }

    Component {
        id: pageComponent
        Rectangle { implicitWidth: 200; implicitHeight: 100 }
    }

    function visibleEntries(menu) {
        var names = []
        for (var i = 0; i < menu.count; ++i) {
            var item = menu.itemAt(i)
            if (item.visible && item.height > 0)
                names.push(item.objectName + (item.text ? ":" + item.text : ""))
        }
        return names
    }

    function test_sortMenuEntries_data() {
        return [
            { tag: "ordered mode: modes, separator, orders", mode: 1,
              entries: ["sortMode:Name", "sortMode:Date", "sortMode:As added", "orderSeparator",
                        "sortOrder:Ascending", "sortOrder:Descending"] },
            { tag: "unordered mode: modes only", mode: -1,
              entries: ["sortMode:Name", "sortMode:Date", "sortMode:As added"] },
        ]
    }

    function test_sortMenuEntries(data) {
        var button = createTemporaryObject(sortComponent, testCase, { currentSortMode: data.mode })
        mouseClick(button)
        tryCompare(button.menu, "opened", true, patience)
        compare(visibleEntries(button.menu), data.entries)
        compare(button.menu.y, button.height + 16)
        compare(button.menu.x + button.menu.width, button.width)
    }

    function test_sortMenuChoices() {
        var button = createTemporaryObject(sortComponent, testCase)
        var chosen = []
        button.sortModeChanged.connect(function(mode) { chosen.push("mode " + mode) })
        button.sortOrderChanged.connect(function(order) { chosen.push("order " + order) })
        mouseClick(button)
        tryCompare(button.menu, "opened", true, patience)
        verify(button.menu.itemAt(0).checked)
        verify(!button.menu.itemAt(1).checked)
        button.menu.itemAt(1).triggered()
        // A choice closes the menu.
        tryVerify(function() { return !button.menu }, patience)
        mouseClick(button)
        tryCompare(button.menu, "opened", true, patience)
        button.menu.itemAt(5).triggered()
        compare(chosen, ["mode 1", "order " + Qt.DescendingOrder])
    }

    function test_sortMenuDisabledShowsThePopup() {
        var button = createTemporaryObject(sortComponent, testCase,
                                           { sortMenuEnabled: false, popupText: "Sorting waits for the import" })
        mouseClick(button)
        verify(!button.menu)
        verify(button.errorPopup.visible)
        compare(button.errorPopup.descriptionText, "Sorting waits for the import")
        // Below the button, shifted left by half its width less 24.
        compare(button.errorPopup.anchorAlignment, Qt.AlignBottom)
        compare(button.errorPopup.anchorXOffset, -(button.errorPopup.implicitWidth / 2 - 24))
        button.hide()
        verify(!button.errorPopup.visible)
    }

    function test_filterOpensOnFindAndEscapeClears() {
        var scene = createTemporaryObject(filterComponent, testCase)
        var filter = scene.filter
        scene.forceActiveFocus()
        verify(!filter.active)
        keySequence(StandardKey.Find)
        verify(filter.active)
        verify(filter.searchBox.activeFocus)
        keyClick("c")
        keyClick("a")
        compare(filter.text, "ca")
        // Text keeps it open; it reopens with its text selected.
        scene.elsewhere.forceActiveFocus()
        // The focus loss closes an empty filter from a call queued for later;
        // one queued after it has run once that one has.
        var later = false
        Qt.callLater(function() { later = true })
        tryVerify(function() { return later }, patience)
        verify(filter.active)
        keySequence(StandardKey.Find)
        compare(filter.searchBox.selectedText, "ca")
        keyClick(Qt.Key_Escape)
        verify(!filter.active)
        compare(filter.text, "")
        compare(filter.width, filter.button.implicitWidth)
    }

    function test_filterClosesWhenEmptyAndUnfocused() {
        var scene = createTemporaryObject(filterComponent, testCase)
        var filter = scene.filter
        filter.show()
        compare(filter.width, 100)
        compare(filter.height, 40)
        scene.elsewhere.forceActiveFocus()
        tryCompare(filter, "active", false, patience)
    }

    function test_listSliderLabels() {
        var slider = createTemporaryObject(sliderComponent, testCase)
        compare(slider.value, 1)
        var first = slider.labelsRepeater.itemAt(0)
        var middle = slider.labelsRepeater.itemAt(1)
        var last = slider.labelsRepeater.itemAt(2)
        compare(first.x, 0)
        compare(last.x + last.width, slider.width)
        compare(middle.x + middle.width / 2, slider.width / 2)
        // The middle dot sits at the handle's centre.
        var handle = slider.handle
        compare(handle.x + handle.width / 2, slider.width / 2)
        compare(middle.y, 20 + 19)
    }

    // Each label has a third of a 220-px slider less the gaps (60 px): a
    // word wider than that is elided, never split; words wrap between them.
    function test_listSliderLabelsBreakOnlyBetweenWords_data() {
        return [
            { tag: "one word wider than its room", label: "Balanced", lines: 1, truncated: true },
            { tag: "two words", label: "Very fine", lines: 2, truncated: false },
        ]
    }

    function test_listSliderLabelsBreakOnlyBetweenWords(data) {
        var slider = createTemporaryObject(sliderComponent, testCase, {
            width: 220,
            sliderModel: { list: [{ label: "Small" }, { label: data.label }, { label: "Best" }], index: 1 }
        })
        var middle = slider.labelsRepeater.itemAt(1)
        verify(middle.width <= 60)
        compare(middle.lineCount, data.lines)
        compare(middle.truncated, data.truncated)
    }

    function test_listSliderWritesTheIndex() {
        var slider = createTemporaryObject(sliderComponent, testCase)
        mouseClick(slider.slider, slider.width - 2, 10)
        compare(slider.sliderModel.index, 2)
        slider.sliderModel.index = 0
        compare(slider.value, 0)
    }

    function test_actionBadgeDimsWhileItsDialogShows() {
        var scene = createTemporaryObject(badgeScene, testCase)
        compare(scene.badge.fadeOpacity, 0)
        scene.dialog.showDialog(pageComponent)
        tryCompare(scene.badge, "fadeOpacity", 0.6, patience)
        scene.dialog.closeDialog()
        tryCompare(scene.badge, "fadeOpacity", 0, patience)
    }
}
