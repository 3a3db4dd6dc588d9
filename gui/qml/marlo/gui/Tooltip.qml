import QtQuick 2.15

// Base of a window's tooltip: callers ask for it through showTooltip and
// hideTooltip; the subclass places it and supplies the animations.
Item {
    id: root

    property string text: ""
    property Animation animationShow: null
    property Animation keepVisibleAnimationShow: null
    property Animation animationHide: null

    property int alignment: Qt.AlignHCenter
    property int verticalAlignment: Qt.AlignBottom
    property int textAlignment: Text.AlignLeft
    property real arrowOffset: 13
    readonly property real maxLineWidth: 320

    signal showTooltipRequested(string text, Item item, int alignment, int verticalAlignment,
                                bool keepVisible, int textAlignment)

    function showTooltip(text, item, alignment, verticalAlignment, keepVisible, textAlignment) {
        showTooltipRequested(text, item,
                             alignment === undefined ? Qt.AlignHCenter : alignment,
                             verticalAlignment === undefined ? Qt.AlignBottom : verticalAlignment,
                             !!keepVisible,
                             textAlignment === undefined ? Text.AlignLeft : textAlignment)
    }

    function hideTooltip() {
        if (animationShow)
            animationShow.stop()
        if (keepVisibleAnimationShow)
            keepVisibleAnimationShow.stop()
        if (animationHide)
            animationHide.restart()
    }

    opacity: 0
    visible: opacity > 0
    z: 10000
}
