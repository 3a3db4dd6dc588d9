import QtQuick 2.15
import marlo.gui 1.1 as Gui
import marlo.gui.tulip 1.0 as TulipGui

// The presets and the per-format qualities used by the toolbar's "Auto".
Item {
    id: root

    property var viewModel: null
    readonly property var presets: viewModel ? viewModel.qualityPresetsListModel : null

    Flickable {
        id: flickable

        anchors.fill: parent
        clip: true
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column

            x: 24
            width: flickable.width - 48
            spacing: 40
            bottomPadding: 24

            Column {
                width: parent.width
                spacing: 16

                TulipGui.Label {
                    width: parent.width
                    wrapMode: Text.Wrap
                    font.pixelSize: Gui.Theme.textMetrics.h3PixelSize
                    color: Gui.Theme.palette.textSecondaryColor
                    text: qsTr("These settings apply when you select \"Auto\" in the Optimization section of the toolbar. ")
                          + qsTr("You can select one of the presets below or change the settings manually.")
                }

                // 40 between the presets where they have room; less where a
                // language writes them longer, and a second line where even
                // that is too little: never beyond the page's margin.
                Flow {
                    id: presetsFlow

                    objectName: "presets"
                    width: parent.width
                    spacing: Math.max(16, Math.min(40, Math.floor((width - buttonsWidth())
                                                                  / Math.max(1, presetsRepeater.count - 1))))

                    function buttonsWidth() {
                        let sum = 0
                        for (let i = 0; i < presetsRepeater.count; ++i) {
                            const button = presetsRepeater.itemAt(i)
                            if (button)
                                sum += button.width
                        }
                        return sum
                    }

                    Repeater {
                        id: presetsRepeater

                        model: root.presets ? root.presets.variantList : []

                        TulipGui.RadioButton {
                            objectName: "preset" + index
                            text: modelData
                            checked: root.presets && root.presets.index === index
                            onClicked: {
                                if (root.presets)
                                    root.presets.index = index
                                checked = Qt.binding(function() {
                                    return root.presets && root.presets.index === index
                                })
                            }
                        }
                    }
                }
            }

            Repeater {
                // Quality property, lossless property (empty: always lossy).
                model: [
                    { title: "JPEG", quality: "jpegQuality", lossless: "" },
                    { title: "PNG", quality: "pngQuality", lossless: "pngIsLossless" },
                    { title: "WebP", quality: "webpQuality", lossless: "webpIsLossless" },
                    { title: "HEIC", quality: "heicQuality", lossless: "heicIsLossless" },
                    { title: "PDF", quality: "pdfQuality", lossless: "" }
                ]

                LosslessCompressionSettingsRow {
                    id: row

                    objectName: "quality" + modelData.title
                    width: column.width
                    title: modelData.title
                    supportLossless: modelData.lossless !== ""
                    lossy: !supportLossless || (!!root.viewModel && !root.viewModel[modelData.lossless])
                    descriptionText: supportLossless ? "" : qsTr("Only lossy compression is available")
                    onSwitchClicked: {
                        if (root.viewModel)
                            root.viewModel[modelData.lossless] = lossy
                    }
                    onQualityChanged: {
                        if (root.viewModel && root.viewModel[modelData.quality] !== quality)
                            root.viewModel[modelData.quality] = quality
                    }

                    // Keeps following the view model after the user's own changes.
                    Binding {
                        target: row
                        property: "quality"
                        value: root.viewModel ? root.viewModel[modelData.quality] : 1
                    }
                }
            }
        }
    }
}
