import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import marlo.gui 1.1 as Gui
import marlo.gui.tulip 1.0 as TulipGui

// A title, the current value and an arrow in one row that open a menu of
// choices below the row, or above it when there is no room below.
Item {
    id: root

    // A list model with `list` and `index`, or a plain list.
    property var model: null
    property var disabledDelegates: []
    property int forcedMenuIndexСhecked: -1
    property alias title: titleLabel.text
    property string currentValue: ""
    property real menuWidth: 200
    property int menuVAlign: Qt.AlignBottom
    readonly property real entryHeight: 36
    property real popupX: -6
    // Where the menu stands: below the row, or above it where it does not
    // fit below.
    readonly property real popupY: menuOpened ? menu.y : height + 8
    property string tooltipText: valueLabel.truncated ? currentValue : ""
    property int tooltipAlign: Qt.AlignHCenter
    property int tooltipVAlign: Qt.AlignBottom
    readonly property real minimumWidth: titleLabel.implicitWidth + arrow.width
    readonly property alias menu: menuLoader.item
    readonly property bool menuOpened: !!menuLoader.item && menuLoader.item.visible
    readonly property alias containsMouse: area.containsMouse

    readonly property var entries: {
        var list = model && model.list !== undefined ? model.list : model
        var result = []
        if (!list)
            return result
        var length = list.length !== undefined ? list.length : (list.count !== undefined ? list.count : 0)
        for (var i = 0; i < length; ++i) {
            var entry = list[i]
            if (entry && typeof entry === "object" && entry.visible === false)
                continue
            var text = entry && typeof entry === "object" && entry.text !== undefined ? entry.text : entry
            result.push({ text: String(text), index: i,
                          enabled: !disabledDelegates || disabledDelegates.indexOf(i) < 0 })
        }
        return result
    }
    readonly property int checkedIndex: forcedMenuIndexСhecked >= 0 ? forcedMenuIndexСhecked
                                        : model && model.index !== undefined ? model.index : -1

    signal indexChanged(int index)

    function tooltipAvailable() {
        return typeof windowTooltip !== "undefined" && windowTooltip !== null
    }

    function choose(index) {
        if (model && model.index !== undefined)
            model.index = index
        indexChanged(index)
    }

    function close() {
        if (menuLoader.item)
            menuLoader.item.close()
    }

    function toggleMenu() {
        if (menuLoader.active) {
            menuLoader.active = false
            return
        }
        if (tooltipAvailable())
            windowTooltip.hideTooltip()
        const byKeyboard = root.activeFocus
        menuLoader.active = true
        menuLoader.item.openBeside(root, { gap: 8, x: popupX, above: menuVAlign === Qt.AlignTop })
        // The keyboard starts from the entry in force.
        if (byKeyboard)
            menuLoader.item.select(root.entries.findIndex(function(e) { return e.index === root.checkedIndex }))
    }

    implicitWidth: titleLabel.implicitWidth + 6 + valueLabel.implicitWidth + 4 + arrow.width
    implicitHeight: Math.max(titleLabel.implicitHeight, arrow.height)
    // A click opens the menu without taking the focus, so only the keyboard
    // brings it here; the menu gives it back when it closes.
    activeFocusOnTab: true

    Keys.onPressed: {
        const opens = event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter
                      || event.key === Qt.Key_Down || event.key === Qt.Key_Up
        if (opens && !event.isAutoRepeat && !root.menuOpened) {
            root.toggleMenu()
            event.accepted = true
        }
    }

    Rectangle {
        anchors.fill: parent
        anchors.margins: -6
        radius: 4
        color: Gui.Theme.palette.grayBaseColorWithAlpha
        visible: area.containsMouse
    }

    // On the edge of the hover area, clear of the neighbours.
    Item {
        anchors.fill: parent
        anchors.margins: -6
        visible: root.activeFocus

        FocusFrame {
            objectName: "focusMark"
            horizontalOutset: 0
            verticalOutset: 0
            radius: 4
        }
    }

    TulipGui.Label {
        id: titleLabel

        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        anchors.verticalCenterOffset: -baselineDrop
        color: Gui.Theme.palette.mediumGrayBaseColor
    }

    TulipGui.Label {
        id: valueLabel

        anchors.left: titleLabel.right
        anchors.leftMargin: 6
        anchors.right: arrow.left
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        anchors.verticalCenterOffset: -baselineDrop
        horizontalAlignment: Text.AlignRight
        text: root.currentValue
        elide: Text.ElideRight
    }

    Gui.ColoredImage {
        id: arrow

        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        source: root.menuOpened ? "qrc:/image/arrow-up.png" : "qrc:/image/arrow-down.png"
        color: titleLabel.color
    }

    MouseArea {
        id: area

        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.toggleMenu()
        onEntered: {
            if (root.implicitWidth > root.width && !root.menuOpened && root.tooltipText !== ""
                    && root.tooltipAvailable())
                windowTooltip.showTooltip(root.tooltipText, root, root.tooltipAlign, root.tooltipVAlign, false)
        }
        onExited: {
            if (root.tooltipAvailable())
                windowTooltip.hideTooltip()
        }
    }

    Loader {
        id: menuLoader

        active: false
        sourceComponent: TulipGui.Menu {
            id: menu

            width: root.menuWidth
            minimumImplicitWidth: root.menuWidth

            // A press on the row leaves the menu to the row's click,
            // which closes it; the next click opens it, however it closed.
            closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutsideParent

            onClosed: menuLoader.active = false

            Instantiator {
                model: root.entries
                delegate: TulipGui.MenuItem {
                    text: modelData.text
                    enabled: modelData.enabled
                    radioSelectable: true
                    checked: modelData.index === root.checkedIndex
                    onTriggered: root.choose(modelData.index)
                }
                onObjectAdded: menu.insertItem(index, object)
                onObjectRemoved: menu.removeItem(object)
            }
        }
    }
}
