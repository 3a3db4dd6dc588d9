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

    // The middle of the rows of dark pixels right of a column.
    function inkMiddle(image, fromX) {
        var top = -1
        var bottom = -1
        for (var y = 0; y < image.height; ++y) {
            for (var x = Math.ceil(fromX); x < image.width; ++x) {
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
    // beside the radio's circle and the tab's icon as Latin ones do, their
    // middle on the indicator's. Words without descenders.
    function test_labelsCentredOnIndicatorsInEveryScript_data() {
        var words = [
            { script: "Latin", text: "Auto" }, { script: "Cyrillic", text: "Авто" },
            { script: "Japanese", text: "自動" }, { script: "Korean", text: "자동" },
            { script: "Chinese", text: "自动" }
        ]
        var rows = []
        for (var i = 0; i < words.length; ++i) {
            rows.push({ tag: "radio, " + words[i].script, control: radioComponent, text: words[i].text })
            rows.push({ tag: "tab, " + words[i].script, control: tabComponent, text: words[i].text })
        }
        return rows
    }

    function test_labelsCentredOnIndicatorsInEveryScript(data) {
        var host = createTemporaryObject(hostComponent, testCase, { controlComponent: data.control })
        var control = host.control
        verify(control)
        if (control.title !== undefined)
            control.title = data.text
        else
            control.text = data.text
        // The radio's circle; the tab's icon.
        var marker = control.indicator ? control.indicator : control.contentItem.children[0]
        var markerRight = marker.mapToItem(host, marker.width, 0).x
        var middle = marker.mapToItem(host, 0, marker.height / 2).y
        waitForRendering(host)
        var ink = inkMiddle(grabImage(host), markerRight + 2)
        verify(Math.abs(ink - middle) <= 1.5, "text's middle at " + ink + ", the indicator's at " + middle)
    }
}
