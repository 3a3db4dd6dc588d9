import QtQuick 2.15
import marlo.gui 1.1 as Gui

// Light theme: a shadow instead of a fill; dark theme: a plain fill.
PrimaryButton {
    id: root

    readonly property bool dark: Gui.Theme.palette.darkTheme
    property color coloredBackgroundColor: !enabled ? Gui.Theme.palette.disabledColor
                                         : dark ? Gui.Theme.palette.darkThemeShadowButtonColor
                                         : Gui.Theme.palette.lightBaseColor

    backgroundColor: coloredBackgroundColor
    buttonHoveredColor: dark ? Gui.Theme.palette.grayFixedBaseColor : coloredBackgroundColor
    buttonPressedColor: dark ? Gui.Theme.palette.grayFixedBaseColorWithAlpha : coloredBackgroundColor
    textColor: !enabled ? Gui.Theme.palette.textColor
             : dark ? "#FFFFFF"
             : hoveredState ? Gui.Theme.palette.alternateTextColorWithAlpha : Gui.Theme.palette.textColor
    textDisabledColor: Gui.Theme.palette.textColor
    textDisabledOpacity: Gui.Theme.palette.disabledOpacity

    background: Item {
        implicitHeight: 40

        Gui.Shadow {
            anchors.fill: fill
            visible: !root.dark && root.enabled
            source: fill
            color: Qt.rgba(0, 0, 0, root.pressedState ? 0.1 : 0.13)
            verticalOffset: root.pressedState ? 0.3 : 2
            radius: root.pressedState ? 0.9 : 4
            samples: 9
        }

        Rectangle {
            id: fill

            anchors.fill: parent
            radius: root.radius
            color: root.currentBackgroundColor
        }

        FocusFrame {
            objectName: "focusMark"
            controlRadius: root.radius
            visible: root.visualFocus
        }
    }
}
