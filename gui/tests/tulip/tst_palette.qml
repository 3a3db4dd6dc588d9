import QtQuick 2.15
import QtTest 1.15
import marlo.base 1.0 as Base
import marlo.gui 1.1 as Gui
import marlo.gui.tulip 1.0 as TulipGui

TestCase {
    id: testCase

    name: "TulipPalette"

    Component {
        id: fixedPalette
        TulipGui.Palette {
            baseColor: "#ffffff"
            textColor: "#000000"
            primaryColor: "#3F66FF"
        }
    }

    Component {
        id: systemPalette
        TulipGui.Palette { primaryColor: "#3F66FF" }
    }

    Component {
        id: themeComponent
        TulipGui.Theme {}
    }

    function cleanup() {
        testSupport.setSystemPalette(false)
    }

    function channelsClose(actual, expected, tolerance) {
        var e = Qt.lighter(expected, 1)
        return Math.abs(actual.r - e.r) * 255 <= tolerance && Math.abs(actual.g - e.g) * 255 <= tolerance
            && Math.abs(actual.b - e.b) * 255 <= tolerance
    }

    function test_greysFromWhiteBaseAndBlackText_data() {
        return [
            { tag: "grayBaseColor", name: "grayBaseColor", expected: "#e9e9e9" },
            { tag: "lightGrayBaseColor", name: "lightGrayBaseColor", expected: "#f6f6f6" },
            { tag: "mediumGrayBaseColor", name: "mediumGrayBaseColor", expected: "#8c8c8c" },
            { tag: "alternateBaseLightColor", name: "alternateBaseLightColor", expected: "#fafafa" },
        ]
    }

    function test_greysFromWhiteBaseAndBlackText(data) {
        var palette = createTemporaryObject(fixedPalette, testCase)
        verify(channelsClose(palette[data.name], data.expected, 1.5),
               data.name + " is " + palette[data.name] + ", expected about " + data.expected)
        compare(palette[data.name].a, 1)
    }

    function test_derivedColours() {
        var p = createTemporaryObject(fixedPalette, testCase)
        compare(p.darkTheme, false)
        compare(p.textSecondaryColor, p.mediumGrayBaseColor)
        compare(p.borderColor, p.grayBaseColor)
        compare(p.listHoveredColor, p.grayBaseColor)
        compare(p.placeholderColor, p.grayBaseColor)
        compare(p.delimiterColor, p.borderColor)
        compare(p.hoveredColor, p.lightGrayBaseColor)
        compare(p.listPressedColor, p.mediumGrayBaseColorWithAlpha)
        fuzzyCompare(p.mediumGrayBaseColorWithAlpha.a, 0.4, 0.01)
        compare(p.errorColor, p.redColor)
        compare(p.redColor, "#fc461e")
        compare(p.linkColor, p.primaryColor)
        compare(p.popupBackgroundColor, p.lightBaseColor)
        compare(p.popupTextColor, p.darkGrayBaseColor)
        compare(p.selectedItemColor, "#fdf8e6")
        compare(p.selectedDelimeterColor, "#f8e6ab")
        compare(p.buttonPressedColor, Base.Graphics.softLightBlend(p.primaryColor, p.darkGrayBaseColor))
        fuzzyCompare(p.buttonHoveredColor.a, 0.6, 0.01)
        fuzzyCompare(p.overlayWindowColor.a, 0.65, 0.01)
        compare(p.listViewBackgroundColor, "#fbf9fb")
    }

    function test_darkSystemPalette() {
        testSupport.setSystemPalette(true)
        var p = createTemporaryObject(systemPalette, testCase)
        compare(p.darkTheme, true)
        compare(p.listPressedColor, p.listHoveredColor)
        compare(p.linkColor, Base.Graphics.mergeColors(p.primaryColor, Qt.rgba(1, 1, 1, 1), 0.4))
        verify(!Qt.colorEqual(p.linkColor, p.primaryColor))
        compare(p.popupTextColor, p.lightGrayFixedBaseColor)
        compare(p.popupBackgroundColor, "#383838")
        compare(p.selectedItemColor, p.mediumDarkGrayBaseColor)
        compare(p.lightPlaceholderColor, "#575757")
        compare(p.lighterPlaceholderColor, "#424242")
        compare(p.listViewBackgroundColor, "#262626")
        compare(p.lightTextColor, Base.Graphics.setAlpha(p.textColor, 0.6))
        compare(p.controlPanelBadgeTextColor, Base.Graphics.setAlpha(p.textColor, 0.5))
        // The greys still come from the dark base and the light text.
        verify(p.grayBaseColor.hslLightness < 0.5)
    }

    function test_themeTextSizes() {
        var theme = createTemporaryObject(themeComponent, testCase)
        compare(theme.textMetrics.pixelSize, 8)
        compare(theme.textMetrics.h2PixelSize, 14)
        compare(theme.textMetrics.titlePixelSize, 11)
        compare(theme.textMetrics.smallPixelSize, 6)
        compare(theme.textMetrics.statusPixelSize, 6)
        compare(theme.textMetrics.smallerPixelSize, 5)
        verify(theme.palette.buttonPressedColor !== undefined)
    }

    function test_toolkitThemeIsTheLibrarys() {
        compare(Gui.Theme.palette.primaryColor, "#3f66ff")
        verify(Gui.Theme.palette.selectedDelimeterColor !== undefined)
        compare(Gui.Theme.textMetrics.titlePixelSize, 11)
    }
}
