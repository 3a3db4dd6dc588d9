import QtQuick 2.15
import marlo.base 1.0 as Base

// Mouse and keyboard selection for a list or grid view over a list model
// with a Base.NotifySelectionModel.
QtObject {
    id: logic

    property Item itemView: null
    property Item flickable: itemView
    property real itemWidth: 30
    property real itemHeight: 30
    property real itemSpacing: 0
    property var itemModel: null
    property var selectionModel: null
    property bool multiselect: false
    property bool grid: false
    property bool spacingInTheRowEnd: true
    property bool multiselectAlternativeMode: false

    readonly property real cellWidth: itemWidth + itemSpacing
    readonly property real cellHeight: itemHeight + itemSpacing
    readonly property int itemsPerRow: {
        if (!grid || !itemView || cellWidth <= 0)
            return 1
        var count = itemView.width / cellWidth
        return Math.max(1, spacingInTheRowEnd ? Math.floor(count) : Math.ceil(count))
    }
    readonly property bool alternativeMode: multiselect && multiselectAlternativeMode

    function modelIndex(row) {
        return itemModel.index(row, 0)
    }

    function focusView() {
        if (itemView)
            itemView.forceActiveFocus()
    }

    function processItemClick(mouse, index) {
        var m = modelIndex(index)
        if (mouse.button === Qt.RightButton) {
            if (mouse.modifiers === Qt.NoModifier) {
                if (alternativeMode)
                    selectionModel.setCurrentIndex(m, Base.NotifySelectionModel.Select)
                else if (!selectionModel.isSelected(m))
                    selectionModel.setCurrentIndex(m, Base.NotifySelectionModel.ClearAndSelect)
            }
        } else if (multiselect && (mouse.modifiers & Qt.ShiftModifier)) {
            selectionModel.selectFromCurrent(m, alternativeMode ? Base.NotifySelectionModel.Select
                                                                : Base.NotifySelectionModel.ClearAndSelect)
        } else if (multiselect && (multiselectAlternativeMode || (mouse.modifiers & Qt.ControlModifier))) {
            selectionModel.setCurrentIndex(m, Base.NotifySelectionModel.Toggle)
        } else {
            selectionModel.setCurrentIndex(m, Base.NotifySelectionModel.ClearAndSelect)
        }
        focusView()
    }

    function processViewClick(mouse) {
        if (multiselect && !multiselectAlternativeMode && mouse.button !== Qt.RightButton
                && mouse.modifiers === Qt.NoModifier)
            selectionModel.clearSelection()
        focusView()
    }

    function scrollIntoView(row) {
        if (!flickable)
            return
        var offset = 0
        if (itemView !== flickable && flickable.contentItem)
            offset = itemView.mapToItem(flickable.contentItem, 0, 0).y
        var top = offset + Math.floor(row / itemsPerRow) * cellHeight
        if (top < flickable.contentY)
            flickable.contentY = top
        else if (top + cellHeight > flickable.contentY + flickable.height)
            flickable.contentY = top + cellHeight - flickable.height
    }

    function moveTo(row, modifiers) {
        var m = modelIndex(row)
        if (multiselect && (modifiers & Qt.ShiftModifier)) {
            selectionModel.selectFromCurrent(m, Base.NotifySelectionModel.Select)
            selectionModel.setCurrentIndex(m, Base.NotifySelectionModel.Select)
        } else if (multiselect && (modifiers & Qt.ControlModifier)) {
            selectionModel.setCurrentIndex(m, Base.NotifySelectionModel.Select)
        } else if (alternativeMode) {
            selectionModel.setCurrentIndex(m, Base.NotifySelectionModel.NoUpdate)
        } else {
            selectionModel.setCurrentIndex(m, Base.NotifySelectionModel.ClearAndSelect)
        }
        scrollIntoView(row)
    }

    function processKeyPress(event) {
        if (!itemModel || !selectionModel)
            return
        var count = itemModel.rowCount()
        if (count === 0)
            return
        if (multiselect && event.matches(StandardKey.SelectAll)) {
            selectionModel.selectAll()
            focusView()
            event.accepted = true
            return
        }
        event.accepted = true

        var current = selectionModel.currentIndex.valid ? selectionModel.currentIndex.row : 0
        var last = count - 1
        var target = -1
        var viewHeight = flickable ? flickable.height : itemView.height
        var page = Math.max(1, Math.floor(viewHeight * itemsPerRow / cellHeight))

        switch (event.key) {
        case Qt.Key_PageUp:
            target = Math.max(0, current - page)
            break
        case Qt.Key_PageDown:
            target = Math.min(last, current + page)
            break
        case Qt.Key_Up:
            if (current > 0)
                target = Math.max(0, current - itemsPerRow)
            break
        case Qt.Key_Down:
            if (current < last)
                target = Math.min(last, current + itemsPerRow)
            break
        case Qt.Key_Left:
            if (grid && current > 0)
                target = current - 1
            break
        case Qt.Key_Right:
            if (grid && current < last)
                target = current + 1
            break
        case Qt.Key_Home:
            target = 0
            break
        case Qt.Key_End:
            target = last
            break
        case Qt.Key_Space:
            if (alternativeMode)
                selectionModel.select(modelIndex(current), Base.NotifySelectionModel.Toggle)
            break
        }
        if (target >= 0)
            moveTo(target, event.modifiers)
        focusView()
    }
}
