import QtQuick 2.15
import marlo.gui 1.1 as Gui
import marlo.feedback 1.0 as Feedback
import marlo.gui.tulip 1.0 as TulipGui

// Plays the slides of one story: each slide shows for its duration once its
// picture has loaded, with a progress bar per slide; holding the card pauses.
FocusScope {
    id: root

    required property var slidesModel
    required property bool isPreviousStoryAvailable
    required property bool isNextStoryAvailable
    property int initialSlide: 0
    readonly property int count: slidesModel ? slidesModel.length : 0
    property int currentIndex: -1
    property real elapsed: 0
    property bool paused: false
    readonly property real tickInterval: 60
    readonly property var currentSlide: currentIndex >= 0 && currentIndex < count ? slidesModel[currentIndex] : null
    readonly property bool currentLoaded: slides.currentItem ? slides.currentItem.loaded : false
    readonly property bool nextEnabled: currentIndex + 1 < count || isNextStoryAvailable
    readonly property bool previousEnabled: currentIndex > 0 || isPreviousStoryAvailable
    readonly property alias timer: timer
    readonly property alias card: card

    signal nextStoryRequested()
    signal previousStoryRequested()

    function _show(index) {
        currentIndex = index
        elapsed = 0
        paused = false
        var slide = slidesModel[index]
        if (slide)
            slide.watched = true
        timer.restart()
    }

    // One timer step: time passes only for a loaded slide.
    function tick() {
        if (paused || !currentSlide || !currentLoaded)
            return
        elapsed += tickInterval
        if (elapsed >= currentSlide.durationMs)
            next()
    }

    function next() {
        if (currentIndex + 1 < slidesModel.length)
            _show(currentIndex + 1)
        else if (isNextStoryAvailable)
            nextStoryRequested()
    }

    function previous() {
        if (currentIndex > 0)
            _show(currentIndex - 1)
        else if (isPreviousStoryAvailable)
            previousStoryRequested()
    }

    onSlidesModelChanged: {
        var length = slidesModel ? slidesModel.length : 0
        if (length === 0) {
            currentIndex = -1
            elapsed = 0
            paused = true
            timer.stop()
            return
        }
        _show(Math.max(0, Math.min(initialSlide, length - 1)))
        Qt.callLater(function() {
            if (root.currentIndex >= 0)
                slides.positionViewAtIndex(root.currentIndex, ListView.Beginning)
        })
    }

    implicitWidth: card.width + 2 * 56
    implicitHeight: card.height

    Keys.onRightPressed: if (nextEnabled) next()
    Keys.onLeftPressed: if (previousEnabled) previous()

    Timer {
        id: timer

        interval: root.tickInterval
        repeat: true
        onTriggered: root.tick()
    }

    TulipGui.IconButton {
        anchors.right: card.left
        anchors.rightMargin: 8
        anchors.verticalCenter: card.verticalCenter
        source: "qrc:/image/normal-left-arrow.png"
        enabled: root.previousEnabled
        onClicked: root.previous()
    }

    Rectangle {
        id: card

        anchors.centerIn: parent
        width: Math.min(285, root.width - 2 * 56)
        height: Math.min(507, root.height)
        radius: 4
        color: Gui.Theme.palette.placeholderColor
        clip: true

        ListView {
            id: slides

            anchors.fill: parent
            orientation: ListView.Horizontal
            interactive: false
            model: root.count
            currentIndex: root.currentIndex
            highlightMoveDuration: 0

            delegate: Item {
                readonly property var slide: root.slidesModel[index]
                readonly property bool loaded: background.status === Image.Ready
                readonly property bool current: index === root.currentIndex

                width: card.width
                height: card.height

                AnimatedImage {
                    id: background

                    anchors.fill: parent
                    fillMode: Image.PreserveAspectCrop
                    source: slide ? slide.background : ""
                    playing: parent.current
                    opacity: status === Image.Ready ? 1 : 0

                    Behavior on opacity { NumberAnimation { duration: 200 } }
                }

                Repeater {
                    model: slide && slide.items ? slide.items : []

                    TulipGui.RoundedButton {
                        visible: modelData.type === Feedback.NewsContentAbstractItem.Button
                        anchors.horizontalCenter: parent.horizontalCenter
                        anchors.bottom: parent.bottom
                        anchors.bottomMargin: 19
                        width: 150
                        height: 56
                        text: modelData.text
                        iconSource: "qrc:/image/normal-right-arrow.png"
                        iconAlignment: Qt.AlignRight
                        enabled: !!modelData.url && modelData.url.toString() !== ""
                        onClicked: modelData.trigger()
                    }
                }
            }
        }

        TulipGui.Spinner {
            anchors.centerIn: parent
            visible: root.currentIndex >= 0 && !root.currentLoaded
        }

        // Hold to pause; a click on a half moves that way.
        MouseArea {
            anchors.fill: parent
            z: -1
            pressAndHoldInterval: 200
            onPressAndHold: {
                root.paused = true
                timer.stop()
            }
            onReleased: {
                if (root.paused) {
                    root.paused = false
                    timer.restart()
                }
            }
            onClicked: {
                root.forceActiveFocus()
                if (mouse.x >= width / 2) {
                    if (root.nextEnabled) root.next()
                } else if (root.previousEnabled) {
                    root.previous()
                }
            }
        }

        Row {
            id: progress

            x: 12
            y: 20
            width: parent.width - 24
            spacing: 3

            Repeater {
                model: root.count

                Rectangle {
                    width: (progress.width - (root.count - 1) * progress.spacing) / Math.max(1, root.count)
                    height: 2
                    color: Qt.rgba(Gui.Theme.palette.grayBaseColor.r, Gui.Theme.palette.grayBaseColor.g,
                                   Gui.Theme.palette.grayBaseColor.b, 0.7)

                    Rectangle {
                        height: parent.height
                        color: "#FFFFFF"
                        width: index < root.currentIndex ? parent.width
                             : index > root.currentIndex || !root.currentSlide ? 0
                             : parent.width * Math.min(1, root.elapsed / root.currentSlide.durationMs)
                    }
                }
            }
        }
    }

    TulipGui.IconButton {
        anchors.left: card.right
        anchors.leftMargin: 8
        anchors.verticalCenter: card.verticalCenter
        source: "qrc:/image/normal-right-arrow.png"
        enabled: root.nextEnabled
        onClicked: root.next()
    }
}
