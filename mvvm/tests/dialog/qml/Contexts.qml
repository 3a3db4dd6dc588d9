import QtQuick 2.15

// Reads back what the manager put into its context.
Item {
    width: 100
    height: 100
    readonly property var seenOrder: typeof orderContext === "undefined" ? "" : orderContext
    readonly property var seenData: typeof dataContext === "undefined" ? "" : dataContext
    readonly property var seenWindow: typeof windowContext === "undefined" ? null : windowContext
    readonly property var seenTheme: typeof themeContext === "undefined" ? null : themeContext
}
