pragma Singleton
import QtQuick 2.15
import marlo.gui 1.1 as Gui
import marlo.gui.tulip 1.0 as TulipGui

// The application's message box. The main page makes itself its parent;
// callers set the title, text, buttons and icon type, then call openDialog().
Gui.MessageDialog {
    id: root

    enum IconType {
        NoIcon,
        AppIcon,
        InfoIcon,
        SuccessIcon,
        QuestionIcon,
        WarningIcon,
        ErrorIcon
    }

    property bool useCustomIcon: false
    readonly property url errorIconSource: "qrc:/image/dialog_error_icon.png"

    signal linkActivated(string link)

    // A button's callback gets the check box's state when its row shows.
    function clickButton(button, checkboxShown, checked) {
        if (button && typeof button.callback === "function") {
            if (checkboxShown)
                button.callback(checked)
            else
                button.callback()
        }
        if (!button || !button.dontCloseOnClick)
            closeDialog()
    }

    closeButtonSource: "qrc:/image/cross.png"
    closeButtonComponent: TulipGui.IconButton {
        source: root.closeButtonSource
        onClicked: root.closeDialog()
    }
    popupBackground: Rectangle {
        color: Gui.Theme.palette.popupBackgroundColor
        radius: 2
    }

    // No icon type set counts as the information icon.
    iconSourceByType: function(type) {
        switch (type) {
        case -1:
        case MessageDialog.InfoIcon: return "qrc:/image/dialog_info_icon.png"
        case MessageDialog.AppIcon: return "qrc:/image/logo.png"
        case MessageDialog.SuccessIcon: return "qrc:/image/dialog_success_icon.png"
        case MessageDialog.QuestionIcon: return "qrc:/image/dialog_question_icon.png"
        case MessageDialog.WarningIcon: return "qrc:/image/dialog_warning_icon.png"
        case MessageDialog.ErrorIcon: return root.errorIconSource
        default: return ""
        }
    }

    buttonComponentByRole: function(role) {
        switch (role) {
        case Gui.MessageDialog.AcceptButton: return acceptButton
        case Gui.MessageDialog.CriticalButton: return criticalButton
        case Gui.MessageDialog.InfoButton: return infoButton
        default: return rejectButton
        }
    }

    Component {
        id: acceptButton
        TulipGui.PrimaryButton { objectName: "acceptButton" }
    }
    Component {
        id: rejectButton
        TulipGui.SecondaryButton { objectName: "rejectButton"; textColor: Gui.Theme.palette.textColor }
    }
    Component {
        id: criticalButton
        TulipGui.TransparentButton { objectName: "criticalButton"; textColor: Gui.Theme.palette.errorColor }
    }
    Component {
        id: infoButton
        TulipGui.TransparentButton { objectName: "infoButton"; textColor: Gui.Theme.palette.primaryColor }
    }

    contentComponent: Item {
        id: content

        property string title
        property string description
        property url iconSource
        property color iconColor
        property bool dontAskRowVisible
        property string dontAskText
        property var buttonsRowModel
        readonly property real buttonsRowWidth: Math.max(root.buttonMinWidth, buttonsColumn.implicitWidth) + 32
        readonly property alias checkbox: checkbox
        readonly property alias buttonsRepeater: buttonsRepeater
        readonly property alias iconCircle: iconCircle

        implicitWidth: buttonsRowWidth
        implicitHeight: block.y + block.implicitHeight + 14 + buttonsColumn.implicitHeight + 16

        // The box opens with its frame on the button Space answers with, as
        // the desktop's dialogs do, however the box was asked for: the
        // reason is set too when that button kept the focus from before.
        function showFocus(button) {
            button.forceActiveFocus(Qt.TabFocusReason)
            button.focusReason = Qt.TabFocusReason
        }

        // Each time the box opens, so that Space answers with the accept
        // button, not with the one left focused the time before.
        function focusDefaultButton() {
            for (var i = 0; i < buttonsRepeater.count; ++i) {
                var loader = buttonsRepeater.itemAt(i)
                if (loader && loader.item && loader.button.role === Gui.MessageDialog.AcceptButton) {
                    showFocus(loader.item)
                    return
                }
            }
        }

        // Return and Enter answer with the focused button, as Space does, or
        // with the accept button when none has the focus.
        function pressFocusedButton(event) {
            var accept = null
            for (var i = 0; i < buttonsRepeater.count; ++i) {
                var loader = buttonsRepeater.itemAt(i)
                if (!loader || !loader.item)
                    continue
                if (loader.item.activeFocus) {
                    event.accepted = true
                    loader.item.clicked()
                    return
                }
                if (!accept && loader.button.role === Gui.MessageDialog.AcceptButton)
                    accept = loader.item
            }
            if (accept) {
                event.accepted = true
                accept.clicked()
            }
        }

        Keys.onReturnPressed: pressFocusedButton(event)
        Keys.onEnterPressed: pressFocusedButton(event)

        onDontAskRowVisibleChanged: {
            if (!dontAskRowVisible)
                checkbox.checked = false
        }

        Column {
            id: block

            x: 24
            y: 16
            width: parent.width - 48
            topPadding: 16
            bottomPadding: 10
            spacing: 16

            Rectangle {
                id: iconCircle

                anchors.horizontalCenter: parent.horizontalCenter
                width: root.iconWidth
                height: root.iconHeight
                radius: width / 2
                visible: content.iconSource.toString() !== ""
                color: root.useCustomIcon ? "transparent"
                     : content.iconSource === root.errorIconSource ? Gui.Theme.palette.errorColor
                     : Gui.Theme.palette.primaryColor

                Gui.ColoredImage {
                    anchors.centerIn: parent
                    source: content.iconSource
                    color: content.iconColor
                }
            }

            TulipGui.Label {
                width: parent.width
                text: content.title
                visible: text !== ""
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                font.pixelSize: Gui.Theme.textMetrics.h1PixelSize
            }

            TulipGui.Label {
                width: parent.width
                text: content.description
                visible: text !== ""
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                color: Gui.Theme.palette.darkTheme ? Gui.Theme.palette.textSecondaryColor
                                                   : Gui.Theme.palette.darkGrayBaseColor
                onLinkActivated: root.linkActivated(link)
            }

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 16
                visible: content.dontAskRowVisible
                opacity: checkbox.checked ? Gui.Theme.palette.disabledLightOpacity : Gui.Theme.palette.disabledOpacity

                TulipGui.Checkbox {
                    id: checkbox

                    anchors.verticalCenter: parent.verticalCenter
                }

                TulipGui.Label {
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.verticalCenterOffset: -baselineDrop
                    text: content.dontAskText

                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: checkbox.toggle()
                    }
                }
            }
        }

        Column {
            id: buttonsColumn

            anchors.horizontalCenter: parent.horizontalCenter
            y: block.y + block.height + 14
            spacing: 8

            Repeater {
                id: buttonsRepeater

                // By count: a list model would turn the callbacks into nothing.
                model: content.buttonsRowModel ? content.buttonsRowModel.length : 0
                delegate: Loader {
                    readonly property var button: content.buttonsRowModel[index]

                    width: Math.max(root.buttonMinWidth, item ? item.implicitWidth : 0)
                    height: 40
                    sourceComponent: root.buttonComponentByRole(button.role)
                    onLoaded: {
                        item.text = Qt.binding(function() { return button.text })
                        item.activeFocusOnTab = true
                        item.clicked.connect(function() {
                            root.clickButton(button, content.dontAskRowVisible, checkbox.checked)
                        })
                        if (button.role === Gui.MessageDialog.AcceptButton)
                            content.showFocus(item)
                    }
                }
            }
        }
    }
}
