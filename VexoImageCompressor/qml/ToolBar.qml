import QtQuick 2.15
import QtQuick.Layouts 1.15
import marlo.gui 1.1 as Gui
import marlo.gui.tulip 1.0 as TulipGui

// The strip above the media list: the button that adds files, the
// compression choices and the control panel's button.
FocusScope {
    id: root

    property var viewModel: null
    readonly property bool muted: !viewModel || viewModel.itemsCount === 0
    readonly property bool minimized: width < 800
    readonly property alias optimizationSettings: optimizationSettings

    signal addItemsRequested()
    signal controlPanelRequested()

    implicitHeight: 64

    Rectangle {
        id: background

        objectName: "toolbarBackground"
        anchors.fill: parent
        visible: !root.muted
        color: Gui.Theme.palette.baseColor
        radius: 2
    }

    Gui.Shadow {
        anchors.fill: background
        visible: !root.muted
        source: background
        color: Qt.rgba(0, 0, 0, 0.1)
        verticalOffset: 4
        samples: 13
    }

    MouseArea {
        anchors.fill: parent
        onClicked: root.forceActiveFocus()
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 24
        spacing: 0

        TulipGui.PrimaryButton {
            objectName: "compressButton"
            Layout.preferredHeight: 40
            visible: !root.muted
            iconSource: "qrc:/image/plus.png"
            text: root.minimized ? "" : qsTr("Compress")
            tooltipText: root.minimized ? qsTr("Compress") : ""
            tooltipAlign: Qt.AlignLeft
            leftPadding: root.minimized ? 10 : 24
            rightPadding: root.minimized ? 10 : 24
            onClicked: root.addItemsRequested()
        }

        TulipGui.ShadowButton {
            objectName: "mutedCompressButton"
            Layout.preferredHeight: 40
            visible: root.muted
            iconSource: "qrc:/image/plus.png"
            text: root.minimized ? "" : qsTr("Compress")
            tooltipText: root.minimized ? qsTr("Compress") : ""
            tooltipAlign: Qt.AlignLeft
            leftPadding: 10
            rightPadding: 10
            textColor: Gui.Theme.palette.darkTheme ? Gui.Theme.palette.textColor : Gui.Theme.palette.primaryColor
            onClicked: root.addItemsRequested()
        }

        ToolBarOptimizationSettings {
            id: optimizationSettings

            objectName: "optimizationSettings"
            Layout.alignment: Qt.AlignVCenter
            viewModel: root.viewModel
        }

        Item { Layout.fillWidth: true }

        TulipGui.UserButton {
            objectName: "userButton"
            Layout.leftMargin: 16
            onClicked: root.controlPanelRequested()
        }
    }
}
