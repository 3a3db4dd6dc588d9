import QtQuick 2.15

// Base of the pop-ups anchored to an item: it follows its anchor (asking the
// subclass to place it again whenever the anchor or an ancestor moves),
// closes when the anchor disappears or, optionally, when its view scrolls.
FocusScope {
    id: root

    enum ClosePolicies {
        CloseOnFocusLoose,
        CloseOnlyOnButton
    }

    property int closePolicy: Popup.CloseOnFocusLoose
    property Flickable flickable: null
    property bool closeOnScroll: true
    property Animation openAnimation: null
    property real margin: 5

    // Set by the subclass when it shows the pop-up.
    property Item anchorItem: null
    property int anchorAlignment: Qt.AlignBottom | Qt.AlignLeft
    property real anchorXOffset: 0
    property real anchorYOffset: 0

    property var _watched: []

    signal updatePositionRequested()

    function open() {
        openWithoutAnimation()
        if (openAnimation && visible)
            openAnimation.restart()
    }

    function openWithoutAnimation() {
        visible = true
        if (closePolicy !== Popup.CloseOnFocusLoose)
            return
        forceActiveFocus()
        // Without the focus no loss of it would ever close the pop-up.
        if (!activeFocus)
            visible = false
    }

    function close() {
        if (openAnimation)
            openAnimation.stop()
        focus = false
        visible = false
    }

    function _unwatch() {
        for (var i = 0; i < _watched.length; ++i) {
            var item = _watched[i]
            if (item) {
                item.xChanged.disconnect(updatePositionRequested)
                item.yChanged.disconnect(updatePositionRequested)
            }
        }
        _watched = []
    }

    function _watch() {
        _unwatch()
        var list = []
        for (var item = anchorItem; item; item = item.parent) {
            item.xChanged.connect(updatePositionRequested)
            item.yChanged.connect(updatePositionRequested)
            list.push(item)
        }
        _watched = list
    }

    z: 1000
    visible: false

    // With CloseOnFocusLoose the pop-up is shown exactly while it has the
    // active focus.
    onActiveFocusChanged: {
        if (!activeFocus && closePolicy === Popup.CloseOnFocusLoose)
            visible = false
    }

    onAnchorItemChanged: _watch()
    Component.onDestruction: _unwatch()

    Connections {
        target: root.anchorItem
        function onVisibleChanged() {
            if (!root.anchorItem.visible)
                root.close()
        }
    }

    Connections {
        target: root.parent
        function onWidthChanged() { root.updatePositionRequested() }
        function onHeightChanged() { root.updatePositionRequested() }
    }

    Connections {
        target: root.flickable
        function onWidthChanged() { root.updatePositionRequested() }
        function onHeightChanged() { root.updatePositionRequested() }
        function onContentWidthChanged() { root.updatePositionRequested() }
        function onContentHeightChanged() { root.updatePositionRequested() }
        function onContentXChanged() { root.scrolled() }
        function onContentYChanged() { root.scrolled() }
    }

    function scrolled() {
        if (closeOnScroll && visible)
            close()
        else
            updatePositionRequested()
    }
}
