import QtQuick 2.15
import QtTest 1.15
import "../../qml" as Product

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
        name: "ControlPanel"
        when: windowShown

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
                waitForRendering(panel)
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
