import QtQuick 2.15
import QtQuick.Window 2.15
import marlo.gui 1.1 as Gui

// A wash of the light primary colour from the top whose reach grows with
// the window: at the window's minimum size it covers 37 % of the height.
Rectangle {
    id: root

    property color upperColor: Gui.Theme.palette.lightPrimaryColor
    property color lowerColor: "transparent"
    readonly property var window: Window.window
    readonly property real minimumHeight: window && window.dialogMinHeight !== undefined ? window.dialogMinHeight
                                          : window ? window.minimumHeight : 0
    readonly property real minimumWidth: window && window.dialogMinWidth !== undefined ? window.dialogMinWidth
                                         : window ? window.minimumWidth : 0

    function stretch(size, available, minimum) {
        if (available - minimum <= 0)
            return 1
        return (size - available) * 0.63 / (available - minimum) + 1
    }

    readonly property real endPosition: !window ? 0.37
        : Math.max(stretch(window.height, Screen.desktopAvailableHeight, minimumHeight),
                   stretch(window.width, Screen.desktopAvailableWidth, minimumWidth))

    gradient: Gradient {
        GradientStop { position: 0; color: root.upperColor }
        GradientStop { position: Math.max(0.001, root.endPosition); color: root.lowerColor }
    }
}
