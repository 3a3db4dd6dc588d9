import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import marlo.gui 1.1 as Gui

// A switch whose knob carries an icon.
T.Switch {
    id: root

    property url imageSource: ""
    property string tooltipText: ""
    property int tooltipAlign: Qt.AlignHCenter

    function tooltipAvailable() {
        return typeof windowTooltip !== "undefined" && windowTooltip !== null
    }

    implicitWidth: 52
    implicitHeight: 28
    padding: 0
    hoverEnabled: true
    opacity: enabled ? 1 : Gui.Theme.palette.disabledOpacity

    onHoveredChanged: {
        if (tooltipText === "" || !tooltipAvailable())
            return
        if (hovered)
            windowTooltip.showTooltip(tooltipText, root, tooltipAlign, Qt.AlignBottom, false)
        else
            windowTooltip.hideTooltip()
    }
    onPressed: {
        if (tooltipAvailable())
            windowTooltip.hideTooltip()
    }

    // Return and Enter press it as Space does.
    Gui.ButtonKeys { target: root }

    indicator: Rectangle {
        width: root.width
        height: root.height
        radius: height / 2
        color: Gui.Theme.palette.darkTheme ? "#000000" : Gui.Theme.palette.grayBaseColor

        Item {
            id: knobArea

            x: root.checked ? parent.width - width - 2 : 2
            anchors.verticalCenter: parent.verticalCenter
            width: 24
            height: 24

            Behavior on x { NumberAnimation { duration: 150 } }

            Gui.Shadow {
                anchors.fill: knob
                source: knob
                color: Qt.rgba(0, 0, 0, 0.15)
                verticalOffset: 1
                radius: 3
                samples: 7
            }

            Rectangle {
                id: knob

                anchors.fill: parent
                radius: 12
                color: root.checked ? Gui.Theme.palette.primaryColor
                     : Gui.Theme.palette.darkTheme ? Gui.Theme.palette.darkThemeShadowButtonColor
                     : Gui.Theme.palette.lightBaseColor
            }

            Gui.ColoredImage {
                anchors.centerIn: parent
                width: 16
                height: 16
                fillMode: Image.PreserveAspectFit
                source: root.imageSource
                color: root.checked ? "#FFFFFF" : Gui.Theme.palette.mediumGrayBaseColor
            }
        }
    }

    contentItem: Item {}

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.NoButton
        cursorShape: Qt.PointingHandCursor
    }
}
