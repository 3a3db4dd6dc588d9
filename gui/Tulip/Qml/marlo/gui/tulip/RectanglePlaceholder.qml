import QtQuick 2.15
import marlo.gui 1.1 as Gui

// Stands where content is still loading.
Rectangle {
    gradient: Gradient {
        orientation: Gradient.Horizontal
        GradientStop { position: 0; color: Gui.Theme.palette.lighterPlaceholderColor }
        GradientStop { position: 1; color: Gui.Theme.palette.lightPlaceholderColor }
    }
}
