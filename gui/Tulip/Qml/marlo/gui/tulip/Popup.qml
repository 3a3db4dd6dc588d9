import QtQuick 2.15
import marlo.gui 1.1 as Gui

// A pop-up with an arrow, shown on one side of an item and following it.
Gui.Popup {
    id: root

    property Component contentItem: null
    property bool animated: true
    property color backgroundColor: Gui.Theme.palette.darkTheme ? Gui.Theme.palette.mediumDarkGrayBaseColor
                                                                : Gui.Theme.palette.lightBaseColor
    property real contentMargins: 0
    readonly property alias content: contentLoader.item
    readonly property alias background: background
    readonly property alias arrow: arrow
    readonly property real arrowSide: 10 * Math.SQRT2

    readonly property real backgroundTopMargin: anchorAlignment === Qt.AlignBottom ? 10 : 0
    readonly property real backgroundBottomMargin: anchorAlignment === Qt.AlignTop ? 10 : 0
    readonly property real backgroundLeftMargin: anchorAlignment === Qt.AlignRight ? 10 : 0
    readonly property real backgroundRightMargin: anchorAlignment === Qt.AlignLeft ? 10 : 0

    signal shown()

    function showPopup(item, alignment, xOffset, yOffset, animation) {
        if (!item)
            return
        anchorItem = item
        anchorAlignment = alignment === undefined ? Qt.AlignBottom : alignment
        anchorXOffset = xOffset === undefined ? 0 : xOffset
        anchorYOffset = yOffset === undefined ? 0 : yOffset
        place()
        if (animation === undefined || animation)
            open()
        else
            openWithoutAnimation()
        shown()
    }

    function place() {
        if (!anchorItem || !parent)
            return
        var p = anchorItem.mapToItem(parent, 0, 0)
        var w = anchorItem.width
        var h = anchorItem.height
        var W = implicitWidth
        var H = implicitHeight
        switch (anchorAlignment) {
        case Qt.AlignTop:
            x = p.x + Math.ceil(w / 2) - Math.ceil(W / 2) + anchorXOffset
            y = p.y - margin - H
            break
        case Qt.AlignLeft:
            x = p.x - margin - W
            y = p.y + Math.ceil(h / 2) - Math.ceil(H / 2) + anchorYOffset
            break
        case Qt.AlignRight:
            x = p.x + w + margin
            y = p.y + Math.ceil(h / 2) - Math.ceil(H / 2) + anchorYOffset
            break
        default:
            x = p.x + Math.ceil(w / 2) - Math.ceil(W / 2) + anchorXOffset
            y = p.y + h + margin
            break
        }
    }

    implicitWidth: (contentLoader.item ? contentLoader.item.implicitWidth : 150)
                   + 2 * contentMargins + backgroundLeftMargin + backgroundRightMargin
    implicitHeight: (contentLoader.item ? contentLoader.item.implicitHeight : 200)
                    + 2 * contentMargins + backgroundTopMargin + backgroundBottomMargin
    width: implicitWidth
    height: implicitHeight
    margin: 5

    onUpdatePositionRequested: place()
    onImplicitWidthChanged: place()
    onImplicitHeightChanged: place()

    openAnimation: SequentialAnimation {
        ScriptAction { script: root.place() }
        NumberAnimation { target: root; property: "opacity"; from: 0; to: 1; duration: 150 }
    }

    Gui.Shadow {
        anchors.fill: background
        source: background
        color: Qt.rgba(0, 0, 0, 0.1)
        verticalOffset: 4
        radius: 5
        samples: 11
    }

    Rectangle {
        id: background

        anchors.fill: parent
        anchors.topMargin: root.backgroundTopMargin
        anchors.bottomMargin: root.backgroundBottomMargin
        anchors.leftMargin: root.backgroundLeftMargin
        anchors.rightMargin: root.backgroundRightMargin
        radius: 2
        color: root.backgroundColor
        border.width: 1
        border.color: Qt.rgba(0, 0, 0, 0.04)

        Rectangle {
            id: arrow

            readonly property bool vertical: root.anchorAlignment === Qt.AlignTop
                                             || root.anchorAlignment === Qt.AlignBottom
            x: vertical ? Math.ceil(root.implicitWidth / 2) - root.anchorXOffset
             : root.anchorAlignment === Qt.AlignLeft ? background.width - 1 : 0
            y: root.anchorAlignment === Qt.AlignTop ? root.height - 21
             : root.anchorAlignment === Qt.AlignBottom ? -9
             : Math.ceil(root.implicitHeight / 2) - 10 - root.anchorYOffset
            width: root.arrowSide
            height: root.arrowSide
            rotation: 45
            color: root.backgroundColor
            border.width: 1
            border.color: background.border.color
        }

        // Hides the arrow's frame inside the pop-up.
        Rectangle {
            readonly property real inward: 9
            x: arrow.x + (arrow.width - width) / 2
               + (root.anchorAlignment === Qt.AlignLeft ? -inward : root.anchorAlignment === Qt.AlignRight ? inward : 0)
            y: arrow.y + (arrow.height - height) / 2
               + (root.anchorAlignment === Qt.AlignTop ? -inward : root.anchorAlignment === Qt.AlignBottom ? inward : 0)
            width: 18
            height: 18
            color: root.backgroundColor
        }

        Loader {
            id: contentLoader

            anchors.fill: parent
            anchors.margins: root.contentMargins
            sourceComponent: root.contentItem
        }
    }
}
