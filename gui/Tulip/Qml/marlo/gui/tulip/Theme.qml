import QtQuick 2.15
import marlo.gui 1.0 as Gui
import marlo.gui.tulip 1.0 as TulipGui

// The control library's look: its palette and the text styles at base size 8.
// The application registers one of these as "themeContext".
QtObject {
    id: theme

    property QtObject palette: TulipGui.Palette {}
    property QtObject textMetrics: Gui.TextMetrics {
        property int titlePixelSize: pixelSize + 2 + pixelSizeCorrection
        property int smallPixelSize: pixelSize - 3 + pixelSizeCorrection
        property int statusPixelSize: pixelSize - 2
        property int smallerPixelSize: pixelSize - 4 + pixelSizeCorrection

        pixelSize: 8
    }
}
