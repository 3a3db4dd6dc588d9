import QtQuick 2.15
import marlo.gui 1.1 as Gui
import marlo.gui.tulip 1.0 as TulipGui

// A row of story previews from the news centre (`viewModel`); a click plays
// the story from the slide after the last one watched.
Item {
    id: root

    property var viewModel: null
    property int currentStoryIndex: -1
    property real scrollSpeed: 600
    property real defaultNewsWidth: 90
    property real defaultNewsHeight: 160
    property real defaultNewsSpacing: 8
    readonly property alias count: list.count
    readonly property bool atXBegining: list.atXBeginning
    readonly property bool atXEnd: list.atXEnd
    readonly property alias listView: list

    signal showSlidesRequested(var slides, int initialSlide)
    signal outOfStories()

    function storyAt(index) {
        if (!viewModel || !viewModel.news || index < 0 || index >= list.count)
            return null
        var entry = viewModel.news.get ? viewModel.news.get(index) : null
        return entry ? entry.object : null
    }

    function slidesOf(story) {
        if (!story || !story.slides)
            return []
        var result = []
        for (var i = 0; i < story.slides.length; ++i)
            result.push(story.slides[i])
        return result
    }

    function openStory(index) {
        var story = storyAt(index)
        var slides = slidesOf(story)
        if (slides.length === 0)
            return
        var first = story.watched ? 0 : Math.min(story.lastWatchedSlide + 1, slides.length - 1)
        currentStoryIndex = index
        showSlidesRequested(slides, first)
        story.sendNewsShowEvent()
    }

    function _move(step) {
        var index = currentStoryIndex + step
        if (index < 0 || index >= list.count) {
            outOfStories()
            return
        }
        currentStoryIndex = index
        showSlidesRequested(slidesOf(storyAt(index)), 0)
    }

    function showNextStories() { _move(1) }
    function showPrevStories() { _move(-1) }
    function nextPage() { list.flick(-1.5 * scrollSpeed, 0) }
    function prevPage() { list.flick(1.5 * scrollSpeed, 0) }

    implicitHeight: 168

    ListView {
        id: list

        // Room for a story's focus frame around its ring: the list clips, so
        // it reaches past the item by the frame's width and its stories sit
        // where they would without that room.
        readonly property real frameRoom: 4

        anchors.fill: parent
        anchors.margins: -frameRoom
        orientation: ListView.Horizontal
        spacing: root.defaultNewsSpacing - 2 * frameRoom
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        model: root.viewModel ? root.viewModel.news : null

        delegate: Item {
            id: storyItem

            readonly property var story: model.object

            objectName: "story" + index
            width: root.defaultNewsWidth + 8 + 2 * list.frameRoom
            height: root.defaultNewsHeight + 8 + 2 * list.frameRoom
            // A click leaves the focus where it was, so only the keyboard
            // brings it here; Space or Return then opens the story.
            activeFocusOnTab: true

            onActiveFocusChanged: {
                if (activeFocus)
                    list.positionViewAtIndex(index, ListView.Contain)
            }
            Keys.onPressed: {
                if (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                    event.accepted = true
                    if (!event.isAutoRepeat)
                        root.openStory(index)
                }
            }

            Rectangle {
                id: ring

                objectName: "unwatchedRing"
                anchors.centerIn: parent
                width: root.defaultNewsWidth + 8
                height: root.defaultNewsHeight + 8
                radius: 4
                color: "transparent"
                border.width: 2
                border.color: Gui.Theme.palette.primaryColor
                visible: !!story && !story.watched
            }

            Rectangle {
                id: previewBox

                objectName: "storyPreview"
                anchors.centerIn: parent
                width: root.defaultNewsWidth
                height: root.defaultNewsHeight
                radius: 2
                color: Gui.Theme.palette.placeholderColor
                clip: true

                AnimatedImage {
                    id: preview

                    anchors.fill: parent
                    fillMode: Image.PreserveAspectCrop
                    source: story ? story.previewImage : ""
                    playing: visible
                    opacity: status === Image.Ready ? 1 : 0

                    Behavior on opacity { NumberAnimation { duration: 200 } }
                }

                TulipGui.Spinner {
                    anchors.centerIn: parent
                    visible: preview.status !== Image.Ready
                }
            }

            // Outside the preview, whole, and around the unwatched story's
            // ring: inside, it was lost on a picture of its colour.
            FocusFrame {
                objectName: "focusMark"
                target: ring.visible ? ring : previewBox
                controlRadius: ring.visible ? ring.radius : previewBox.radius
                visible: storyItem.activeFocus
            }

            MouseArea {
                anchors.fill: ring
                cursorShape: Qt.PointingHandCursor
                onClicked: root.openStory(index)
            }
        }
    }
}
