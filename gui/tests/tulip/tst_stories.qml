import QtQuick 2.15
import QtQuick.Window 2.15
import QtTest 1.15
import marlo.feedback 1.0 as Feedback
import marlo.gui.tulip 1.0 as TulipGui

TestCase {
    id: testCase

    name: "TulipStories"
    width: 900
    height: 700
    visible: true
    when: windowShown

    // Bounds each wait for a state: a busy two-core machine drawing in
    // software may take many times the usual fraction of a second.
    readonly property int patience: 60000

    // Longer than the control panel's focus-loss delay (300 ms).
    Timer { id: outlast; interval: 400 }

    Component {
        id: slideComponent
        QtObject {
            property url background: "qrc:/image/tick.png"
            property int durationMs: 3000
            property bool watched: false
            property var items: []
        }
    }

    Component {
        id: storyComponent
        QtObject {
            property url previewImage: "qrc:/image/photo-post.png"
            property var slides: []
            property bool watched: false
            property int lastWatchedSlide: -1
            property int shown: 0
            function sendNewsShowEvent() { ++shown }
        }
    }

    Component {
        id: playerComponent
        TulipGui.NewsStoriesView {
            width: 500
            height: 560
            slidesModel: []
            isPreviousStoryAvailable: false
            isNextStoryAvailable: true
        }
    }

    Component {
        id: newsListComponent
        // Clear of the window's edge, as in the control panel: a frame
        // there would move in, over the ring.
        TulipGui.NewsList {
            x: 12
            y: 12
            width: 600
            height: 168
            viewModel: Feedback.NewsCenter
        }
    }

    Component {
        id: panelComponent
        FocusScope {
            property alias panel: panel
            property alias elsewhere: elsewhere
            width: 600
            height: 700
            TulipGui.ControlPanel {
                id: panel
                width: 372
                height: 680
                viewModel: null
            }
            TextInput { id: elsewhere; x: 400; width: 100; height: 20 }
        }
    }

    function slides(durations) {
        var list = []
        for (var i = 0; i < durations.length; ++i)
            list.push(createTemporaryObject(slideComponent, testCase, { durationMs: durations[i] }))
        return list
    }

    function addStory(properties) {
        var story = createTemporaryObject(storyComponent, testCase, properties)
        Feedback.NewsCenter.news.append({ object: story })
        return story
    }

    function cleanup() {
        Feedback.NewsCenter.news.clear()
        Feedback.NewsCenter.filterUpdates = 0
    }

    function loadedPlayer(durations) {
        var player = createTemporaryObject(playerComponent, testCase)
        player.timer.running = false
        player.slidesModel = slides(durations)
        tryVerify(function() { return player.currentLoaded }, patience)
        // The test drives the ticks itself.
        player.timer.stop()
        return player
    }

    function test_slideMovesOnAfterItsDuration() {
        var player = loadedPlayer([3000, 1200])
        compare(player.currentIndex, 0)
        verify(player.slidesModel[0].watched)
        verify(!player.slidesModel[1].watched)
        for (var tick = 1; tick < 50; ++tick)
            player.tick()
        compare(player.currentIndex, 0)
        compare(player.elapsed, 49 * 60)
        player.tick()
        compare(player.currentIndex, 1)
        compare(player.elapsed, 0)
        verify(player.slidesModel[1].watched)
    }

    function test_afterTheLastSlideTheNextStoryIsAsked() {
        var player = loadedPlayer([120])
        var asked = 0
        player.nextStoryRequested.connect(function() { ++asked })
        player.tick()
        player.tick()
        compare(asked, 1)
    }

    function test_noTimeWhilePausedOrEmpty() {
        var player = loadedPlayer([3000])
        player.paused = true
        player.tick()
        compare(player.elapsed, 0)
        player.paused = false
        player.slidesModel = []
        compare(player.currentIndex, -1)
        verify(!player.timer.running)
    }

    function test_holdingTheCardFreezesTheProgress() {
        var player = loadedPlayer([3000])
        player.timer.start()
        tryVerify(function() { return player.elapsed > 0 }, patience)
        mousePress(player.card, 40, 200)
        tryCompare(player, "paused", true, patience)
        var frozen = player.elapsed
        // Only the timer's steps move the progress.
        verify(!player.timer.running)
        compare(player.elapsed, frozen)
        mouseRelease(player.card, 40, 200)
        compare(player.paused, false)
        tryVerify(function() { return player.elapsed > frozen }, patience)
    }

    function test_clickHalvesAndKeysMove() {
        var player = loadedPlayer([3000, 3000, 3000])
        mouseClick(player.card, player.card.width * 0.75, 200)
        compare(player.currentIndex, 1)
        mouseClick(player.card, player.card.width * 0.25, 200)
        compare(player.currentIndex, 0)
        player.forceActiveFocus()
        keyClick(Qt.Key_Right)
        keyClick(Qt.Key_Right)
        compare(player.currentIndex, 2)
        keyClick(Qt.Key_Left)
        compare(player.currentIndex, 1)
    }

    function test_storyStartsAfterTheLastWatchedSlide_data() {
        return [
            { tag: "unwatched, last watched 1: the third slide", watched: false, last: 1, first: 2 },
            { tag: "unwatched, none watched: the first", watched: false, last: -1, first: 0 },
            { tag: "watched: from the start", watched: true, last: 1, first: 0 },
        ]
    }

    function test_storyStartsAfterTheLastWatchedSlide(data) {
        addStory({ slides: slides([3000]) })
        var story = addStory({ slides: slides([3000, 3000, 3000, 3000]), watched: data.watched,
                               lastWatchedSlide: data.last })
        var list = createTemporaryObject(newsListComponent, testCase)
        compare(list.count, 2)
        var requests = []
        list.showSlidesRequested.connect(function(shown, first) { requests.push([shown.length, first]) })
        mouseClick(list, 98 + 8 + 45, 80)
        compare(requests, [[4, data.first]])
        compare(list.currentStoryIndex, 1)
        compare(story.shown, 1)
    }

    // Each story is a Tab stop with the focus frame; Space or Return opens it.
    function test_storiesByKeyboard_data() {
        return [
            { tag: "Space", tabs: 1, key: Qt.Key_Space, story: 0 },
            { tag: "Return", tabs: 2, key: Qt.Key_Return, story: 1 },
        ]
    }

    function test_storiesByKeyboard(data) {
        addStory({ slides: slides([3000]) })
        addStory({ slides: slides([3000, 3000]) })
        var list = createTemporaryObject(newsListComponent, testCase)
        var requests = []
        list.showSlidesRequested.connect(function(shown, first) { requests.push([shown.length, first]) })
        list.forceActiveFocus()
        for (var i = 0; i < data.tabs; ++i)
            keyClick(Qt.Key_Tab)
        var story = findChild(list, "story" + data.story)
        verify(story.activeFocus)
        verify(findChild(story, "focusMark").visible)
        keyClick(data.key)
        compare(requests, [[data.story + 1, 0]])
        compare(list.currentStoryIndex, data.story)
    }

    // The focus frame lies outside the preview, whole (the list clips), and
    // around an unwatched story's ring: inside, a picture of its colour hid it.
    function test_focusFrameLiesOutsideThePreview_data() {
        return [
            { tag: "watched, first", watched: true, stories: 2, story: 0 },
            { tag: "unwatched, first", watched: false, stories: 2, story: 0 },
            { tag: "unwatched, last of many", watched: false, stories: 9, story: 8 },
        ]
    }

    function test_focusFrameLiesOutsideThePreview(data) {
        for (var i = 0; i < data.stories; ++i)
            addStory({ slides: slides([3000]), watched: data.watched })
        var list = createTemporaryObject(newsListComponent, testCase)
        var view = list.listView
        if (data.story === 0) {
            list.forceActiveFocus()
            keyClick(Qt.Key_Tab)
        } else {
            // Only the stories made are Tab stops.
            view.positionViewAtEnd()
            tryVerify(function() { return view.itemAtIndex(data.story) !== null }, patience)
            view.itemAtIndex(data.story).forceActiveFocus()
        }
        var story = list.Window.activeFocusItem
        compare(story.objectName, "story" + data.story)
        var frame = findChild(story, "focusMark")
        verify(frame.visible)
        tryVerify(function() { return !view.moving && !view.flicking }, patience)
        var box = frame.mapToItem(view, 0, 0, frame.width, frame.height)
        var inner = frame.border.width
        var around = [findChild(story, "storyPreview")]
        if (!data.watched)
            around.push(findChild(story, "unwatchedRing"))
        for (var j = 0; j < around.length; ++j) {
            var covered = around[j].mapToItem(view, 0, 0, around[j].width, around[j].height)
            verify(box.x + inner < covered.x && box.y + inner < covered.y, around[j].objectName)
            verify(box.x + box.width - inner > covered.x + covered.width, around[j].objectName)
            verify(box.y + box.height - inner > covered.y + covered.height, around[j].objectName)
        }
        verify(box.x >= 0 && box.y >= 0, "clipped at the top left")
        verify(box.x + box.width <= view.width && box.y + box.height <= view.height, "clipped at the bottom right")
    }

    // The stories stand where the room for their frames leaves them: at the
    // list's edges and the given spacing apart.
    function test_storiesKeepTheirPlaces() {
        addStory({ slides: slides([3000]) })
        addStory({ slides: slides([3000]), watched: true })
        var list = createTemporaryObject(newsListComponent, testCase)
        for (var i = 0; i < 2; ++i) {
            var ring = findChild(findChild(list, "story" + i), "unwatchedRing")
            var box = ring.mapToItem(list, 0, 0, ring.width, ring.height)
            compare(Qt.rect(box.x, box.y, box.width, box.height),
                    Qt.rect(i * (list.defaultNewsWidth + 8 + list.defaultNewsSpacing), 0, 98, list.implicitHeight))
        }
    }

    function test_nextAndPreviousStories() {
        addStory({ slides: slides([3000]) })
        addStory({ slides: slides([3000, 3000]) })
        var list = createTemporaryObject(newsListComponent, testCase)
        var requests = []
        var out = 0
        list.showSlidesRequested.connect(function(shown, first) { requests.push([shown.length, first]) })
        list.outOfStories.connect(function() { ++out })
        list.openStory(0)
        list.showNextStories()
        compare(list.currentStoryIndex, 1)
        list.showNextStories()
        compare(out, 1)
        list.showPrevStories()
        compare(list.currentStoryIndex, 0)
        compare(requests, [[1, 0], [2, 0], [1, 0]])
    }

    function test_panelClosesTheStoryAfterLosingFocus() {
        addStory({ slides: slides([3000, 3000]) })
        var scene = createTemporaryObject(panelComponent, testCase)
        var panel = scene.panel
        panel.newsList.openStory(0)
        tryCompare(panel, "storiesViewOpened", true, patience)
        compare(panel.title, "Back")
        panel.forceActiveFocus()
        scene.elsewhere.forceActiveFocus()
        // Still open at once; closed when the delay has run out.
        verify(panel.storiesViewOpened)
        tryCompare(panel, "storiesViewOpened", false, patience)
        compare(Feedback.NewsCenter.filterUpdates, 1)
        compare(panel.storiesView.count, 0)
        compare(panel.title, "Control Panel")
    }

    function test_panelKeepsTheStoryWhenFocusReturns() {
        addStory({ slides: slides([3000]) })
        var scene = createTemporaryObject(panelComponent, testCase)
        var panel = scene.panel
        panel.newsList.openStory(0)
        tryCompare(panel, "storiesViewOpened", true, patience)
        panel.forceActiveFocus()
        scene.elsewhere.forceActiveFocus()
        panel.forceActiveFocus()
        // Started after the panel's focus-loss delay and longer than it: once
        // it has run out, a close would have come.
        outlast.restart()
        tryCompare(outlast, "running", false, patience)
        verify(panel.storiesViewOpened)
        panel.backRequested()
        compare(panel.storiesViewOpened, false)
        compare(Feedback.NewsCenter.filterUpdates, 1)
    }
}
