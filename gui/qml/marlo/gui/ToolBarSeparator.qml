import QtQuick 2.15
import marlo.base 1.0 as Base

Item {
    implicitWidth: 7

    SystemPalette { id: systemPalette; colorGroup: SystemPalette.Active }

    Rectangle {
        anchors {
            top: parent.top
            bottom: parent.bottom
            topMargin: 3
            bottomMargin: 3
            horizontalCenter: parent.horizontalCenter
        }
        width: 1
        color: Base.Graphics.setAlpha(systemPalette.windowText, 0.18)
    }
}
