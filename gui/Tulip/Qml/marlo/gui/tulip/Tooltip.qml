import QtQuick 2.15
import QtQuick.Window 2.15
import marlo.gui 1.1 as Gui
import marlo.gui.tulip 1.0 as TulipGui

// The window's tooltip: a framed label with an arrow pointing at its item,
// below the item unless the window ends there. Each page holds one as
// `windowTooltip`.
Gui.Tooltip {
    id: root

    // true: kept within the application window; false: within the parent.
    property bool mapToApplicationWindow: true
    property Item item: null
    readonly property bool above: _above
    readonly property real labelWidth: label.width
    readonly property alias label: label
    readonly property alias arrow: arrow
    property real arrowX: width / 2

    property bool _above: false

    function boundsItem() {
        if (mapToApplicationWindow && Window.window && Window.window.contentItem)
            return Window.window.contentItem
        return parent
    }

    // The label's width for a text of the given advance width.
    function wrapWidth(textWidth) {
        if (textWidth < maxLineWidth)
            return Math.min(textWidth + 2, maxLineWidth)
        var n = Math.floor(textWidth / maxLineWidth)
        if (n === 1)
            return textWidth / 2
        if (n === 2)
            return textWidth / 4
        return maxLineWidth
    }

    function measuredWidth(value) {
        var lines = String(value).split(/\r\n|\r|\n|<br\s*\/?>/i)
        var widest = 0
        for (var i = 0; i < lines.length; ++i) {
            measure.text = lines[i]
            widest = Math.max(widest, measure.advanceWidth)
        }
        return widest
    }

    function updateText(value) {
        text = value
        label.width = wrapWidth(measuredWidth(value))
    }

    function updatePosition(target, handleWindowBounds) {
        if (!target || !parent)
            return
        item = target
        var p = target.mapToItem(parent, 0, 0)
        var offset = target.width / 2 + 16
        var newX
        if (alignment & Qt.AlignLeft) {
            newX = p.x - 16
            arrowX = offset
        } else if (alignment & Qt.AlignRight) {
            newX = p.x + target.width + 16 - width
            arrowX = width - offset
        } else {
            newX = p.x + target.width / 2 - width / 2
            arrowX = width / 2
        }

        var bounds = boundsItem()
        var top = bounds ? bounds.mapToItem(parent, 0, 0).y : 0
        var bottom = top + (bounds ? bounds.height : parent.height)
        var below = p.y + target.height + 9
        var onTop = p.y - height - 9
        var wantAbove = verticalAlignment === Qt.AlignTop
        if (!wantAbove && below + height > bottom)
            wantAbove = true
        if (wantAbove && onTop < top)
            wantAbove = false
        _above = wantAbove
        y = wantAbove ? onTop : below

        if (handleWindowBounds) {
            var left = bounds ? bounds.mapToItem(parent, 0, 0).x : 0
            var right = left + (bounds ? bounds.width : parent.width)
            var kept = Math.max(left, Math.min(newX, right - width))
            arrowX = Math.max(8, Math.min(width - 8, p.x + target.width / 2 - kept))
            newX = kept
        }
        x = newX
    }

    function show(value, target, hAlign, vAlign, keepVisible, textAlign) {
        if (!value)
            return
        textAlignment = textAlign === undefined ? Text.AlignLeft : textAlign
        alignment = hAlign === undefined ? Qt.AlignHCenter : hAlign
        verticalAlignment = vAlign === undefined ? Qt.AlignBottom : vAlign
        updateText(value)
        if (target && parent)
            updatePosition(target, false)
        hide.stop()
        var animation = keepVisible ? keepVisibleShow : normalShow
        animation.restart()
    }

    onShowTooltipRequested: show(text, item, alignment, verticalAlignment, keepVisible, textAlignment)

    width: label.width + 32
    height: label.implicitHeight + 16
    animationShow: normalShow
    keepVisibleAnimationShow: keepVisibleShow
    animationHide: hide

    SequentialAnimation {
        id: normalShow

        PropertyAction { target: root; property: "opacity"; value: 0 }
        PauseAnimation { duration: 500 }
        NumberAnimation { target: root; property: "opacity"; to: 1; duration: 50 }
    }

    SequentialAnimation {
        id: keepVisibleShow

        PropertyAction { target: root; property: "opacity"; value: 0 }
        PauseAnimation { duration: 500 }
        NumberAnimation { target: root; property: "opacity"; to: 1; duration: 50 }
    }

    NumberAnimation {
        id: hide

        target: root
        property: "opacity"
        to: 0
        duration: 50
    }

    TextMetrics {
        id: measure

        font: label.font
    }

    Gui.Shadow {
        anchors.fill: frame
        source: frame
        color: Qt.rgba(0, 0, 0, 0.1)
        verticalOffset: 4
        radius: 5
        samples: 11
    }

    Rectangle {
        id: frame

        anchors.fill: parent
        anchors.topMargin: root._above ? 0 : 3
        anchors.bottomMargin: root._above ? 3 : 0
        radius: 2
        color: Gui.Theme.palette.lightBaseColor
        border.width: 1
        border.color: Gui.Theme.palette.borderColor

        Rectangle {
            id: arrow

            x: root.arrowX - width / 2
            y: root._above ? parent.height - height / 2 : -height / 2
            width: 12
            height: 12
            rotation: root._above ? 225 : 45
            color: frame.color
            border.width: 1
            border.color: frame.border.color
        }

        // Hides the arrow's frame inside the tooltip.
        Rectangle {
            x: root.arrowX - width / 2
            y: root._above ? parent.height - height - 1 : 1
            width: 14
            height: 14
            color: frame.color
        }

        TulipGui.Label {
            id: label

            anchors.centerIn: parent
            anchors.verticalCenterOffset: -baselineDrop
            text: root.text
            wrapMode: Text.Wrap
            horizontalAlignment: root.textAlignment
            color: Gui.Theme.palette.popupTextColor
        }
    }
}
