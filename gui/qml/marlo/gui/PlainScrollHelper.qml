import QtQuick 2.15

// Wheel scrolling without inertia: the content moves by the wheel's angle
// in pixels and stops at the ends instead of overshooting.
MouseArea {
    id: root

    // By default the view it is declared in (its content item's owner).
    property Flickable flickable: enclosingFlickable()
    property real inlineHeaderHeight: 0
    property real velocity: 0

    function enclosingFlickable() {
        for (var item = parent; item; item = item.parent) {
            if (item instanceof Flickable)
                return item
        }
        return null
    }

    anchors.fill: parent
    acceptedButtons: Qt.NoButton
    enabled: flickable !== null && flickable.interactive

    onWheel: {
        var f = flickable
        var delta = wheel.angleDelta.y
        velocity = delta
        var top = f.originY
        var bottom = f.originY + f.contentHeight - f.height - inlineHeaderHeight
        var target = f.contentY - delta
        if (target < top || bottom < top)
            f.contentY = top
        else if (target > bottom)
            f.contentY = bottom
        else
            f.contentY = target
        wheel.accepted = true
    }
}
