import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import marlo.gui 1.1 as Gui
import marlo.gui.tulip 1.0 as TulipGui

// A stepped slider over the entries of a list model with an index, each
// entry's label under its position.
Item {
    id: root

    required property var sliderModel
    property real labelsTopMargin: 19
    property Component descriptionItem: null
    property alias value: slider.value
    readonly property alias handle: slider.handle
    property alias sliderFocus: slider.focus
    readonly property alias slider: slider
    readonly property var entries: sliderModel && sliderModel.list ? sliderModel.list : []
    readonly property int count: entries.length
    readonly property real labelMaxWidth: count > 0 ? (width - (count - 1) * 20) / count : 0
    readonly property alias labelsRepeater: labels

    function labelText(entry) {
        return entry && typeof entry === "object" && entry.label !== undefined ? String(entry.label) : String(entry)
    }

    function positionOf(index) {
        return count > 1 ? index / (count - 1) * width : 0
    }

    implicitWidth: 400
    implicitHeight: slider.height + labelsTopMargin + labelsHeight
                    + (description.item ? 16 + description.item.implicitHeight : 0)
    readonly property real labelsHeight: {
        var highest = 0
        for (var i = 0; i < labels.count; ++i)
            if (labels.itemAt(i))
                highest = Math.max(highest, labels.itemAt(i).height)
        return highest
    }

    T.Slider {
        id: slider

        width: parent.width
        height: 20
        padding: 0
        from: 0
        to: Math.max(0, root.count - 1)
        stepSize: 1
        snapMode: T.Slider.SnapAlways
        value: root.sliderModel ? root.sliderModel.index : 0

        onMoved: {
            if (root.sliderModel && root.sliderModel.index !== Math.round(value))
                root.sliderModel.index = Math.round(value)
        }
        // A press on the track moves the handle under the pointer, so the
        // pointer holds the handle from then on.
        onPressedChanged: {
            if (pressed)
                Gui.GlobalMouse.setGlobalCursorShape(Qt.ClosedHandCursor)
            else
                Gui.GlobalMouse.restoreCursorShape()
        }

        // The value follows the model, also when its range changes.
        Connections {
            target: root.sliderModel
            ignoreUnknownSignals: true
            function onIndexChanged() { slider.value = root.sliderModel.index }
            function onListChanged() { slider.value = root.sliderModel.index }
        }

        background: Item {
            width: slider.availableWidth
            height: slider.height

            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                height: 2
                color: Gui.Theme.palette.grayBaseColor

                Rectangle {
                    width: slider.visualPosition * parent.width
                    height: parent.height
                    color: Gui.Theme.palette.primaryColor
                }
            }

            Repeater {
                model: root.count

                Rectangle {
                    x: root.positionOf(index) - width / 2
                    anchors.verticalCenter: parent.verticalCenter
                    width: 4
                    height: 4
                    radius: 2
                    color: index <= slider.value ? Gui.Theme.palette.primaryColor
                                                 : Gui.Theme.palette.mediumGrayBaseColorWithAlpha
                }
            }
        }

        handle: Rectangle {
            x: slider.visualPosition * slider.availableWidth - width / 2
            y: (slider.height - height) / 2
            width: 12
            height: 12
            radius: 6
            color: Gui.Theme.palette.primaryColor
        }
    }

    Repeater {
        id: labels

        model: root.count

        TulipGui.Label {
            readonly property real position: root.positionOf(index)

            y: slider.height + root.labelsTopMargin
            width: Math.min(implicitWidth, root.labelMaxWidth)
            x: index === 0 ? 0
             : index === root.count - 1 ? root.width - width
             : position - width / 2
            text: root.labelText(root.entries[index])
            horizontalAlignment: index === 0 ? Text.AlignLeft
                               : index === root.count - 1 ? Text.AlignRight : Text.AlignHCenter
            // Between words only: a word wider than the label is elided.
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
    }

    Loader {
        id: description

        y: slider.height + root.labelsTopMargin + root.labelsHeight + 16
        width: parent.width
        sourceComponent: root.descriptionItem
    }
}
