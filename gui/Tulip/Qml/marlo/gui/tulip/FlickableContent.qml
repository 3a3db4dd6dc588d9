import QtQuick 2.15
import marlo.gui 1.1 as Gui
import marlo.gui.tulip 1.0 as TulipGui

// A scrollable page: a vertical flickable with a scroll bar and a fade at
// the bottom; a click on empty space takes the focus.
FocusScope {
    id: root

    default property alias content: column.data
    property bool interactive: true
    property bool scrollVisible: true
    property alias spacing: column.spacing
    readonly property alias flickable: flickable
    readonly property alias scrollBar: scrollBar

    function positionViewAtBeginning() {
        flickable.contentY = 0
    }

    MouseArea {
        anchors.fill: parent
        onClicked: root.forceActiveFocus()
    }

    Flickable {
        id: flickable

        anchors.fill: parent
        contentWidth: width
        contentHeight: column.height + 16
        interactive: root.interactive && contentHeight > height
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: column

            width: flickable.width - scrollBar.visibleWidth
        }

        TulipGui.ScrollBar.vertical: TulipGui.ScrollBar {
            id: scrollBar

            visible: root.scrollVisible && flickable.contentHeight > flickable.height
        }
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width - scrollBar.visibleWidth
        height: 60
        visible: flickable.contentHeight > flickable.height
        gradient: Gradient {
            GradientStop { position: 0; color: "transparent" }
            GradientStop { position: 0.48; color: "transparent" }
            GradientStop { position: 1; color: Gui.Theme.palette.lightBaseColor }
        }
    }
}
