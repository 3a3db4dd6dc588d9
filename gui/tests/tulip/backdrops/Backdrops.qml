import QtQuick 2.15
import marlo.gui.tulip 1.0 as TulipGui

// What the backdrop tests put over what: black and white stripes 4 px wide,
// a critical badge and a see-through modal window, and the measure of how
// much of the stripes shows.
QtObject {
    readonly property Component stripes: Component {
        Row {
            Repeater {
                model: 200
                Rectangle { width: 4; height: 300; color: index % 2 ? "#000000" : "#ffffff" }
            }
        }
    }

    readonly property Component badge: Component {
        TulipGui.ActionBadge {
            width: 600
            title: "No space left"
            description: "Free some space."
            buttonVisible: false
            badgeType: TulipGui.ActionBadge.Critical
        }
    }

    readonly property Component window: Component {
        TulipGui.ModalWindow {
            width: 400
            height: 200
            title: ""
            closable: false
            backgroundOpacity: 0.3
        }
    }

    // Over the stripes at the item's place, asked to blur them.
    function blurStripes(item, stripes) {
        if (item.blurSourceItem !== undefined) {
            item.blurSourceItem = stripes
            item.blurSourceRect = Qt.rect(item.x, item.y, item.width, item.height)
        } else {
            item.blurSource = stripes
        }
    }

    // The largest difference of the red channel along a row.
    function spread(image, y, from, to) {
        var low = 255
        var high = 0
        for (var x = from; x < to; ++x) {
            var red = image.red(x, y)
            low = Math.min(low, red)
            high = Math.max(high, red)
        }
        return high - low
    }
}
