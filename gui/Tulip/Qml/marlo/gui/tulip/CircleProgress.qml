import QtQuick 2.15
import marlo.gui 1.1 as Gui

// A ring with an arc of `progress` per cent from the top, clockwise.
Item {
    id: root

    property real progress: 0
    property bool active: true
    property bool onlyCurrent: false
    property color initialLineColor: Gui.Theme.palette.mediumGrayBaseColor
    property color progressLineColor: "#FFFFFF"

    implicitWidth: 40
    implicitHeight: 40

    onProgressChanged: canvas.requestPaint()
    onOnlyCurrentChanged: canvas.requestPaint()
    onInitialLineColorChanged: canvas.requestPaint()
    onProgressLineColorChanged: canvas.requestPaint()

    Canvas {
        id: canvas

        anchors.fill: parent
        visible: root.active
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()
        onVisibleChanged: if (visible) requestPaint()

        onPaint: {
            var ctx = getContext("2d")
            ctx.reset()
            var lineWidth = width * 0.05
            var radius = width * 0.45 - lineWidth / 2
            var cx = width / 2
            var cy = height / 2
            ctx.lineWidth = lineWidth
            if (!root.onlyCurrent) {
                ctx.strokeStyle = root.initialLineColor
                ctx.beginPath()
                ctx.arc(cx, cy, radius, 0, 2 * Math.PI)
                ctx.stroke()
            }
            var fraction = Math.max(0, Math.min(100, root.progress)) / 100
            if (fraction > 0) {
                ctx.strokeStyle = root.onlyCurrent ? root.initialLineColor : root.progressLineColor
                ctx.beginPath()
                ctx.arc(cx, cy, radius, -Math.PI / 2, -Math.PI / 2 + fraction * 2 * Math.PI)
                ctx.stroke()
            }
        }
    }
}
