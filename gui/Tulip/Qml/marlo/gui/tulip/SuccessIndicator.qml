import QtQuick 2.15
import marlo.gui 1.1 as Gui

Rectangle {
    implicitWidth: 60
    implicitHeight: 60
    radius: width / 2
    color: Gui.Theme.palette.primaryColor

    Image {
        anchors.centerIn: parent
        source: "qrc:/image/tick.png"
    }
}
