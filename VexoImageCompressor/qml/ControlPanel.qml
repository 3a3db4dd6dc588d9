import QtQuick 2.15
import marlo.gui.tulip 1.0 as TulipGui

// The control panel's content: the family's panel with the product's one
// button, "Send Feedback".
TulipGui.ControlPanel {
    id: root

    property bool feedbackButtonVisible: true

    signal feedbackRequested()

    buttonColumns: 1
    buttons: [
        TulipGui.ControlPanelButton {
            objectName: "feedbackButton"
            //: Short: it fills one tile of the control panel
            text: qsTr("Send Feedback")
            imageSource: "qrc:/image/feedback.png"
            width: parent ? parent.width : implicitWidth
            visible: root.feedbackButtonVisible
            onClicked: root.feedbackRequested()
        }
    ]
}
