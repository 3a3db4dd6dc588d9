import QtQuick 2.15
import marlo.base 1.0 as Base
import marlo.gui 1.1 as Gui
import marlo.gui.tulip 1.0 as TulipGui

// A count on a small rounded badge.
TulipGui.Badge {
    id: root

    enum Type {
        Primary,
        Secondary
    }

    property int number: 0
    property int type: NumberBadge.Primary
    property color textColor: type === NumberBadge.Primary ? "#FFFFFF" : Gui.Theme.palette.textSecondaryColor
    readonly property string text: Base.Transform.countToString(number)

    implicitWidth: Math.max(25, label.implicitWidth + 4)
    backgroundColor: type === NumberBadge.Primary ? Gui.Theme.palette.primaryColor
                                                  : Gui.Theme.palette.secondaryNumberBadgeColor

    Gui.Label {
        id: label

        anchors.centerIn: parent
        text: root.text
        color: root.textColor
        font.pixelSize: Gui.Theme.textMetrics.h5PixelSize
    }
}
