import QtQuick 2.15
import QtGraphicalEffects 1.15
import marlo.gui 1.1 as Gui
import marlo.gui.tulip 1.0 as TulipGui

// The frame of a window shown inside another one: a header with a title, a
// back and a close button over a content area, on a blurred backdrop.
FocusScope {
    id: root

    property string title: ""
    property bool backButtonVisible: false
    property bool backButtonEnabled: true
    property bool closable: true
    property var headerAction: null
    property real headerLeftMargin: 24
    property real headerRightMargin: 24
    property real titleTopMargin: 20
    readonly property real headerHeight: 64
    default property alias content: contentArea.data
    property alias contentClip: contentArea.clip
    property bool shadowEnabled: true
    property color backgroundColor: Gui.Theme.palette.lightBaseColor
    property real backgroundOpacity: 1
    property color borderColor: "transparent"
    property real borderWidth: 0
    property real radius: 4
    property color closeButtonHoveredColor: Gui.Theme.palette.darkTheme ? Gui.Theme.palette.mediumGrayBaseColorWithAlpha
                                                                        : Gui.Theme.palette.listHoveredColor
    property color closeButtonPressedColor: Gui.Theme.palette.darkTheme ? Gui.Theme.palette.darkGrayBaseColor
                                                                        : Gui.Theme.palette.listPressedColor
    property Item blurSourceItem: null
    property rect blurSourceRect: Qt.rect(0, 0, 0, 0)
    property real blurRadius: 50
    readonly property alias contentItem: contentArea
    readonly property alias titleLabel: titleLabel

    signal closeRequested()
    signal backRequested()

    implicitWidth: 852
    implicitHeight: 520

    // A pop-up that holds the window closes on Escape too; the two keys then
    // collide, and each press would reach only one of them as ambiguous: the
    // first press that came here would be lost.
    Shortcut {
        sequences: [StandardKey.Close, "Escape"]
        enabled: root.visible
        context: Qt.WindowShortcut
        onActivated: root.closeRequested()
        onActivatedAmbiguously: root.closeRequested()
    }

    // Takes the focus and keeps the mouse from what lies below.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
        onPressed: root.forceActiveFocus()
        onWheel: wheel.accepted = true
    }

    Item {
        id: blurArea

        anchors.fill: parent
        // The software scene graph runs no shaders; the backdrop shows unblurred.
        visible: !!root.blurSourceItem && !Gui.SoftwareEffects.active
        layer.enabled: visible
        layer.effect: OpacityMask {
            maskSource: Rectangle {
                width: blurArea.width
                height: blurArea.height
                radius: root.radius
            }
        }

        ShaderEffectSource {
            id: blurSource

            anchors.fill: parent
            sourceItem: root.blurSourceItem
            sourceRect: root.blurSourceRect
            visible: false
        }

        FastBlur {
            anchors.fill: parent
            source: blurSource
            radius: root.blurRadius
        }
    }

    // Where the blur cannot be drawn, what lies behind would read through a
    // see-through background sharp: it lies on the colour of what it was to
    // blur instead, as a blur of a plain window looks.
    Rectangle {
        objectName: "unblurredBackdrop"
        anchors.fill: parent
        radius: root.radius
        visible: !!root.blurSourceItem && !blurArea.visible
        color: root.blurSourceItem && root.blurSourceItem.color !== undefined ? root.blurSourceItem.color
                                                                              : Gui.Theme.palette.lightBaseColor
    }

    // The shadow draws the background again, so both take its opacity.
    Item {
        anchors.fill: parent
        opacity: root.backgroundOpacity

        Gui.Shadow {
            anchors.fill: background
            source: background
            visible: root.shadowEnabled
            color: Qt.rgba(0, 0, 0, 0.1)
            verticalOffset: 2
            radius: 6
            samples: 13
        }

        Rectangle {
            id: background

            anchors.fill: parent
            radius: root.radius
            color: root.backgroundColor
            border.width: root.borderWidth
            border.color: root.borderColor
        }
    }

    Item {
        id: header

        width: parent.width
        height: root.headerHeight

        TulipGui.IconButton {
            id: backButton

            objectName: "backButton"

            anchors.left: parent.left
            anchors.leftMargin: root.headerLeftMargin - widthMargin
            anchors.verticalCenter: titleLabel.verticalCenter
            visible: root.backButtonVisible
            enabled: root.backButtonEnabled
            source: "qrc:/image/arrow-right.png"
            iconRotation: 180
            onClicked: root.backRequested()
        }

        TulipGui.Label {
            id: titleLabel

            anchors.left: backButton.visible ? backButton.right : parent.left
            anchors.leftMargin: backButton.visible ? 4 : root.headerLeftMargin
            anchors.right: closeButton.visible ? closeButton.left : parent.right
            anchors.rightMargin: closeButton.visible ? 8 : root.headerRightMargin
            y: root.titleTopMargin
            text: root.title
            elide: Text.ElideRight
            font.pixelSize: Gui.Theme.textMetrics.h1PixelSize
            font.letterSpacing: 0.7

            MouseArea {
                anchors.fill: parent
                enabled: !!root.headerAction && (root.headerAction.enabled === undefined || root.headerAction.enabled)
                cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
                onClicked: root.headerAction.trigger()
            }
        }

        TulipGui.IconButton {
            id: closeButton

            objectName: "closeButton"

            anchors.right: parent.right
            anchors.rightMargin: root.headerRightMargin - widthMargin
            anchors.verticalCenter: titleLabel.verticalCenter
            visible: root.closable
            source: "qrc:/image/cross.png"
            backgroundHoveredColor: root.closeButtonHoveredColor
            backgroundPressedColor: root.closeButtonPressedColor
            onClicked: root.closeRequested()
        }
    }

    Item {
        id: contentArea

        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
    }
}
