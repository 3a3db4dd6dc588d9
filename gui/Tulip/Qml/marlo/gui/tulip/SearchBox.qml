import QtQuick 2.15
import marlo.gui 1.1 as Gui
import marlo.gui.tulip 1.0 as TulipGui

// A search field with a search icon and a button that clears it.
Gui.TextField {
    id: root

    property bool iconVisible: true
    property color backgroundColor: Gui.Theme.palette.lightGrayBaseColor
    property color hoveredColor: Gui.Theme.palette.hoveredColor
    property color errorBackgroundColor: "transparent"
    readonly property bool loading: contentState === Gui.TextFieldStates.LoadingState
    readonly property alias clearButton: clearButton

    signal cleared()

    implicitWidth: 532
    implicitHeight: 40
    leftPadding: iconVisible ? 10 + searchIcon.width + 8 : 12
    rightPadding: 14 + clearButton.width + 8 + (loading ? stateHandler.width + 4 : 0)
    font.pixelSize: Gui.Theme.textMetrics.h2PixelSize
    placeholderPixelSize: Gui.Theme.textMetrics.h2PixelSize
    hoverEnabled: true
    menu: TulipGui.TextFieldMenu { textField: root }

    background: Rectangle {
        implicitWidth: 532
        implicitHeight: 40
        radius: 2
        border.width: root.contentState === Gui.TextFieldStates.ErrorState ? 1 : 0
        border.color: Gui.Theme.palette.errorColor
        color: !root.enabled ? Gui.Theme.palette.disabledColor
             : root.contentState === Gui.TextFieldStates.ErrorState ? root.errorBackgroundColor
             : root.backgroundColor
    }

    Gui.ColoredImage {
        id: searchIcon

        x: 10
        anchors.verticalCenter: parent.verticalCenter
        visible: root.iconVisible
        source: "qrc:/image/search.png"
        color: Gui.Theme.palette.textSecondaryColor
    }

    TulipGui.StateHandler {
        id: stateHandler

        anchors.right: clearButton.left
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        visible: root.loading
        contentState: root.loading ? TulipGui.StateHandler.LoadingState : TulipGui.StateHandler.DefaultState
    }

    TulipGui.IconButton {
        id: clearButton

        anchors.right: parent.right
        anchors.rightMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        visible: root.text !== ""
        source: "qrc:/image/cross.png"
        //: Tooltip of the button that empties the search field
        tooltipText: qsTr("Clear")
        onClicked: {
            root.clear()
            root.cleared()
        }
    }
}
