import QtQuick 2.15
import marlo.base 1.0 as Base

// Selection for a ListView that keeps its own current index, over a
// Base.NotifySelectionModel.
QtObject {
    id: logic

    required property ListView listView
    required property var selectionModel
    readonly property var listModel: selectionModel ? selectionModel.model : null

    readonly property QtObject mode: QtObject {
        readonly property int select: Base.NotifySelectionModel.Select
        readonly property int toggle: Base.NotifySelectionModel.Toggle
        readonly property int clearAndSelect: Base.NotifySelectionModel.ClearAndSelect
        readonly property int noUpdate: Base.NotifySelectionModel.NoUpdate
    }

    function modelIndex(row) {
        return listModel.index(row, 0)
    }

    function selectItemAt(row, selectionMode) {
        if (!listModel || !selectionModel)
            return
        selectionModel.setCurrentIndex(modelIndex(row), selectionMode === undefined ? mode.clearAndSelect
                                                                                    : selectionMode)
        listView.currentIndex = row
    }

    function moveSelection(row, modifiers) {
        if (modifiers & Qt.ShiftModifier) {
            selectionModel.selectFromCurrent(modelIndex(row), mode.select)
            selectionModel.setCurrentIndex(modelIndex(row), mode.select)
        } else if (!(modifiers & Qt.ControlModifier)) {
            selectItemAt(row)
        }
        listView.currentIndex = row
    }

    function processKey(event) {
        if (!listView || listView.count === 0)
            return
        if (event.matches(StandardKey.SelectAll)) {
            selectionModel.selectAll()
        } else if (event.key === Qt.Key_Up) {
            listView.decrementCurrentIndex()
            moveSelection(listView.currentIndex, event.modifiers)
        } else if (event.key === Qt.Key_Down) {
            listView.incrementCurrentIndex()
            moveSelection(listView.currentIndex, event.modifiers)
        } else if (event.key === Qt.Key_Home) {
            moveSelection(0, event.modifiers)
        } else if (event.key === Qt.Key_End) {
            moveSelection(listView.count - 1, event.modifiers)
        } else if (event.key === Qt.Key_Space && (event.modifiers & Qt.ControlModifier)) {
            selectionModel.select(modelIndex(listView.currentIndex), mode.toggle)
        } else {
            return
        }
        event.accepted = true
    }

    function processItemClicked(mouse, index) {
        if (mouse.button === Qt.RightButton) {
            if (mouse.modifiers === Qt.NoModifier && !selectionModel.isSelected(modelIndex(index)))
                selectItemAt(index)
        } else if (mouse.modifiers & Qt.ShiftModifier) {
            selectionModel.selectFromCurrent(modelIndex(index), mode.select)
            selectionModel.setCurrentIndex(modelIndex(index), mode.select)
            listView.currentIndex = index
        } else if (mouse.modifiers & Qt.ControlModifier) {
            selectItemAt(index, mode.toggle)
        } else {
            selectItemAt(index)
        }
        listView.forceActiveFocus()
    }

    function processViewClicked(mouse) {
        if (mouse.button !== Qt.RightButton && mouse.modifiers === Qt.NoModifier)
            selectionModel.clearSelection()
        listView.forceActiveFocus()
    }

    function selectCurrent() {
        selectItemAt(listView.currentIndex)
    }
}
