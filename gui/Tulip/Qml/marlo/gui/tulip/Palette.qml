import QtQuick 2.15
import marlo.base 1.0 as Base
import marlo.gui 1.0 as Gui

// The control library's colours, derived from the toolkit palette's base,
// text and primary colours.
Gui.Palette {
    id: palette

    readonly property color white: "#FFFFFF"

    textSecondaryColor: mediumGrayBaseColor
    borderColor: grayBaseColor
    listHoveredColor: grayBaseColor
    placeholderColor: grayBaseColor
    delimiterColor: borderColor
    hoveredColor: lightGrayBaseColor
    listPressedColor: darkTheme ? listHoveredColor : mediumGrayBaseColorWithAlpha
    errorColor: redColor
    linkColor: darkTheme ? Base.Graphics.mergeColors(primaryColor, white, 0.4) : primaryColor
    linkPressedColor: Base.Graphics.softLightBlend(linkColor, darkGrayBaseColor)

    property color buttonHoveredColor: Base.Graphics.setAlpha(
        Base.Graphics.softLightBlend(primaryColor, darkGrayBaseColor), 0.6)
    property color buttonPressedColor: Base.Graphics.softLightBlend(primaryColor, darkGrayBaseColor)
    property color criticalButtonDisabledColor: Base.Graphics.setAlpha(errorColor, 0.3)
    property color criticalButtonHoveredColor: "#E33F1B"
    property color criticalButtonPressedColor: "#C93818"
    property color primaryBackgroundColor: Base.Graphics.mergeColors(primaryColor, white, 0.1)
    property color primaryBackgroundHoverColor: Base.Graphics.mergeColors(primaryColor, white, 0.2)
    property color popupTextColor: darkTheme ? lightGrayFixedBaseColor : darkGrayBaseColor
    property color mediumDarkGrayBaseColor: "#383C40"
    property color baseDarkThemeColor: "#292929"
    property color darkGrayBaseColor: "#50565B"
    property color darkGrayBaseColorWithAlpha: Base.Graphics.setAlpha(darkGrayBaseColor, 0.7)
    property color mediumGrayBaseColor: Base.Graphics.mergeColors(grayBaseColor, textColor, 0.601)
    property color mediumGrayBaseColorWithAlpha: Base.Graphics.setAlpha(mediumGrayBaseColor, 0.4)
    property color lightDarkGrayBaseColor: Base.Graphics.mergeColors(textColor, baseColor, 0.139)
    property color grayBaseColor: Base.Graphics.mergeColors(textColor, baseColor, 0.089)
    property color grayBaseColorWithAlpha: Base.Graphics.setAlpha(grayBaseColor, 0.6)
    property color lightGrayBaseColor: Base.Graphics.mergeColors(grayBaseColor, baseColor, 0.4)
    property color lightGrayColor: "#3B3B3B"
    property color darkGrayColor: "#333333"
    property color darkThemeShadowButtonColor: "#3f3f3f"
    property color redColor: "#FC461E"
    property color lightPrimaryColor: Base.Graphics.mergeColors(primaryColor, white, 0.083)
    property color whiteBaseColorWithAlpha: Base.Graphics.setAlpha(white, 0.4)
    property color popupBackgroundColor: darkTheme ? "#383838" : lightBaseColor
    property color alternateBaseLightColor: Base.Graphics.mergeColors(textColor, baseColor, 0.0196)
    property color alternateTextColorWithAlpha: Base.Graphics.setAlpha(system.windowText, 0.68)
    property color selectedItemColor: darkTheme ? mediumDarkGrayBaseColor : "#FDF8E6"
    property color selectedDelimeterColor: "#F8E6AB"
    property color lightPlaceholderColor: darkTheme ? "#575757" : "#E4E4E4"
    property color lighterPlaceholderColor: darkTheme ? "#424242" : "#D7D6D6"
    property color primaryBadgeDescriptionColor: grayFixedBaseColorWithAlpha
    property color secondaryBadgeDescriptionColor: "#7E7E7E"
    property color criticalBadgeDescriptionColor: "#CFD3D6"
    property color delimiterInvertedColor: "#FFF"
    property color overlayTextColor: "#FFF"
    property color overlayWindowColor: Base.Graphics.setAlpha("#000000", 0.65)
    property color statusTextColor: "#7F7F7F"
    property color statusTextShadeColor: lightGrayBaseColor
    property color dangerColor: "#ff2b00"
    property color successColor: "#4bc70c"
    property color warningColor: "#ffcb00"
    property color lightTextColor: darkTheme ? Base.Graphics.setAlpha(textColor, 0.6) : mediumGrayBaseColor
    property color controlPanelBadgeTextColor: darkTheme ? Base.Graphics.setAlpha(textColor, 0.5)
                                                         : mediumGrayBaseColor
    property color secondaryNumberBadgeColor: "#F2F3FF"
    property color hoveredLightBaseColor: Base.Graphics.setAlpha(lightBaseColor, 0.6)
    property color pressedLightBaseColor: Base.Graphics.setAlpha(lightBaseColor, 0.4)
    property color selectedIconHoveredColor: Base.Graphics.setAlpha(grayBaseColor, 0.2)
    property color selectedIconPressedColor: Base.Graphics.setAlpha(grayBaseColor, 0.3)
    property color hoveredDarkBaseColor: Base.Graphics.setAlpha(mediumGrayBaseColor, 0.65)
    property color listViewBackgroundColor: darkTheme ? "#262626" : "#FBF9FB"
    property color listViewSecondaryTextColor: darkTheme ? Base.Graphics.setAlpha(white, 0.8) : textSecondaryColor
}
