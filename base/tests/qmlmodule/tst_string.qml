import QtQuick 2.15
import QtTest 1.15
import marlo.base 1.0 as Base

TestCase {
    name: "String"

    function test_countToString_data() {
        return [
            { tag: "below a thousand", count: 999, expected: "999" },
            { tag: "rounded up before shortening", count: 1234, expected: "1.2k" },
            { tag: "rounding carries", count: 1999, expected: "2k" },
            { tag: "tens of thousands", count: 12345, expected: "12.3k" },
            { tag: "hundreds of thousands", count: 123456, expected: "123k" },
            { tag: "rounds up into millions", count: 999999, expected: "1m" },
            { tag: "millions", count: 1234567, expected: "1.2m" },
            { tag: "spaced below collapse start", count: 5000, collapseStart: 10000, addSpaces: true,
              expected: "5 000" },
            { tag: "plain below collapse start", count: 5000, collapseStart: 10000, expected: "5000" },
            { tag: "collapse start below a thousand", count: 500, collapseStart: 100, expected: "500" },
        ]
    }

    function test_countToString(data) {
        compare(Base.String.countToString(data.count, data.collapseStart, data.addSpaces), data.expected)
    }

    function test_numberWithSpaces_data() {
        return [
            { tag: "millions", value: 1234567, expected: "1 234 567" },
            { tag: "exact thousands", value: 1000, expected: "1 000" },
            { tag: "three digits", value: 123, expected: "123" },
            { tag: "fraction left alone", value: 1234.5, expected: "1234.5" },
            { tag: "text", value: "9876543", expected: "9 876 543" },
        ]
    }

    function test_numberWithSpaces(data) {
        compare(Base.String.numberWithSpaces(data.value), data.expected)
    }

    function test_roundCount_data() {
        return [
            { tag: "small kept", count: 999, expected: 999 },
            { tag: "round kept", count: 1000, expected: 1000 },
            { tag: "up to tens", count: 1001, expected: 1010 },
            { tag: "large", count: 1234567, expected: 1234570 },
        ]
    }

    function test_roundCount(data) {
        compare(Base.String.roundCount(data.count), data.expected)
    }

    function test_uuidv4() {
        var pattern = /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/
        var seen = {}
        var variants = {}
        for (var i = 0; i < 200; ++i) {
            var id = Base.String.uuidv4()
            verify(pattern.test(id), id)
            verify(!seen[id], "repeated " + id)
            seen[id] = true
            variants[id[19]] = true
        }
        // All four variant digits turn up in 200 draws.
        compare(Object.keys(variants).sort().join(""), "89ab")
    }

    function test_isEmail_data() {
        return [
            { tag: "dotted local part, two labels", text: "first.last@mail.example.com", expected: true },
            { tag: "plain", text: "user@example.org", expected: true },
            { tag: "quoted local part", text: "\"two words\"@example.org", expected: true },
            { tag: "address literal", text: "user@[192.168.0.1]", expected: true },
            { tag: "one-letter last label", text: "user@example.c", expected: false },
            { tag: "single label", text: "user@localhost", expected: false },
            { tag: "empty dotted run", text: "first..last@example.org", expected: false },
            { tag: "two at signs", text: "user@@example.org", expected: false },
            { tag: "blank in local part", text: "us er@example.org", expected: false },
            { tag: "text around", text: "mail user@example.org now", expected: false },
            { tag: "empty", text: "", expected: false },
        ]
    }

    function test_isEmail(data) {
        compare(Base.String.isEmail(data.text), data.expected)
    }

    function test_highlightText() {
        compare(Base.String.highlightText("New", "#ff0000"), "<font color=\"#ff0000\">New</font>")
    }
}
