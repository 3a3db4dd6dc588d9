import QtQuick 2.15
import QtQuick.Controls 2.15 as Controls
import marlo.gui 1.1 as Gui
import marlo.notification 1.0 as Notification
import marlo.gui.tulip 1.0 as TulipGui

// Shows the control panel at the top right of its parent, over a blurred
// copy of what lies behind; opening and closing mark the notifications seen.
Controls.Popup {
    id: root

    readonly property int notificationsCount: panel.notificationsCount
    property alias notificationDelegate: panel.notificationDelegate
    property alias backgroundColor: panel.backgroundColor
    property Item blurSourceItem: parent
    property rect blurSourceRect: Qt.rect(x, y, width, height)
    property real verticalCenterOffset: 0
    property real horizontalCenterOffset: 0
    property alias buttons: panel.buttons
    readonly property alias panel: panel

    // How far right of its place the panel slides in from and out to: the
    // transitions move this, so the binding that places the panel stays.
    property real _slide: 0

    signal preferencesRequested()

    // Asked for from the panel, the preferences come once it has closed and
    // given the keyboard back, so that they give it back there in turn.
    property bool _preferencesAsked: false
    function askPreferences() {
        _preferencesAsked = true
        close()
    }

    x: parent ? parent.width - width - 8 + horizontalCenterOffset + _slide : 0
    y: 8 + verticalCenterOffset
    width: panel.implicitWidth
    height: Math.max(panel.implicitHeight, parent ? parent.height - 16 : 0)
    padding: 0
    modal: true
    dim: false
    focus: true
    background: null

    readonly property QtObject focusReturn: Gui.FocusReturn { popup: root }

    onAboutToShow: focusReturn.remember()
    // Shown while it has the keyboard: whatever takes it (the preferences
    // the panel asks for, a dialog of the window) closes it. The pop-up
    // watches itself, for its content may be replaced.
    onActiveFocusChanged: {
        if (!activeFocus && visible)
            close()
    }
    onOpened: Notification.Center.unseenNotificationsCount = 0
    onClosed: {
        _slide = 0
        Notification.Center.unseenNotificationsCount = 0
        focusReturn.restore()
        if (_preferencesAsked) {
            _preferencesAsked = false
            preferencesRequested()
        }
    }

    enter: Transition {
        ParallelAnimation {
            NumberAnimation { property: "_slide"; from: 20; to: 0; duration: 200; easing.type: Easing.OutCubic }
            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 200; easing.type: Easing.OutCubic }
        }
    }
    exit: Transition {
        ParallelAnimation {
            NumberAnimation { property: "_slide"; to: 20; duration: 200; easing.type: Easing.InCubic }
            NumberAnimation { property: "opacity"; to: 0; duration: 250; easing.type: Easing.InCubic }
        }
    }

    contentItem: TulipGui.ControlPanel {
        id: panel

        // The page's view object, by its id.
        viewModel: typeof view !== "undefined" && view ? view.viewModel : null
        blurSourceItem: root.blurSourceItem
        blurSourceRect: root.blurSourceRect
        onCloseRequested: root.close()
        onPreferencesRequested: root.askPreferences()
    }
}
