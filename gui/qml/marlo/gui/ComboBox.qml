import QtQuick 2.15
import QtQml 2.15
import QtQuick.Controls 2.15 as Controls
import marlo.gui 1.0 as Gui

// A combo box whose entries may be separators (an entry of variantList with
// isSeparator set is drawn as a line and cannot be chosen).
Controls.ComboBox {
    id: root

    property var variantList: []
    property color delimiterColor: Gui.Theme.palette.delimiterColor
    property color delegateHoverColor: Gui.Theme.palette.listHoveredColor
    property color delegatePressedColor: Gui.Theme.palette.listPressedColor
    property color textColor: Gui.Theme.palette.textColor
    property url indicatorSource: "qrc:/image/dropdown-arrow.png"
    property color indicatorColor: Gui.Theme.palette.textSecondaryColor
    property int delegateHeight: 32
    // The pop-up closes when this view scrolls, as its anchor moves away.
    property Flickable flickable: null
    // The space between the field and its list, and the list's greatest
    // height.
    property real popupGap: 0
    property real popupMaximumHeight: Infinity

    // Where the open list lies: beside the field, never over it, so that
    // no entry is under the pointer that opened it, and within what the
    // screen shows of the window, which may reach past the screen's edge.
    property rect _popupPlace
    property bool _popupPlaced: false
    property real _popupLeft: 0
    readonly property real _screenMargin: 4

    function _placePopup() {
        const list = root.popup
        if (!list)
            return
        if (!_popupPlaced)
            _popupLeft = list.x
        Gui.ScreenArea.fitMargins(list, root, _screenMargin)
        const content = list.contentItem
        const full = Math.min(content ? content.implicitHeight + list.topPadding + list.bottomPadding
                                      : list.implicitHeight, popupMaximumHeight)
        _popupPlace = Gui.ScreenArea.besideRect(root, _popupLeft, height + popupGap, -popupGap, list.width, full,
                                                false, _screenMargin)
        _popupPlaced = true
    }

    function isSeparator(index) {
        var list = root.variantList
        return !!(list && index >= 0 && index < list.length && list[index] && list[index].isSeparator)
    }

    function entryText(entry) {
        if (entry === undefined || entry === null)
            return ""
        if (root.textRole !== "" && typeof entry === "object" && entry[root.textRole] !== undefined)
            return String(entry[root.textRole])
        return String(entry)
    }

    implicitWidth: 200
    implicitHeight: 40
    font.pixelSize: Gui.Theme.textMetrics.pixelSize

    delegate: Controls.ItemDelegate {
        id: entry

        readonly property bool separator: root.isSeparator(index)

        width: root.popup.width
        height: separator ? 9 : root.delegateHeight
        enabled: !separator
        highlighted: root.highlightedIndex === index

        contentItem: Item {
            Rectangle {
                visible: entry.separator
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                height: 1
                color: root.delimiterColor
            }

            // In the type of the value the field shows.
            Gui.Label {
                visible: !entry.separator
                anchors.fill: parent
                font: root.font
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                color: root.textColor
                text: root.textRole !== "" && typeof modelData === "object" ? root.entryText(modelData)
                    : root.textRole !== "" && model[root.textRole] !== undefined ? String(model[root.textRole])
                    : root.entryText(modelData)
            }
        }

        background: Rectangle {
            color: entry.separator ? "transparent"
                 : entry.pressed ? root.delegatePressedColor
                 : entry.highlighted ? root.delegateHoverColor : "transparent"
        }
    }

    indicator: Gui.ColoredImage {
        x: root.width - width - root.rightPadding
        y: (root.height - height) / 2
        source: root.indicatorSource
        color: root.indicatorColor
    }

    contentItem: Gui.Label {
        leftPadding: 12
        rightPadding: root.indicator.width + 12
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        color: root.textColor
        text: root.displayText
    }

    background: Rectangle {
        radius: 4
        color: Gui.Theme.palette.baseColor
        border.width: 1
        border.color: root.activeFocus ? Gui.Theme.palette.highlightColor : Gui.Theme.palette.borderColor
    }

    Connections {
        target: root.popup
        function onAboutToShow() { root._placePopup() }
        function onClosed() { root._popupPlaced = false }
        function onWidthChanged() { if (root._popupPlaced) root._placePopup() }
    }

    // The entries take their heights as the list shows.
    Connections {
        target: root.popup ? root.popup.contentItem : null
        function onImplicitHeightChanged() { if (root._popupPlaced) root._placePopup() }
    }

    Binding {
        target: root.popup
        property: "x"
        value: root._popupPlace.x
        when: root._popupPlaced
        restoreMode: Binding.RestoreBindingOrValue
    }

    Binding {
        target: root.popup
        property: "y"
        value: root._popupPlace.y
        when: root._popupPlaced
        restoreMode: Binding.RestoreBindingOrValue
    }

    Binding {
        target: root.popup
        property: "height"
        value: root._popupPlace.height
        when: root._popupPlaced
        restoreMode: Binding.RestoreBindingOrValue
    }

    Connections {
        target: root.flickable
        ignoreUnknownSignals: true
        function onContentYChanged() { root.popup.close() }
        function onContentXChanged() { root.popup.close() }
    }
}
