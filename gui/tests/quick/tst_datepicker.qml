import QtQuick 2.15
import QtTest 1.15
import marlo.gui 1.0 as Gui
import "../../../base/tests/support/Placed.js" as Placed

TestCase {
    id: testCase

    name: "DatePicker"
    width: 400
    height: 450
    visible: true
    when: windowShown

    // Bounds each wait for a state: a busy two-core machine drawing in
    // software may take many times the usual fraction of a second.
    readonly property int patience: 60000

    Component {
        id: pickerComponent
        Gui.DatePicker {}
    }

    function make(properties) {
        var picker = createTemporaryObject(pickerComponent, testCase, properties)
        verify(picker)
        return picker
    }

    function test_opensAt_data() {
        var today = new Date()
        return [
            { tag: "selected date in range", min: new Date(2000, 0, 1), max: new Date(2050, 11, 31, 23, 59, 59),
              selected: new Date(2024, 4, 17, 0, 0, 0), year: 2024, month: 4 },
            { tag: "selected date before the range: today", min: new Date(2000, 0, 1),
              max: new Date(2050, 11, 31, 23, 59, 59), selected: new Date(1990, 1, 1),
              year: today.getFullYear(), month: today.getMonth() },
            { tag: "selected date after the range: today", min: new Date(2000, 0, 1),
              max: new Date(2050, 11, 31, 23, 59, 59), selected: new Date(2077, 1, 1),
              year: today.getFullYear(), month: today.getMonth() },
            { tag: "today past the maximum: the last month", min: new Date(2001, 0, 1),
              max: new Date(2003, 5, 30, 23, 59, 59), selected: new Date(2010, 1, 1), year: 2003, month: 5 },
            { tag: "selected on the maximum's day", min: new Date(2001, 0, 1),
              max: new Date(2003, 5, 30, 12, 0, 0), selected: new Date(2003, 5, 30, 0, 0, 0), year: 2003, month: 5 },
        ]
    }

    function test_opensAt(data) {
        var picker = make({ minimumDate: data.min, maximumDate: data.max, selectedDate: data.selected })
        compare(picker.currentYear, data.year)
        compare(picker.currentMonth, data.month)
        var list = picker.monthList
        compare(list.model.yearAt(picker.currentIndex), data.year)
        compare(list.model.monthAt(picker.currentIndex), data.month)
    }

    function test_goToDate_data() {
        return [
            { tag: "invalid date", date: new Date(NaN), ok: false },
            { tag: "before the minimum", date: new Date(1999, 11, 31, 12, 0, 0), ok: false },
            { tag: "after the maximum", date: new Date(2051, 0, 1), ok: false },
            { tag: "the minimum's day", date: new Date(2000, 0, 1, 18, 0, 0), ok: true },
            { tag: "inside", date: new Date(2031, 6, 4), ok: true },
        ]
    }

    function test_goToDate(data) {
        var picker = make({ selectedDate: new Date(2024, 4, 17) })
        compare(picker.goToDate(data.date), data.ok)
        if (data.ok) {
            compare(picker.currentYear, data.date.getFullYear())
            compare(picker.currentMonth, data.date.getMonth())
        } else {
            compare(picker.currentYear, 2024)
            compare(picker.currentMonth, 4)
        }
    }

    function test_weeks_data() {
        // en_GB weeks start on Monday, en_US weeks on Sunday.
        return [
            { tag: "September 2024, Monday first: six weeks", locale: "en_GB", year: 2024, month: 8, weeks: 6 },
            { tag: "September 2024, Sunday first: five weeks", locale: "en_US", year: 2024, month: 8, weeks: 5 },
            { tag: "February 2021, Monday first: four weeks", locale: "en_GB", year: 2021, month: 1, weeks: 4 },
            { tag: "after a six-week month: shifted", locale: "en_GB", year: 2024, month: 9, weeks: 5, shifted: true },
            { tag: "week-aligned after a week-aligned month: not shifted", locale: "en_GB", year: 2021, month: 2,
              weeks: 5, shifted: false },
            { tag: "after a five-week month starting mid-week: not shifted", locale: "en_GB", year: 2024, month: 6,
              weeks: 5, shifted: false },
            { tag: "after a month starting on the first day: shifted", locale: "en_US", year: 2024, month: 9,
              weeks: 5, shifted: true },
        ]
    }

    function test_weeks(data) {
        var picker = make({ daysOrderLocale: Qt.locale(data.locale), selectedDate: new Date(data.year, data.month, 1) })
        compare(picker.weekCount(data.year, data.month), data.weeks)
        if (data.shifted !== undefined)
            compare(picker.isShifted(picker.monthList.model.indexOf(data.year, data.month)), data.shifted)
        // The first month never moves down.
        compare(picker.isShifted(0), false)
    }

    // Scrolling through the months, every week keeps one row: the 1st of
    // each month sits as many rows below the 1st of January as weeks lie
    // between them.
    function test_weeksStayAlignedAcrossMonths_data() {
        return [ { tag: "Monday first", locale: "en_GB" }, { tag: "Sunday first", locale: "en_US" } ]
    }

    function test_weeksStayAlignedAcrossMonths(data) {
        var locale = Qt.locale(data.locale)
        var picker = make({ daysOrderLocale: locale, selectedDate: new Date(2024, 0, 10) })
        var list = picker.monthList
        var cell = picker.dayDelegateHeight
        function weekStart(date) {
            var back = (date.getDay() - locale.firstDayOfWeek + 7) % 7
            return new Date(date.getFullYear(), date.getMonth(), date.getDate() - back, 12)
        }
        function firstDayY(index) {
            list.positionViewAtIndex(index, ListView.Beginning)
            var item = list.itemAtIndex(index)
            var grid = item.children[0]
            var days = grid.contentItem.children
            for (var i = 0; i < days.length; ++i)
                if (days[i].ownMonth && days[i].date.getDate() === 1)
                    return item.y + grid.y + days[i].y
            return NaN
        }
        var january = list.model.indexOf(2024, 0)
        var base = firstDayY(january)
        for (var month = 1; month < 24; ++month) {
            var first = new Date(2024, month, 1)
            var weeks = Math.round((weekStart(first) - weekStart(new Date(2024, 0, 1))) / (7 * 24 * 3600 * 1000))
            compare(firstDayY(january + month) - base, weeks * cell, "month " + month)
        }
    }

    function test_monthShortcuts_data() {
        return [
            { tag: "next page", key: Qt.Key_PageDown, month: 5, year: 2024 },
            { tag: "previous page", key: Qt.Key_PageUp, month: 3, year: 2024 },
        ]
    }

    function test_monthShortcuts(data) {
        var picker = make({ selectedDate: new Date(2024, 4, 17) })
        picker.forceActiveFocus()
        keyClick(data.key)
        tryCompare(picker, "currentMonth", data.month, patience)
        compare(picker.currentYear, data.year)
        compare(picker.selectedDate.getMonth(), 4)
    }

    function test_noMonthBeforeTheFirst() {
        var picker = make({ minimumDate: new Date(2024, 0, 1), maximumDate: new Date(2024, 2, 31, 23, 59, 59),
                            selectedDate: new Date(2024, 0, 5) })
        // The month moves within the key press, or not at all.
        keyClick(Qt.Key_PageUp)
        compare(picker.currentMonth, 0)
        keyClick(Qt.Key_PageDown)
        keyClick(Qt.Key_PageDown)
        tryCompare(picker, "currentMonth", 2, patience)
        keyClick(Qt.Key_PageDown)
        compare(picker.currentMonth, 2)
    }

    function test_dayClickSelectsAndSignals() {
        var picker = make({ selectedDate: new Date(2024, 4, 17), daysOrderLocale: Qt.locale("en_GB") })
        var clicked = 0
        picker.dateClicked.connect(function() { ++clicked })
        Placed.wait(testCase, picker, patience)
        // May 2024 starts on a Wednesday: its 1st is the third cell of the first row.
        var list = picker.monthList
        var origin = list.mapToItem(picker, 0, 0)
        var month = list.itemAtIndex(picker.currentIndex)
        verify(month)
        var grid = month.children[0]
        var monthTop = month.mapToItem(picker, 0, grid.y).y
        mouseClick(picker, origin.x + 2.5 * picker.dayDelegateWidth, monthTop + 0.5 * picker.dayDelegateHeight)
        compare(clicked, 1)
        compare(picker.selectedDate.getFullYear(), 2024)
        compare(picker.selectedDate.getMonth(), 4)
        compare(picker.selectedDate.getDate(), 1)
        compare(picker.selectedDate.getHours(), 0)
    }
}
