import QtQuick 2.15
import marlo.gui 1.1 as Gui
import marlo.gui.tulip 1.0 as TulipGui

// One format's quality: a slider with a number field, the lossy check box
// where the format can also be lossless, and a description.
Column {
    id: root

    property string title: ""
    property int quality: 1
    property bool lossy: true
    property bool supportLossless: true
    property bool switchEnabled: true
    property string descriptionText: ""
    property string tooltipText: qsTr("Lossy compression can reduce the size more than lossless compression, but it may degrade image quality.")
    readonly property bool qualityEnabled: lossy || !supportLossless

    signal switchClicked()

    // A typed number: above 100 is 100, below 1 the slider's lower bound.
    function takeTyped(text) {
        const typed = parseInt(text, 10)
        if (!isNaN(typed))
            quality = Math.max(slider.from, Math.min(100, typed))
        field.text = Qt.binding(function() { return root.quality.toString() })
    }

    function hasTooltip() {
        return typeof windowTooltip !== "undefined" && windowTooltip !== null
    }

    spacing: 12

    TulipGui.Label {
        objectName: "qualityTitle"
        text: qsTr("%1 Quality").arg(root.title)
        font.pixelSize: Gui.Theme.textMetrics.h2PixelSize
    }

    Item {
        width: parent.width
        height: Math.max(slider.implicitHeight, field.implicitHeight)

        TulipGui.Slider {
            id: slider

            objectName: "qualitySlider"
            anchors.left: parent.left
            anchors.leftMargin: 5
            anchors.right: field.left
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            from: 1
            to: 100
            stepSize: 1
            value: root.quality
            enabled: root.qualityEnabled
            onMoved: root.quality = Math.round(value)
        }

        TulipGui.TextField {
            id: field

            objectName: "qualityField"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: 46
            // Three digits fit the narrow field.
            leftPadding: 2
            rightPadding: 2
            horizontalAlignment: TextInput.AlignHCenter
            maximumLength: 3
            text: root.quality.toString()
            enabled: root.qualityEnabled
            onTextEdited: {
                const digits = text.replace(/[^0-9]/g, "")
                if (digits !== text)
                    text = digits
            }
            onEditingFinished: root.takeTyped(text)
        }
    }

    Row {
        objectName: "lossyRow"
        spacing: 8
        visible: root.supportLossless

        TulipGui.Checkbox {
            id: checkbox

            objectName: "lossyCheckbox"
            anchors.verticalCenter: parent.verticalCenter
            checked: root.lossy
            enabled: root.switchEnabled
            // Space asks the row as a click does; the box follows the flag.
            checkable: false
            onClicked: root.switchClicked()

            // The row decides; the box only shows the flag it is given.
            MouseArea {
                objectName: "lossyCheckboxArea"
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onEntered: {
                    if (root.hasTooltip())
                        windowTooltip.showTooltip(root.tooltipText, checkbox, Qt.AlignLeft, Qt.AlignBottom, false)
                }
                onExited: {
                    if (root.hasTooltip())
                        windowTooltip.hideTooltip()
                }
                onCanceled: {
                    if (root.hasTooltip())
                        windowTooltip.hideTooltip()
                }
                onClicked: {
                    root.switchClicked()
                    if (root.hasTooltip())
                        windowTooltip.hideTooltip()
                }
            }
        }

        TulipGui.Label {
            anchors.verticalCenter: parent.verticalCenter
            anchors.verticalCenterOffset: -baselineDrop
            text: qsTr("Enable lossy compression")
            color: Gui.Theme.palette.textSecondaryColor
        }
    }

    Row {
        objectName: "descriptionRow"
        spacing: 4
        visible: root.descriptionText !== ""
        width: parent.width

        TulipGui.Label {
            objectName: "qualityDescription"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, parent.width - descriptionIcon.width - 4)
            text: root.descriptionText
            wrapMode: Text.Wrap
            color: Gui.Theme.palette.textSecondaryColor
        }

        TulipGui.TooltipIcon {
            id: descriptionIcon

            anchors.verticalCenter: parent.verticalCenter
            tooltipText: root.tooltipText
        }
    }
}
