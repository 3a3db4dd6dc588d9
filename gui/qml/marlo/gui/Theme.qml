pragma Singleton
import QtQuick 2.15
import marlo.gui 1.0 as Gui

// The palette and text metrics every control reads. An application that
// registers its theme object as "themeContext" replaces both with its own.
QtObject {
    id: theme

    property QtObject palette: Gui.Palette {}
    property QtObject textMetrics: Gui.TextMetrics {}

    Component.onCompleted: {
        if (typeof themeContext !== "undefined" && themeContext) {
            palette = Qt.binding(function() { return themeContext.palette })
            textMetrics = Qt.binding(function() { return themeContext.textMetrics })
        }
    }
}
