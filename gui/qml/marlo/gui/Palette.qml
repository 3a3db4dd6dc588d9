import QtQuick 2.15
import marlo.base 1.0 as Base

// The colours of the toolkit's controls, from the system palette unless a
// theme sets them.
QtObject {
    id: palette

    property SystemPalette system: SystemPalette { colorGroup: SystemPalette.Active }

    property color primaryColor: system.base
    property color primaryTextColor: whiteBaseColor
    property color primaryTextDisabledColor: whiteBaseColor
    property color baseColor: system.base
    property color mutedBaseColor: darkTheme ? baseColor : "#f7f7f8"
    property color alternateBaseColor: system.alternateBase
    property color lightBaseColor: baseColor
    property color windowColor: system.window
    property color whiteBaseColor: "#FFFFFF"
    property color blackBaseColor: "#000000"
    property color blackBaseColorWithAlpha: Base.Graphics.setAlpha(blackBaseColor, 0.4)
    property color grayFixedBaseColor: "#e9e9e9"
    property color grayFixedBaseColorWithAlpha: Base.Graphics.setAlpha(grayFixedBaseColor, 0.6)
    property color lightGrayFixedBaseColor: "#f6f6f6"
    property color textColor: system.windowText
    property color textSelectionColor: "#ffffff"
    property color alternateTextColor: Base.Graphics.mergeColors(textColor, baseColor, 0.4)
    property color textSecondaryColor: textColor
    property color highlightedTextColor: system.highlightedText
    property color disabledColor: Base.Graphics.mergeColors(lightBaseColor, borderColor, 0.5)
    property color focusColor: hoveredColor
    property color hoveredColor: Base.Graphics.mergeColors(textColor, baseColor, 0.032)
    property color highlightColor: system.highlight
    property color listHoveredColor: system.midlight
    property color listPressedColor: system.midlight
    property color placeholderColor: windowColor
    property color borderColor: system.midlight
    property color delimiterColor: Base.Graphics.setAlpha(system.windowText, 0.18)
    property color errorColor: "#FC461E"
    property color fadeLightColor: "#36384A"
    property color linkColor: "#4090db"
    property color linkHoverColor: "#125688"
    property color linkPressedColor: "#9fc7ed"

    // Any base other than white counts as dark.
    property bool darkTheme: baseColor.toString() !== "#ffffff"
    property real disabledOpacity: darkTheme ? 0.6 : 0.4
    property real disabledLightOpacity: darkTheme ? disabledOpacity : 0.8
    readonly property real iconOpacity: 0.6
}
