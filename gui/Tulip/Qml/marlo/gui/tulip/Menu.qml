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

    // Where openAt() was asked to open the menu.
    property var _anchor: null

    // Opens at the point (x, y) of item: below it, or where it does not fit
    // below, ending above it (above aboveY, when given: a control's top
    // edge). Qt would push it up over the point instead, and the pointer
    // would rest on an entry as it opens.
    function openAt(item, x, y, aboveY) {
        _anchor = { item: item, y: y, above: aboveY === undefined ? y : aboveY }
        popup(item, x, y + 1)
        _place()
    }

    function _place() {
        if (!_anchor)
            return
        const item = _anchor.item
        const height = entriesHeight + topPadding + bottomPadding
        const shown = item.Window.window
        const bottom = shown ? shown.height - Math.max(0, bottomMargin) : Infinity
        const roomBelow = bottom - item.mapToItem(null, 0, _anchor.y + 1).y
        const roomAbove = item.mapToItem(null, 0, _anchor.above - 1).y - Math.max(0, topMargin)
        y = roomBelow >= height || roomBelow >= roomAbove ? _anchor.y + 1 : _anchor.above - 1 - height
    }

    // The entries take their heights as the menu shows.
    onEntriesHeightChanged: _place()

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
    implicitHeight: contentItem.implicitHeight + topPadding + bottomPadding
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
