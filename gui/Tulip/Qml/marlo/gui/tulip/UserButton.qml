import QtQuick 2.15
import marlo.gui 1.1 as Gui
import marlo.feedback 1.0 as Feedback
import marlo.notification 1.0 as Notification
import marlo.gui.tulip 1.0 as TulipGui

// The control panel's button in a page header, with the unseen count.
Item {
    id: root

    property Component customIconComponent: null
    property url profilePicUrl: ""
    property string iconTooltip: qsTr("Control Panel")
    property color badgeColor: notificationsCount + receivedNewsCount > 0 && receivedNewsCount > 0
                               ? Gui.Theme.palette.primaryColor : Gui.Theme.palette.secondaryNumberBadgeColor
    readonly property int notificationsCount: Notification.Center.unseenNotificationsCount
    readonly property int receivedNewsCount: Feedback.NewsCenter.receivedCount
    readonly property alias badge: badge

    signal clicked()

    implicitWidth: icon.implicitWidth
    implicitHeight: icon.implicitHeight

    Loader {
        id: icon

        anchors.centerIn: parent
        sourceComponent: root.customIconComponent ? root.customIconComponent
                       : root.profilePicUrl.toString() !== "" && !pictureFailed ? pictureComponent : plainComponent
        property bool pictureFailed: false
    }

    Component {
        id: plainComponent
        TulipGui.IconButton {
            objectName: "userIconButton"
            source: "qrc:/image/user.png"
            tooltipText: root.iconTooltip
            tooltipAlign: Qt.AlignRight
            onClicked: root.clicked()
        }
    }

    Component {
        id: pictureComponent
        Item {
            implicitWidth: 32
            implicitHeight: 32

            Rectangle {
                anchors.centerIn: parent
                width: 32
                height: 32
                radius: 16
                color: "transparent"
                border.width: 2
                border.color: Gui.Theme.palette.primaryColor
            }
            Gui.RoundImage {
                id: picture

                anchors.centerIn: parent
                width: 28
                height: 28
                source: root.profilePicUrl
                onStatusChanged: if (status === Image.Error) icon.pictureFailed = true
            }
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: root.clicked()
            }
        }
    }

    TulipGui.NumberBadge {
        id: badge

        x: icon.x + icon.width + 5 - width / 2
        y: icon.y - 3 - height / 2
        number: root.notificationsCount + root.receivedNewsCount
        visible: number > 0
        type: root.receivedNewsCount > 0 ? TulipGui.NumberBadge.Primary : TulipGui.NumberBadge.Secondary
        backgroundColor: root.badgeColor
    }
}
