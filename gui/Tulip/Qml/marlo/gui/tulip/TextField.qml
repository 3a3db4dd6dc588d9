import QtQuick 2.15
import marlo.gui 1.1 as Gui
import marlo.gui.tulip 1.0 as TulipGui

// The library's text field: a framed box that lightens on hover and focus,
// with error and loading states.
Gui.TextField {
    id: root

    property bool stateHandlerVisible: false
    property real stateHandlerWidth: 28
    property real stateHandlerHeight: 28
    property color backgroundColor: Gui.Theme.palette.lightBaseColor
    property color hoveredColor: Gui.Theme.palette.hoveredColor
    property color errorBackgroundColor: "transparent"
    property real borderWidth: 1
    readonly property bool loading: contentState === Gui.TextFieldStates.LoadingState
    readonly property bool editable: !readOnly && enabled

    implicitWidth: 400
    implicitHeight: 40
    leftPadding: 12
    rightPadding: loading || stateHandlerVisible ? stateHandlerWidth + 12 + 4 : 12
    font.pixelSize: Gui.Theme.textMetrics.h2PixelSize
    placeholderPixelSize: Gui.Theme.textMetrics.h2PixelSize
    placeholderTextOpacity: activeFocus && editable ? Gui.Theme.palette.disabledOpacity : 1
    hoverEnabled: true
    menu: TulipGui.TextFieldMenu { textField: root }

    background: Rectangle {
        implicitWidth: 400
        implicitHeight: 40
        radius: 2
        border.width: root.borderWidth
        border.color: root.contentState === Gui.TextFieldStates.ErrorState ? Gui.Theme.palette.errorColor
                                                                            : Gui.Theme.palette.borderColor
        color: !root.enabled ? Gui.Theme.palette.disabledColor
             : root.contentState === Gui.TextFieldStates.ErrorState ? root.errorBackgroundColor
             : root.editable && (root.hovered || root.activeFocus) ? root.hoveredColor
             : root.backgroundColor

        FocusFrame {
            objectName: "focusMark"
            controlRadius: parent.radius
            visible: root.activeFocus
                     && (root.focusReason === Qt.TabFocusReason || root.focusReason === Qt.BacktabFocusReason)
        }
    }

    TulipGui.StateHandler {
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        width: root.stateHandlerWidth
        height: root.stateHandlerHeight
        visible: root.loading || root.stateHandlerVisible
        contentState: root.loading ? TulipGui.StateHandler.LoadingState : TulipGui.StateHandler.DefaultState
    }
}
