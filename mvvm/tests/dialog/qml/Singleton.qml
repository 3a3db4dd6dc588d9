import QtQuick 2.15
import marlo.mvvm 1.0

Item {
    width: 100
    height: 100
    readonly property var manager: Dialog
    readonly property int mainType: Dialog.MainWindow
    readonly property url url: Dialog.getQmlUrl("qrc:/qml/Main.qml")
}
