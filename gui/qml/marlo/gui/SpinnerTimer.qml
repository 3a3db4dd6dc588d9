pragma Singleton
import QtQuick 2.15

// One clock for every spinner, so that they turn in step.
Timer {
    property real rotation: 0

    interval: 50
    repeat: true
    running: true
    onTriggered: rotation += 18
}
