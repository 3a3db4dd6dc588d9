import QtQuick 2.15
import marlo.gui 1.1 as Gui

// A spinner picture that turns once a second while running.
Gui.ColoredImage {
    id: root

    property bool running: false

    implicitWidth: 18
    implicitHeight: 18
    source: "qrc:/image/spinner.png"

    RotationAnimation on rotation {
        running: root.running && root.visible
        from: 0
        to: 360
        duration: 1000
        loops: Animation.Infinite
    }
}
