import QtQuick 2.15
import QtQuick.Controls 2.15

// A preferences page for the host's proxy: a switch with the proxy's
// address in the header, and the editor below it.
Flickable {
    id: page

    property var viewModel: null
    readonly property var proxy: viewModel ? viewModel.proxy : null

    contentHeight: setup.y + setup.height + 26
    clip: true

    function openEditor() { setup.opened = true }

    SystemPalette { id: systemPalette }

    SetupProxy {
        id: setup
        objectName: "setupProxy"
        x: 24
        y: 24
        width: Math.min(420, page.width - 48)
        viewModel: page.proxy ? page.proxy.setupProxyViewModel : null
        opened: false

        onOpenedChanged: if (!opened && page.proxy) enableSwitch.checked = page.proxy.enabled

        onCancelRequested: {
            if (opened && page.proxy) {
                opened = false
                Qt.callLater(page.proxy.resetSetup)
            }
        }
        onSaveRequested: {
            if (opened && page.proxy) {
                opened = false
                page.proxy.setup()
            }
        }
        onResetRequested: if (page.proxy) page.proxy.resetProxyValues()

        header: MouseArea {
            id: headerArea
            readonly property bool active: page.proxy !== null && page.proxy.enabled && !setup.opened
            anchors.fill: parent
            anchors.margins: 0
            hoverEnabled: true
            enabled: active
            cursorShape: active ? Qt.PointingHandCursor : Qt.ArrowCursor
            onClicked: page.openEditor()

            Label {
                anchors.left: parent.left
                anchors.leftMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Enable Proxy")
            }

            Row {
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                spacing: 12

                Button {
                    id: editButton
                    objectName: "edit"
                    flat: true
                    text: qsTr("Edit")
                    visible: opacity > 0
                    opacity: headerArea.active && headerArea.containsMouse ? 1 : 0
                    Behavior on opacity { NumberAnimation { duration: 100 } }
                    onClicked: page.openEditor()
                }

                Label {
                    id: addressLabel
                    objectName: "address"
                    width: Math.min(implicitWidth, 180)
                    horizontalAlignment: Text.AlignRight
                    elide: Text.ElideRight
                    visible: !(headerArea.active && headerArea.containsMouse) && page.proxy !== null
                             && page.proxy.proxyDefined
                    text: page.proxy ? page.proxy.host + ":" + page.proxy.port : ""
                    color: page.proxy && page.proxy.enabled ? systemPalette.highlight : systemPalette.mid
                    anchors.verticalCenter: parent.verticalCenter
                }

                Rectangle {
                    width: 1
                    height: 16
                    visible: editButton.visible || addressLabel.visible
                    color: systemPalette.mid
                    anchors.verticalCenter: parent.verticalCenter
                }

                Switch {
                    id: enableSwitch
                    objectName: "enableSwitch"
                    checked: page.proxy ? page.proxy.enabled : false
                    onToggled: {
                        if (page.proxy && page.proxy.proxyDefined)
                            page.proxy.enabled = checked
                        else
                            setup.opened = !setup.opened
                    }
                    Connections {
                        target: page.proxy
                        function onProxyEnabledChanged() { enableSwitch.checked = page.proxy.enabled }
                    }
                }
            }
        }
    }
}
