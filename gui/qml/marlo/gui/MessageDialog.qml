import QtQuick 2.15
import QtQuick.Controls 2.15 as Controls
import marlo.gui 1.0 as Gui

// An in-window message box without a look of its own: a skin supplies the
// content, the icons and the buttons. Set the properties, then openDialog();
// it takes them over and resets them to their defaults.
Item {
    id: root

    enum ButtonType {
        AcceptButton,
        RejectButton,
        CriticalButton,
        InfoButton
    }

    readonly property string defaultTitle: ""
    readonly property string defaultText: ""
    readonly property url defaultIconSource: ""
    readonly property color defaultIconColor: "#00000000"
    readonly property bool defaultShowCheckbox: false
    readonly property string defaultCheckboxText: qsTr("Do not ask again")
    readonly property var defaultButtons: null
    readonly property int defaultIconType: -1
    readonly property bool defaultClosable: true

    property string title: defaultTitle
    property string text: defaultText
    property url iconSource: defaultIconSource
    property color iconColor: defaultIconColor
    property bool showCheckbox: defaultShowCheckbox
    property string checkboxText: defaultCheckboxText
    property var buttons: defaultButtons
    property int iconType: defaultIconType
    property bool closable: defaultClosable

    readonly property alias opened: popup.opened
    readonly property alias content: contentLoader.item

    property int popupMinWidth: 280
    property int popupMinHeight: 208
    property int buttonMinWidth: 248
    property int iconWidth: 32
    property int iconHeight: 32
    property int closeButtonMargins: 16

    property Component popupBackground: Rectangle {
        color: Gui.Theme.palette.mutedBaseColor
        radius: 4
    }
    property Component closeButtonComponent: Gui.IconButton {
        source: root.closeButtonSource
        normalColor: Gui.Theme.palette.textSecondaryColor
        hoveredColor: Gui.Theme.palette.textColor
        onClicked: root.closeDialog()
    }

    // From the skin.
    property url closeButtonSource: ""
    property Component contentComponent: null
    property var iconSourceByType: function(type) { return "" }
    property var buttonComponentByRole: function(role) { return null }

    // For the skin's buttons: runs the button's callback and closes the box
    // unless the button asks to keep it open.
    function buttonClicked(button) {
        if (button && typeof button.callback === "function")
            button.callback()
        if (!button || !button.dontCloseOnClick)
            closeDialog()
    }

    function reset() {
        title = defaultTitle
        text = defaultText
        iconSource = defaultIconSource
        iconColor = defaultIconColor
        showCheckbox = defaultShowCheckbox
        checkboxText = defaultCheckboxText
        buttons = defaultButtons
        iconType = defaultIconType
        closable = defaultClosable
    }

    function openDialog() {
        popup.closePolicy = closable ? Controls.Popup.CloseOnEscape | Controls.Popup.CloseOnPressOutside
                                     : Controls.Popup.NoAutoClose
        var item = contentLoader.item
        if (item) {
            item.title = title
            item.description = text
            item.iconSource = iconSource.toString() !== "" ? iconSource : iconSourceByType(iconType)
            if (item.hasOwnProperty("iconColor"))
                item.iconColor = iconColor
            if (item.hasOwnProperty("dontAskRowVisible"))
                item.dontAskRowVisible = showCheckbox
            if (item.hasOwnProperty("dontAskText"))
                item.dontAskText = checkboxText
            if (item.hasOwnProperty("buttonsRowModel"))
                item.buttonsRowModel = buttons
        }
        closeButtonLoader.active = closable && closeButtonSource.toString() !== ""
        reset()
        popup.open()
        // The popup hands the focus back to whatever had it when it last
        // closed; the skin puts it on the default button again.
        if (item && typeof item.focusDefaultButton === "function")
            item.focusDefaultButton()
    }

    function closeDialog() {
        popup.close()
    }

    anchors.fill: parent

    Controls.Popup {
        id: popup

        // The content's width is that of its row of buttons, when it has one.
        readonly property real skinWidth: !contentLoader.item ? 0
            : contentLoader.item.buttonsRowWidth !== undefined ? contentLoader.item.buttonsRowWidth
            : contentLoader.item.implicitWidth
        readonly property real skinHeight: contentLoader.item ? contentLoader.item.implicitHeight : 0

        parent: root
        modal: true
        focus: true
        padding: 0
        width: Math.max(root.popupMinWidth, skinWidth)
        height: Math.max(root.popupMinHeight, skinHeight)
        x: Math.round((root.width - width) / 2)
        y: Math.round((root.height - height) / 2)

        readonly property QtObject focusReturn: Gui.FocusReturn { popup: popup }

        onAboutToShow: focusReturn.remember()
        onClosed: focusReturn.restore()

        background: Loader { sourceComponent: root.popupBackground }

        contentItem: Item {
            Loader {
                id: contentLoader

                anchors.fill: parent
                sourceComponent: root.contentComponent
            }

            Loader {
                id: closeButtonLoader

                anchors {
                    top: parent.top
                    right: parent.right
                    margins: root.closeButtonMargins
                }
                active: false
                sourceComponent: root.closeButtonComponent
            }
        }
    }
}
