import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import marlo.gui 1.0 as Gui

// A text field with a placeholder, a content state, a context menu on the
// right button and an optional pattern whose matches never stay in the text.
T.TextField {
    id: root

    property int contentState: Gui.TextFieldStates.DefaultState
    property int placeholderPixelSize: font.pixelSize
    property real placeholderTextOpacity: 1
    // A regular expression (or its source text); every change of the text
    // removes all its matches, typed or pasted.
    property var removePattern: null
    // Opened at the pointer on a right-button release.
    property var menu: null

    function cleaned(value) {
        if (removePattern === null || removePattern === undefined || removePattern === "")
            return value
        var source = removePattern instanceof RegExp ? removePattern.source : String(removePattern)
        var flags = removePattern instanceof RegExp ? removePattern.flags : ""
        if (flags.indexOf("g") < 0)
            flags += "g"
        return value.replace(new RegExp(source, flags), "")
    }

    implicitWidth: 400
    implicitHeight: 40
    leftPadding: 12
    rightPadding: 12
    verticalAlignment: TextInput.AlignVCenter
    selectByMouse: true
    color: Gui.Theme.palette.textColor
    selectionColor: Gui.Theme.palette.highlightColor
    selectedTextColor: Gui.Theme.palette.highlightedTextColor
    font.pixelSize: Gui.Theme.textMetrics.pixelSize

    onTextChanged: {
        var value = cleaned(text)
        if (value !== text) {
            var cursor = Math.max(0, cursorPosition - (text.length - value.length))
            text = value
            cursorPosition = Math.min(cursor, text.length)
        }
    }

    background: Rectangle {
        implicitWidth: 400
        implicitHeight: 40
        radius: 4
        color: Gui.Theme.palette.baseColor
        border.width: 1
        border.color: root.contentState === Gui.TextFieldStates.ErrorState ? Gui.Theme.palette.errorColor
                    : root.activeFocus ? Gui.Theme.palette.highlightColor : Gui.Theme.palette.borderColor
    }

    Gui.Label {
        id: placeholder
        objectName: "placeholder"

        x: root.leftPadding
        y: root.topPadding
        width: root.width - root.leftPadding - root.rightPadding
        height: root.height - root.topPadding - root.bottomPadding
        text: root.placeholderText
        font.pixelSize: root.placeholderPixelSize
        color: Gui.Theme.palette.textSecondaryColor
        opacity: root.placeholderTextOpacity
        elide: Text.ElideRight
        horizontalAlignment: root.horizontalAlignment
        verticalAlignment: Text.AlignVCenter
        visible: root.length === 0 && root.preeditText === ""
                 && (root.horizontalAlignment !== TextInput.AlignHCenter || !root.activeFocus)
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        cursorShape: Qt.IBeamCursor
        onReleased: {
            if (!root.menu)
                return
            // The press never reached the field, so the selection stays.
            if (typeof root.menu.openAt === "function")
                root.menu.openAt(root, mouse.x, mouse.y)
            else if (typeof root.menu.popup === "function")
                root.menu.popup(root, mouse.x, mouse.y)
            else {
                root.menu.x = mouse.x
                root.menu.y = mouse.y
                root.menu.open()
            }
        }
    }
}
