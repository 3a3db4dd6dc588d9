import QtQuick 2.15
import marlo.gui 1.0 as Gui

// A classic vertical scroll bar for a Flickable: two step buttons, a groove
// that jumps on a click, and a handle that follows the content and drags it.
Item {
    id: root

    property Flickable flickable: null
    property int handleSize: 20
    property color grooveColor: Gui.Theme.palette.alternateBaseColor
    property color handleColor: Gui.Theme.palette.borderColor
    property color buttonColor: Gui.Theme.palette.textSecondaryColor

    readonly property real contentHeight: flickable ? flickable.contentHeight : 0
    readonly property real viewHeight: flickable ? flickable.height : 0
    readonly property real maxContentY: Math.max(0, contentHeight - viewHeight)
    readonly property real grooveLength: Math.max(0, height - 2 * handleSize)
    readonly property real handleLength: contentHeight > 0
        ? Math.min(grooveLength, Math.max(20, grooveLength * viewHeight / contentHeight)) : grooveLength

    function scrollTo(contentY) {
        if (!flickable)
            return
        flickable.contentY = Math.max(0, Math.min(maxContentY, contentY)) + (flickable.originY || 0)
    }

    function scrollBy(delta) {
        if (flickable)
            scrollTo(flickable.contentY - (flickable.originY || 0) + delta)
    }

    implicitWidth: handleSize
    visible: flickable !== null && contentHeight > viewHeight

    Rectangle {
        id: groove

        y: root.handleSize
        width: parent.width
        height: root.grooveLength
        color: root.grooveColor

        MouseArea {
            anchors.fill: parent
            onPressed: {
                var span = root.grooveLength - root.handleLength
                if (span > 0)
                    root.scrollTo((mouse.y - root.handleLength / 2) / span * root.maxContentY)
            }
        }

        Rectangle {
            id: handle

            width: parent.width
            height: root.handleLength
            radius: 2
            color: root.handleColor
            y: root.maxContentY > 0 && root.flickable
               ? (root.flickable.contentY - (root.flickable.originY || 0)) / root.maxContentY
                 * (root.grooveLength - root.handleLength)
               : 0

            MouseArea {
                anchors.fill: parent
                property real pressY: 0
                property real pressContentY: 0
                onPressed: {
                    pressY = mapToItem(groove, mouse.x, mouse.y).y
                    pressContentY = root.flickable.contentY - (root.flickable.originY || 0)
                }
                onPositionChanged: {
                    var span = root.grooveLength - root.handleLength
                    if (span <= 0)
                        return
                    var y = mapToItem(groove, mouse.x, mouse.y).y
                    root.scrollTo(pressContentY + (y - pressY) / span * root.maxContentY)
                }
            }
        }
    }

    Gui.IconButton {
        id: upButton

        width: root.handleSize
        height: root.handleSize
        source: "qrc:/image/arrow-up.png"
        normalColor: root.buttonColor
        onClicked: root.scrollBy(-root.viewHeight / 4)
    }

    Gui.IconButton {
        id: downButton

        y: root.height - root.handleSize
        width: root.handleSize
        height: root.handleSize
        source: "qrc:/image/arrow-down.png"
        normalColor: root.buttonColor
        onClicked: root.scrollBy(root.viewHeight / 4)
    }
}
