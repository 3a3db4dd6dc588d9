import QtQuick 2.15
import marlo.gui 1.1 as Gui

// The toolkit's calendar in the library's sizes, on a shadowed card.
Gui.DatePicker {
    id: root

    delegateTextPizelSize: Gui.Theme.textMetrics.h2PixelSize
    titleTextPixelSize: Gui.Theme.textMetrics.h1PixelSize
    titleRowHeight: 20
    titleRowVerticalMargins: 16
    titleRowHorizontalMargins: 16
    arrowSource: "qrc:/image/normal-right-arrow.png"
    arrowWidth: 20
    arrowNormalColor: Gui.Theme.palette.textColor
    dayOfWeekHeight: 37
    dayOfWeekMargins: 12
    dayOfWeekTextPixelSize: Gui.Theme.textMetrics.h2PixelSize
    monthGridPaddings: 8

    Gui.Shadow {
        anchors.fill: card
        source: card
        z: -2
        color: Qt.rgba(0, 0, 0, 0.1)
        verticalOffset: 4
        radius: 5
        samples: 11
    }

    Rectangle {
        id: card

        anchors.fill: parent
        z: -1
        radius: 2
        color: Gui.Theme.palette.lightBaseColor
    }
}
