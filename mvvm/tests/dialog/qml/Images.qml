import QtQuick 2.15

Item {
    width: 100
    height: 100
    Image { source: "image://thumbnails/first" }
}
