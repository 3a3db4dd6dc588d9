import QtQuick 2.15
import QtTest 1.15
import marlo.base 1.0 as Base
import marlo.gui 1.0 as Gui

TestCase {
    id: testCase

    name: "Palette"

    // Bounds each wait for a state: a busy two-core machine drawing in
    // software may take many times the usual fraction of a second.
    readonly property int patience: 60000

    Component {
        id: paletteComponent
        Gui.Palette {}
    }

    function cleanup() {
        testSupport.setSystemPalette(false)
    }

    function test_defaults_data() {
        return [
            { tag: "light system palette", dark: false, base: "#ffffff", window: "#efeff1", text: "#202020",
              midlight: "#dcdce0", darkTheme: false, muted: "#f7f7f8", disabledOpacity: 0.4, disabledLight: 0.8 },
            { tag: "dark system palette", dark: true, base: "#1e1f22", window: "#2b2c30", text: "#eeeeee",
              midlight: "#44454b", darkTheme: true, muted: "#1e1f22", disabledOpacity: 0.6, disabledLight: 0.6 },
        ]
    }

    function test_defaults(data) {
        testSupport.setSystemPalette(data.dark)
        var text = Qt.lighter(data.text, 1)
        var base = Qt.lighter(data.base, 1)
        var palette = createTemporaryObject(paletteComponent, testCase)
        compare(palette.baseColor, data.base)
        compare(palette.primaryColor, data.base)
        compare(palette.lightBaseColor, data.base)
        compare(palette.windowColor, data.window)
        compare(palette.placeholderColor, data.window)
        compare(palette.textColor, data.text)
        compare(palette.textSecondaryColor, data.text)
        compare(palette.borderColor, data.midlight)
        compare(palette.listHoveredColor, data.midlight)
        compare(palette.darkTheme, data.darkTheme)
        compare(palette.mutedBaseColor, data.muted)
        fuzzyCompare(palette.disabledOpacity, data.disabledOpacity, 1e-9)
        fuzzyCompare(palette.disabledLightOpacity, data.disabledLight, 1e-9)
        compare(palette.iconOpacity, 0.6)
        compare(palette.highlightColor, "#3f66ff")
        compare(palette.delimiterColor, Base.Graphics.setAlpha(text, 0.18))
        compare(palette.alternateTextColor, Base.Graphics.mergeColors(text, base, 0.4))
        compare(palette.hoveredColor, Base.Graphics.mergeColors(text, base, 0.032))
        compare(palette.focusColor, palette.hoveredColor)
        compare(palette.blackBaseColorWithAlpha, Qt.rgba(0, 0, 0, 0.4))
        compare(palette.errorColor, "#fc461e")
    }

    function test_followsTheSystemPaletteWhenItChanges() {
        var palette = createTemporaryObject(paletteComponent, testCase)
        testSupport.setSystemPalette(false)
        compare(palette.darkTheme, false)
        testSupport.setSystemPalette(true)
        tryCompare(palette, "darkTheme", true, patience)
        compare(palette.baseColor, "#1e1f22")
    }

    function test_themeDefaultsWithoutThemeContext() {
        verify(typeof themeContext === "undefined")
        verify(Gui.Theme.palette)
        compare(Gui.Theme.textMetrics.pixelSize, 8)
        compare(Gui.Theme.textMetrics.h0PixelSize, 28)
        compare(Gui.Theme.textMetrics.h4PixelSize, Gui.Theme.textMetrics.h2PixelSize)
        compare(Gui.Theme.textMetrics.h3LineHeight, 20)
        verify(Gui.Theme.textMetrics.textHeight > 0)
    }
}
