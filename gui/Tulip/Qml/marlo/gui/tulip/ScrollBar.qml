import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import marlo.gui 1.1 as Gui

T.ScrollBar {
    id: root

    property color color: Gui.Theme.palette.grayBaseColor
    readonly property real visibleWidth: visible ? width : 0
    readonly property real neededOffset: visibleWidth / 2

    implicitWidth: 16
    implicitHeight: 16
    padding: 4
    minimumSize: 0.05
    visible: parent ? (parent.contentHeight !== undefined ? parent.contentHeight > parent.height
                                                          : size < 1) : false

    contentItem: Rectangle {
        implicitWidth: 8
        implicitHeight: 8
        radius: 2
        color: root.color
    }
}
