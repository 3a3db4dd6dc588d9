import QtQuick 2.15

// Shows the name of the record it was given as its view model.
Item {
    width: 100
    height: 100
    readonly property string seenName: typeof dataContext === "undefined" || dataContext === null
                                       ? "" : dataContext.name
}
