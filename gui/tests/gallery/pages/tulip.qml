import QtQuick 2.15
import QtQuick.Layouts 1.15
import marlo.gui 1.1 as Gui
import marlo.gui.tulip 1.0 as TulipGui

// The control library's theme, buttons, inputs, menus and indicators.
Rectangle {
    id: page

    width: 1180
    height: 900
    color: Gui.Theme.palette.windowColor

    // Called by the gallery once the window shows.
    function galleryOpen() {
        sampleMenu.open()
    }

    // What the page opens, for the screenshot test to find in the picture.
    readonly property var galleryShown: [
        { name: "menu", item: sampleMenu.background, colour: Gui.Theme.palette.popupBackgroundColor },
    ]

    component Caption: TulipGui.Label {
        font.pixelSize: Gui.Theme.textMetrics.h5PixelSize
        color: Gui.Theme.palette.textSecondaryColor
    }

    component Swatch: Column {
        property string name
        spacing: 2
        Rectangle {
            width: 64
            height: 22
            radius: 2
            color: Gui.Theme.palette[parent.name]
            border.width: 1
            border.color: Gui.Theme.palette.borderColor
        }
        Caption { text: parent.name.replace("Color", ""); width: 64; elide: Text.ElideRight }
    }

    RowLayout {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 32

        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: 540
            spacing: 12

            TulipGui.Label {
                text: "marlo.gui.tulip"
                font.pixelSize: Gui.Theme.textMetrics.h1PixelSize
                font.bold: true
            }
            TulipGui.Label {
                text: "Label at h2 with a <a href=\"#\">link</a>"
            }

            Caption { text: "Palette" }
            Flow {
                Layout.fillWidth: true
                spacing: 8
                Repeater {
                    model: ["primaryColor", "buttonHoveredColor", "buttonPressedColor", "lightPrimaryColor",
                            "grayBaseColor", "lightGrayBaseColor", "mediumGrayBaseColor", "darkGrayBaseColor",
                            "popupBackgroundColor", "errorColor", "successColor", "warningColor",
                            "selectedItemColor", "linkColor", "listViewBackgroundColor", "placeholderColor"]
                    Swatch { name: modelData }
                }
            }

            Caption { text: "PrimaryButton, SecondaryButton, CriticalButton, TransparentButton" }
            Row {
                spacing: 8
                TulipGui.PrimaryButton { text: "Compress"; iconSource: "qrc:/image/download.png" }
                TulipGui.PrimaryButton { text: "Disabled"; enabled: false }
                TulipGui.SecondaryButton { text: "Cancel" }
                TulipGui.CriticalButton { text: "Delete" }
                TulipGui.TransparentButton { text: "Details" }
            }
            Caption { text: "RoundedButton, ShadowButton, IconRoundButton, IconButton, LinkButton, TextButton" }
            Row {
                spacing: 12
                TulipGui.RoundedButton { text: "Rounded" }
                TulipGui.ShadowButton { text: "Shadow"; anchors.verticalCenter: parent.verticalCenter }
                TulipGui.IconRoundButton { iconSource: "qrc:/image/plus.png" }
                TulipGui.IconButton { source: "qrc:/image/settings.png"; anchors.verticalCenter: parent.verticalCenter }
                TulipGui.LinkButton { text: "Open folder"; iconSource: "qrc:/image/folder.png"; anchors.verticalCenter: parent.verticalCenter }
                TulipGui.TextButton { text: "Clear all"; anchors.verticalCenter: parent.verticalCenter }
            }
            Caption { text: "TabButton" }
            Row {
                spacing: 8
                TulipGui.TabButton { title: "General"; iconSource: "qrc:/image/settings.png"; isSelected: true }
                TulipGui.TabButton { title: "Notifications"; iconSource: "qrc:/image/notification-settings.png" }
            }

            Caption { text: "TextField (plain, error, loading), SearchBox, DateTextField" }
            TulipGui.TextField { Layout.preferredWidth: 400; placeholderText: "Output folder" }
            Row {
                spacing: 8
                TulipGui.TextField {
                    width: 196; text: "bad value"
                    contentState: Gui.TextFieldStates.ErrorState
                    errorBackgroundColor: Qt.rgba(1, 0.27, 0.12, 0.08)
                }
                TulipGui.TextField { width: 196; text: "Checking"; contentState: Gui.TextFieldStates.LoadingState }
            }
            Row {
                spacing: 8
                TulipGui.SearchBox { width: 300; text: "holiday" }
                TulipGui.DateTextField { width: 200; text: "24.12.2023" }
            }
            TulipGui.TextFieldButton {
                Layout.preferredWidth: 540
                title: "Save to"
                text: "/home/user/Pictures"
                readOnly: true
                buttonText: "Change"
            }
        }

        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            Layout.fillWidth: true
            spacing: 12

            Caption { text: "Checkbox, RadioButton, Switch, IconSwitch" }
            Row {
                spacing: 16
                TulipGui.Checkbox { checked: true }
                TulipGui.Checkbox {}
                TulipGui.Checkbox { tristate: true; checkState: Qt.PartiallyChecked }
                TulipGui.RadioButton { text: "Best"; description: "slow"; checked: true }
                TulipGui.RadioButton { text: "Fast" }
                TulipGui.Switch { checked: true; anchors.verticalCenter: parent.verticalCenter }
                TulipGui.Switch { anchors.verticalCenter: parent.verticalCenter }
                TulipGui.IconSwitch { checked: true; imageSource: "qrc:/image/high-quality.png" }
            }
            TulipGui.TitledSwitch {
                Layout.preferredWidth: 420
                title: "Keep the original file's date"
                checked: true
                descriptionItem: TulipGui.Label {
                    text: "The compressed copy gets the date of its original."
                    color: Gui.Theme.palette.textSecondaryColor
                    wrapMode: Text.Wrap
                }
            }
            TulipGui.TitledSlider {
                Layout.preferredWidth: 420
                title: "Quality"
                from: 0
                to: 100
                stepSize: 1
                targetValue: 80
            }
            Row {
                spacing: 16
                TulipGui.ComboBox { model: ["JPEG", "PNG", "WebP"] }
                TulipGui.DropdownButton { model: ["Compress all", "Compress selected"]; width: 220 }
            }
            TulipGui.TitledComboBox {
                Layout.preferredWidth: 420
                title: "Language"
                tooltipText: "The interface language"
                listModel: ({ list: ["System", "English", "Deutsch"], index: 1 })
            }
            TulipGui.ComboBoxWithMenu {
                Layout.preferredWidth: 260
                title: "Sort by"
                currentValue: "Date"
                model: ({ list: ["Name", "Date", "Size"], index: 1 })
            }

            Caption { text: "Menu (open), MenuItem, MenuSeparator" }
            Item {
                Layout.preferredWidth: 420
                Layout.preferredHeight: 200
                TulipGui.Menu {
                    id: sampleMenu
                    TulipGui.MenuItem { text: "Open"; icon.source: "qrc:/image/folder.png" }
                    TulipGui.MenuItem { text: "Best quality"; radioSelectable: true; checked: true }
                    TulipGui.MenuItem { text: "Keep metadata"; checkable: true; checked: true }
                    TulipGui.MenuSeparator {}
                    TulipGui.Menu { title: "Format"; subMenuSelectedValue: "JPEG" }
                }
            }

            Caption { text: "Badge, NumberBadge, CircleProgress, Spinner, StaticSpinner, SuccessIndicator, TooltipIcon" }
            Row {
                spacing: 16
                TulipGui.NumberBadge { number: 7; anchors.verticalCenter: parent.verticalCenter }
                TulipGui.NumberBadge { number: 1234; type: TulipGui.NumberBadge.Secondary; anchors.verticalCenter: parent.verticalCenter }
                TulipGui.CircleProgress { progress: 65; initialLineColor: Gui.Theme.palette.grayBaseColor; progressLineColor: Gui.Theme.palette.primaryColor }
                TulipGui.Spinner {}
                TulipGui.StaticSpinner { running: true; anchors.verticalCenter: parent.verticalCenter }
                TulipGui.SuccessIndicator {}
                TulipGui.TooltipIcon { tooltipText: "Help"; anchors.verticalCenter: parent.verticalCenter }
            }
            Row {
                spacing: 16
                TulipGui.RectanglePlaceholder { width: 160; height: 40 }
                TulipGui.BackgroundGradient { width: 160; height: 40 }
                TulipGui.FlickableContent {
                    width: 160
                    height: 60
                    Repeater { model: 8; TulipGui.Label { text: "Row " + index } }
                }
            }
        }
    }
}
