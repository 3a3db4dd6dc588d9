import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import QtQuick.Controls 2.15 as Controls
import marlo.gui 1.1 as Gui

// The library's menu: as wide as its widest shown entry, within 200..400.
T.Menu {
    id: root

    property real minimumImplicitWidth: 200
    property real maximumImplicitWidth: 400
    // A sub-menu hides its own entry in the parent menu.
    property bool hidden: false
    // Shown in the parent menu's entry of this sub-menu.
    property string subMenuSelectedValue: ""

    readonly property real widestEntry: {
        var widest = 0
        for (var i = 0; i < count; ++i) {
            var entry = itemAt(i)
            if (entry && entry.visible && !entry.hidden)
                widest = Math.max(widest, entry.implicitWidth)
        }
        return widest
    }

    implicitWidth: Math.min(maximumImplicitWidth, Math.max(minimumImplicitWidth, widestEntry))
                   + leftPadding + rightPadding
    implicitHeight: contentItem.implicitHeight + topPadding + bottomPadding
    margins: 4
    overlap: -4
    padding: 0
    font.pixelSize: Gui.Theme.textMetrics.h2PixelSize

    delegate: MenuItem {}

    contentItem: ListView {
        implicitHeight: contentHeight
        model: root.contentModel
        interactive: contentHeight > height
        clip: true
        currentIndex: root.currentIndex
        boundsBehavior: Flickable.StopAtBounds

        Controls.ScrollIndicator.vertical: Controls.ScrollIndicator {}
    }

    background: Item {
        implicitWidth: root.minimumImplicitWidth

        Gui.Shadow {
            anchors.fill: backgroundRect
            source: backgroundRect
            color: Qt.rgba(0, 0, 0, 0.1)
            verticalOffset: 5
            radius: 8
            samples: 17
        }

        Rectangle {
            id: backgroundRect

            anchors.fill: parent
            radius: 2
            color: Gui.Theme.palette.popupBackgroundColor
        }
    }
}
