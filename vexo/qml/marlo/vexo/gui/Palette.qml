import QtQuick 2.15

// The family's colours, taken from the system palette.
QtObject {
    readonly property SystemPalette system: SystemPalette { colorGroup: SystemPalette.Active }
    readonly property color baseColor: system.base
    readonly property color windowColor: system.window
    readonly property color textColor: system.text
    readonly property color highlightColor: system.highlight
    readonly property color highlightedTextColor: system.highlightedText
    readonly property color mutedTextColor: Qt.darker(system.text, 0.6)
}
