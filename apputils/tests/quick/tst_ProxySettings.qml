import QtQuick 2.15
import QtTest 1.15
import marlo.view.tulip 1.0

Item {
    id: window
    width: 600
    height: 700

    Component {
        id: pageComponent
        ProxySettings { anchors.fill: parent }
    }

    TestCase {
        name: "ProxySettings"
        when: windowShown

        // Bounds each wait for a state: a busy two-core machine drawing in
        // software may take many times the usual fraction of a second.
        readonly property int patience: 60000

        property var host
        property var page

        function init() {
            host = viewModels.createProxyHost()
            page = createTemporaryObject(pageComponent, window, {viewModel: host})
            verify(page)
        }

        function control(name) {
            const found = findChild(page, name)
            verify(found, name)
            return found
        }

        // The form grows into view; the buttons are clickable once inside it.
        function openEditor() {
            const editor = control("setupProxy")
            editor.opened = true
            const form = control("form")
            const save = control("save")
            tryVerify(function() {
                return save.mapToItem(form, 0, save.height).y <= form.height
            }, patience)
            return editor
        }

        function test_switchOpensTheEditorWhileNoProxyIsDefined() {
            const editor = control("setupProxy")
            verify(!editor.opened)
            mouseClick(control("enableSwitch"))
            verify(editor.opened)
            verify(!host.proxy.enabled)
        }

        function test_savingClosesTheEditorAndShowsTheAddress() {
            const editor = openEditor()
            const setup = host.proxy.setupProxyViewModel
            setup.proxyTypeList.index = 1
            setup.host = "127.0.0.1"
            setup.port = "1080"
            mouseClick(control("save"))
            verify(!editor.opened)
            verify(host.proxy.enabled)
            verify(host.proxy.proxyDefined)
            compare(host.proxy.proxyType, 2)
            verify(control("enableSwitch").checked)
            compare(control("address").text, "127.0.0.1:1080")

            // With a proxy defined, the switch turns it off and on.
            mouseClick(control("enableSwitch"))
            verify(!host.proxy.enabled)
            verify(!editor.opened)
        }

        function test_cancelDropsTheEdits() {
            const editor = openEditor()
            host.proxy.setupProxyViewModel.host = "elsewhere"
            mouseClick(control("cancel"))
            verify(!editor.opened)
            tryCompare(host.proxy.setupProxyViewModel, "host", "", patience)
        }
    }
}
