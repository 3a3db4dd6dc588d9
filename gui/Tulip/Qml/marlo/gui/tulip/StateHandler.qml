import QtQuick 2.15
import marlo.gui.tulip 1.0 as TulipGui

// Shows a spinner while its content is loading.
Item {
    id: root

    enum ContentStates {
        DefaultState,
        LoadingState
    }

    property int contentState: StateHandler.DefaultState

    implicitWidth: 28
    implicitHeight: 28

    TulipGui.Spinner {
        anchors.centerIn: parent
        visible: root.visible && root.contentState === StateHandler.LoadingState
    }
}
