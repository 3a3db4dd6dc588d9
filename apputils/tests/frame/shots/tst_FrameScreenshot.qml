import QtQuick 2.15
import QtTest 1.15

// The main window's frame with an ad and the control panel open over a busy
// screen, as the user sees it, saved for a look: the panel must blur what
// lies behind it and the banner sit at the bottom centre.
Item {
    id: window
    width: 950
    height: 640

    Component {
        id: viewModelComponent
        QtObject {
            property QtObject adReceiver: QtObject {
                property bool advertisementEnabled: true
                signal advertisementReceived(string url, string text, string bannerId)
                function showAdvertisement() { }
            }
        }
    }

    // Stripes and text behind the panel, so the blur shows.
    Component {
        id: busyScreen
        Item {
            Repeater {
                model: 16
                Rectangle {
                    y: index * 40
                    width: parent.width
                    height: 20
                    color: index % 2 ? "#E0523F" : "#2E8B57"
                    Text {
                        anchors.centerIn: parent
                        text: "Row " + (index + 1) + " of the screen behind the panel"
                        color: "white"
                        font.pixelSize: 15
                    }
                }
            }
        }
    }

    TestCase {
        name: "FrameScreenshot"
        when: windowShown

        // Bounds each wait for a state: a busy two-core machine drawing in
        // software may take many times the usual fraction of a second.
        readonly property int patience: 60000

        function test_bannerAndControlPanel() {
            frames.clearWarnings()
            var frame = frames.create(window, viewModelComponent.createObject(null))
            verify(frame)
            frame.screens.push(busyScreen, {}, 1)
            frame.viewModel.adReceiver.advertisementReceived("https://ads.example/offer", "Offer", "ad-7")
            tryCompare(frame.advertisement.image, "width", 600, patience)
            frame.controlPanelPopup.open()
            // Opened once its entry has run; grabImage() renders the scene itself.
            tryCompare(frame.controlPanelPopup, "opened", true, patience)
            var image = grabImage(window)
            verify(image.width > 0 && image.height > 0)
            image.save(frames.screenshotPath("frame-banner-control-panel"))
            // Behind the panel the red and green stripes blur into one
            // another; unblurred, a fifth of their difference would show
            // through the panel's background.
            var panel = frame.controlPanelPopup
            var x = panel.x + 4
            var green = image.red(x, 250)
            var red = image.red(x, 290)
            verify(Math.abs(red - green) < 16, "red " + red + ", green " + green)
            compare(frames.warnings(), [])
            frame.controlPanelPopup.close()
            frame.destroy()
        }
    }
}
