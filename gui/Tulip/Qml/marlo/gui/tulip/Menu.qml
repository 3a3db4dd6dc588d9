import QtQuick 2.15
import QtQuick.Window 2.15
import QtQuick.Templates 2.15 as T
import QtQuick.Controls 2.15 as Controls
import marlo.gui 1.1 as Gui

// The library's menu: as wide as its widest shown entry, within 200..400.
T.Menu {
    id: root

    property real minimumImplicitWidth: 200
    property real maximumImplicitWidth: 400
    // A sub-menu hides its own entry in the parent menu.
    property bool hidden: false
    // Shown in the parent menu's entry of this sub-menu.
    property string subMenuSelectedValue: ""

    readonly property QtObject focusReturn: Gui.FocusReturn { popup: root }

    onAboutToShow: focusReturn.remember()
    onClosed: {
        _anchor = null
        focusReturn.restore()
    }

    readonly property real widestEntry: {
        var widest = 0
        for (var i = 0; i < count; ++i) {
            var entry = itemAt(i)
            if (entry && entry.visible && !entry.hidden)
                widest = Math.max(widest, entry.implicitWidth)
        }
        return widest
    }

    // The entries' height, known as soon as they show, before the list has
    // laid them out.
    readonly property real entriesHeight: {
        var height = 0
        for (var i = 0; i < count; ++i) {
            var entry = itemAt(i)
            if (entry)
                height += entry.height
        }
        return height
    }

    // Where the menu was asked to open: its left edge at x (its right edge,
    // with right), its top at below or, where it does not fit below, its
    // bottom at above; in the coordinates of item.
    property var _anchor: null
    // The room beside the anchor, where the whole menu does not fit: the
    // entries scroll within it.
    property real _heightLimit: Infinity
    // Kept from the edges of what the screen shows.
    readonly property real _screenMargin: 4

    // Opens at the point (x, y) of item: below it, or where it does not fit
    // below, ending above it (above aboveY, when given: a control's top
    // edge). Qt would push it up over the point instead, and the pointer
    // would rest on an entry as it opens.
    function openAt(item, x, y, aboveY) {
        _open(item, { x: x, below: y + 1, above: (aboveY === undefined ? y : aboveY) - 1 })
    }

    // Opens beside a control, never over it, so that the pointer that
    // clicked the control rests on no entry and the control stays in sight:
    // below it, or above it where it does not fit below (above first with
    // options.above). options.gap: the space between the two; the menu's
    // left edge at the control's left, or with options.alignRight its right
    // edge at the control's right, moved by options.x.
    function openBeside(control, options) {
        const o = options || {}
        const gap = o.gap || 0
        _open(control, { x: (o.alignRight ? control.width : 0) + (o.x || 0), right: !!o.alignRight,
                         below: control.height + gap, above: -gap, preferAbove: !!o.above })
    }

    function _open(item, anchor) {
        anchor.item = item
        _anchor = anchor
        _heightLimit = Infinity
        popup(item, anchor.right ? anchor.x - width : anchor.x, anchor.below)
        _place()
    }

    // Qt keeps a pop-up within its margins from the window's edges: they
    // leave out what of the window lies past the screen's edge or under a
    // panel.
    function _fitScreen(item) {
        Gui.ScreenArea.fitMargins(root, item, _screenMargin)
    }

    function _place() {
        if (!_anchor)
            return
        const item = _anchor.item
        const shown = item.Window.window
        if (!shown)
            return
        _fitScreen(item)
        const full = entriesHeight + topPadding + bottomPadding
        const left = _anchor.right ? _anchor.x - width : _anchor.x
        const place = Gui.ScreenArea.besideRect(item, left, _anchor.below, _anchor.above, width, full,
                                                _anchor.preferAbove, _screenMargin)
        _heightLimit = place.height < full ? place.height : Infinity
        x = place.x
        y = place.y
    }

    // The entries take their heights and widths as the menu shows.
    onEntriesHeightChanged: _place()
    onWidthChanged: _place()

    Connections {
        target: root
        // A menu opened at a place of its own stays within what the screen
        // shows too.
        function onAboutToShow() {
            if (!root._anchor)
                root._fitScreen(root.parent)
        }
        function onClosed() {
            root._heightLimit = Infinity
        }
    }

    // Whether the keyboard can select the entry at index: a shown, enabled
    // entry, not a separator.
    function selectable(index) {
        const entry = itemAt(index)
        return !!entry && entry.visible && entry.enabled && entry.activeFocusOnTab
    }

    // The entry the arrows go to from index by step (1 down, -1 up), round
    // the ends as the desktop's menus do; -1 when none can be selected.
    function nextSelectable(index, step) {
        let next = index < 0 ? (step > 0 ? -1 : count) : index
        for (let n = 0; n < count; ++n) {
            next = (next + step + count) % count
            if (selectable(next))
                return next
        }
        return -1
    }

    // Selects an entry from the keyboard: it shows the focus frame.
    function select(index) {
        currentIndex = index
        const entry = itemAt(index)
        if (entry)
            entry.focusReason = Qt.TabFocusReason
    }

    // Opened from the keyboard, a menu shows where the keyboard is.
    function selectFirst() {
        select(nextSelectable(-1, 1))
    }

    implicitWidth: Math.min(maximumImplicitWidth, Math.max(minimumImplicitWidth, widestEntry))
                   + leftPadding + rightPadding
    implicitHeight: Math.min(contentItem.implicitHeight + topPadding + bottomPadding, _heightLimit)
    margins: 4
    overlap: -4
    padding: 0
    font.pixelSize: Gui.Theme.textMetrics.h2PixelSize

    delegate: MenuItem {}

    contentItem: ListView {
        // Holds the keys while no entry is selected, so that the arrows
        // reach the handlers below and not the menu's own, which stop at
        // the ends and would select hidden entries.
        focus: true
        implicitHeight: contentHeight
        model: root.contentModel
        interactive: contentHeight > height
        clip: true
        currentIndex: root.currentIndex
        boundsBehavior: Flickable.StopAtBounds

        Keys.onUpPressed: root.select(root.nextSelectable(root.currentIndex, -1))
        Keys.onDownPressed: root.select(root.nextSelectable(root.currentIndex, 1))

        Controls.ScrollIndicator.vertical: Controls.ScrollIndicator {}
    }

    background: Item {
        implicitWidth: root.minimumImplicitWidth

        Gui.Shadow {
            anchors.fill: backgroundRect
            source: backgroundRect
            color: Qt.rgba(0, 0, 0, 0.1)
            verticalOffset: 5
            radius: 8
            samples: 17
        }

        Rectangle {
            id: backgroundRect

            anchors.fill: parent
            radius: 2
            color: Gui.Theme.palette.popupBackgroundColor
        }
    }
}
