import QtQuick 2.15
import QtQuick.Controls 2.15 as Controls
import marlo.gui 1.1 as Gui
import marlo.feedback 1.0 as Feedback
import marlo.notification 1.0 as Notification
import marlo.gui.tulip 1.0 as TulipGui
import marlo.gui.tulip.singletones 1.0 as Singletones

// The control library's pop-ups, windows and composite controls, the
// control panel over stand-in news and notifications.
Rectangle {
    id: page

    width: 1500
    height: 1100
    color: Gui.Theme.palette.windowColor

    property alias windowTooltip: tooltip

    // What the page opens, for the screenshot test to find in the picture.
    readonly property var galleryShown: [
        { name: "tooltip", item: tooltip, colour: Gui.Theme.palette.lightBaseColor },
        { name: "message box", item: Singletones.MessageDialog.content ? Singletones.MessageDialog.content.parent.parent : null,
          colour: Gui.Theme.palette.popupBackgroundColor },
    ]

    component Caption: TulipGui.Label {
        font.pixelSize: Gui.Theme.textMetrics.h5PixelSize
        color: Gui.Theme.palette.textSecondaryColor
    }

    component Story: QtObject {
        property url previewImage
        property var slides: []
        property bool watched: false
        property int lastWatchedSlide: -1
        function sendNewsShowEvent() {}
    }

    component Slide: QtObject {
        property url background: "qrc:/image/photo-post.png"
        property int durationMs: 3000
        property bool watched: false
        property var items: []
    }

    component Entry: QtObject {
        property string title
        property string text
    }

    Component.onCompleted: {
        var pictures = ["qrc:/image/photo-post.png", "qrc:/image/video.png", "qrc:/image/music.png",
                        "qrc:/image/feed.png"]
        for (var i = 0; i < pictures.length; ++i)
            Feedback.NewsCenter.news.append({ object: storyComponent.createObject(page, {
                previewImage: pictures[i], watched: i > 1,
                slides: [slideComponent.createObject(page), slideComponent.createObject(page)] }) })
        Feedback.NewsCenter.unwatchedCount = 2
        Notification.Center.userNotificationList.append({ object: entryComponent.createObject(page, {
            title: "Compression finished", text: "12 pictures, 48 MB saved" }) })
        Notification.Center.userNotificationList.append({ object: entryComponent.createObject(page, {
            title: "A new version is ready", text: "Restart to update" }) })
        Notification.Center.unseenNotificationsCount = 2
        Singletones.MessageDialog.parent = messageCell
        // The gallery shows the box beside the other controls, so no dimming.
        for (var j = 0; j < Singletones.MessageDialog.data.length; ++j)
            if (Singletones.MessageDialog.data[j].dim !== undefined)
                Singletones.MessageDialog.data[j].dim = false
    }

    Component { id: storyComponent; Story {} }
    Component { id: slideComponent; Slide {} }
    Component { id: entryComponent; Entry {} }

    // Called by the gallery once the window shows.
    function galleryOpen() {
        Singletones.MessageDialog.title = "Replace the compressed files?"
        Singletones.MessageDialog.text = "3 files with these names are already in the folder."
        Singletones.MessageDialog.iconType = Singletones.MessageDialog.QuestionIcon
        Singletones.MessageDialog.showCheckbox = true
        Singletones.MessageDialog.buttons = [
            { text: "Replace", role: Gui.MessageDialog.AcceptButton },
            { text: "Keep both", role: Gui.MessageDialog.RejectButton },
            { text: "Cancel", role: Gui.MessageDialog.InfoButton }]
        Singletones.MessageDialog.openDialog()
        errorPopup.showPopup(errorAnchor, Qt.AlignRight, 0, 0, false)
        infoPopup.showPopup(infoAnchor, Qt.AlignTop, 0, 0, false)
        tooltip.showTooltip("Compresses every picture of the list\nwith the chosen quality",
                            tooltipAnchor, Qt.AlignHCenter, Qt.AlignBottom, true)
    }

    Controls.Action { id: retryAction; text: "Retry" }
    Controls.Action { id: cancelAction; text: "Cancel" }

    // Column 1: message box, tooltip, pop-ups, action badges.
    Column {
        x: 24
        y: 24
        width: 560
        spacing: 12

        Caption { text: "MessageDialog" }
        Item {
            id: messageCell
            width: 560
            height: 420
        }

        Caption { text: "Tooltip, ErrorPopup, InfoPopup" }
        Item {
            width: 560
            height: 250

            TulipGui.PrimaryButton { id: tooltipAnchor; text: "Compress"; x: 100; y: 0 }
            Rectangle { id: errorAnchor; x: 0; y: 190; width: 24; height: 24; radius: 12; color: Gui.Theme.palette.errorColor }
            Rectangle { id: infoAnchor; x: 420; y: 230; width: 24; height: 24; radius: 12; color: Gui.Theme.palette.primaryColor }

            TulipGui.ErrorPopup {
                id: errorPopup
                closePolicy: Gui.Popup.CloseOnlyOnButton
                descriptionText: "The folder cannot be written to."
                primaryAction: retryAction
            }
            TulipGui.InfoPopup {
                id: infoPopup
                closeCondition: false
                descriptionText: "Drop pictures here"
                primaryAction: retryAction
                cancelAction: cancelAction
            }
        }

        Caption { text: "ActionBadge (primary, secondary, critical)" }
        TulipGui.ActionBadge {
            width: 560
            title: "A newer version is ready"
            description: "Restart to use it."
            linkText: "What's new"
            buttonText: "Restart"
        }
        TulipGui.ActionBadge {
            width: 560
            badgeType: TulipGui.ActionBadge.Secondary
            title: "Trial"
            description: "5 days left."
            linkText: "Plans"
            buttonText: "Upgrade"
        }
        TulipGui.ActionBadge {
            width: 560
            badgeType: TulipGui.ActionBadge.Critical
            title: "No space left"
            description: "Free some space on the disk."
            buttonVisible: false
        }
    }

    // Column 2: modal window with tabs and side bar, list slider, onboarding step.
    Column {
        x: 610
        y: 24
        width: 470
        spacing: 12

        Caption { text: "ModalWindow, TabsBar, SideBar, ListSlider" }
        TulipGui.ModalWindow {
            width: 470
            height: 430
            title: "Preferences"
            backButtonVisible: true

            Column {
                anchors.fill: parent
                anchors.margins: 16
                spacing: 16

                TulipGui.TabsBar {
                    width: parent.width
                    tabsModel: [{ title: "General", iconSource: "qrc:/image/settings.png" },
                                { title: "Output", iconSource: "qrc:/image/folder.png" },
                                { title: "Proxy", iconSource: "qrc:/image/proxy.png" },
                                { title: "Notifications", iconSource: "qrc:/image/notification-settings.png" }]
                    selectedIndex: 1
                }
                Row {
                    spacing: 16
                    TulipGui.SideBar {
                        tabsWidth: 168
                        tabsModel: [{ title: "General", iconSource: "qrc:/image/settings.png" },
                                    { title: "Account", iconSource: "qrc:/image/account-preferences.png" },
                                    { title: "Advanced", iconSource: "qrc:/image/advanced-preferences.png", enabled: false }]
                        selectedIndex: 0
                    }
                    TulipGui.ListSlider {
                        width: 220
                        sliderModel: QtObject {
                            property var list: [{ label: "Small" }, { label: "Balanced" }, { label: "Best" }]
                            property int index: 1
                        }
                    }
                }
            }
        }

        Caption { text: "Onboarding (scaled down)" }
        Item {
            width: 470
            height: 470
            clip: true

            TulipGui.Onboarding {
                width: parent.width / scale
                height: parent.height / scale
                scale: 0.66
                transformOrigin: Item.TopLeft
                steps: [{ imageSource: "qrc:/image/photo-post.png",
                          stepDescription: "Drop pictures on the window to compress them.",
                          stepText: "Welcome to the compressor%1Smaller pictures, same look" },
                        { imageSource: "qrc:/image/high-quality.png",
                          stepDescription: "Pick the quality that suits you.",
                          stepText: "Step two%1Choose a quality" }]
            }
        }
    }

    // Column 3: control panel, user button, sort, filter.
    Column {
        x: 1104
        y: 24
        width: 372
        spacing: 12

        Caption { text: "UserButton, SortButton, FilterModeButton, FilterButton" }
        Row {
            spacing: 16
            TulipGui.UserButton {}
            TulipGui.SortButton {
                sortModeModel: [{ name: "Name", sortMode: 0 }]
                currentSortMode: 0
                currentSortOrder: Qt.AscendingOrder
            }
            TulipGui.FilterModeButton {
                filterModeModel: [{ name: "JPEG", filter: 1 }]
                formatFilters: 1
            }
            TulipGui.FilterButton {}
        }

        Caption { text: "ControlPanel" }
        TulipGui.ControlPanel {
            width: 372
            height: 880
            viewModel: null
            notificationDelegate: Rectangle {
                property var viewModel
                height: 64
                radius: 4
                color: Gui.Theme.palette.popupBackgroundColor
                Column {
                    x: 12
                    anchors.verticalCenter: parent.verticalCenter
                    TulipGui.Label { text: viewModel ? viewModel.title : "" }
                    TulipGui.Label {
                        text: viewModel ? viewModel.text : ""
                        color: Gui.Theme.palette.textSecondaryColor
                    }
                }
            }
            buttons: [
                TulipGui.ControlPanelButton { width: 170; text: "Compress"; imageSource: "qrc:/image/download.png" },
                TulipGui.ControlPanelButton { width: 170; text: "Feedback"; imageSource: "qrc:/image/feedback.png" }
            ]
        }
    }

    TulipGui.Tooltip { id: tooltip }
}
