import QtQuick 2.15

// The background of a top-level page.
Rectangle {
    width: 320
    height: 240
    color: systemPalette.window

    SystemPalette { id: systemPalette; colorGroup: SystemPalette.Active }
}
