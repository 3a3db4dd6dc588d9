pragma Singleton
import QtQuick 2.15

// Test stand-in of the news centre; `news` holds entries whose `object` is
// a news item (previewImage, slides, watched, lastWatchedSlide,
// sendNewsShowEvent()).
QtObject {
    property ListModel news: ListModel {}
    property int unwatchedCount: 0
    property int receivedCount: 0
    property int filterUpdates: 0
    property int seeAllCalls: 0

    function updateNewsFilter() {
        ++filterUpdates
    }

    function seeAll() {
        ++seeAllCalls
    }
}
