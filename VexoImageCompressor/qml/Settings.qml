import QtQuick 2.15
import marlo.view.tulip 1.0 as Views

// The preferences window: the general page and the optimisation page that
// the toolbar's "Auto" mode follows.
Views.Settings {
    id: root

    required property var viewModel

    function showGeneralTab() {
        selectedTabIndex = 0
    }

    function showOptimizationTab() {
        selectedTabIndex = 1
    }

    model: [generalPage, optimizationPage]

    GeneralSettings {
        id: generalPage

        objectName: "generalSettings"
        readonly property string title: qsTr("General")
        readonly property url iconSource: "qrc:/image/preferences.png"
        viewModel: root.viewModel
    }

    OptimizationSettings {
        id: optimizationPage

        objectName: "optimizationSettings"
        readonly property string title: qsTr("Auto Optimization")
        readonly property url iconSource: "qrc:/image/filter.png"
        viewModel: root.viewModel
    }
}
