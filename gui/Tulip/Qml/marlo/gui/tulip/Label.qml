import QtQuick 2.15
import marlo.gui 1.1 as Gui

// Text in the library's styles: h2 by default, a fixed line height per style,
// links in the link colour with a pointing hand over them.
Gui.Label {
    id: root

    readonly property var _metrics: Gui.Theme.textMetrics
    property bool _overLink: false
    // How far below the label font's own baseline the first line's lies, in
    // a label of its own height: a fallback font with a taller ascent
    // (Chinese, Japanese, Korean) lowers the text in its fixed line, though
    // its glyphs stand on the baseline as Latin ones do. A label centred
    // beside an indicator or an icon, or on a box of a fixed height, moves
    // up by this much.
    readonly property real baselineDrop: Math.max(0, baselineOffset - topPadding - _ownFont.ascent)
    readonly property FontMetrics _ownFont: FontMetrics { font: root.font }

    function _lineHeightFor(size) {
        if (size === _metrics.h0PixelSize) return _metrics.h0LineHeight
        if (size === _metrics.h1PixelSize) return _metrics.h1LineHeight
        if (size === _metrics.h2PixelSize) return _metrics.h2LineHeight
        if (size === _metrics.h3PixelSize) return _metrics.h3LineHeight
        if (size === _metrics.h4PixelSize) return _metrics.h4LineHeight
        return _metrics.h2LineHeight
    }

    function _setOverLink(over) {
        if (over === _overLink)
            return
        _overLink = over
        if (over)
            Gui.GlobalMouse.setGlobalCursorShape(Qt.PointingHandCursor)
        else
            Gui.GlobalMouse.restoreCursorShape()
    }

    font.pixelSize: _metrics.h2PixelSize
    lineHeightMode: Text.FixedHeight
    lineHeight: _lineHeightFor(font.pixelSize)
    linkColor: Gui.Theme.palette.linkColor

    onLinkHovered: _setOverLink(link !== "")
    onLinkActivated: _setOverLink(false)
    Component.onDestruction: _setOverLink(false)
}
