import QtQuick 2.15
import marlo.base 1.0 as Base
import marlo.gui 1.0 as Gui

// The About window, shown with a Gui::About record as "dataContext".
Gui.Window {
    id: root

    property string dialogTitle: qsTr("About %1").arg(dataContext.name)
    property bool dialogResizable: false

    signal dialogCloseRequested()

    width: yearsLine.implicitWidth + 120
    height: rightsLine.y + rightsLine.height + 25
    color: Gui.Theme.palette.mutedBaseColor

    Shortcut {
        sequences: [StandardKey.Close, "Escape"]
        onActivated: root.dialogCloseRequested()
    }

    Image {
        id: logo

        anchors.horizontalCenter: parent.horizontalCenter
        y: 25
        width: 128
        height: 128
        sourceSize: Qt.size(128, 128)
        source: "qrc:/image/application-logo.png"
    }

    Gui.Label {
        id: nameLine

        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: logo.bottom
        anchors.topMargin: 20
        text: dataContext.name
        font.bold: true
        font.pixelSize: Gui.Theme.textMetrics.h2PixelSize
    }

    Gui.Label {
        id: versionLine

        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: nameLine.bottom
        anchors.topMargin: 5
        text: qsTr("version %1").arg(dataContext.version)
        font.pixelSize: Gui.Theme.textMetrics.h4PixelSize
    }

    Gui.Label {
        id: yearsLine

        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: versionLine.bottom
        anchors.topMargin: 20
        //: %1 is the year, %2 the company
        text: qsTr("Copyright © %1 %2").arg(dataContext.years).arg(dataContext.company)
        font.pixelSize: Gui.Theme.textMetrics.h4PixelSize
    }

    Gui.Label {
        id: rightsLine

        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: yearsLine.bottom
        anchors.topMargin: 5
        text: qsTr("All rights reserved.")
        font.pixelSize: Gui.Theme.textMetrics.h4PixelSize
    }
}
