import QtQuick 2.15
import marlo.gui 1.1 as Gui

// The mark of the control the keyboard is on: a frame in the primary colour
// around its target (the parent), with the target's corners widened by the
// gap. The gap shows what lies behind for two pixels, so that the frame
// stands apart from a control filled with the primary colour too. Where an
// ancestor clips (a page, a list, the window's edge) the frame moves in on
// that side, so that it is always whole.
Rectangle {
    id: frame

    property Item target: parent
    property real controlRadius: 2
    // How far the frame stands out of the target; negative lies inside.
    property real horizontalOutset: 4
    property real verticalOutset: 4

    // The target's part that its clipping ancestors show, in its own
    // coordinates. Read only while shown; it follows every move of an
    // ancestor, a page's scrolling among them.
    readonly property var room: visible && target ? shownRoom(target) : null

    function shownRoom(item) {
        // A parent that clips keeps the frame within itself.
        const own = item === frame.parent && item.clip
        let left = own ? 0 : -Infinity
        let top = own ? 0 : -Infinity
        let right = own ? item.width : Infinity
        let bottom = own ? item.height : Infinity
        let x = 0
        let y = 0
        for (let inner = item; inner; inner = inner.parent) {
            const outer = inner.parent
            // The outermost item stands for the window, which clips.
            if (!outer || outer.clip) {
                const clipper = outer || inner
                const originX = outer ? x + inner.x : x
                const originY = outer ? y + inner.y : y
                left = Math.max(left, -originX)
                top = Math.max(top, -originY)
                right = Math.min(right, clipper.width - originX)
                bottom = Math.min(bottom, clipper.height - originY)
            }
            x += inner.x
            y += inner.y
        }
        return { left: left, top: top, right: right, bottom: bottom }
    }

    anchors.fill: target
    anchors.leftMargin: room ? Math.max(-horizontalOutset, room.left) : -horizontalOutset
    anchors.topMargin: room ? Math.max(-verticalOutset, room.top) : -verticalOutset
    anchors.rightMargin: room && target ? Math.max(-horizontalOutset, target.width - room.right) : -horizontalOutset
    anchors.bottomMargin: room && target ? Math.max(-verticalOutset, target.height - room.bottom) : -verticalOutset
    radius: controlRadius > 0 ? controlRadius + 4 : 0
    color: "transparent"
    border.width: 2
    border.color: Gui.Theme.palette.primaryColor
}
