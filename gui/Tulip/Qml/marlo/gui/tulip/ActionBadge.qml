import QtQuick 2.15
import QtGraphicalEffects 1.15
import marlo.gui 1.1 as Gui
import marlo.gui.tulip 1.0 as TulipGui

// A wide notice: a title, a text with a link and a button.
Item {
    id: root

    enum Type {
        Primary,
        Secondary,
        Critical
    }

    property int badgeType: ActionBadge.Primary
    property string title: ""
    property string description: ""
    property string linkText: ""
    property string buttonText: ""
    property url buttonIconSource: ""
    property bool buttonVisible: true
    property Item blurSource: null
    property var modalDialogItem: null
    readonly property real fadeOpacity: fade.opacity
    readonly property bool blurred: badgeType !== ActionBadge.Primary && !!blurSource

    readonly property color backgroundColor: badgeType === ActionBadge.Primary ? Gui.Theme.palette.primaryColor
                                           : badgeType === ActionBadge.Secondary ? "#FFFFFF"
                                           : Gui.Theme.palette.redColor
    readonly property real backgroundOpacity: badgeType === ActionBadge.Primary ? 1
                                            : badgeType === ActionBadge.Secondary ? 0.8 : 0.7
    readonly property color titleColor: badgeType === ActionBadge.Secondary ? "#000000" : "#FFFFFF"
    readonly property color descriptionColor: badgeType === ActionBadge.Primary ? Gui.Theme.palette.primaryBadgeDescriptionColor
                                            : badgeType === ActionBadge.Secondary ? Gui.Theme.palette.secondaryBadgeDescriptionColor
                                            : Gui.Theme.palette.criticalBadgeDescriptionColor
    readonly property color linkColor: badgeType === ActionBadge.Secondary ? Gui.Theme.palette.primaryColor : "#FFFFFF"

    signal buttonClicked()
    signal linkActivated()

    implicitWidth: 904
    implicitHeight: Math.max(texts.implicitHeight, button.height) + 32

    Item {
        id: blurArea

        anchors.fill: parent
        // The software scene graph runs no shaders; the backdrop shows unblurred.
        visible: root.blurred && !Gui.SoftwareEffects.active
        layer.enabled: visible
        layer.effect: OpacityMask {
            maskSource: Rectangle { width: blurArea.width; height: blurArea.height; radius: 4 }
        }

        ShaderEffectSource {
            id: blurSourceItem

            anchors.fill: parent
            sourceItem: root.blurred ? root.blurSource : null
            sourceRect: root.blurSource ? Qt.rect(root.mapToItem(root.blurSource, 0, 0).x,
                                                  root.mapToItem(root.blurSource, 0, 0).y,
                                                  root.width, root.height) : Qt.rect(0, 0, 0, 0)
            visible: false
        }

        GaussianBlur {
            anchors.fill: parent
            source: blurSourceItem
            radius: 32
            samples: 50
        }
    }

    // Where the blur cannot be drawn, the see-through background lies on the
    // colour of what it was to blur, so that nothing behind reads through.
    Rectangle {
        anchors.fill: parent
        radius: 4
        visible: root.blurred && !blurArea.visible
        color: root.blurSource && root.blurSource.color !== undefined ? root.blurSource.color
                                                                      : Gui.Theme.palette.lightBaseColor
    }

    Rectangle {
        anchors.fill: parent
        radius: 4
        color: root.backgroundColor
        opacity: root.backgroundOpacity
        border.width: root.badgeType === ActionBadge.Secondary ? 1 : 0
        border.color: Gui.Theme.palette.borderColor
    }

    Column {
        id: texts

        anchors.left: parent.left
        anchors.leftMargin: 24
        anchors.right: button.visible ? button.left : parent.right
        anchors.rightMargin: 24
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4

        TulipGui.Label {
            width: parent.width
            text: root.title
            color: root.titleColor
            elide: Text.ElideRight
            font.bold: true
        }

        TulipGui.Label {
            width: parent.width
            wrapMode: Text.Wrap
            color: root.descriptionColor
            linkColor: root.linkColor
            text: root.description + (root.linkText !== ""
                  ? " <a href=\"#\" style=\"color:" + root.linkColor + "\">" + root.linkText + "</a>" : "")
            onLinkActivated: root.linkActivated()
        }
    }

    Item {
        id: button

        anchors.right: parent.right
        anchors.rightMargin: 24
        anchors.verticalCenter: parent.verticalCenter
        visible: root.buttonVisible
        width: Math.max(126, buttonContent.implicitWidth + 24)
        height: 40

        Gui.Shadow {
            anchors.fill: buttonBackground
            source: buttonBackground
            color: Qt.rgba(0, 0, 0, buttonArea.pressed ? 0.1 : 0.13)
            verticalOffset: buttonArea.pressed ? 0.3 : 2
            radius: buttonArea.pressed ? 0.9 : 4
            samples: 9
        }

        Rectangle {
            id: buttonBackground

            anchors.fill: parent
            radius: 2
            color: "#FFFFFF"
        }

        Row {
            id: buttonContent

            anchors.centerIn: parent
            spacing: 4

            Gui.ColoredImage {
                anchors.verticalCenter: parent.verticalCenter
                source: root.buttonIconSource
                visible: root.buttonIconSource.toString() !== ""
                color: "#000000"
            }
            TulipGui.Label {
                anchors.verticalCenter: parent.verticalCenter
                anchors.verticalCenterOffset: -baselineDrop
                text: root.buttonText
                color: "#000000"
            }
        }

        MouseArea {
            id: buttonArea

            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: root.buttonClicked()
        }
    }

    Rectangle {
        id: fade

        anchors.fill: parent
        radius: 4
        color: Gui.Theme.palette.fadeLightColor
        opacity: 0
        visible: opacity > 0

        Behavior on opacity { NumberAnimation { duration: 200 } }
    }

    Connections {
        target: root.modalDialogItem
        ignoreUnknownSignals: true
        function onAboutToShow() { fade.opacity = 0.6 }
        function onAboutToHide() { fade.opacity = 0 }
    }
}
