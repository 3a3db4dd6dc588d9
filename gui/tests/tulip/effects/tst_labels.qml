import QtQuick 2.15
import QtTest 1.15
import marlo.gui 1.1 as Gui
import marlo.gui.tulip 1.0 as TulipGui

// Where the text of a control stands beside its indicator or its icon, read
// from the drawn picture.
TestCase {
    id: testCase

    name: "TulipLabels"
    width: 400
    height: 200
    visible: true
    when: windowShown

    // Bounds each wait for a state: a busy two-core machine may take many
    // times the usual fraction of a second.
    readonly property int patience: 60000

    // A control on white, so that its text is the only dark ink beside the
    // indicator or the icon.
    Component {
        id: hostComponent
        Rectangle {
            property alias control: loader.item
            property Component controlComponent
            width: 300
            height: 60
            color: "white"
            Loader {
                id: loader
                y: 10
                sourceComponent: parent.controlComponent
            }
        }
    }

    Component {
        id: radioComponent
        TulipGui.RadioButton { textColor: "black"; checked: true }
    }

    Component {
        id: tabComponent
        TulipGui.TabButton { width: 250; textColor: "black"; iconSource: "qrc:/image/settings.png" }
    }

    // Buttons and boxes of a fixed height centre their text on that height.
    Component {
        id: buttonComponent
        TulipGui.PrimaryButton { backgroundColor: "white"; textColor: "black" }
    }

    Component {
        id: iconButtonComponent
        TulipGui.PrimaryButton {
            backgroundColor: "white"
            textColor: "black"
            iconSource: "qrc:/image/settings.png"
        }
    }

    Component {
        id: textButtonComponent
        TulipGui.TextButton { height: 40; color: "black" }
    }

    Component {
        id: comboComponent
        TulipGui.ComboBox { textColor: "black"; indicatorColor: "white" }
    }

    // The drawn picture of the given source inside a control.
    function iconOf(item, source) {
        for (var i = 0; i < item.children.length; ++i) {
            var child = item.children[i]
            if (child.source !== undefined && String(child.source) === String(source) && child.visible)
                return child
            var found = iconOf(child, source)
            if (found)
                return found
        }
        return null
    }

    // The middle of the rows of dark pixels between two columns.
    function inkMiddle(image, fromX, toX) {
        var top = -1
        var bottom = -1
        var end = toX === undefined ? image.width : Math.min(image.width, Math.floor(toX))
        for (var y = 0; y < image.height; ++y) {
            for (var x = Math.ceil(fromX); x < end; ++x) {
                if (image.red(x, y) < 128) {
                    if (top < 0)
                        top = y
                    bottom = y
                    break
                }
            }
        }
        verify(top >= 0, "no text drawn")
        return (top + bottom + 1) / 2
    }

    // Glyphs of a fallback font (Chinese, Japanese, Korean) stand as high
    // beside the radio's circle and the tab's or a button's icon as Latin
    // ones do, their middle on the indicator's; in a button or a box of a
    // fixed height, on the box's middle. Words without descenders.
    function test_labelsCentredOnIndicatorsInEveryScript_data() {
        var words = [
            { script: "Latin", text: "Auto" }, { script: "Cyrillic", text: "Авто" },
            { script: "Japanese", text: "自動" }, { script: "Korean", text: "자동" },
            { script: "Chinese", text: "自动" }
        ]
        // What each control's text is centred on.
        var controls = [
            { name: "radio", marker: "indicator", component: radioComponent },
            { name: "tab", marker: "icon", component: tabComponent },
            { name: "button", marker: "box", component: buttonComponent },
            { name: "button with icon", marker: "icon", component: iconButtonComponent },
            { name: "text button", marker: "box", component: textButtonComponent },
            { name: "combo box", marker: "box", component: comboComponent }
        ]
        var rows = []
        for (var i = 0; i < words.length; ++i) {
            for (var j = 0; j < controls.length; ++j) {
                rows.push({ tag: controls[j].name + ", " + words[i].script, marker: controls[j].marker,
                            control: controls[j].component, text: words[i].text })
            }
        }
        return rows
    }

    function test_labelsCentredOnIndicatorsInEveryScript(data) {
        var host = createTemporaryObject(hostComponent, testCase, { controlComponent: data.control })
        var control = host.control
        verify(control)
        if (control.title !== undefined)
            control.title = data.text
        else if (control.displayText !== undefined)
            control.model = [data.text]
        else
            control.text = data.text
        // An icon shows once it has loaded, which may be on another thread.
        if (data.marker === "icon")
            tryVerify(function() { return iconOf(control, control.iconSource) }, patience, "the icon shows")
        var marker = data.marker === "indicator" ? control.indicator
                   : data.marker === "icon" ? iconOf(control, control.iconSource) : control
        verify(marker)
        var markerRight = marker === control ? control.mapToItem(host, 0, 0).x
                                             : marker.mapToItem(host, marker.width, 0).x
        // A combo box's arrow is no part of its text.
        var inkEnd = data.marker === "box" && control.indicator ? control.indicator.mapToItem(host, 0, 0).x
                                                               : undefined
        var middle = marker.mapToItem(host, 0, marker.height / 2).y
        // grabImage() renders the scene itself: no wait for a frame first.
        var ink = inkMiddle(grabImage(host), markerRight + 2, inkEnd)
        verify(Math.abs(ink - middle) <= 1.5, "text's middle at " + ink + ", the indicator's at " + middle)
    }
}
