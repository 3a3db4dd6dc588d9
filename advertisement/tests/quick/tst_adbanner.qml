import QtQuick 2.15
import QtTest 1.15
import marlo.advertisement 1.0

Item {
    id: window
    width: 520
    height: 120

    QtObject {
        id: fakeReceiver
        signal advertisementReceived(string url, string text, string banner)
        property bool advertisementEnabled: false
        property int clicks: 0
        function showAdvertisement() { clicks++ }
    }

    Component {
        id: bannerComponent
        AdBanner {
            width: window.width
            receiver: fakeReceiver
        }
    }

    property var banner: null

    TestCase {
        name: "AdBanner"
        when: windowShown

        // Bounds each wait for a state: a busy two-core machine drawing in
        // software may take many times the usual fraction of a second.
        readonly property int patience: 60000

        function init() {
            fakeReceiver.advertisementEnabled = false
            fakeReceiver.clicks = 0
            window.banner = createTemporaryObject(bannerComponent, window)
            verify(window.banner)
        }

        function child(name) {
            return findChild(window.banner, name)
        }

        function test_hiddenUntilAnAdArrives() {
            compare(window.banner.visible, false)
            fakeReceiver.advertisementEnabled = true
            compare(window.banner.visible, false, "no ad yet")
        }

        function test_bannerShownClickedAndClosed() {
            fakeReceiver.advertisementReceived("https://vexo.test/sale", "<a href=https://vexo.test/sale>Sale</a>", "spring")
            compare(fakeReceiver.advertisementEnabled, true, "showing the strip tells the receiver")
            compare(window.banner.visible, true)
            compare(window.banner.bannerSource, "image://bannerProvider/spring")
            var image = child("adBannerImage")
            compare(image.visible, true)
            tryCompare(image, "status", Image.Ready, patience)
            compare(image.sourceSize.width, 468)
            compare(child("adBannerLink").visible, false)
            verify(window.banner.height >= 60)

            var shot = grabImage(window.banner)
            shot.save(screenshotFolder + "/advertisement-banner.png")

            mouseClick(image)
            compare(fakeReceiver.clicks, 1)

            mouseClick(child("adBannerClose"))
            compare(fakeReceiver.advertisementEnabled, false)
            compare(window.banner.visible, false)
            compare(fakeReceiver.clicks, 1, "closing is no click on the ad")
        }

        function test_linkTextWithoutBanner() {
            fakeReceiver.advertisementReceived("https://vexo.test/t", "<a href=https://vexo.test/t>Try the PDF tools</a>", "")
            compare(window.banner.visible, true)
            compare(window.banner.bannerSource, "")
            compare(child("adBannerImage").visible, false)
            var link = child("adBannerLink")
            compare(link.visible, true)
            compare(link.text, "<a href=https://vexo.test/t>Try the PDF tools</a>")
            grabImage(window.banner).save(screenshotFolder + "/advertisement-link.png")
            link.linkActivated("https://vexo.test/t")
            compare(fakeReceiver.clicks, 1, "the receiver opens the link, not the label")
        }

        function test_aNewAdReplacesTheShownOne() {
            fakeReceiver.advertisementReceived("https://vexo.test/a", "<a href=https://vexo.test/a>A</a>", "")
            fakeReceiver.advertisementReceived("https://vexo.test/b", "<a href=https://vexo.test/b>B</a>", "spring")
            compare(window.banner.url, "https://vexo.test/b")
            compare(window.banner.linkText, "<a href=https://vexo.test/b>B</a>")
            compare(child("adBannerImage").visible, true)
        }
    }
}
