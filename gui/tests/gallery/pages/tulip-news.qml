import QtQuick 2.15
import marlo.gui 1.1 as Gui
import marlo.feedback 1.0 as Feedback
import marlo.gui.tulip 1.0 as TulipGui

// The control panel's news with the keyboard on a story: the first one,
// unwatched, framed around its ring.
Rectangle {
    id: page

    width: 420
    height: 420
    color: Gui.Theme.palette.windowColor

    component Story: QtObject {
        property url previewImage
        property var slides: []
        property bool watched: false
        property int lastWatchedSlide: -1
        function sendNewsShowEvent() {}
    }

    Component { id: storyComponent; Story {} }

    Component.onCompleted: {
        var pictures = ["qrc:/image/photo-post.png", "qrc:/image/video.png", "qrc:/image/music.png",
                        "qrc:/image/feed.png"]
        for (var i = 0; i < pictures.length; ++i)
            Feedback.NewsCenter.news.append({ object: storyComponent.createObject(page, {
                previewImage: pictures[i], watched: i > 1 }) })
        Feedback.NewsCenter.unwatchedCount = 2
    }

    // Called by the gallery once the window shows.
    function galleryOpen() {
        panel.newsList.listView.itemAtIndex(0).forceActiveFocus()
    }

    TulipGui.ControlPanel {
        id: panel

        x: 24
        y: 24
        width: 372
        height: 372
        viewModel: null
    }
}
