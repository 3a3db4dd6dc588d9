import QtQuick 2.15
import QtQuick.Controls 2.15 as Controls
import marlo.gui 1.1 as Gui
import marlo.view.tulip 1.0 as Tulip

// The main window until its screens arrive: files dropped anywhere go to the
// view model, and the media items are listed by name.
Tulip.Main {
    id: main

    dialogMinWidth: 900
    dialogMinHeight: 620

    DropArea {
        id: dropArea
        objectName: "mainDropArea"
        anchors.fill: parent
        keys: ["text/uri-list"]
        onDropped: {
            if (main.viewModel && typeof main.viewModel.addItemsFromUrls === "function")
                main.viewModel.addItemsFromUrls(drop.urls, "drag-and-drop")
        }
    }

    ListView {
        id: mediaList
        objectName: "mediaList"
        anchors.fill: parent
        anchors.margins: 24
        clip: true
        model: main.viewModel && main.viewModel.mediaItems ? main.viewModel.mediaItems : null
        delegate: Text {
            width: mediaList.width
            text: model.object ? model.object.title : ""
            color: Gui.Theme.palette.textColor
            elide: Text.ElideMiddle
        }
    }

    Text {
        objectName: "dropHint"
        anchors.centerIn: parent
        visible: mediaList.count === 0
        text: qsTr("Drop images or PDF files here")
        color: Gui.Theme.palette.alternateTextColor
        font.pixelSize: 18
    }

    Rectangle {
        anchors.fill: parent
        anchors.margins: 12
        radius: 8
        color: "transparent"
        border.width: 2
        border.color: Gui.Theme.palette.highlightColor
        visible: dropArea.containsDrag
    }
}
