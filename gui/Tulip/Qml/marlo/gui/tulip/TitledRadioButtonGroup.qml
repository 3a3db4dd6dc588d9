import QtQuick 2.15
import QtQuick.Controls 2.15 as Controls
import marlo.gui 1.1 as Gui
import marlo.gui.tulip 1.0 as TulipGui

// A title and one radio button per entry of a list model with an index.
Column {
    id: root

    property var listModel: null
    property alias title: titleLabel.text
    property string tooltipText: ""

    spacing: 14

    Row {
        spacing: 4

        TulipGui.Label {
            id: titleLabel
        }

        TulipGui.TooltipIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.tooltipText !== ""
            tooltipText: root.tooltipText
        }
    }

    Column {
        leftPadding: 8

        Repeater {
            model: root.listModel ? root.listModel.variantList : []

            delegate: Item {
                width: button.implicitWidth
                height: button.implicitHeight + 22

                TulipGui.RadioButton {
                    id: button

                    y: 11
                    text: modelData && modelData.label !== undefined ? modelData.label : String(modelData)
                    description: modelData && modelData.description !== undefined ? modelData.description : ""
                    checked: root.listModel && root.listModel.index === index
                    onToggled: {
                        if (checked && root.listModel)
                            root.listModel.index = index
                    }
                }
            }
        }
    }
}
