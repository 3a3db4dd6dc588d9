import QtQuick 2.15
import marlo.gui 1.1 as Gui

// The advertisement banner.
Item {
    id: root

    property bool hidden: false
    property real bannerMargins: 8
    property bool loaded: false
    property url url: ""
    property string text: ""
    property url bannerSource: ""
    readonly property alias image: banner

    signal advertisementClosed()
    signal advertisementClicked()

    function show(address, bannerText, bannerId) {
        url = address
        text = bannerText
        bannerSource = bannerId
        loaded = true
    }

    // Space, Return and Enter act as a click on the banner's parts.
    function _activate(event, action) {
        if (event.key !== Qt.Key_Space && event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter)
            return
        event.accepted = true
        if (!event.isAutoRepeat)
            action()
    }

    function close() {
        loaded = false
        bannerSource = ""
        advertisementClosed()
    }

    visible: loaded && !hidden
    implicitWidth: banner.implicitWidth + 2 * bannerMargins
    implicitHeight: banner.implicitHeight + 2 * bannerMargins

    Gui.Shadow {
        anchors.fill: background
        source: background
        color: Qt.rgba(0, 0, 0, 0.1)
        radius: 5
        samples: 11
    }

    Rectangle {
        id: background

        anchors.fill: parent
        radius: 2
        color: Gui.Theme.palette.popupBackgroundColor
    }

    Image {
        id: banner

        x: root.bannerMargins
        y: root.bannerMargins
        source: root.bannerSource
        // Like a click, which leaves the focus where it was.
        objectName: "advertisementBanner"
        activeFocusOnTab: true
        Keys.onPressed: root._activate(event, root.advertisementClicked)

        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: root.advertisementClicked()
        }

        FocusFrame {
            objectName: "focusMark"
            visible: banner.activeFocus
        }
    }

    Rectangle {
        id: closeButton

        objectName: "advertisementClose"
        activeFocusOnTab: true
        Keys.onPressed: root._activate(event, root.close)
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 16
        width: 24
        height: 24
        radius: 12
        color: Qt.rgba(Gui.Theme.palette.textColor.r, Gui.Theme.palette.textColor.g,
                       Gui.Theme.palette.textColor.b, 0.4)

        Gui.ColoredImage {
            anchors.centerIn: parent
            width: 12
            height: 12
            fillMode: Image.PreserveAspectFit
            source: "qrc:/image/cross.png"
            color: Gui.Theme.palette.lightBaseColor
        }

        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: root.close()
        }

        FocusFrame {
            objectName: "focusMark"
            controlRadius: closeButton.radius
            visible: closeButton.activeFocus
        }
    }
}
