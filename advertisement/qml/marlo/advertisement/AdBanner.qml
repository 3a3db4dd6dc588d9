import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

// The ad strip of the main window. It follows an ad receiver: each ad shows
// its banner (or, without one, its link text), a click opens the ad through
// the receiver, and the close button hides the strip until the next ad.
Pane {
    id: root
    objectName: "adBanner"

    // The AdReceiver (or anything with its signal, property and method).
    property var receiver: null
    readonly property string url: d.url
    readonly property string linkText: d.linkText
    readonly property string bannerSource: d.bannerId.length > 0 ? "image://bannerProvider/" + d.bannerId : ""

    visible: receiver !== null && receiver.advertisementEnabled && (d.bannerId.length > 0 || d.linkText.length > 0)
    implicitHeight: Math.max(banner.visible ? Math.min(banner.implicitHeight, 90) : link.implicitHeight,
                             closeButton.implicitHeight) + topPadding + bottomPadding
    padding: 4

    QtObject {
        id: d
        property string url
        property string linkText
        property string bannerId
    }

    Connections {
        target: root.receiver
        ignoreUnknownSignals: true
        function onAdvertisementReceived(url, text, banner) {
            d.url = url
            d.linkText = text
            d.bannerId = banner
            root.receiver.advertisementEnabled = true
        }
    }

    RowLayout {
        anchors.fill: parent
        spacing: 4

        Image {
            id: banner
            objectName: "adBannerImage"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: root.bannerSource.length > 0
            source: root.bannerSource
            // A new ad may reuse an id with another picture.
            cache: false
            asynchronous: false
            fillMode: Image.PreserveAspectFit
            horizontalAlignment: Image.AlignLeft

            MouseArea {
                objectName: "adBannerClickArea"
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: root.receiver.showAdvertisement()
            }
        }

        Label {
            id: link
            objectName: "adBannerLink"
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            visible: !banner.visible
            text: root.linkText
            // The feed writes the address unquoted, which only the rich-text reader takes.
            textFormat: Text.RichText
            elide: Text.ElideRight
            // The receiver decides which addresses may be opened.
            onLinkActivated: root.receiver.showAdvertisement()
        }

        ToolButton {
            id: closeButton
            objectName: "adBannerClose"
            Layout.alignment: Qt.AlignTop
            text: "\u2715"
            Accessible.name: qsTr("Close")
            onClicked: root.receiver.advertisementEnabled = false
        }
    }
}
