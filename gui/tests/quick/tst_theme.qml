import QtQuick 2.15
import QtTest 1.15
import marlo.gui 1.0 as Gui

// Runs with an application theme registered as "themeContext".
TestCase {
    name: "ThemeContext"

    Gui.Label { id: label; text: "themed" }

    function test_themeTakesTheContextsPaletteAndMetrics() {
        verify(themeContext)
        compare(Gui.Theme.palette, themeContext.palette)
        compare(Gui.Theme.textMetrics, themeContext.textMetrics)
        compare(Gui.Theme.palette.primaryColor, "#3f66ff")
        // Controls read the theme's values.
        compare(label.color, "#123456")
        compare(label.font.pixelSize, 13)
        themeContext.palette.textColor = "#654321"
        compare(label.color, "#654321")
    }
}
