import QtQuick 2.15
import marlo.gui 1.1 as Gui
import marlo.gui.tulip 1.0 as TulipGui

// An empty-state screen: a title, an optional search field and tiles.
Item {
    id: root

    property string title: ""
    property Component searchQuery: null
    property list<Item> buttons
    property Component userButton: TulipGui.UserButton {}
    property bool userButtonVisible: true

    component Tile: TulipGui.BlockButton {
        property string title: ""
        property string description: ""

        width: 220
        height: 220
        imageWidth: 60
        imageHeight: 60
        textFormat: Text.RichText
        text: "<p style=\"font-size:" + Gui.Theme.textMetrics.h1PixelSize + "px; line-height:"
              + Gui.Theme.textMetrics.h1LineHeight + "px; margin-bottom:4px\">" + title + "</p><span style=\"color:"
              + Gui.Theme.palette.textSecondaryColor + "\">" + description + "</span>"
    }

    function downloadSearchQuery() {
        var field = searchLoader.item
        if (field && field.downloadAction)
            field.downloadAction.trigger()
    }

    TulipGui.BackgroundGradient {
        anchors.fill: parent
        visible: !Gui.Theme.palette.darkTheme
    }

    Loader {
        id: userButtonLoader

        anchors.top: parent.top
        anchors.topMargin: 22
        anchors.right: parent.right
        anchors.rightMargin: 20
        active: root.userButtonVisible
        sourceComponent: root.userButton
    }

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        y: (userButtonLoader.item ? userButtonLoader.item.height : 0) + 35
        width: 920

        TulipGui.Label {
            x: 140
            width: parent.width - 280
            height: 140
            text: root.title
            textFormat: Text.RichText
            lineHeightMode: Text.ProportionalHeight
            lineHeight: 1
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: Gui.Theme.textMetrics.h0PixelSize
        }

        Item { width: 1; height: 43 }

        Loader {
            id: searchLoader

            width: parent.width
            height: item ? 56 : 0
            sourceComponent: root.searchQuery
        }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 9
            children: root.buttons
        }
    }
}
