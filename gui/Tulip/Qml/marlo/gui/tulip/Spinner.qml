import QtQuick 2.15
import marlo.gui 1.1 as Gui

AnimatedImage {
    width: 28
    height: 28
    fillMode: Image.PreserveAspectFit
    source: Gui.Theme.palette.darkTheme ? "qrc:/image/white-spinner.gif" : "qrc:/image/spinner.gif"
    playing: visible
}
