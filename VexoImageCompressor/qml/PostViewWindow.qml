import QtQuick 2.15
import QtQuick.Window 2.15
import marlo.gui 1.1 as Gui
import marlo.gui.tulip 1.0 as TulipGui

// The result beside its input: a slider over the two, the two side by side,
// or one with a switch; zoom by menu or keys, panning by mouse, full screen.
TulipGui.ModalWindow {
    id: root

    enum ScreenState { OneScreen, TwoScreen, SplitScreen }

    property var currentItem: null
    property int screenState: PostViewWindow.SplitScreen
    property bool fullScreen: false
    property real zoom: 1
    property real previousZoom: 1
    property real dragX: 0
    property real dragY: 0
    property real paintedWidth: 0
    property real paintedHeight: 0
    property real previousPaintedWidth: 0
    property real previousPaintedHeight: 0
    property real resultSourceWidth: 0

    readonly property real hostWidth: Window.window ? Window.window.width : 900
    readonly property real hostHeight: Window.window ? Window.window.height : 620
    readonly property real areaWidth: fullScreen ? hostWidth - 48 : 752
    readonly property real areaHeight: fullScreen ? hostHeight - 22 - 125 : 413
    // Whether the fitted picture shows and the result's own size is known:
    // until both are, no scale can be told.
    readonly property bool scaleKnown: paintedWidth > 0 && resultSourceWidth > 0
    // Per cent of the result's own size at which the fitted picture shows.
    readonly property real baseScale: scaleKnown ? paintedWidth / resultSourceWidth * 100 : 100
    readonly property real currentScale: baseScale * zoom
    readonly property real halfOverflowX: Math.abs((areaWidth - paintedWidth * zoom) / 2)
    readonly property real halfOverflowY: Math.abs((areaHeight - paintedHeight * zoom) / 2)
    //: Zoom level: the picture fits the window. Very short.
    readonly property string fitText: qsTr("Fit")
    readonly property string scaleText: Math.round(currentScale) === Math.round(baseScale)
                                        ? fitText : Math.round(currentScale) + "%"
    // "Fit" first, then each fixed scale above the fitted one as it reads:
    // one that reads as "Fit" would offer the fitted scale twice. Each
    // entry's percent is the scale it shows, as the chooser reads it.
    readonly property var scaleEntries: {
        const fitted = Math.round(baseScale)
        const entries = [{ text: fitText, detail: scaleKnown ? fitted + "%" : "", percent: fitted, zoom: 1 }]
        for (const value of [50, 100, 200, 400]) {
            if (scaleKnown && fitted < value)
                entries.push({ text: value + "%", detail: "", percent: value, zoom: value / baseScale })
        }
        return entries
    }
    // The entry whose scale is in force, whatever brought it there (an
    // entry, the keys, a resize, full screen); -1 when none is. Told by the
    // scale, since the entries come and go as the fitted scale changes.
    readonly property int markedEntry: {
        const shown = Math.round(currentScale)
        return scaleEntries.findIndex(function(entry) { return entry.percent === shown })
    }

    function limit(offset, half) {
        return Math.max(-half, Math.min(half, offset))
    }

    // The mode that is on stays as it is. The picture of a new mode reports
    // its size as it becomes the one that reports.
    function setMode(mode) {
        if (mode === screenState)
            return
        zoom = 1
        dragX = 0
        dragY = 0
        screenState = mode
    }

    function chooseScale(index) {
        zoom = scaleEntries[index].zoom
    }

    // Steps of a tenth, kept on round values so that zooming out lands on 1.
    function zoomIn() {
        zoom = Math.round((zoom + 0.1) * 1000) / 1000
    }

    function zoomOut() {
        zoom = zoom >= 1.1 ? Math.round((zoom - 0.1) * 1000) / 1000 : 1
    }

    // The arrows move a zoomed picture the way they scroll a view: Right
    // shows more of its right side. A step stops at the picture's edge.
    readonly property real keyStep: 40
    function scrollBy(dx, dy) {
        dragX = limit(dragX - dx, halfOverflowX)
        dragY = limit(dragY - dy, halfOverflowY)
    }

    // From the keyboard the scale menu opens on the scale in force.
    function openScaleMenu(byKeyboard) {
        // Above the chooser by the entries' height: the menu has no height
        // of its own before its first opening. Its right edge on the
        // chooser's keeps it inside the viewer, whose edge lies close by.
        scaleMenu.popup(scaleButton, scaleButton.width - scaleMenu.width, -scaleEntries.length * 36 - 4)
        if (byKeyboard) {
            if (markedEntry >= 0)
                scaleMenu.select(markedEntry)
            else
                scaleMenu.selectFirst()
        }
    }

    function pan(dx, dy) {
        if (zoom === 1)
            return
        if (Math.abs(dragX + dx) <= halfOverflowX)
            dragX += dx
        if (Math.abs(dragY + dy) <= halfOverflowY)
            dragY += dy
    }

    function scaleOffset(offset, ratio, half) {
        if (offset === 0)
            return 0
        const scaled = limit(offset * ratio, half)
        return Math.sign(scaled) !== Math.sign(offset) ? 0 : scaled
    }

    // A picture that does not show yet (loading, or a box without room) has
    // no size: the last one shown stands until it has.
    function showPicture(painted) {
        if (!(painted.width > 0 && painted.height > 0))
            return
        if (painted.width === paintedWidth && painted.height === paintedHeight)
            return
        paintedWidth = painted.width
        paintedHeight = painted.height
        // Keeps the magnification the picture had before the resize.
        if (zoom !== 1 && previousPaintedWidth > 0)
            zoom = Math.max(1, previousPaintedWidth / paintedWidth * zoom)
        dragX = limit(dragX, halfOverflowX)
        dragY = limit(dragY, halfOverflowY)
        previousPaintedWidth = paintedWidth
        previousPaintedHeight = paintedHeight
    }

    onZoomChanged: {
        if (zoom === 1) {
            dragX = 0
            dragY = 0
        } else if (previousZoom > 0) {
            const ratio = zoom / previousZoom
            dragX = scaleOffset(dragX, ratio, halfOverflowX)
            dragY = scaleOffset(dragY, ratio, halfOverflowY)
        }
        previousZoom = zoom
    }

    title: currentItem ? currentItem.title : ""
    titleTopMargin: 24
    radius: fullScreen ? 0 : 4
    backButtonVisible: false
    shadowEnabled: false
    // The area clips the pictures; the content's own clip would cut the
    // picture's focus frame at the top.
    contentClip: false
    implicitWidth: fullScreen ? hostWidth : 800
    implicitHeight: fullScreen ? hostHeight - 22 : Math.min(hostHeight - 90, 537)
    width: implicitWidth
    height: implicitHeight
    Behavior on height { NumberAnimation { duration: 100 } }

    Keys.onPressed: {
        if (zoom === 1)
            return
        const steps = { [Qt.Key_Left]: [-1, 0], [Qt.Key_Right]: [1, 0], [Qt.Key_Up]: [0, -1], [Qt.Key_Down]: [0, 1] }
        const step = steps[event.key]
        if (!step)
            return
        scrollBy(step[0] * keyStep, step[1] * keyStep)
        event.accepted = true
    }

    Shortcut {
        sequence: StandardKey.ZoomIn
        onActivated: root.zoomIn()
    }
    Shortcut {
        sequence: StandardKey.ZoomOut
        onActivated: root.zoomOut()
    }

    Texts { id: texts }

    Item {
        id: content

        parent: root.contentItem
        anchors.fill: parent

        // The picture's Tab stop while the mouse can move the picture (and
        // while it has the focus, as Qt requires): in the area's place, so
        // that its frame lies outside the area, which clips.
        Item {
            id: pictureStop

            objectName: "pictureArea"
            x: area.x
            width: area.width
            height: area.height
            activeFocusOnTab: root.zoom !== 1 || activeFocus

            TulipGui.FocusFrame {
                objectName: "focusMark"
                controlRadius: 0
                visible: pictureStop.activeFocus
            }
        }

        Rectangle {
            id: area

            x: 24
            width: root.areaWidth
            height: root.areaHeight
            color: Gui.Theme.palette.grayBackgroundColor
            clip: true

            readonly property real ratio: Screen.devicePixelRatio > 0 ? Screen.devicePixelRatio : 1

            // The item's place in the window without transforms: the
            // opening's slide ends where it started.
            function windowPlace(item) {
                let x = 0
                let y = 0
                for (let next = item; next; next = next.parent) {
                    x += next.x
                    y += next.y
                }
                return Qt.point(x, y)
            }

            // A length from a corner at origin (in the window) moved onto
            // the nearest device pixel.
            function snapped(offset, origin) {
                return Math.round((origin + offset) * ratio) / ratio - origin
            }

            // One picture fitted into its box, scaled and moved. Its edges
            // lie on whole device pixels: at a fractional scale the software
            // renderer leaves a device pixel that an opaque picture's edge
            // covers in part to the picture, which does not paint it, and the
            // pixel kept what was drawn there before (full screen's picture).
            component Picture: Item {
                id: picture

                property alias source: image.source
                readonly property alias status: image.status
                // The picture's own size, turned as it shows.
                readonly property alias sourceWidth: image.implicitWidth
                readonly property alias sourceHeight: image.implicitHeight
                property bool reportsSize: false
                // Its size fitted into the box, as PreserveAspectFit gives it.
                readonly property real fit: image.status === Image.Ready && sourceWidth > 0 && sourceHeight > 0
                                            ? Math.min(width / sourceWidth, height / sourceHeight) : 0
                readonly property size painted: Qt.size(sourceWidth * fit, sourceHeight * fit)
                // Where it shows in the box, zoomed about the box's middle and moved.
                readonly property rect shown: Qt.rect((width - painted.width * root.zoom) / 2 + root.dragX,
                                                      (height - painted.height * root.zoom) / 2 + root.dragY,
                                                      painted.width * root.zoom, painted.height * root.zoom)
                readonly property point origin: area.windowPlace(picture)

                onPaintedChanged: if (reportsSize) root.showPicture(painted)
                onReportsSizeChanged: if (reportsSize) root.showPicture(painted)

                Image {
                    id: image

                    x: area.snapped(picture.shown.x, picture.origin.x)
                    y: area.snapped(picture.shown.y, picture.origin.y)
                    width: area.snapped(picture.shown.x + picture.shown.width, picture.origin.x) - x
                    height: area.snapped(picture.shown.y + picture.shown.height, picture.origin.y) - y
                    fillMode: Image.Stretch
                    autoTransform: true
                    asynchronous: true
                    smooth: true
                }
            }

            Item {
                objectName: "oneScreen"
                anchors.fill: parent
                visible: root.screenState === PostViewWindow.OneScreen
                Picture {
                    anchors.fill: parent
                    reportsSize: parent.visible
                    source: !root.currentItem ? "" : originalSwitch.checked ? root.currentItem.inputPath
                                                                              : root.currentItem.outputPath
                }
            }

            Item {
                objectName: "splitScreen"
                anchors.fill: parent
                visible: root.screenState === PostViewWindow.SplitScreen

                // Each picture only on its side of the slider: a translucent
                // one drawn over the other would mix their colours.
                Item {
                    width: divider.x + divider.width / 2
                    height: parent.height
                    clip: true
                    Picture {
                        width: area.width
                        height: area.height
                        source: root.currentItem ? root.currentItem.inputPath : ""
                    }
                }

                Item {
                    x: divider.x + divider.width / 2
                    width: parent.width - x
                    height: parent.height
                    clip: true
                    Picture {
                        id: splitResult
                        objectName: "splitResult"
                        x: -parent.x
                        width: area.width
                        height: area.height
                        reportsSize: parent.parent.visible
                        source: root.currentItem ? root.currentItem.outputPath : ""
                        onStatusChanged: if (status === Image.Ready) root.resultSourceWidth = sourceWidth
                    }
                }

                Rectangle {
                    id: divider

                    // Where the slider stands, as a share of the area's width:
                    // it stays on the picture when the area changes size.
                    property real share: 0.5

                    objectName: "divider"
                    x: area.width * share - width / 2
                    width: 2
                    height: parent.height
                    color: "white"
                }

                Rectangle {
                    id: handle

                    objectName: "sliderHandle"
                    width: 48
                    height: 48
                    radius: 24
                    color: "white"
                    x: divider.x + divider.width / 2 - width / 2
                    anchors.verticalCenter: parent.verticalCenter
                    activeFocusOnTab: true

                    // Left and Right move the slider by a twentieth of the picture.
                    Keys.onLeftPressed: divider.share = Math.max(0, divider.share - 0.05)
                    Keys.onRightPressed: divider.share = Math.min(1, divider.share + 0.05)

                    TulipGui.FocusFrame {
                        objectName: "focusMark"
                        controlRadius: handle.radius
                        visible: handle.activeFocus
                    }

                    Image {
                        anchors.centerIn: parent
                        source: "qrc:/image/arrow-right-left-24.png"
                    }

                    MouseArea {
                        anchors.fill: parent
                        cursorShape: pressed ? Qt.ClosedHandCursor : Qt.OpenHandCursor
                        property real startX: 0
                        onPressed: {
                            startX = mouse.x
                            Gui.GlobalMouse.setGlobalCursorShape(Qt.ClosedHandCursor)
                        }
                        onReleased: Gui.GlobalMouse.restoreCursorShape()
                        onCanceled: Gui.GlobalMouse.restoreCursorShape()
                        onPositionChanged: {
                            const centre = divider.x + divider.width / 2 + mouse.x - startX
                            divider.share = area.width > 0 ? Math.max(0, Math.min(1, centre / area.width)) : 0.5
                        }
                    }
                }
            }

            Item {
                id: twoScreens

                objectName: "twoScreens"
                anchors.fill: parent
                visible: root.screenState === PostViewWindow.TwoScreen

                // The halves meet the 2 px line in its middle. Its edges lie
                // on whole device pixels, as the pictures' do, so that the
                // line touches both pictures at any scale.
                readonly property real originX: area.windowPlace(area).x
                readonly property real lineStart: area.snapped((width - 2) / 2, originX)
                readonly property real lineEnd: area.snapped((width + 2) / 2, originX)

                Item {
                    width: twoScreens.lineStart
                    height: parent.height
                    clip: true
                    Picture {
                        anchors.fill: parent
                        source: root.currentItem ? root.currentItem.inputPath : ""
                    }
                }
                Rectangle {
                    objectName: "sidesLine"
                    x: twoScreens.lineStart
                    width: twoScreens.lineEnd - twoScreens.lineStart
                    height: parent.height
                    color: "white"
                }
                Item {
                    x: twoScreens.lineEnd
                    width: parent.width - x
                    height: parent.height
                    clip: true
                    Picture {
                        anchors.fill: parent
                        reportsSize: root.screenState === PostViewWindow.TwoScreen
                        source: root.currentItem ? root.currentItem.outputPath : ""
                    }
                }
            }

            MouseArea {
                id: panArea

                objectName: "panArea"
                anchors.fill: parent
                z: -1
                property point last
                cursorShape: root.zoom === 1 ? Qt.ArrowCursor : pressed ? Qt.ClosedHandCursor : Qt.OpenHandCursor
                onPressed: last = Qt.point(mouse.x, mouse.y)
                onPositionChanged: {
                    if (!pressed)
                        return
                    root.pan(mouse.x - last.x, mouse.y - last.y)
                    last = Qt.point(mouse.x, mouse.y)
                }
            }
        }

        Row {
            id: bottomRow

            anchors.left: parent.left
            anchors.leftMargin: 24
            anchors.right: parent.right
            anchors.rightMargin: 24
            anchors.top: area.bottom
            anchors.topMargin: 16
            spacing: 10

            TulipGui.Label {
                id: description

                objectName: "viewerDescription"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, bottomRow.width - controls.width - 10)
                text: texts.viewerDescription(root.currentItem)
                font.pixelSize: Gui.Theme.textMetrics.h2PixelSize
                color: Gui.Theme.palette.textSecondaryColor
                elide: Text.ElideRight
            }

            Item {
                width: Math.max(0, bottomRow.width - description.width - controls.width - 20)
                height: 1
            }

            Row {
                id: controls

                anchors.verticalCenter: parent.verticalCenter
                spacing: 10

                TulipGui.TitledSwitch {
                    id: originalSwitch

                    objectName: "originalSwitch"
                    anchors.verticalCenter: parent.verticalCenter
                    //: Label over the original (uncompressed) picture in the comparison
                    title: qsTr("Original")
                    visible: root.screenState === PostViewWindow.OneScreen
                }

                Repeater {
                    model: [
                        { icon: "qrc:/image/one-screen.png", tip: qsTr("Split View"), mode: PostViewWindow.OneScreen },
                        { icon: "qrc:/image/split-screen.png", tip: qsTr("Slider View"), mode: PostViewWindow.SplitScreen },
                        { icon: "qrc:/image/two-screens.png", tip: qsTr("Side-By-Side View"), mode: PostViewWindow.TwoScreen }
                    ]
                    TulipGui.IconButton {
                        objectName: "mode" + modelData.mode
                        anchors.verticalCenter: parent.verticalCenter
                        width: 32
                        height: 32
                        source: modelData.icon
                        tooltipText: modelData.tip
                        normalColor: root.screenState === modelData.mode ? Gui.Theme.palette.textColor
                                                                         : Gui.Theme.palette.textSecondaryColor
                        onClicked: root.setMode(modelData.mode)
                    }
                }

                // As wide as the chooser's widest reading, so that the
                // controls beside it stay put when it changes: "Fit" in the
                // language in force and any percentage of up to four digits,
                // each measured as the chooser's own label lays it out.
                Item {
                    objectName: "scaleSlot"
                    anchors.verticalCenter: parent.verticalCenter
                    width: {
                        let widest = scaleButton.implicitWidth
                        for (let i = 0; i < readings.count; ++i) {
                            const reading = readings.itemAt(i)
                            if (reading)
                                widest = Math.max(widest, reading.implicitWidth)
                        }
                        return Math.ceil(widest)
                    }
                    height: scaleButton.implicitHeight

                    Repeater {
                        id: readings

                        model: [root.fitText].concat(
                                   ["0", "1", "2", "3", "4", "5", "6", "7", "8", "9"].map(function(digit) {
                                       return digit.repeat(4) + "%"
                                   }))
                        TulipGui.Label {
                            visible: false
                            font: scaleButton.font
                            text: modelData
                        }
                    }

                    TulipGui.TextButton {
                        id: scaleButton

                        objectName: "scaleButton"
                        // Whole pixels from the slot's left edge, and inside it.
                        x: Math.floor((parent.width - width) / 2)
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.scaleText
                        //: Tooltip of the zoom-level chooser
                        tooltipText: qsTr("Scale")
                        // A click from the keyboard comes without a mouse event.
                        onClicked: root.openScaleMenu(!mouse)
                        Keys.onUpPressed: root.openScaleMenu(true)
                        Keys.onDownPressed: root.openScaleMenu(true)
                    }
                }

                TulipGui.Menu {
                    id: scaleMenu

                    objectName: "scaleMenu"
                    Repeater {
                        model: root.scaleEntries
                        TulipGui.MenuItem {
                            objectName: "scaleEntry" + (index === 0 ? "Fit" : modelData.text)
                            text: modelData.detail !== "" ? modelData.text + ":" : modelData.text
                            detail: modelData.detail
                            radioSelectable: true
                            checked: root.markedEntry === index
                            onTriggered: root.chooseScale(index)
                        }
                    }
                }

                TulipGui.IconButton {
                    objectName: "fullScreenButton"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 32
                    height: 32
                    source: root.fullScreen ? "qrc:/image/exit-full-screen.png" : "qrc:/image/full-screen.png"
                    tooltipText: root.fullScreen ? qsTr("Exit Full-Screen Mode") : qsTr("Full-Screen Mode")
                    onClicked: root.fullScreen = !root.fullScreen
                }
            }
        }
    }
}
