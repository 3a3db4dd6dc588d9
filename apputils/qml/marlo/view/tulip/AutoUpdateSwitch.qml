import QtQuick 2.15
import marlo.gui.tulip 1.0 as TulipGui

// The switch over the update manager's automatic downloads; without a
// manager it stays off and changes nothing.
TulipGui.TitledSwitch {
    id: root

    property var softwareUpdateManager: null

    title: qsTr("Automatically download new app updates")
    function follow() {
        checked = Qt.binding(function() {
            return !!softwareUpdateManager && softwareUpdateManager.autoUpdateEnabled
        })
    }

    // The switch's own toggle breaks the binding; it is set again so later
    // changes of the manager still show.
    onToggled: {
        if (softwareUpdateManager)
            softwareUpdateManager.autoUpdateEnabled = checked
        follow()
    }
    Component.onCompleted: follow()
}
