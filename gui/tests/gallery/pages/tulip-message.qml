import QtQuick 2.15
import marlo.gui 1.1 as Gui
import marlo.gui.tulip 1.0 as TulipGui
import marlo.gui.tulip.singletones 1.0 as Singletones

// A message box with little to say: it keeps the least size of every box.
Rectangle {
    id: page

    width: 640
    height: 420
    color: Gui.Theme.palette.windowColor

    readonly property var galleryShown: [
        { name: "message box", item: Singletones.MessageDialog.content ? Singletones.MessageDialog.content.parent.parent : null,
          colour: Gui.Theme.palette.popupBackgroundColor },
    ]

    Component.onCompleted: Singletones.MessageDialog.parent = page

    // Called by the gallery once the window shows.
    function galleryOpen() {
        Singletones.MessageDialog.title = "All pictures are compressed"
        Singletones.MessageDialog.buttons = [{ text: "OK", role: Gui.MessageDialog.AcceptButton }]
        Singletones.MessageDialog.openDialog()
    }
}
