import QtQuick 2.15
import marlo.gui 1.1 as Gui
import marlo.mvvm 1.0 as Mvvm
import marlo.gui.tulip 1.0 as TulipGui
import marlo.gui.tulip.singletones 1.0 as TulipSingletones
import marlo.view.tulip 1.0 as Views

// Output folder, language, automatic updates and beta versions.
Item {
    id: root

    property var viewModel: null
    // The folder chooser; returns the chosen folder or "" when cancelled.
    property var chooseFolder: function(folder, caption) {
        return Mvvm.Dialog.showDirectoryDialog(folder, caption)
    }

    function askRelaunch() {
        const dialog = TulipSingletones.MessageDialog
        dialog.title = qsTr("Language will be changed after the application relaunch.")
        dialog.text = qsTr("Please quit and open the application again.")
        dialog.iconType = TulipSingletones.MessageDialog.InfoIcon
        dialog.buttons = [
            { text: qsTr("Quit Now"), role: Gui.MessageDialog.AcceptButton,
              callback: function() { Mvvm.Dialog.quitApplication() } },
            { text: qsTr("Close"), role: Gui.MessageDialog.RejectButton }
        ]
        dialog.openDialog()
    }

    Rectangle {
        width: parent.width
        height: 1
        color: Gui.Theme.palette.borderColor
    }

    Flickable {
        id: flickable

        anchors.fill: parent
        anchors.topMargin: 1
        clip: true
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column

            x: 24
            width: flickable.width - 48

            Item { width: 1; height: 30 }

            TulipGui.TextFieldButton {
                id: folderField

                objectName: "outputFolder"
                width: parent.width
                title: qsTr("Output Folder")
                readOnly: true
                text: root.viewModel ? root.viewModel.path : ""
                buttonText: qsTr("Browse")
                onButtonClicked: {
                    if (!root.viewModel)
                        return
                    const folder = root.chooseFolder(root.viewModel.path, qsTr("Save To"))
                    if (folder && folder.length > 0) {
                        text = folder
                        root.viewModel.path = folder
                    }
                    text = Qt.binding(function() { return root.viewModel ? root.viewModel.path : "" })
                }
                onEditingFinished: {
                    if (root.viewModel)
                        root.viewModel.path = text
                }
            }

            Item { width: 1; height: 30 }

            TulipGui.TitledComboBox {
                objectName: "language"
                width: 268
                title: qsTr("Language")
                listModel: Gui.Translator ? Gui.Translator.languageList : null
            }

            Item { width: 1; height: 24 }

            Rectangle {
                width: parent.width
                height: 1
                color: Gui.Theme.palette.borderColor
            }

            Item { width: 1; height: 26 }

            Column {
                width: parent.width
                spacing: 20
                bottomPadding: 26

                Views.AutoUpdateSwitch {
                    objectName: "autoUpdate"
                    width: parent.width
                    softwareUpdateManager: root.viewModel ? root.viewModel.softwareUpdateManager : null
                }

                TulipGui.TitledSwitch {
                    id: betaSwitch

                    objectName: "betaAccess"
                    width: parent.width
                    title: qsTr("Install Beta versions")
                    checked: !!root.viewModel && root.viewModel.betaAccessEnabled
                    onToggled: {
                        if (root.viewModel)
                            root.viewModel.betaAccessEnabled = checked
                        checked = Qt.binding(function() {
                            return !!root.viewModel && root.viewModel.betaAccessEnabled
                        })
                    }
                    descriptionItem: TulipGui.Label {
                        objectName: "betaDescription"
                        width: 420
                        wrapMode: Text.Wrap
                        font.pixelSize: Gui.Theme.textMetrics.h2PixelSize
                        color: Gui.Theme.palette.textSecondaryColor
                        text: qsTr("Beta versions may be less stable than official ones, though provide access to using new features before their initial release. ")
                              + qsTr("Please report bugs and other issues, your feedback helps improving the application.")
                    }
                }
            }
        }
    }

    Connections {
        target: Gui.Translator
        ignoreUnknownSignals: true
        function onLanguageChanged() { root.askRelaunch() }
    }
}
