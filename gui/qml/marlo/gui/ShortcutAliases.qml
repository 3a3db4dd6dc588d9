pragma Singleton
import QtQuick 2.15

QtObject {
    readonly property string previousTab: "Shift+Ctrl+Tab"
    readonly property string nextTab: "Ctrl+Tab"
}
