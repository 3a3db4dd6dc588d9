import QtQuick 2.15
import QtQuick.Layouts 1.15
import marlo.base 1.0 as Base
import marlo.gui 1.1 as Gui
import marlo.gui 1.0 as Gui10

// The controls of "marlo.gui" in their usual states.
Gui.Window {
    id: page

    width: 960
    height: 700
    color: Gui.Theme.palette.windowColor

    // The application's theme brings a primary colour; the base palette's is
    // the system base, which would hide the selected day.
    Component.onCompleted: Gui.Theme.palette.primaryColor = "#3F66FF"

    component Caption: Gui.Label {
        font.pixelSize: Gui.Theme.textMetrics.h5PixelSize
        color: Gui.Theme.palette.textSecondaryColor
    }

    RowLayout {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 32

        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: 420
            spacing: 14

            Gui.Label {
                text: "marlo.gui"
                font.pixelSize: Gui.Theme.textMetrics.h1PixelSize
                font.bold: true
            }
            Gui.Label {
                text: "Label at the base size; disabled below"
            }
            Gui.Label {
                text: "A disabled label"
                enabled: false
            }

            Caption { text: "TextButton" }
            Row {
                spacing: 20
                Gui.TextButton { text: "Compress"; iconSource: "qrc:/image/download.png" }
                Gui.TextButton { text: "Mixed case"; uppercase: false }
                Gui.TextButton { text: "Disabled"; enabled: false }
            }

            Caption { text: "IconButton 1.0 and 1.1, ColoredImage, BusyIndicator" }
            Row {
                spacing: 14
                Gui10.IconButton { width: 24; height: 24; source: "qrc:/image/settings.png" }
                Gui10.IconButton { width: 24; height: 24; source: "qrc:/image/bin.png"; enabled: false }
                Gui.IconButton { iconWidth: 24; iconHeight: 24; source: "qrc:/image/search.png" }
                Gui.IconButton { iconWidth: 24; iconHeight: 24; source: "qrc:/image/arrow-down.png"; iconRotation: 90 }
                Gui.ColoredImage { width: 24; height: 24; source: "qrc:/image/like.png"; color: Gui.Theme.palette.errorColor }
                Gui.ColoredImage { width: 24; height: 24; source: "qrc:/image/dialog_success_icon.png" }
                Gui.BusyIndicator { width: 24; height: 24; source: "qrc:/image/spinner.png" }
                Gui.ToolBarSeparator { height: 24 }
                Gui.RoundImage { width: 40; height: 40; source: "qrc:/image/profile-pic@2x.png" }
            }

            Caption { text: "TextField" }
            Gui.TextField { Layout.fillWidth: true; placeholderText: "Placeholder while empty" }
            Gui.TextField { Layout.fillWidth: true; text: "Typed text" }
            Gui.TextField {
                Layout.fillWidth: true
                text: "Content in error"
                contentState: Gui.TextFieldStates.ErrorState
            }

            Caption { text: "ComboBox" }
            Gui.ComboBox {
                Layout.fillWidth: true
                model: ["Same as Input", "PNG", "JPEG", "WebP", "HEIC"]
            }

            Caption { text: "Palette" }
            Flow {
                Layout.fillWidth: true
                spacing: 6
                Repeater {
                    model: ["primaryColor", "baseColor", "mutedBaseColor", "alternateBaseColor", "windowColor",
                            "textColor", "alternateTextColor", "hoveredColor", "highlightColor", "borderColor",
                            "delimiterColor", "disabledColor", "errorColor", "linkColor"]
                    delegate: Rectangle {
                        width: 26
                        height: 26
                        radius: 4
                        color: Gui.Theme.palette[modelData]
                        border.width: 1
                        border.color: Gui.Theme.palette.delimiterColor
                    }
                }
            }
        }

        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            spacing: 14

            Caption { text: "DatePicker" }
            Rectangle {
                Layout.preferredWidth: picker.implicitWidth
                Layout.preferredHeight: picker.implicitHeight
                color: Gui.Theme.palette.baseColor
                border.width: 1
                border.color: Gui.Theme.palette.borderColor
                radius: 4

                Gui.DatePicker {
                    id: picker
                    anchors.fill: parent
                    selectedDate: new Date(2024, 4, 17)
                    daysOrderLocale: Qt.locale("en_GB")
                }
            }

            Caption { text: "ScrollBar over a Flickable" }
            Rectangle {
                Layout.preferredWidth: 300
                Layout.preferredHeight: 150
                color: Gui.Theme.palette.baseColor
                border.width: 1
                border.color: Gui.Theme.palette.borderColor

                Flickable {
                    id: flickable
                    anchors.fill: parent
                    anchors.margins: 1
                    anchors.rightMargin: 21
                    contentHeight: lines.height
                    clip: true
                    contentY: 60

                    Column {
                        id: lines
                        width: parent.width
                        Repeater {
                            model: 12
                            Gui.Label {
                                x: 8
                                height: 24
                                verticalAlignment: Text.AlignVCenter
                                text: "Row " + (index + 1)
                            }
                        }
                    }
                }

                Gui.ScrollBar {
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.bottom: parent.bottom
                    anchors.margins: 1
                    flickable: flickable
                }
            }
        }
    }
}
