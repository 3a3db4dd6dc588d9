import QtQuick 2.15
import marlo.gui 1.1 as Gui
import marlo.gui.tulip 1.0 as TulipGui

// A title row (image, text, tooltip icon) above a combo box bound to a list
// model with an index.
Item {
    id: root

    property var listModel: null
    property alias title: titleLabel.text
    property url imageSource: ""
    property string tooltipText: ""
    property Component descriptionItem: null
    readonly property alias comboBox: combo

    function close() {
        combo.popup.close()
    }

    implicitWidth: Math.max(titleRow.implicitWidth, combo.implicitWidth)
    implicitHeight: titleRow.height + 8 + combo.height
                    + (description.item ? 8 + description.item.implicitHeight : 0)

    Row {
        id: titleRow

        spacing: 4

        Gui.ColoredImage {
            anchors.verticalCenter: parent.verticalCenter
            source: root.imageSource
            visible: root.imageSource.toString() !== ""
        }

        TulipGui.Label {
            id: titleLabel

            anchors.verticalCenter: parent.verticalCenter
            anchors.verticalCenterOffset: -baselineDrop
        }

        TulipGui.TooltipIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.tooltipText !== ""
            tooltipText: root.tooltipText
        }
    }

    TulipGui.ComboBox {
        id: combo

        anchors.top: titleRow.bottom
        anchors.topMargin: 8
        width: parent.width
        model: root.listModel ? root.listModel.list : []
        variantList: root.listModel && root.listModel.variantList ? root.listModel.variantList : []
        currentIndex: root.listModel ? root.listModel.index : -1
        onActivated: {
            if (root.listModel)
                root.listModel.index = index
        }
    }

    Loader {
        id: description

        anchors.top: combo.bottom
        anchors.topMargin: 8
        width: parent.width
        sourceComponent: root.descriptionItem
    }
}
