import QtQuick 2.15
import QtQuick.Controls 2.15 as Controls
import QtTest 1.15
import marlo.application 1.0 as App
import marlo.feedback 1.0 as Feedback
import marlo.notification 1.0 as Notification
import marlo.gui.tulip 1.0 as TulipGui

TestCase {
    id: testCase

    name: "TulipComposite"
    width: 1000
    height: 800
    visible: true
    when: windowShown

    // Bounds each wait for a state: a busy two-core machine drawing in
    // software may take many times the usual fraction of a second.
    readonly property int patience: 60000

    Component {
        id: userButtonComponent
        TulipGui.UserButton { x: 100; y: 100 }
    }

    Component {
        id: onboardingComponent
        TulipGui.Onboarding {
            width: 900
            height: 800
            userButtonVisible: false
            steps: [{ imageSource: "qrc:/image/photo-post.png", stepDescription: "Drop pictures", stepText: "Welcome%1Compress" },
                    { imageSource: "qrc:/image/video.png", stepDescription: "Pick a quality", stepText: "Then%1Choose" }]
        }
    }

    Component {
        id: advertisementComponent
        TulipGui.Advertisement {}
    }

    Component {
        id: tabsComponent
        TulipGui.TabsBar {
            width: 600
            tabsModel: [{ title: "General", iconSource: "" }, { title: "Output", iconSource: "" }]
        }
    }

    Component {
        id: sideBarComponent
        TulipGui.SideBar {
            tabsModel: [{ title: "General" }, { title: "Account" }, { title: "Advanced", enabled: false }]
        }
    }

    Component {
        id: titledComboComponent
        TulipGui.TitledComboBox {
            width: 300
            title: "Language"
            listModel: QtObject {
                property var list: ["System", "English", "Deutsch"]
                property int index: 1
            }
        }
    }

    Component {
        id: radioGroupComponent
        TulipGui.TitledRadioButtonGroup {
            title: "Quality"
            listModel: QtObject {
                property var variantList: [{ label: "Best", description: "slow" }, { label: "Fast" }]
                property int index: 0
            }
        }
    }

    Component {
        id: authComponent
        TulipGui.AuthButton { width: 170; username: "Ada" }
    }

    Component {
        id: popupScene
        Item {
            property alias popup: popup
            anchors.fill: parent
            TulipGui.ControlPanelPopup { id: popup }
        }
    }

    Component {
        id: sizedPopupScene
        Item {
            property alias popup: popup
            TulipGui.ControlPanelPopup { id: popup }
        }
    }

    Component {
        id: fieldMenuComponent
        TulipGui.TextField { text: "picture" }
    }

    function cleanup() {
        Notification.Center.unseenNotificationsCount = 0
        Feedback.NewsCenter.receivedCount = 0
        Feedback.Analytics.events = []
    }

    function test_userButtonBadge_data() {
        return [
            { tag: "nothing unseen: no badge", unseen: 0, received: 0, visible: false },
            { tag: "notifications only: secondary", unseen: 3, received: 0, visible: true, number: 3,
              type: TulipGui.NumberBadge.Secondary },
            { tag: "received news: primary", unseen: 1, received: 2, visible: true, number: 3,
              type: TulipGui.NumberBadge.Primary },
        ]
    }

    function test_userButtonBadge(data) {
        Notification.Center.unseenNotificationsCount = data.unseen
        Feedback.NewsCenter.receivedCount = data.received
        var button = createTemporaryObject(userButtonComponent, testCase)
        compare(button.badge.visible, data.visible)
        if (data.visible) {
            compare(button.badge.number, data.number)
            compare(button.badge.type, data.type)
        }
    }

    function test_onboardingSteps_data() {
        return [
            { tag: "next then finish", clicks: ["next", "next"], events: ["Onboarding/Finish"], closed: 1 },
            { tag: "skip on the first step", clicks: ["back"], events: ["Onboarding/Skip"], closed: 1 },
            { tag: "next then back", clicks: ["next", "back"], events: [], closed: 0, step: 0 },
        ]
    }

    function test_onboardingSteps(data) {
        var onboarding = createTemporaryObject(onboardingComponent, testCase)
        var closed = 0
        onboarding.closeTriggered.connect(function() { ++closed })
        compare(onboarding.stepsRepeater.itemAt(0).nextText, "Next")
        compare(onboarding.stepsRepeater.itemAt(0).backText, "Skip")
        compare(onboarding.stepsRepeater.itemAt(1).nextText, "Finish")
        compare(onboarding.stepsRepeater.itemAt(1).backText, "Back")
        for (var i = 0; i < data.clicks.length; ++i) {
            if (data.clicks[i] === "next")
                onboarding.next()
            else
                onboarding.back()
        }
        compare(Feedback.Analytics.events, data.events)
        compare(closed, data.closed)
        if (data.step !== undefined)
            compare(onboarding.currentStep, data.step)
    }

    function test_onboardingTitleSplitsAtThePlaceholder() {
        var onboarding = createTemporaryObject(onboardingComponent, testCase)
        var title = onboarding.titleFor(onboarding.steps[0])
        verify(title.indexOf("Welcome</span><br><span") > 0, title)
        verify(title.indexOf("%1") < 0)
        verify(title.endsWith("Compress</span>"))
    }

    function test_advertisementShowAndClose() {
        var banner = createTemporaryObject(advertisementComponent, testCase)
        var closed = 0
        banner.advertisementClosed.connect(function() { ++closed })
        verify(!banner.visible)
        banner.show("https://ads.invalid/offer", "An offer", "qrc:/image/photo-post.png")
        verify(banner.visible)
        compare(banner.image.source, "qrc:/image/photo-post.png")
        banner.hidden = true
        verify(!banner.visible)
        banner.hidden = false
        banner.close()
        verify(!banner.visible)
        compare(closed, 1)
    }

    function test_tabsAndSideBarSelect() {
        var tabs = createTemporaryObject(tabsComponent, testCase)
        var second = tabs.flickable.contentItem.children[0].children[1]
        mouseClick(second)
        compare(tabs.selectedIndex, 1)
        second.forceActiveFocus()
        tabs.selectedIndex = 0
        keyClick(Qt.Key_Return)
        compare(tabs.selectedIndex, 1)

        var side = createTemporaryObject(sideBarComponent, testCase, { x: 0, y: 100 })
        compare(side.width, 168 + 32)
        var column = side.children[1]
        mouseClick(column.children[1])
        compare(side.selectedIndex, 1)
        verify(!column.children[2].enabled)
    }

    function test_titledComboBoxFollowsItsModel() {
        var combo = createTemporaryObject(titledComboComponent, testCase)
        compare(combo.comboBox.currentIndex, 1)
        combo.listModel.index = 2
        compare(combo.comboBox.currentIndex, 2)
        combo.comboBox.activated(0)
        compare(combo.listModel.index, 0)
    }

    // The list's entries are drawn in the type of the value the field shows.
    function test_comboEntriesInTheFieldsType() {
        var combo = createTemporaryObject(titledComboComponent, testCase).comboBox
        var value = combo.contentItem
        combo.popup.open()
        tryCompare(combo.popup, "opened", true, patience)
        var list = combo.popup.contentItem
        tryVerify(function() { return list.count === 3 && list.itemAtIndex(2) !== null }, patience)
        var entries = []
        for (var i = 0; i < list.count; ++i) {
            var texts = []
            var items = [list.itemAtIndex(i)]
            while (items.length > 0) {
                var item = items.pop()
                if (item.visible && item.text !== undefined && item.elide !== undefined)
                    texts.push(item)
                for (var k = 0; k < item.children.length; ++k)
                    items.push(item.children[k])
            }
            verify(texts.length > 0, "entry " + i + " shows no text")
            for (var j = 0; j < texts.length; ++j)
                entries.push([texts[j].text, texts[j].font.pixelSize, texts[j].font.family])
        }
        compare(entries, [["System", value.font.pixelSize, value.font.family],
                          ["English", value.font.pixelSize, value.font.family],
                          ["Deutsch", value.font.pixelSize, value.font.family]])
        combo.popup.close()
    }

    function test_radioGroupSetsTheIndex() {
        var group = createTemporaryObject(radioGroupComponent, testCase)
        var buttons = group.children[1].children
        verify(buttons[0].children[0].checked)
        mouseClick(buttons[1].children[0])
        compare(group.listModel.index, 1)
        verify(!buttons[0].children[0].checked)
    }

    function test_authButtonStates_data() {
        return [
            { tag: "loading", state: App.AuthState.LoadState, text: "Logging in...", enabled: false, signal: "" },
            { tag: "signed in", state: App.AuthState.LoggedInState, text: "Ada", enabled: true, signal: "logout" },
            { tag: "signed out", state: App.AuthState.LoggedOutState, text: "Log In", enabled: true, signal: "login" },
        ]
    }

    function test_authButtonStates(data) {
        var button = createTemporaryObject(authComponent, testCase, { authState: data.state })
        var signals = []
        button.loginRequested.connect(function() { signals.push("login") })
        button.logoutRequested.connect(function() { signals.push("logout") })
        compare(button.text, data.text)
        compare(button.enabled, data.enabled)
        button.clicked()
        compare(signals.join(), data.signal)
    }

    function test_controlPanelPopupMarksNotificationsSeen() {
        var scene = createTemporaryObject(popupScene, testCase)
        var popup = scene.popup
        Notification.Center.unseenNotificationsCount = 4
        popup.open()
        tryCompare(popup, "opened", true, patience)
        compare(Notification.Center.unseenNotificationsCount, 0)
        compare(popup.x, scene.width - popup.width - 8)
        compare(popup.y, 8)
        compare(popup.height, Math.max(popup.panel.implicitHeight, scene.height - 16))
        Notification.Center.unseenNotificationsCount = 2
        popup.close()
        tryCompare(popup, "visible", false, patience)
        compare(Notification.Center.unseenNotificationsCount, 0)
    }

    // The panel slides in and out, yet rests where it is placed: however often
    // it opens, when it is closed during its slide, and as its parent changes
    // size while it is open.
    function test_controlPanelPopupRestsInItsPlace() {
        var scene = createTemporaryObject(sizedPopupScene, testCase, { width: 900, height: 700 })
        var popup = scene.popup
        var places = []
        for (var i = 0; i < 4; ++i) {
            popup.open()
            if (i === 1) {
                popup.close()
                tryCompare(popup, "visible", false, patience)
                popup.open()
            }
            tryCompare(popup, "opened", true, patience)
            places.push(popup.x)
            popup.close()
            tryCompare(popup, "visible", false, patience)
        }
        var place = 900 - popup.width - 8
        compare(places, [place, place, place, place])
        popup.open()
        tryCompare(popup, "opened", true, patience)
        scene.width = 1000
        compare(popup.x, 1000 - popup.width - 8)
        popup.close()
        tryCompare(popup, "visible", false, patience)
    }

    function test_textFieldMenuEntries_data() {
        return [
            { tag: "no selection", select: false, readOnly: false, cut: false, copy: false },
            { tag: "a selection", select: true, readOnly: false, cut: true, copy: true },
            { tag: "a selection, read-only", select: true, readOnly: true, cut: false, copy: true },
        ]
    }

    function test_textFieldMenuEntries(data) {
        var field = createTemporaryObject(fieldMenuComponent, testCase, { readOnly: data.readOnly })
        if (data.select)
            field.select(0, 3)
        var menu = field.menu
        var texts = []
        for (var i = 0; i < menu.count; ++i)
            texts.push(menu.itemAt(i).text || "-")
        compare(texts, ["Undo", "Redo", "-", "Cut", "Copy", "Paste", "-", "Select All"])
        compare(menu.itemAt(3).enabled, data.cut)
        compare(menu.itemAt(4).enabled, data.copy)
        menu.itemAt(7).triggered()
        tryCompare(field, "selectedText", "picture", patience)
        verify(field.activeFocus)
    }

    // A text field's menu near the window's bottom opens above the pointer,
    // which rests on none of its entries.
    function test_textFieldMenuNearTheBottom() {
        var field = createTemporaryObject(fieldMenuComponent, testCase, { y: testCase.height - 40, width: 300 })
        waitForItemPolished(field, patience)
        mouseClick(field, 20, 10, Qt.RightButton)
        var menu = field.menu
        tryCompare(menu, "opened", true, patience)
        waitForItemPolished(menu.contentItem, patience)
        verify(menu.height > 0)
        verify(menu.y + menu.height < 10, "above the pointer: " + menu.y + " + " + menu.height)
        for (var i = 0; i < menu.count; ++i) {
            var entry = menu.itemAt(i)
            verify(!entry.visible || !entry.contains(entry.mapFromItem(field, 20, 10)), "entry " + i)
        }
        menu.close()
    }
}
