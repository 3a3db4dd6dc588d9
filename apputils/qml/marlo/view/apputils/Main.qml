import QtQuick 2.15
import QtQuick.Controls 1.4 as Classic
import marlo.base 1.0 as Base
import marlo.gui 1.1 as Gui
import marlo.mvvm 1.0 as Mvvm
import marlo.feedback 1.0 as Feedback

// The framework's frame of every main window: the view model, the common
// actions and menus, the dialog loader and the debug bar.
Gui.ApplicationWindow {
    id: mainView

    readonly property alias mainView: mainView
    readonly property var viewModel: typeof dataContext !== "undefined" ? dataContext : null
    readonly property var window: typeof windowContext !== "undefined" ? windowContext : null
    required property var windowTooltip
    property Component settingsView: null

    property string dialogTitle: Qt.application.name
    property bool dialogMinimizeButton: false
    property bool dialogMaximizeButton: false
    property int dialogMinWidth: 0
    property int dialogMinHeight: 0
    width: dialogMinWidth
    height: dialogMinHeight

    function dialogCanClose() { return true }

    property Classic.Menu fileMenu: null
    property Classic.Menu editMenu: null
    property Classic.Menu toolsMenu: null
    property Classic.Menu downloadMenu: null
    property Classic.Menu viewMenu: null
    property Classic.Menu viewDetailsMenu: null
    property Classic.Menu helpMenu: null
    readonly property var menusList: [fileMenu, editMenu, downloadMenu, viewMenu, viewDetailsMenu, toolsMenu,
                                      windowMenu, helpMenu]

    property string extrasUrl: ""
    property var extrasViewModel: null

    property alias dialogLoader: dialogLoader
    property alias softwareUpdateAction: softwareUpdateAction
    property alias preferencesAction: preferencesAction
    property alias feedbackAction: feedbackAction
    property alias supportAction: supportAction
    property alias aboutAction: aboutAction

    function showAlert() {
        if (window)
            window.alert(5000)
    }

    enablePlatformMenuBar: true
    menuBar: Classic.MenuBar {
        id: mainMenuBar
        Component.onCompleted: {
            for (var i = 0; i < mainView.menusList.length; ++i) {
                if (mainView.menusList[i])
                    mainMenuBar.menus.push(mainView.menusList[i])
            }
        }
    }

    Connections {
        target: mainView.viewModel
        ignoreUnknownSignals: true
        function onAlertTriggered() { mainView.showAlert() }
    }

    Classic.Action {
        id: softwareUpdateAction
        enabled: !!mainView.viewModel && !!mainView.viewModel.checkUpdatesAvailable
        onTriggered: mainView.viewModel.checkUpdates()
    }
    Classic.Action {
        id: preferencesAction
        enabled: mainView.settingsView !== null
        onTriggered: dialogLoader.showDialog(mainView.settingsView)
    }
    Classic.Action {
        id: feedbackAction
        onTriggered: Feedback.Communication.leaveFeedback()
    }
    Classic.Action {
        id: supportAction
        onTriggered: Feedback.Communication.askQuestion()
    }
    Classic.Action {
        id: aboutAction
        enabled: !!mainView.viewModel
        onTriggered: Mvvm.Dialog.showDialog("qrc:/gui/qml/marlo/gui/About.qml", mainView.viewModel.about,
                                            Mvvm.Dialog.ApplicationModalDialog, mainView.window)
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        z: -1
        onPressed: {
            mainView.forceActiveFocus()
            mouse.accepted = false
        }
    }

    Loader {
        id: extrasLoader
        active: mainView.extrasUrl !== ""
        source: mainView.extrasUrl
        onLoaded: item.viewModel = Qt.binding(function() {
            return mainView.extrasViewModel !== null ? mainView.extrasViewModel : mainView.viewModel })
    }

    Gui.ModalDialog {
        id: dialogLoader
        anchors.fill: parent
        z: 10000
    }

    Shortcut {
        sequence: "Ctrl+Shift+D"
        enabled: Base.Platform.isDebug()
        onActivated: debugToolBarLoader.active = !debugToolBarLoader.active
    }

    Loader {
        id: debugToolBarLoader
        active: false
        enabled: Base.Platform.isDebug()
        z: 1000000
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 5
        anchors.horizontalCenter: parent.horizontalCenter
        sourceComponent: DebugToolBar { mainView: mainView }
    }
}
