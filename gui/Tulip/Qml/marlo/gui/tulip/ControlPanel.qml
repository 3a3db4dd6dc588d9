import QtQuick 2.15
import QtQuick.Controls 2.15 as Controls
import marlo.gui 1.1 as Gui
import marlo.feedback 1.0 as Feedback
import marlo.notification 1.0 as Notification
import marlo.gui.tulip 1.0 as TulipGui

// The control panel: preferences, the product's tiles, the news stories and
// the notifications; a story opens over the panel.
TulipGui.ModalWindow {
    id: root

    required property var viewModel
    property list<Item> buttons
    property int buttonColumns: 2
    property Component notificationDelegate: null
    readonly property int notificationsCount: notificationsList.item ? notificationsList.item.count : 0
    readonly property bool storiesViewOpened: stack.depth > 1
    readonly property alias newsList: newsList
    readonly property alias storiesView: storiesView

    signal preferencesRequested()

    function openStories(slides, initialSlide) {
        storiesView.initialSlide = initialSlide
        storiesView.slidesModel = slides
        if (stack.depth === 1)
            stack.push(storiesPage)
        storiesView.forceActiveFocus()
    }

    function closeStories() {
        focusLossTimer.stop()
        if (stack.depth > 1)
            stack.pop()
        storiesView.slidesModel = []
        Feedback.NewsCenter.updateNewsFilter()
    }

    implicitWidth: 372
    implicitHeight: 640
    headerLeftMargin: 12
    headerRightMargin: 12
    backgroundColor: Gui.Theme.palette.darkTheme ? Gui.Theme.palette.darkGrayBaseColor
                                                 : Gui.Theme.palette.grayFixedBaseColor
    backgroundOpacity: Gui.Theme.palette.darkTheme ? 0.7 : 0.8
    closeButtonHoveredColor: Gui.Theme.palette.darkTheme ? Gui.Theme.palette.mediumGrayBaseColorWithAlpha
                                                         : Gui.Theme.palette.whiteBaseColorWithAlpha
    title: storiesViewOpened ? qsTr("Back") : qsTr("Control Panel")
    backButtonVisible: storiesViewOpened
    headerAction: storiesViewOpened ? closeStoriesAction : null

    Behavior on height { NumberAnimation { duration: 100 } }

    onBackRequested: closeStories()
    onActiveFocusChanged: {
        if (activeFocus)
            focusLossTimer.stop()
        else if (storiesViewOpened)
            focusLossTimer.restart()
    }

    Controls.Action {
        id: closeStoriesAction

        onTriggered: root.closeStories()
    }

    Timer {
        id: focusLossTimer

        interval: 300
        onTriggered: {
            if (!root.activeFocus && root.storiesViewOpened)
                root.closeStories()
        }
    }

    Controls.StackView {
        id: stack

        anchors.fill: parent
        initialItem: mainPage

        pushEnter: Transition {
            ParallelAnimation {
                NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 200 }
                NumberAnimation { property: "scale"; from: 0; to: 1; duration: 200 }
            }
        }
        pushExit: Transition {
            NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 100 }
        }
        popEnter: Transition {
            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 100 }
        }
        popExit: Transition {
            NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 100 }
        }
    }

    Item {
        id: storiesPage

        visible: false

        TulipGui.NewsStoriesView {
            id: storiesView

            anchors.fill: parent
            anchors.margins: 8
            slidesModel: []
            isPreviousStoryAvailable: newsList.currentStoryIndex > 0
            isNextStoryAvailable: newsList.currentStoryIndex >= 0 && newsList.currentStoryIndex + 1 < newsList.count
            onNextStoryRequested: newsList.showNextStories()
            onPreviousStoryRequested: newsList.showPrevStories()
            onVisibleChanged: {
                if (!visible && root.storiesViewOpened && stack.busy === false && stack.currentItem === storiesPage)
                    root.closeStories()
            }
        }
    }

    Item {
        id: mainPage

        // The flickable starts 4 px above its content, so that the frame
        // of a focused tile at its top is not clipped; 8 px still separate
        // the content from the preferences button.
        Column {
            anchors.fill: parent
            spacing: 4

            TulipGui.PrimaryButton {
                objectName: "preferencesButton"
                x: 12
                width: parent.width - 24
                text: qsTr("Preferences")
                iconSource: "qrc:/image/preferences.png"
                iconAlignment: Qt.AlignRight
                onClicked: root.preferencesRequested()
            }

            Flickable {
                id: flickable

                width: parent.width
                height: parent.height - y
                topMargin: 4
                contentHeight: sections.height
                interactive: contentHeight > height
                boundsBehavior: Flickable.StopAtBounds
                clip: true

                Column {
                    id: sections

                    width: flickable.width
                    spacing: 20

                    Grid {
                        x: 12
                        width: parent.width - 24
                        columns: root.buttonColumns
                        spacing: 8
                        visible: root.buttons.length > 0
                        children: root.buttons
                    }

                    Column {
                        width: parent.width
                        spacing: 13
                        visible: newsList.count > 0

                        Row {
                            x: 12
                            width: parent.width - 24
                            spacing: 8

                            TulipGui.Label {
                                anchors.verticalCenter: parent.verticalCenter
                                anchors.verticalCenterOffset: -baselineDrop
                                text: qsTr("News")
                                font.pixelSize: Gui.Theme.textMetrics.h1PixelSize
                            }
                            TulipGui.NumberBadge {
                                anchors.verticalCenter: parent.verticalCenter
                                number: Feedback.NewsCenter.unwatchedCount
                                visible: number > 0
                            }
                        }

                        Item {
                            width: parent.width
                            height: newsList.implicitHeight

                            TulipGui.NewsList {
                                id: newsList

                                x: 12
                                width: parent.width - 12
                                height: implicitHeight
                                viewModel: Feedback.NewsCenter
                                onShowSlidesRequested: root.openStories(slides, initialSlide)
                                onOutOfStories: root.closeStories()
                            }
                        }
                    }

                    Column {
                        width: parent.width
                        height: Math.max(implicitHeight, flickable.height)
                        spacing: 12

                        Item {
                            x: 12
                            width: parent.width - 24
                            height: 28

                            Row {
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 8

                                TulipGui.Label {
                                    anchors.verticalCenter: parent.verticalCenter
                                    anchors.verticalCenterOffset: -baselineDrop
                                    text: qsTr("Notifications")
                                    font.pixelSize: Gui.Theme.textMetrics.h1PixelSize
                                }
                                TulipGui.NumberBadge {
                                    anchors.verticalCenter: parent.verticalCenter
                                    type: TulipGui.NumberBadge.Secondary
                                    number: root.notificationsCount
                                    textColor: Gui.Theme.palette.controlPanelBadgeTextColor
                                    backgroundColor: "#FFFFFF"
                                    backgroundOpacity: Gui.Theme.palette.darkTheme ? 0.2 : 0.8
                                }
                            }

                            TulipGui.TextButton {
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                visible: root.notificationsCount > 0
                                text: qsTr("Clear all")
                                color: Gui.Theme.palette.lightTextColor
                                font.pixelSize: Gui.Theme.textMetrics.h2PixelSize
                                onClicked: Notification.Center.clearNotifications()
                            }
                        }

                        Column {
                            width: parent.width
                            spacing: 12
                            opacity: root.notificationsCount === 0 ? 1 : 0
                            visible: opacity > 0

                            Behavior on opacity { NumberAnimation { duration: 200 } }

                            Image {
                                anchors.horizontalCenter: parent.horizontalCenter
                                source: "qrc:/image/notifications-placeholder.png"
                            }
                            TulipGui.Label {
                                anchors.horizontalCenter: parent.horizontalCenter
                                width: 200
                                text: qsTr("No new notifications")
                                color: Gui.Theme.palette.textSecondaryColor
                                horizontalAlignment: Text.AlignHCenter
                                wrapMode: Text.Wrap
                            }
                        }

                        Loader {
                            id: notificationsList

                            x: 12
                            width: parent.width - 12
                            height: Math.max(0, flickable.height - 40)
                            visible: root.notificationsCount > 0
                            sourceComponent: Notification.FullList {
                                id: fullList

                                defaultNotificationSpacing: 12
                                footerHeight: 12
                                defaultNotificationWidth: width - (listScrollBar.visible ? listScrollBar.width + 6 : 0)
                                interactive: flickable.atYEnd
                                delegate: root.notificationDelegate
                                scrollBar: TulipGui.ScrollBar {
                                    id: listScrollBar

                                    color: Gui.Theme.palette.mediumGrayBaseColorWithAlpha
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
