import QtQuick 2.15
import QtQuick.Controls 2.15 as Controls
import marlo.gui 1.0 as Gui

// A modal layer inside a window that shows one page at a time over a fade.
// The page may emit closeRequested(reason); dialogCanClose, when set, decides
// whether a request closes the layer.
Item {
    id: root

    enum CloseReason {
        BackgroundReason,
        ButtonReason,
        EscapeReason,
        NoneReason
    }

    property var dialogCanClose: null
    readonly property bool active: popup.opened
    readonly property alias item: loader.item
    readonly property alias sourceComponent: loader.sourceComponent

    signal aboutToShow()
    signal aboutToHide()

    property var _connections: ({})
    property bool _resizing: false
    // A page asked for while the layer is still closing opens once it has closed.
    property bool _reopen: false

    function requestClose(reason) {
        if (typeof dialogCanClose !== "function" || dialogCanClose(reason))
            closeDialog()
    }

    // True when the layer is to open once the page is loaded: the popup is
    // placed by the page's size, and its opening moves it to that place.
    function _prepare() {
        if (popup.opened) {
            _resizing = true
            return false
        }
        if (popup.visible) {
            _reopen = true
            return false
        }
        loader.active = false
        return true
    }

    function _open() {
        popup.open()
        if (loader.item)
            loader.item.forceActiveFocus()
    }

    function showDialogByContentUrl(url, properties, connections) {
        const opening = _prepare()
        _connections = connections || {}
        loader.setSource(url, properties || {})
        loader.active = true
        if (opening)
            _open()
    }

    function showDialog(component) {
        const opening = _prepare()
        _connections = {}
        loader.sourceComponent = component
        loader.active = true
        if (opening)
            _open()
    }

    function closeDialog() {
        dialogCanClose = null
        _reopen = false
        popup.close()
    }

    anchors.fill: parent
    z: 1000

    Rectangle {
        id: fade

        anchors.fill: parent
        color: Gui.Theme.palette.blackBaseColor
        opacity: 0
        visible: false

        MouseArea {
            anchors.fill: parent
            onClicked: root.requestClose(ModalDialog.BackgroundReason)
        }
    }

    Controls.Popup {
        id: popup

        readonly property real centredY: Math.round((root.height - height) / 2)

        parent: root
        modal: typeof root.dialogCanClose !== "function"
        closePolicy: modal ? Controls.Popup.CloseOnPressOutside | Controls.Popup.CloseOnEscape
                           : Controls.Popup.NoAutoClose
        dim: false
        padding: 0
        background: null
        width: loader.item ? loader.item.implicitWidth || loader.item.width : 0
        height: loader.item ? loader.item.implicitHeight || loader.item.height : 0
        x: Math.round((root.width - width) / 2)
        // The opening and closing slide through a translation, so that the
        // place keeps following a page whose size settles meanwhile.
        y: centredY

        readonly property QtObject focusReturn: Gui.FocusReturn { popup: popup }

        Behavior on width { enabled: root._resizing; NumberAnimation { duration: 150 } }
        Behavior on height { enabled: root._resizing; NumberAnimation { duration: 150 } }

        Controls.Overlay.modal: Item {}

        enter: Transition {
            ParallelAnimation {
                NumberAnimation { target: fade; property: "opacity"; from: 0; to: 0.6; duration: 200 }
                NumberAnimation {
                    target: slide; property: "y"; from: -20; to: 0
                    duration: 200; easing.type: Easing.OutCubic
                }
                NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 200; easing.type: Easing.OutCubic }
            }
        }
        exit: Transition {
            ParallelAnimation {
                NumberAnimation { target: fade; property: "opacity"; to: 0; duration: 200 }
                NumberAnimation {
                    target: slide; property: "y"; to: -20; duration: 200; easing.type: Easing.InCubic
                }
                NumberAnimation { property: "opacity"; to: 0; duration: 250; easing.type: Easing.InCubic }
            }
        }

        onAboutToShow: {
            focusReturn.remember()
            fade.visible = true
            root.aboutToShow()
        }
        onAboutToHide: root.aboutToHide()
        onClosed: {
            focusReturn.restore()
            if (root._reopen) {
                root._reopen = false
                root._open()
                return
            }
            fade.visible = false
            fade.opacity = 0
            root._resizing = false
            loader.active = false
            loader.source = ""
            loader.sourceComponent = undefined
        }

        contentItem: FocusScope {
            focus: true
            transform: Translate { id: slide }

            Keys.onEscapePressed: root.requestClose(ModalDialog.EscapeReason)

            Loader {
                id: loader

                anchors.fill: parent
                active: false
                focus: true

                onLoaded: {
                    if (item.hasOwnProperty("maxHeight"))
                        item.maxHeight = Qt.binding(function() { return root.height })
                    if (item.closeRequested)
                        item.closeRequested.connect(root.requestClose)
                    for (var name in root._connections) {
                        if (item[name] && typeof item[name].connect === "function")
                            item[name].connect(root._connections[name])
                    }
                    item.forceActiveFocus()
                    root._resizing = false
                }
            }
        }
    }
}
