import QtQuick 2.15
import QtTest 1.15
import marlo.view.tulip 1.0

Item {
    id: window
    width: 600
    height: 600

    Component {
        id: viewComponent
        SetupProxy {}
    }

    SignalSpy { id: saveSpy; signalName: "saveRequested" }
    SignalSpy { id: resetSpy; signalName: "resetRequested" }
    SignalSpy { id: cancelSpy; signalName: "cancelRequested" }

    TestCase {
        name: "SetupProxy"
        when: windowShown

        property var viewModel
        property var view

        function init() {
            viewModel = viewModels.createSetupViewModel()
            view = createTemporaryObject(viewComponent, window, {viewModel: viewModel})
            verify(view)
            saveSpy.target = view
            resetSpy.target = view
            cancelSpy.target = view
            saveSpy.clear()
            resetSpy.clear()
            cancelSpy.clear()
        }

        function control(name) {
            const found = findChild(view, name)
            verify(found, name)
            return found
        }

        function typeInto(name, text) {
            const field = control(name)
            field.forceActiveFocus()
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }

        function test_hostKeepsLettersDigitsDotsAndDashes() {
            typeInto("host", "my proxy_1.exa$mple-host:80")
            compare(control("host").text, "myproxy1.example-host80")
            compare(viewModel.host, "myproxy1.example-host80")
        }

        function test_portTakesNumbersUpTo99999() {
            typeInto("port", "1x2345678")
            compare(control("port").text, "12345")
            compare(viewModel.port, "12345")
        }

        function test_fieldsWriteTrimmedTextAndFollowTheViewModel() {
            typeInto("login", " me ")
            compare(viewModel.login, "me")
            viewModel.host = "127.0.0.1"
            compare(control("host").text, "127.0.0.1")
        }

        function test_saveButton_data() {
            return [
                {tag: "all empty resets", host: "", port: "", login: "", password: "", enabled: true, save: 0, reset: 1},
                {tag: "host and port save", host: "h", port: "80", login: "", password: "", enabled: true, save: 1, reset: 0},
                {tag: "credentials save", host: "h", port: "80", login: "u", password: "p", enabled: true, save: 1, reset: 0},
                {tag: "login alone", host: "h", port: "80", login: "u", password: "", enabled: false, save: 0, reset: 0},
                {tag: "password alone", host: "h", port: "80", login: "", password: "p", enabled: false, save: 0, reset: 0},
                {tag: "no port", host: "h", port: "", login: "", password: "", enabled: false, save: 0, reset: 0},
                {tag: "no host", host: "", port: "80", login: "", password: "", enabled: false, save: 0, reset: 0},
            ]
        }

        function test_saveButton(data) {
            viewModel.host = data.host
            viewModel.port = data.port
            viewModel.login = data.login
            viewModel.password = data.password
            const save = control("save")
            compare(save.enabled, data.enabled)
            mouseClick(save)
            compare(saveSpy.count, data.save)
            compare(resetSpy.count, data.reset)
        }

        function test_returnSavesWhenPossible() {
            typeInto("host", "h")
            keyClick(Qt.Key_Return)
            compare(saveSpy.count, 0)
            typeInto("port", "8080")
            keyClick(Qt.Key_Return)
            compare(saveSpy.count, 1)
        }

        function test_escapeCancels() {
            typeInto("host", "h")
            keyClick(Qt.Key_Escape)
            compare(cancelSpy.count, 1)
            compare(saveSpy.count, 0)
        }

        function test_passwordIsMasked() {
            typeInto("password", "secret")
            const field = control("password")
            compare(field.echoMode, TextInput.Password)
            compare(viewModel.password, "secret")
            verify(field.displayText !== "secret")
        }

        function test_typeListFollowsTheViewModel() {
            const box = control("proxyType")
            compare(box.count, 3)
            compare(box.currentIndex, 0)
            viewModel.proxyTypeList.index = 2
            compare(box.currentText, "socks5")
        }
    }
}
