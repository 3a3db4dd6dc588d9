import QtQuick 2.15
import QtTest 1.15
import marlo.base 1.0 as Base
import marlo.gui.tulip.singletones 1.0 as TulipSingletones
import marlo.notification 1.0 as Notification
import "../../../base/tests/support/Placed.js" as Placed

// The main window's frame over a stand-in view model: the ad banner and the
// ad receiver, the control panel popup, and the frame without a view model.
// Every case fails on any warning the QML engine reports.
Item {
    id: window
    width: 950
    height: 640

    // What the frame uses of the main view model: its ad receiver.
    Component {
        id: viewModelComponent
        QtObject {
            property QtObject adReceiver: QtObject {
                property bool advertisementEnabled: true
                property int showCalls: 0

                signal advertisementReceived(string url, string text, string bannerId)

                function showAdvertisement() { ++showCalls }
            }
        }
    }

    Component { id: plainScreen; Item { } }
    Component { id: narrowScreen; Item { property real minContentWidth: 640 } }
    Component {
        id: shiftedScreen
        Item {
            property real minContentWidth: 700
            property real contentHorizontalCenterOffset: 120
        }
    }
    Component { id: settingsComponent; Item { } }

    SignalSpy { id: preferencesSpy; signalName: "triggered" }

    TestCase {
        id: test
        name: "Frame"
        when: windowShown

        // Bounds each wait for a state: a busy two-core machine drawing in
        // software may take many times the usual fraction of a second.
        readonly property int patience: 60000

        property var frame: null
        property var viewModel: null

        function makeFrame(withViewModel) {
            return makeFrameOver(withViewModel ? viewModelComponent.createObject(null) : null)
        }

        function makeFrameOver(model) {
            viewModel = model
            frame = frames.create(window, viewModel)
            verify(frame, frames.warnings().join("\n"))
            Placed.wait(test, frame, patience)
            return frame
        }

        function init() {
            frames.clearWarnings()
        }

        function cleanup() {
            if (frame) {
                frame.controlPanelPopup.close()
                frame.destroy()
                frame = null
                viewModel = null
                wait(0)
            }
            compare(frames.warnings(), [])
        }

        function findByText(item, text) {
            if (item.text === text && item.visible)
                return item
            for (var i = 0; i < item.children.length; ++i) {
                var found = findByText(item.children[i], text)
                if (found)
                    return found
            }
            return null
        }

        function test_advertisementShown_data() {
            return [
                // The address keeps its host in lower case.
                {tag: "with a banner", bannerId: "ad-7", source: "image://bannerprovider/ad-7", imageWidth: 600},
                {tag: "without a banner", bannerId: "", source: "", imageWidth: 0},
            ]
        }

        function test_advertisementShown(data) {
            makeFrame(true)
            var banner = frame.advertisement
            verify(!banner.visible)
            viewModel.adReceiver.advertisementReceived("https://ads.example/offer",
                                                       "<a href=https://ads.example/offer>Offer</a>", data.bannerId)
            verify(banner.visible)
            compare(banner.url.toString(), "https://ads.example/offer")
            compare(banner.text, "<a href=https://ads.example/offer>Offer</a>")
            compare(banner.image.source.toString(), data.source)
            tryCompare(banner.image, "width", data.imageWidth, patience)
            compare(banner.z, 100)
        }

        function test_closingTheBannerDisablesAds() {
            makeFrame(true)
            var banner = frame.advertisement
            viewModel.adReceiver.advertisementReceived("https://ads.example/offer", "Offer", "ad-7")
            tryCompare(banner.image, "width", 600, patience)
            // The round close button, 16 px from the top-right corner.
            mouseClick(banner, banner.width - 16 - 12, 16 + 12)
            verify(!banner.visible)
            compare(viewModel.adReceiver.advertisementEnabled, false)
            compare(viewModel.adReceiver.showCalls, 0)
        }

        function test_clickingTheBannerShowsTheAd() {
            makeFrame(true)
            var banner = frame.advertisement
            viewModel.adReceiver.advertisementReceived("https://ads.example/offer", "Offer", "ad-7")
            tryCompare(banner.image, "width", 600, patience)
            mouseClick(banner.image, 100, 45)
            mouseClick(banner.image, 100, 45)
            compare(viewModel.adReceiver.showCalls, 2)
            verify(banner.visible)
            compare(viewModel.adReceiver.advertisementEnabled, true)
        }

        // The program's ad receiver behind the frame: its ads, its banner
        // images, its click (opening the ad's page) and its switch.
        function test_realAdReceiverDrivesTheBanner() {
            makeFrameOver(frames.createReceiverHost())
            var banner = frame.advertisement
            var receiver = viewModel.adReceiver
            viewModel.deliver("ad-42", "https://ads.example/spring", "Spring sale", 320)
            verify(banner.visible)
            compare(banner.url.toString(), "https://ads.example/spring")
            compare(banner.text, "<a href=https://ads.example/spring>Spring sale</a>")
            compare(banner.image.source.toString(), "image://bannerprovider/ad-42")
            tryCompare(banner.image, "width", 320, patience)
            compare(banner.image.height, 50)

            mouseClick(banner.image, 10, 10)
            compare(frames.openedPages(), ["https://ads.example/spring"])
            verify(frames.analyticsEvents().indexOf("Advertisement/Click") >= 0)

            viewModel.deliver("ad-43", "https://ads.example/summer", "Summer sale", 0)
            compare(banner.image.source.toString(), "")
            compare(banner.url.toString(), "https://ads.example/summer")

            receiver.advertisementEnabled = true
            mouseClick(banner, banner.width - 16 - 12, 16 + 12)
            verify(!banner.visible)
            compare(receiver.advertisementEnabled, false)
        }

        // The banner sits 16 px above the screen stack's bottom, centred on
        // the current screen's content, as wide as that content at least.
        function test_bannerPlacement_data() {
            return [
                {tag: "no screen", screen: null, width: 902, offset: 0},
                {tag: "screen without content hints", screen: plainScreen, width: 902, offset: 0},
                {tag: "screen with a content width", screen: narrowScreen, width: 640, offset: 0},
                {tag: "screen with a shifted content", screen: shiftedScreen, width: 700, offset: 120},
            ]
        }

        function test_bannerPlacement(data) {
            makeFrame(true)
            if (data.screen)
                frame.screens.push(data.screen, {}, 1 /* StackView.Immediate */)
            var banner = frame.advertisement
            viewModel.adReceiver.advertisementReceived("https://ads.example/offer", "Offer", "ad-7")
            tryCompare(banner.image, "width", 600, patience)
            var screens = frame.screens
            var box = banner.mapToItem(screens, 0, 0, banner.width, banner.height)
            compare(banner.width, data.width)
            compare(box.y + box.height, screens.height - 16)
            compare(box.x + box.width / 2, screens.width / 2 + data.offset)
        }

        function test_bannerFollowsTheCurrentScreen() {
            makeFrame(true)
            frame.screens.push(narrowScreen, {}, 1)
            frame.screens.push(shiftedScreen, {}, 1)
            var banner = frame.advertisement
            compare(banner.width, 700)
            frame.screens.currentItem.minContentWidth = 760
            compare(banner.width, 760)
            frame.screens.pop(1)
            compare(banner.width, 640)
            compare(banner.anchors.horizontalCenterOffset, 0)
        }

        function openPanel() {
            var popup = frame.controlPanelPopup
            popup.open()
            tryCompare(popup, "opened", true, patience)
            return popup
        }

        function closePanel() {
            var popup = frame.controlPanelPopup
            popup.close()
            tryCompare(popup, "visible", false, patience)
        }

        function showEvents() {
            return frames.analyticsEvents().filter(function(event) { return event === "ControlPanel/Show" }).length
        }

        function test_eachOpeningOfTheControlPanelMarksNewsSeenAndIsReported() {
            makeFrame(true)
            var seen = frames.seeAllCalls
            var shown = showEvents()
            openPanel()
            compare(frames.seeAllCalls, seen + 1)
            compare(showEvents(), shown + 1)
            closePanel()
            compare(frames.seeAllCalls, seen + 1)
            openPanel()
            compare(frames.seeAllCalls, seen + 2)
            compare(showEvents(), shown + 2)
        }

        function test_controlPanelPreferencesTriggerThePreferencesAction() {
            makeFrame(true)
            frame.settingsView = settingsComponent
            preferencesSpy.target = frame.preferencesAction
            preferencesSpy.clear()
            var popup = openPanel()
            compare(frame.controlPanelItem, popup.contentItem)
            var button = findByText(frame.controlPanelItem, "Preferences")
            verify(button)
            mouseClick(button)
            // Once the panel has closed and given the keyboard back.
            tryCompare(preferencesSpy, "count", 1, patience)
            verify(!popup.visible)
        }

        // The blur copies the whole window (its background too) where the
        // panel lies over it.
        function test_controlPanelBlursTheWindowBehindIt() {
            makeFrame(true)
            var popup = openPanel()
            compare(popup.blurSourceItem, frame)
            var corner = popup.contentItem.mapToItem(frame, 0, 0)
            var rect = popup.blurSourceRect
            compare(Qt.point(rect.x, rect.y), corner)
            compare(Qt.size(rect.width, rect.height), Qt.size(popup.width, popup.height))
        }

        // The full list refreshes each row's age every 10 s; the test runs the
        // list's timer itself.
        function test_controlPanelNotificationsShowTheirAge() {
            makeFrame(true)
            frames.pushKept("Compression finished", 5 * 60)
            openPanel()
            var row = null
            tryVerify(function() {
                row = findChild(frame.controlPanelItem, "notificationDelegate")
                return row && row.item
            }, patience, "a row")
            var timer = findChild(frame.controlPanelItem, "timestampTimer")
            timer.triggered()
            compare(frames.warnings(), [])
            var age = findChild(row.item, "notificationAge")
            verify(age && age.visible)
            var fiveMinutes = Base.Transform.timeToString(5 * 60 * 1000, "remain-short")
            compare(age.text, fiveMinutes)
            // As when the panel opened at the notification's time.
            row.item.now = row.item.viewModel.time
            compare(age.text, Base.Transform.timeToString(0, "remain-short"))
            timer.triggered()
            compare(age.text, fiveMinutes)
            Notification.Center.clearNotifications(false)
        }

        function test_frameParentsTheMessageDialog() {
            makeFrame(true)
            compare(TulipSingletones.MessageDialog.parent, frame)
        }

        function test_withoutViewModel() {
            makeFrame(false)
            compare(frame.viewModel, null)
            compare(frame.adReceiver, null)
            verify(!frame.aboutAction.enabled)
            verify(!frame.softwareUpdateAction.enabled)
            frame.softwareUpdateAction.trigger()
            var banner = frame.advertisement
            verify(!banner.visible)
            banner.show("https://ads.example/offer", "Offer", "")
            banner.close()
            banner.advertisementClicked()
            openPanel()
            closePanel()
        }
    }
}
