import QtQuick 2.15
import QtQuick.Controls 1.4 as Classic

// Tools for finding focus problems, shown only in debug builds.
Rectangle {
    id: bar

    property Item mainView: null

    width: row.implicitWidth + 10
    height: 45
    color: "grey"

    function focusTree(item, depth) {
        var lines = []
        var own = item.focus || item.activeFocus
        for (var i = 0; i < item.children.length; ++i)
            lines = lines.concat(focusTree(item.children[i], depth + 1))
        if (own || lines.length > 0) {
            var name = item.objectName !== "" ? item.objectName : item.toString()
            lines.unshift("[DEBUG_FOCUS]" + "--".repeat(depth) + name + "->" + item.focus + " | " + item.activeFocus)
        }
        return lines
    }

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 5
        Classic.ToolButton {
            text: "Debug\nFocus"
            onClicked: {
                if (!bar.mainView)
                    return
                var lines = bar.focusTree(bar.mainView, 0)
                for (var i = 0; i < lines.length; ++i)
                    console.log(lines[i])
            }
        }
        Classic.ToolButton { text: "None" }
        Classic.ToolButton { text: "None" }
    }
}
