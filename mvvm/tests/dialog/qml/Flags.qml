import QtQuick 2.15

// Window settings come from the view model, a property map.
Item {
    width: 320
    height: 240
    property string dialogWindowFlags: dataContext.flags
    property bool dialogResizable: dataContext.resizable
    property string dialogTitle: dataContext.title
    property int dialogResult: 7
}
