import QtQuick 2.15
import QtTest 1.15
import marlo.base 1.0 as Base

TestCase {
    name: "DateUtils"

    function test_isValid() {
        // Falsy input is handed back, not turned into false.
        compare(Base.DateUtils.isValid(null), null)
        compare(Base.DateUtils.isValid(undefined), undefined)
        compare(Base.DateUtils.isValid(new Date(NaN)), false)
        compare(Base.DateUtils.isValid(new Date("not a date")), false)
        compare(Base.DateUtils.isValid(new Date(2024, 1, 29)), true)
    }
}
