import QtQuick 2.15
import QtTest 1.15
import "../../qml" as Product
import "../../../base/tests/support/Placed.js" as Placed

Item {
    id: window
    width: 500
    height: 700

    Component {
        id: panelComponent
        Product.ControlPanel { width: 400; height: 600 }
    }

    Component {
        id: hostComponent
        QtObject { }
    }

    TestCase {
        id: test
        name: "ControlPanel"
        when: windowShown

        // Bounds each wait for a state: a busy two-core machine drawing in
        // software may take many times the usual fraction of a second.
        readonly property int patience: 60000

        function test_feedbackButton_data() {
            return [
                { tag: "shown", visible: true },
                { tag: "Space", visible: true, key: Qt.Key_Space },
                { tag: "Return", visible: true, key: Qt.Key_Return },
                { tag: "hidden", visible: false }
            ]
        }

        function test_feedbackButton(data) {
            const panel = createTemporaryObject(panelComponent, window,
                                                {viewModel: createTemporaryObject(hostComponent, window),
                                                 feedbackButtonVisible: data.visible})
            verify(panel)
            const button = findChild(panel, "feedbackButton")
            verify(button)
            compare(button.text, "Send Feedback")
            compare(button.visible, data.visible)
            let asked = 0
            panel.feedbackRequested.connect(function() { ++asked })
            if (data.visible) {
                Placed.wait(test, panel, patience)
                if (data.key) {
                    button.forceActiveFocus()
                    keyClick(data.key)
                } else {
                    mouseClick(button)
                }
                compare(asked, 1)
            }
        }
    }
}
