import QtQuick 2.15
import QtQuick.Controls 2.15

// The proxy form under a header: type, host, port and credentials, with
// Cancel and Save. Save resets the proxy when every field is empty.
FocusScope {
    id: root

    property var viewModel: null
    property Component header: null
    property bool opened: true

    signal cancelRequested()
    signal saveRequested()
    signal resetRequested()

    readonly property bool saveAvailable: hostField.text.trim() !== "" && portField.text.trim() !== ""
                                          && (loginField.text.trim() === "") === (passwordField.text.trim() === "")
    readonly property bool resetAvailable: hostField.text.trim() === "" && portField.text.trim() === ""
                                           && loginField.text.trim() === "" && passwordField.text.trim() === ""

    function save() {
        if (saveAvailable)
            saveRequested()
        else if (resetAvailable)
            resetRequested()
    }

    width: 420
    height: headerLoader.height + form.height
    clip: true

    Keys.onEscapePressed: cancelRequested()
    Keys.onReturnPressed: { if (saveAvailable) saveRequested() }
    Keys.onEnterPressed: { if (saveAvailable) saveRequested() }

    SystemPalette { id: systemPalette }

    Rectangle {
        anchors.fill: parent
        radius: 2
        color: systemPalette.alternateBase
    }

    Loader {
        id: headerLoader
        width: parent.width
        height: 40
        sourceComponent: root.header
    }

    Rectangle {
        anchors.top: headerLoader.bottom
        width: parent.width
        height: 1
        visible: root.opened
        color: systemPalette.mid
    }

    Item {
        id: form
        objectName: "form"
        anchors.top: headerLoader.bottom
        width: parent.width
        height: root.opened ? column.implicitHeight + 24 + 12 : 0
        visible: height > 0
        clip: true

        Behavior on height { NumberAnimation { duration: 100 } }

        Column {
            id: column
            x: 12
            y: 24
            width: parent.width - 24
            spacing: 12

            component FieldRow: Column {
                property alias title: rowLabel.text
                default property alias control: holder.data
                width: column.width
                spacing: 4
                Label { id: rowLabel; width: parent.width; elide: Text.ElideRight }
                Item { id: holder; width: 258; height: 40 }
            }

            FieldRow {
                title: qsTr("Proxy Type")
                ComboBox {
                    id: typeBox
                    objectName: "proxyType"
                    anchors.fill: parent
                    model: root.viewModel ? root.viewModel.proxyTypeList.list : []
                    currentIndex: root.viewModel ? root.viewModel.proxyTypeList.index : -1
                    onActivated: root.viewModel.proxyTypeList.index = index
                }
            }

            FieldRow {
                title: qsTr("Host")
                ProxyField {
                    id: hostField
                    objectName: "host"
                    field: "host"
                    // Host names and addresses only.
                    removePattern: /[^A-Za-z0-9.\-]/g
                }
            }

            FieldRow {
                title: qsTr("Port")
                ProxyField {
                    id: portField
                    objectName: "port"
                    field: "port"
                    validator: IntValidator { bottom: 1; top: 99999 }
                }
            }

            FieldRow {
                title: qsTr("Login")
                ProxyField {
                    id: loginField
                    objectName: "login"
                    field: "login"
                }
            }

            FieldRow {
                title: qsTr("Password")
                ProxyField {
                    id: passwordField
                    objectName: "password"
                    field: "password"
                    echoMode: TextInput.Password
                }
            }

            Item { width: 1; height: 12 }

            Column {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 12

                Button {
                    objectName: "cancel"
                    width: 258
                    height: 40
                    text: qsTr("Cancel")
                    onClicked: root.cancelRequested()
                }

                Button {
                    objectName: "save"
                    width: 258
                    height: 40
                    highlighted: true
                    text: qsTr("Save")
                    enabled: root.saveAvailable || root.resetAvailable
                    onClicked: root.save()
                }
            }
        }
    }

    // A text field bound both ways to one text of the view model.
    component ProxyField: TextField {
        id: proxyField
        property string field
        property var removePattern: null
        anchors.fill: parent
        selectByMouse: true
        onTextChanged: {
            if (removePattern) {
                var cleaned = text.replace(removePattern, "")
                if (cleaned !== text) {
                    text = cleaned
                    return
                }
            }
            if (root.viewModel && text.trim() !== root.viewModel[field])
                root.viewModel[field] = text.trim()
        }
        function sync() {
            if (root.viewModel && root.viewModel[field] !== text)
                text = root.viewModel[field]
        }
        Component.onCompleted: sync()
        Connections {
            target: root.viewModel
            ignoreUnknownSignals: true
            function onHostChanged() { if (proxyField.field === "host") proxyField.sync() }
            function onPortChanged() { if (proxyField.field === "port") proxyField.sync() }
            function onLoginChanged() { if (proxyField.field === "login") proxyField.sync() }
            function onPasswordChanged() { if (proxyField.field === "password") proxyField.sync() }
        }
    }
}
