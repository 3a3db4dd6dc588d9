import QtQuick 2.15
import QtTest 1.15
import marlo.base 1.0 as Base
import marlo.gui 1.0 as Gui

TestCase {
    id: testCase

    name: "SelectionLogic"
    width: 400
    height: 400
    visible: true
    when: windowShown

    Component {
        id: modelComponent
        ListModel {}
    }

    Component {
        id: viewComponent
        Flickable {
            width: 95
            height: 120
            contentHeight: 10000
        }
    }

    Component {
        id: logicComponent
        Gui.SelectionLogic {}
    }

    function makeModel(rows) {
        var model = createTemporaryObject(modelComponent, testCase)
        for (var i = 0; i < rows; ++i)
            model.append({ name: "item " + i })
        return model
    }

    function makeLogic(rows, properties) {
        var model = makeModel(rows)
        var view = createTemporaryObject(viewComponent, testCase)
        var props = { itemView: view, itemModel: model, selectionModel: testSupport.selectionModel(model) }
        for (var key in properties)
            props[key] = properties[key]
        return createTemporaryObject(logicComponent, testCase, props)
    }

    function key(code, modifiers) {
        return {
            key: code, modifiers: modifiers || Qt.NoModifier, accepted: false,
            matches: function(standardKey) { return standardKey === StandardKey.SelectAll && code === Qt.Key_A
                                                    && (modifiers & Qt.ControlModifier) }
        }
    }

    function click(button, modifiers) {
        return { button: button || Qt.LeftButton, modifiers: modifiers || Qt.NoModifier }
    }

    function current(logic) {
        return logic.selectionModel.currentIndex.row
    }

    function selectedRows(logic) {
        var rows = []
        for (var i = 0; i < logic.itemModel.rowCount(); ++i)
            if (logic.selectionModel.isSelected(logic.itemModel.index(i, 0)))
                rows.push(i)
        return rows
    }

    function test_itemsPerRow_data() {
        return [
            { tag: "list", grid: false, spacingAtEnd: true, spacing: 0, expected: 1 },
            { tag: "grid, spacing in the row end", grid: true, spacingAtEnd: true, spacing: 0, expected: 3 },
            { tag: "grid, no spacing in the row end", grid: true, spacingAtEnd: false, spacing: 0, expected: 4 },
            { tag: "grid with spacing", grid: true, spacingAtEnd: true, spacing: 2, expected: 2 },
        ]
    }

    function test_itemsPerRow(data) {
        var logic = makeLogic(10, { grid: data.grid, spacingInTheRowEnd: data.spacingAtEnd, itemSpacing: data.spacing })
        compare(logic.itemsPerRow, data.expected)
    }

    function test_keys_data() {
        // A list of 10 rows of 30 px in a view 120 px high: a page is 4 rows.
        return [
            { tag: "Down on the last row stays", start: 9, key: Qt.Key_Down, expected: 9 },
            { tag: "Up on the first row stays", start: 0, key: Qt.Key_Up, expected: 0 },
            { tag: "Down", start: 3, key: Qt.Key_Down, expected: 4 },
            { tag: "Page Down near the end lands on the last row", start: 7, key: Qt.Key_PageDown, expected: 9 },
            { tag: "Page Down", start: 1, key: Qt.Key_PageDown, expected: 5 },
            { tag: "Page Up near the start lands on the first row", start: 2, key: Qt.Key_PageUp, expected: 0 },
            { tag: "End", start: 2, key: Qt.Key_End, expected: 9 },
            { tag: "Home", start: 6, key: Qt.Key_Home, expected: 0 },
            { tag: "Left in a list does nothing", start: 4, key: Qt.Key_Left, expected: 4 },
        ]
    }

    function test_keys(data) {
        var logic = makeLogic(10)
        logic.selectionModel.setCurrentIndex(logic.itemModel.index(data.start, 0), Base.NotifySelectionModel.ClearAndSelect)
        var event = key(data.key)
        logic.processKeyPress(event)
        verify(event.accepted)
        compare(current(logic), data.expected)
        compare(selectedRows(logic), [data.expected])
    }

    function test_gridKeysMoveByRow() {
        var logic = makeLogic(10, { grid: true })
        logic.processKeyPress(key(Qt.Key_Down))
        compare(current(logic), 3)
        logic.processKeyPress(key(Qt.Key_Right))
        compare(current(logic), 4)
        logic.processKeyPress(key(Qt.Key_Down, Qt.NoModifier))
        logic.processKeyPress(key(Qt.Key_Down))
        compare(current(logic), 9)
    }

    function test_emptyModelLeavesKeysAlone() {
        var logic = makeLogic(0)
        var event = key(Qt.Key_Down)
        logic.processKeyPress(event)
        verify(!event.accepted)
    }

    function test_keyMovesScrollTheRowIntoView() {
        var logic = makeLogic(10)
        logic.processKeyPress(key(Qt.Key_End))
        // The last cell's bottom at the view's bottom.
        compare(logic.itemView.contentY, 10 * 30 - 120)
        logic.processKeyPress(key(Qt.Key_Home))
        compare(logic.itemView.contentY, 0)
    }

    function test_clicks_data() {
        return [
            { tag: "plain click selects one", first: 2, button: Qt.LeftButton, modifiers: Qt.NoModifier, index: 5,
              selected: [5], current: 5 },
            { tag: "Shift-click selects the range and clears the rest", first: 2, button: Qt.LeftButton,
              modifiers: Qt.ShiftModifier, index: 5, selected: [2, 3, 4, 5], current: 2, extra: 8 },
            { tag: "Ctrl-click toggles one and keeps the rest", first: 2, button: Qt.LeftButton,
              modifiers: Qt.ControlModifier, index: 5, selected: [2, 5], current: 5 },
            { tag: "right-click on a selected item keeps the selection", first: 2, button: Qt.RightButton,
              modifiers: Qt.NoModifier, index: 2, selected: [2, 3], current: 2, extra: 3 },
            { tag: "right-click elsewhere selects that item", first: 2, button: Qt.RightButton,
              modifiers: Qt.NoModifier, index: 6, selected: [6], current: 6, extra: 3 },
        ]
    }

    function test_clicks(data) {
        var logic = makeLogic(10, { multiselect: true })
        logic.processItemClick(click(), data.first)
        if (data.extra !== undefined)
            logic.selectionModel.select(logic.itemModel.index(data.extra, 0), Base.NotifySelectionModel.Select)
        logic.processItemClick(click(data.button, data.modifiers), data.index)
        compare(selectedRows(logic), data.selected)
        compare(current(logic), data.current)
    }

    function test_viewClickClearsOnlyAPlainMultiSelection() {
        var logic = makeLogic(5, { multiselect: true })
        logic.processItemClick(click(), 1)
        logic.processViewClick(click(Qt.RightButton))
        compare(selectedRows(logic), [1])
        logic.processViewClick(click(Qt.LeftButton, Qt.ControlModifier))
        compare(selectedRows(logic), [1])
        logic.processViewClick(click())
        compare(selectedRows(logic), [])
    }

    function test_selectAllNeedsMultiSelection() {
        var single = makeLogic(4)
        single.processKeyPress(key(Qt.Key_A, Qt.ControlModifier))
        compare(selectedRows(single), [])
        var multi = makeLogic(4, { multiselect: true })
        multi.processKeyPress(key(Qt.Key_A, Qt.ControlModifier))
        compare(selectedRows(multi), [0, 1, 2, 3])
    }

    function test_shiftKeysExtendTheSelection() {
        var logic = makeLogic(10, { multiselect: true })
        logic.processItemClick(click(), 3)
        logic.processKeyPress(key(Qt.Key_Down, Qt.ShiftModifier))
        logic.processKeyPress(key(Qt.Key_Down, Qt.ShiftModifier))
        compare(selectedRows(logic), [3, 4, 5])
        compare(current(logic), 5)
    }

    function test_alternativeModeMovesWithoutSelecting() {
        var logic = makeLogic(6, { multiselect: true, multiselectAlternativeMode: true })
        logic.processKeyPress(key(Qt.Key_Down))
        compare(current(logic), 1)
        compare(selectedRows(logic), [])
        logic.processKeyPress(key(Qt.Key_Space))
        compare(selectedRows(logic), [1])
    }

    // ListViewSelectionLogic: the same over a ListView's own current index.
    Component {
        id: listViewComponent
        ListView {
            width: 100
            height: 100
            delegate: Item { width: 100; height: 20 }
        }
    }

    Component {
        id: listLogicComponent
        Gui.ListViewSelectionLogic {}
    }

    function makeListLogic(rows) {
        var model = makeModel(rows)
        var view = createTemporaryObject(listViewComponent, testCase, { model: model })
        return createTemporaryObject(listLogicComponent, testCase,
                                     { listView: view, selectionModel: testSupport.selectionModel(model) })
    }

    function test_listViewLogic() {
        var logic = makeListLogic(5)
        logic.selectItemAt(1)
        compare(logic.listView.currentIndex, 1)
        compare(selectedRows({ itemModel: logic.listModel, selectionModel: logic.selectionModel }), [1])

        var down = key(Qt.Key_Down, Qt.ShiftModifier)
        logic.processKey(down)
        verify(down.accepted)
        compare(logic.listView.currentIndex, 2)
        compare(selectedRows({ itemModel: logic.listModel, selectionModel: logic.selectionModel }), [1, 2])

        logic.processItemClicked(click(Qt.LeftButton, Qt.ControlModifier), 4)
        compare(selectedRows({ itemModel: logic.listModel, selectionModel: logic.selectionModel }), [1, 2, 4])

        logic.processItemClicked(click(Qt.RightButton), 2)
        compare(selectedRows({ itemModel: logic.listModel, selectionModel: logic.selectionModel }), [1, 2, 4])

        var other = key(Qt.Key_X)
        logic.processKey(other)
        verify(!other.accepted)

        logic.processViewClicked(click())
        compare(selectedRows({ itemModel: logic.listModel, selectionModel: logic.selectionModel }), [])
    }
}
