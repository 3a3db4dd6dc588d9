import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import marlo.gui 1.1 as Gui

T.MenuSeparator {
    id: root

    implicitWidth: 200
    implicitHeight: visible ? 1 : 0
    height: visible ? 1 : 0
    padding: 0

    contentItem: Rectangle {
        implicitHeight: 1
        color: Gui.Theme.palette.delimiterColor
    }
}
