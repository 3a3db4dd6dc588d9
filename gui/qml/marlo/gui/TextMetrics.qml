import QtQuick 2.15

// Pixel sizes and line heights of the text styles.
QtObject {
    readonly property int pixelSizeCorrection: 1
    property int pixelSize: 8
    property int h0PixelSize: pixelSize + 20
    property int h1PixelSize: pixelSize + 10
    property int h2PixelSize: pixelSize + 6
    property int h3PixelSize: pixelSize + 4
    property int h4PixelSize: h2PixelSize
    property int h5PixelSize: pixelSize + 2
    property int h0LineHeight: 38
    property int h1LineHeight: 24
    property int h2LineHeight: 20
    property int h3LineHeight: h2LineHeight
    property int h4LineHeight: h2LineHeight
    property int h5LineHeight: 10
    readonly property real letterSpacing: probe.font.letterSpacing
    readonly property int fontWeightMedium: Font.Medium
    property real textHeight: probe.height

    // The application font, measured once.
    property Text probe: Text { text: "W" }
}
