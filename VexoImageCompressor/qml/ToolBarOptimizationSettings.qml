import QtQuick 2.15
import QtQuick.Layouts 1.15
import marlo.gui 1.1 as Gui
import marlo.gui.tulip 1.0 as TulipGui

// The toolbar's compression choices: output format, optimisation mode and
// the target size with its unit.
RowLayout {
    id: root

    required property var viewModel
    readonly property var settings: viewModel ? viewModel.advancedCompressingSettings : null
    readonly property bool fileSizeMode: !!settings && settings.fileSizeOptimizationEnabled
    // Opens the preferences on their "Auto Optimization" page.
    property var showOptimizationTab: function() {
        if (typeof mainView !== "undefined" && mainView)
            mainView.showOptimizationTab()
    }

    spacing: 0

    TulipGui.ComboBoxWithMenu {
        objectName: "formatChoice"
        Layout.leftMargin: 14
        //: Tool-bar chooser of the output file format. Short.
        title: qsTr("Format")
        model: root.settings ? root.settings.extensionTypeList : null
        currentValue: root.settings && root.settings.extensionTypeList.value !== undefined
                      ? root.settings.extensionTypeList.value : ""
    }

    TulipGui.ComboBoxWithMenu {
        objectName: "optimizationChoice"
        Layout.leftMargin: 14
        //: Tool-bar chooser of the optimization mode (Auto, Lossless, File Size). Short.
        title: qsTr("Optimization")
        model: root.settings ? root.settings.optimizationList : null
        currentValue: root.settings && root.settings.optimizationList.value !== undefined
                      ? root.settings.optimizationList.value : ""
        disabledDelegates: root.settings ? root.settings.disabledOptimizationIndexes : []
    }

    TulipGui.TextField {
        id: sizeField

        objectName: "sizeField"
        Layout.leftMargin: 14
        Layout.fillWidth: true
        Layout.maximumWidth: 110
        rightPadding: 12
        backgroundColor: Gui.Theme.palette.grayBaseColor
        hoveredColor: Gui.Theme.palette.grayBaseColor
        borderWidth: 0
        //: Placeholder of the target-size field; the unit chooser (KB, MB, %) follows it. Very short.
        placeholderText: qsTr("Size in")
        visible: root.fileSizeMode && root.settings.sizeInBytes
        maximumLength: 4
        onTextEdited: {
            const kept = text.replace(/[^0-9.]/g, "")
            if (kept !== text)
                text = kept
        }
        onEditingFinished: {
            const size = parseFloat(text)
            if (root.settings && !isNaN(size))
                root.settings.fileSize = size
            follow()
        }
        function follow() {
            text = Qt.binding(function() { return root.settings ? String(root.settings.fileSize) : "" })
        }
        Component.onCompleted: follow()
    }

    TulipGui.TextField {
        id: percentField

        objectName: "percentField"
        Layout.leftMargin: 14
        Layout.fillWidth: true
        Layout.maximumWidth: 110
        rightPadding: 12
        backgroundColor: Gui.Theme.palette.grayBaseColor
        hoveredColor: Gui.Theme.palette.grayBaseColor
        borderWidth: 0
        //: Placeholder of the target-size field; the unit chooser (KB, MB, %) follows it. Very short.
        placeholderText: qsTr("Size in")
        visible: root.fileSizeMode && root.settings.sizeInPercentage
        maximumLength: 3
        onTextEdited: {
            const kept = text.replace(/[^0-9]/g, "")
            if (kept !== text)
                text = kept
        }
        onEditingFinished: {
            const percent = parseInt(text, 10)
            if (root.settings && !isNaN(percent))
                root.settings.fileSizePercent = Math.min(100, percent)
            follow()
        }
        function follow() {
            text = Qt.binding(function() { return root.settings ? String(root.settings.fileSizePercent) : "" })
        }
        Component.onCompleted: follow()
    }

    TulipGui.ComboBoxWithMenu {
        objectName: "unitChoice"
        Layout.leftMargin: 14
        visible: root.fileSizeMode
        model: root.settings ? root.settings.unitList : null
        currentValue: root.settings && root.settings.unitList.value !== undefined ? root.settings.unitList.value : ""
    }

    TulipGui.IconButton {
        objectName: "optimizationSettingsButton"
        Layout.leftMargin: 16
        Layout.preferredWidth: 32
        Layout.preferredHeight: 32
        source: "qrc:/image/filter.png"
        visible: !!root.settings && root.settings.autoOptimizationEnabled
        onClicked: root.showOptimizationTab()
    }
}
