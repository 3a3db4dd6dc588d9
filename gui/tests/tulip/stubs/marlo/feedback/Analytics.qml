pragma Singleton
import QtQuick 2.15

// Test stand-in of the analytics: records "category/action" per event.
QtObject {
    property var events: []

    function addEvent(category, action) {
        var list = events.slice()
        list.push(category + "/" + action)
        events = list
    }
}
