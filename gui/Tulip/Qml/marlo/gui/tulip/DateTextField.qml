import QtQuick 2.15
import marlo.base 1.0 as Base
import marlo.gui 1.1 as Gui
import marlo.gui.tulip 1.0 as TulipGui

// A text field for "dd.MM.yyyy" that fills in the points, the leading zeros
// and the century as the user types.
TulipGui.TextField {
    id: root

    readonly property string format: "dd.MM.yyyy"
    property var date: Base.Transform.parseDateTime(text, format)
    readonly property bool valid: Base.DateUtils.isValid(date)

    property string _lastText: ""
    property int _lastSelectionLength: 0
    property bool _settingDate: false

    function _isDigit(c) {
        return c >= "0" && c <= "9"
    }

    // One completion step; returns the completed text, or null.
    function completed(value) {
        if (value.length > 0 && _isDigit(value[0]) && value[0] > "3")
            return "0" + value
        if (value.length === 2)
            return value[1] === "." ? "0" + value : value + "."
        if (value.length > 2 && value[2] !== ".")
            return value.slice(0, 2) + "." + value.slice(2)
        if (value.length > 3 && _isDigit(value[3]) && value[3] > "1")
            return value.slice(0, 3) + "0" + value.slice(3)
        if (value.length === 5)
            return value[4] === "." ? value.slice(0, 3) + "0" + value.slice(3, 5) + "20" : value + ".20"
        if (value.length > 5 && value[5] !== ".")
            return value.slice(0, 5) + "." + value.slice(5)
        return null
    }

    function _parse() {
        date = Base.Transform.parseDateTime(text, format)
    }

    maximumLength: 10
    placeholderText: "dd.mm.yyyy"
    rightPadding: 10 + 20 + 8
    validator: RegularExpressionValidator {
        regularExpression: /(3[01]?|[12][0-9]?|0?[1-9]?)?\.?(1[012]?|0?[1-9]?)?\.?(20\d{2})?$/g
    }

    onDateChanged: {
        if (_settingDate || !Base.DateUtils.isValid(date))
            return
        var formatted = Base.Transform.dateTimeToString(date, format)
        if (formatted !== text) {
            _settingDate = true
            text = formatted
            _settingDate = false
        }
    }

    onTextChanged: {
        var grew = text.length > _lastText.length
        var hadSelection = _lastSelectionLength > 0
        _lastText = text
        _settingDate = true
        _parse()
        _settingDate = false
        if ((grew && cursorPosition === text.length) || hadSelection) {
            var next = completed(text)
            if (next !== null && next.length <= maximumLength) {
                text = next
                cursorPosition = text.length
            }
        }
        _lastSelectionLength = selectedText.length
    }
    onSelectedTextChanged: _lastSelectionLength = selectedText.length

    Gui.ColoredImage {
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        width: 20
        height: 20
        fillMode: Image.PreserveAspectFit
        source: "qrc:/image/calendar.png"
        color: Gui.Theme.palette.textColor
    }
}
