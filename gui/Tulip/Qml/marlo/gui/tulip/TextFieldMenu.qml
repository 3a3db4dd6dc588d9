import QtQuick 2.15
import marlo.gui.tulip 1.0 as TulipGui

// The context menu of a text field; each entry is enabled as the field allows
// and gives the focus back to it.
TulipGui.Menu {
    id: root

    property Item textField: null
    readonly property bool editable: !!textField && !textField.readOnly && textField.enabled
    readonly property bool hasSelection: !!textField && textField.selectedText !== ""

    function _refocus() {
        if (textField)
            textField.forceActiveFocus()
    }

    TulipGui.MenuItem {
        text: qsTr("Undo")
        enabled: root.editable && root.textField.canUndo
        onTriggered: { root.textField.undo(); root._refocus() }
    }
    TulipGui.MenuItem {
        text: qsTr("Redo")
        enabled: root.editable && root.textField.canRedo
        onTriggered: { root.textField.redo(); root._refocus() }
    }
    TulipGui.MenuSeparator {}
    TulipGui.MenuItem {
        text: qsTr("Cut")
        enabled: root.editable && root.hasSelection
        onTriggered: { root.textField.cut(); root._refocus() }
    }
    TulipGui.MenuItem {
        text: qsTr("Copy")
        enabled: root.hasSelection
        onTriggered: { root.textField.copy(); root._refocus() }
    }
    TulipGui.MenuItem {
        text: qsTr("Paste")
        enabled: root.editable && root.textField.canPaste
        onTriggered: { root.textField.paste(); root._refocus() }
    }
    TulipGui.MenuSeparator {}
    TulipGui.MenuItem {
        text: qsTr("Select All")
        enabled: !!root.textField && root.textField.length > 0
        onTriggered: {
            root._refocus()
            // After the menu has handed the focus back.
            Qt.callLater(function() { if (root.textField) root.textField.selectAll() })
        }
    }
}
