import QtQuick 2.15

// A media view of the family; this product shows none of them.
Item {
    property var viewModel: null
    implicitWidth: 40
    implicitHeight: 40
}
