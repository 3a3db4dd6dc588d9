import QtQuick 2.15
import QtQuick.Window 2.15
import "FocusReturnChain.js" as Chain

// Gives the keyboard back to the item that had it when a pop-up opened, once
// the pop-up has closed: Qt leaves the focus with the window itself, where
// Tab starts over at the window's first control. The item gets it with the
// reason it had, so that a control shows its frame again. An item gone
// meanwhile (a removed row) hands it to its nearest ancestor that held the
// focus for it (the list), which passes it on as it does.
//
// A pop-up opened from another (a message box from the control panel) may
// outlast it: its opener then hides with the other pop-up, and the keyboard
// goes where that one would have given it back.
//
// The pop-up calls remember() as it is about to show and restore() once it
// has closed, from its own handlers: those run before any that a user of the
// pop-up adds, which may destroy it (a loader made inactive).
QtObject {
    id: self

    // The pop-up (QtQuick.Controls 2) that holds this.
    property var popup: null

    property var _window: null
    property Item _opener: null
    property int _reason: Qt.OtherFocusReason
    // The opener's ancestors that held the focus for it, nearest first.
    property var _holders: []
    // Where the pop-up holding the opener gives the keyboard back.
    property var _outer: null

    Component.onDestruction: _leaveChain()

    function _leaveChain() {
        const at = Chain.open.indexOf(self)
        if (at >= 0)
            Chain.open.splice(at, 1)
    }

    function _canTake(item) {
        return !!item && item.visible && item.enabled && _contains(_window.contentItem, item)
    }

    function _contains(ancestor, item) {
        for (let p = item; p; p = p.parent) {
            if (p === ancestor)
                return true
        }
        return false
    }

    function remember() {
        const shown = popup && popup.parent ? popup.parent.Window.window : null
        const item = shown ? shown.activeFocusItem : null
        // With only the window focused there is nothing to give back.
        if (!item || item === shown.contentItem)
            return
        _window = shown
        _opener = item
        _reason = item.focusReason !== undefined ? item.focusReason : Qt.OtherFocusReason
        const holders = []
        for (let p = item.parent; p && p !== shown.contentItem; p = p.parent) {
            if (p.focus)
                holders.push(p)
        }
        _holders = holders
        _outer = null
        for (let i = Chain.open.length - 1; i >= 0 && !_outer; --i) {
            const other = Chain.open[i]
            const shownBy = other.popup && other.popup.contentItem ? other.popup.contentItem.parent : null
            if (other !== self && other._opener && shownBy && _contains(shownBy, item))
                _outer = { opener: other._opener, reason: other._reason, holders: other._holders, outer: other._outer }
        }
        _leaveChain()
        Chain.open.push(self)
    }

    function restore() {
        const shown = _window
        if (!shown || (popup && popup.visible))
            return
        _leaveChain()
        let opener = _opener
        let reason = _reason
        let holders = _holders
        // The opener went with the pop-up that held it.
        for (let outer = _outer; outer && !_canTake(opener); outer = outer.outer) {
            opener = outer.opener
            reason = outer.reason
            holders = outer.holders
        }
        const target = [opener].concat(holders).find(function(item) {
            return !!item && _contains(shown.contentItem, item)
        })
        _opener = null
        _holders = []
        _outer = null
        if (!target)
            return
        // Only when nothing else took the keyboard meanwhile: Qt gives it to
        // the window, or to a pop-up below that holds the opener.
        const now = shown.activeFocusItem
        if (now && now !== shown.contentItem && !_contains(now, target))
            return
        const given = target === opener ? reason : Qt.OtherFocusReason
        target.forceActiveFocus(given)
        if (target.focusReason !== undefined)
            target.focusReason = given
    }
}
