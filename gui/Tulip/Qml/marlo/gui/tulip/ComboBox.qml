import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import marlo.gui 1.1 as Gui
import marlo.gui.tulip 1.0 as TulipGui

// The library's combo box: an arrow that turns while open, a frame that
// gives way to the hover colour, a list at most 240 high 4 px beside it.
Gui.ComboBox {
    id: root

    property color pressedColor: Gui.Theme.palette.grayBaseColor

    implicitWidth: 200
    implicitHeight: 40
    hoverEnabled: true
    font.pixelSize: Gui.Theme.textMetrics.h2PixelSize
    indicatorSource: popup.visible ? "qrc:/image/arrow-up.png" : "qrc:/image/arrow-down.png"
    indicatorColor: Gui.Theme.palette.textColor
    rightPadding: 8
    delegateHeight: 36
    popupGap: 4
    popupMaximumHeight: 240

    // Return and Enter open it as Space does; while open they choose.
    Gui.ButtonKeys {
        target: root
        enabled: !root.popup.visible
    }

    contentItem: TulipGui.Label {
        leftPadding: 8
        rightPadding: root.indicator.width + 8
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        color: root.textColor
        text: root.displayText
        font.pixelSize: root.font.pixelSize
        lineHeightMode: Text.ProportionalHeight
        lineHeight: 1
    }

    background: Rectangle {
        radius: 2
        color: root.pressed ? root.pressedColor
             : root.hovered || root.popup.visible ? Gui.Theme.palette.hoveredColor
             : Gui.Theme.palette.lightBaseColor
        border.width: root.hovered || root.popup.visible || root.pressed ? 0 : 1
        border.color: Gui.Theme.palette.borderColor

        FocusFrame {
            objectName: "focusMark"
            controlRadius: parent.radius
            visible: root.visualFocus
        }
    }

    popup: T.Popup {
        width: root.width
        padding: 0

        contentItem: ListView {
            implicitHeight: contentHeight
            clip: true
            model: root.delegateModel
            currentIndex: root.highlightedIndex
            boundsBehavior: Flickable.StopAtBounds

            TulipGui.ScrollBar.vertical: TulipGui.ScrollBar {}
        }

        background: Item {
            Gui.Shadow {
                anchors.fill: popupBackground
                source: popupBackground
                color: Qt.rgba(0, 0, 0, 0.1)
                verticalOffset: 4
                radius: 5
                samples: 11
            }

            Rectangle {
                id: popupBackground

                anchors.fill: parent
                radius: 2
                color: Gui.Theme.palette.popupBackgroundColor
            }
        }
    }
}
