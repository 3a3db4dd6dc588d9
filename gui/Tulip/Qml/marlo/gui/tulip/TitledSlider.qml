import QtQuick 2.15
import marlo.gui 1.1 as Gui
import marlo.gui.tulip 1.0 as TulipGui

// A titled slider with a field that shows the value and takes a typed one.
Item {
    id: root

    required property real targetValue
    property alias from: slider.from
    property alias to: slider.to
    property alias stepSize: slider.stepSize
    property alias value: slider.value
    property int precision: 0
    property real fieldWidth: 78
    property real fieldHeight: 40
    property alias title: titleLabel.text
    property alias font: titleLabel.font
    readonly property alias slider: slider
    readonly property alias field: field

    function formatted(value) {
        var rounded = Math.round((value + Number.EPSILON) * 100) / 100
        return Number(rounded).toLocaleString(Qt.locale(), "f", precision)
    }

    // A text that is no number leaves the value alone.
    function parsed(text) {
        var trimmed = text.trim()
        if (trimmed === "")
            return NaN
        try {
            return Number.fromLocaleString(Qt.locale(), trimmed)
        } catch (error) {
            var plain = Number(trimmed)
            return isFinite(plain) ? plain : NaN
        }
    }

    function applyText() {
        var number = parsed(field.text)
        if (!isNaN(number))
            slider.value = Math.max(Math.min(slider.from, slider.to), Math.min(Math.max(slider.from, slider.to), number))
        field.text = Qt.binding(function() { return root.formatted(slider.value) })
    }

    implicitWidth: 400
    implicitHeight: titleLabel.implicitHeight + 13 + Math.max(field.height, slider.implicitHeight)

    TulipGui.Label {
        id: titleLabel

        width: parent.width
        wrapMode: Text.Wrap
    }

    TulipGui.Slider {
        id: slider

        anchors.left: parent.left
        anchors.right: field.left
        anchors.rightMargin: 15
        anchors.verticalCenter: field.verticalCenter
        value: root.targetValue
    }

    TulipGui.TextField {
        id: field

        anchors.right: parent.right
        anchors.top: titleLabel.bottom
        anchors.topMargin: 13
        width: root.fieldWidth
        height: root.fieldHeight
        implicitWidth: root.fieldWidth
        text: root.formatted(slider.value)
        onEditingFinished: root.applyText()
    }
}
