import QtQuick 2.15
import marlo.mvvm 1.0

// Opens the pages it is told to from QML, as the application's pages do, and
// keeps each call's result.
Item {
    width: 100
    height: 100
    property var results: []

    function open(url, viewModel) {
        results = results.concat([Dialog.showDialog(url, viewModel, Dialog.FloatingDialog)])
    }

    function openWithoutViewModel(url) {
        results = results.concat([Dialog.showDialog(url, Dialog.FloatingDialog)])
    }
}
