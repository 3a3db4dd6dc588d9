import QtQuick 2.15
import marlo.gui 1.1 as Gui
import marlo.feedback 1.0 as Feedback
import marlo.gui.tulip 1.0 as TulipGui

// A few steps that introduce the application, one at a time.
Item {
    id: root

    // Objects with imageSource, stepDescription and stepText ("small line%1large heading").
    property var steps: []
    property int currentStep: 0
    property var close: function() { root.closeTriggered() }
    property Component userButton: TulipGui.UserButton { onClicked: root.controlPanelRequested() }
    property bool userButtonVisible: true
    readonly property alias stepsRepeater: stepsRepeater

    signal closeTriggered()
    signal controlPanelRequested()

    function titleFor(step) {
        if (!step)
            return ""
        var metrics = Gui.Theme.textMetrics
        var start = "<span style=\"line-height:" + metrics.h2LineHeight + "px; color:"
                    + Gui.Theme.palette.textSecondaryColor + "\">"
        var second = "</span><br><span style=\"font-size:" + metrics.h0PixelSize + "px; line-height:"
                     + metrics.h0LineHeight + "px\">"
        return start + String(step.stepText).replace("%1", second) + "</span>"
    }

    function next() {
        if (currentStep + 1 < steps.length) {
            ++currentStep
            changeAnimation.restart()
        } else {
            Feedback.Analytics.addEvent("Onboarding", "Finish")
            close()
        }
    }

    function back() {
        if (currentStep > 0) {
            --currentStep
            changeAnimation.restart()
        } else {
            Feedback.Analytics.addEvent("Onboarding", "Skip")
            close()
        }
    }

    TulipGui.BackgroundGradient {
        anchors.fill: parent
        visible: !Gui.Theme.palette.darkTheme
    }

    Loader {
        id: userButtonLoader

        anchors.top: parent.top
        anchors.topMargin: 22
        anchors.right: parent.right
        anchors.rightMargin: 20
        active: root.userButtonVisible
        sourceComponent: root.userButton
    }

    Column {
        id: content

        anchors.horizontalCenter: parent.horizontalCenter
        anchors.verticalCenter: parent.verticalCenter
        anchors.verticalCenterOffset: (userButtonLoader.item ? userButtonLoader.item.height : 0) + 15

        TulipGui.Label {
            id: title

            x: 10
            width: stack.width - 20
            height: 130
            textFormat: Text.RichText
            // The spans carry their own sizes; a fixed line height would overlap them.
            lineHeightMode: Text.ProportionalHeight
            lineHeight: 1
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.Wrap
            text: root.titleFor(root.steps[root.currentStep])
            transform: Translate { id: titleShift }
        }

        Item {
            id: stack

            width: stepsRepeater.itemAt(root.currentStep) ? stepsRepeater.itemAt(root.currentStep).width : 611
            height: Math.max(370, stepsRepeater.itemAt(root.currentStep)
                                  ? stepsRepeater.itemAt(root.currentStep).implicitHeight : 0)
            transform: Translate { id: stackShift }

            Repeater {
                id: stepsRepeater

                model: root.steps

                TulipGui.OnboardingStep {
                    visible: index === root.currentStep
                    imageSource: modelData.imageSource
                    stepDescription: modelData.stepDescription
                    playing: visible && !changeAnimation.running
                    nextText: index + 1 === root.steps.length ? qsTr("Finish") : qsTr("Next")
                    backText: index === 0 ? qsTr("Skip") : qsTr("Back")
                    onNextClicked: root.next()
                    onBackClicked: root.back()
                }
            }
        }
    }

    // Each change of step: the title, then the steps, rise 20 px and fade in.
    SequentialAnimation {
        id: changeAnimation

        PropertyAction { targets: [title, stack]; property: "opacity"; value: 0 }
        PropertyAction { targets: [titleShift, stackShift]; property: "y"; value: 20 }
        ParallelAnimation {
            NumberAnimation { target: title; property: "opacity"; to: 1; duration: 700; easing.type: Easing.InOutQuad }
            NumberAnimation { target: titleShift; property: "y"; to: 0; duration: 700; easing.type: Easing.InOutQuad }
        }
        ParallelAnimation {
            NumberAnimation { target: stack; property: "opacity"; to: 1; duration: 700; easing.type: Easing.InOutQuad }
            NumberAnimation { target: stackShift; property: "y"; to: 0; duration: 700; easing.type: Easing.InOutQuad }
        }
    }
}
