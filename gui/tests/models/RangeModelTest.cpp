/*
 * Checks RangeModel, a pair of ends between a minimum and a maximum, and SliderModel, a single
 * value between limits. RangeModel cases run an optional preparing step, record the signals of one
 * change, and compare both ends, the signals, the set flag and the optional bounds from range().
 * SliderModel cases compare the limits and the value after one setter.
 */
#include <gui/RangeModel.h>

#include <QVariant>

#include <gtest/gtest.h>

#include <functional>

#include "QtPrinters.h"
#include "SignalRecorder.h"

namespace {

using Gui::RangeModel;
using Gui::SliderModel;
using marlo::test::SignalRecorder;

struct RangeCase
{
    const char* name;
    bool doublePermitted;
    std::function<void(RangeModel&)> prepare;  // before recording
    std::function<void(RangeModel&)> change;
    double left;   // leftValue afterwards
    double right;  // rightValue afterwards
    QStringList signalsExpected;
    bool isSet;
    // Bound reported by range(); it is empty when the end sits at its limit or too close to it.
    std::optional<double> lower;
    std::optional<double> upper;
};

// Names the case in failure messages instead of dumping its bytes.
void PrintTo(const RangeCase& c, std::ostream* os)
{
    *os << c.name;
}

class RangeModelCases : public testing::TestWithParam<RangeCase>
{
};

TEST_P(RangeModelCases, ReadsBack)
{
    const RangeCase& c = GetParam();
    // The limits are 0 and 100; the last argument switches from whole ends to two-decimal ends.
    RangeModel model(0, 100, true, c.doublePermitted);
    if (c.prepare)
        c.prepare(model);
    // Created after prepare, so only the change's signals count.
    SignalRecorder recorder(&model);
    c.change(model);
    EXPECT_DOUBLE_EQ(model.leftValue(), c.left);
    EXPECT_DOUBLE_EQ(model.rightValue(), c.right);
    EXPECT_EQ(recorder.entries(), c.signalsExpected);
    EXPECT_EQ(model.isSet(), c.isSet);
    // range() keeps the requested value unrounded: setLeftValue(10.4) reads back 10 as leftValue
    // but 10.4 as the lower bound.
    EXPECT_EQ(model.range().first, c.lower);
    EXPECT_EQ(model.range().second, c.upper);
}

// setChanged follows every announced end change, even when isSet keeps its value, as in
// LeftAtMinStillSignals.
const QStringList kLeft{"leftValueChanged()", "setChanged()"};
const QStringList kRight{"rightValueChanged()", "setChanged()"};
// reset announces both ends every time, even on a model left untouched.
const QStringList kReset{"leftValueChanged()", "rightValueChanged()", "setChanged()"};

// In whole mode the left end floors and the right end ceils, so 10.4 becomes 10 and 89.2 becomes
// 90; in decimal mode 10.456 rounds to 10.46. A request close to the stored end is dropped without
// signals, a left end past the right end is kept as it is, and fromValues(-10, 60) announces only
// the right end.
const RangeCase kRangeCases[] = {
    {"Untouched", false, {}, [](auto&) {}, 0, 100, {}, false, {}, {}},
    {"WholeLeftFloors", false, {}, [](auto& m) { m.setLeftValue(10.4); }, 10, 100, kLeft, true, 10.4, {}},
    {"WholeRightCeils", false, {}, [](auto& m) { m.setRightValue(89.2); }, 0, 90, kRight, true, {}, 89.2},
    {"DecimalRounds", true, {}, [](auto& m) { m.setLeftValue(10.456); }, 10.46, 100, kLeft, true, 10.456, {}},
    {"DecimalWithinTolerance", true, [](auto& m) { m.setLeftValue(10.456); },
     [](auto& m) { m.setLeftValue(10.4565); }, 10.46, 100, {}, true, 10.456, {}},
    {"WholeWithinTolerance", false, [](auto& m) { m.setLeftValue(10); },
     [](auto& m) { m.setLeftValue(10.05); }, 10, 100, {}, true, 10, {}},
    // Clamped to min, yet announced: the stored end was not near -5.
    {"LeftBelowMinClampsAndSignals", false, [](auto& m) { m.setLeftValue(20); },
     [](auto& m) { m.setLeftValue(-5); }, 0, 100, kLeft, false, {}, {}},
    {"LeftAtMinStillSignals", false, {}, [](auto& m) { m.setLeftValue(-5); }, 0, 100, kLeft, false, {}, {}},
    {"RightAboveMaxClamps", false, {}, [](auto& m) { m.setRightValue(150); }, 0, 100, kRight, false, {}, {}},
    // Set, but not far enough from the limit to count as a bound.
    {"SetWithoutLowerBound", true, {}, [](auto& m) { m.setLeftValue(0.4); }, 0.4, 100, kLeft, true, {}, {}},
    {"LeftPastRightIsKept", false, [](auto& m) { m.setRightValue(30); },
     [](auto& m) { m.setLeftValue(50); }, 50, 30, kLeft, true, 50, 30},
    {"FromValuesSetsBoth", false, {}, [](auto& m) { m.fromValues(-10, 60); }, 0, 60, kRight, true, {}, 60},
    {"ResetSignalsOnUntouchedModel", false, {}, [](auto& m) { m.reset(); }, 0, 100, kReset, false, {}, {}},
    {"ResetRestoresLimits", true, [](auto& m) { m.fromValues(20, 30); },
     [](auto& m) { m.reset(); }, 0, 100, kReset, false, {}, {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, RangeModelCases, testing::ValuesIn(kRangeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RangeModelTest, PropertiesWriteThroughTheSetters)
{
    RangeModel model(0, 10, false, false);
    model.setProperty("leftValue", 3.7);
    // 3.7 floors to 3 because the last constructor argument is false.
    EXPECT_DOUBLE_EQ(model.property("leftValue").toDouble(), 3);
    EXPECT_TRUE(model.property("set").toBool());
    EXPECT_FALSE(model.property("maxDefined").toBool());
}

struct SliderCase
{
    const char* name;
    std::function<void(SliderModel&)> change;
    double min;
    double max;
    double value;
    QStringList signalsExpected;
};

// Names the case in failure messages instead of dumping its bytes.
void PrintTo(const SliderCase& c, std::ostream* os)
{
    *os << c.name;
}

class SliderModelCases : public testing::TestWithParam<SliderCase>
{
};

TEST_P(SliderModelCases, Follows)
{
    const SliderCase& c = GetParam();
    // Each case starts from limits 0 and 10 with value 5.
    SliderModel model(0, 10, 5);
    SignalRecorder recorder(&model);
    c.change(model);
    EXPECT_DOUBLE_EQ(model.min(), c.min);
    EXPECT_DOUBLE_EQ(model.max(), c.max);
    EXPECT_DOUBLE_EQ(model.value(), c.value);
    EXPECT_EQ(recorder.entries(), c.signalsExpected);
}

// A limit moved past the value pulls the value along and emits both signals, while moves smaller
// than the step are dropped. setValue does not clamp, so 42 stays outside 0 to 10.
const SliderCase kSliderCases[] = {
    {"MinAboveValuePullsValue", [](auto& m) { m.setMin(7); }, 7, 10, 7, {"minChanged()", "valueChanged()"}},
    {"MaxBelowValuePullsValue", [](auto& m) { m.setMax(3); }, 0, 3, 3, {"maxChanged()", "valueChanged()"}},
    // The value moves by less than the step and stays.
    {"MinJustAboveValue", [](auto& m) { m.setMin(5.05); }, 5.05, 10, 5, {"minChanged()"}},
    {"MinWithinStep", [](auto& m) { m.setMin(0.05); }, 0, 10, 5, {}},
    {"ValueWithinStep", [](auto& m) { m.setValue(5.09); }, 0, 10, 5, {}},
    {"ValueOutsideLimits", [](auto& m) { m.setValue(42); }, 0, 10, 42, {"valueChanged()"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, SliderModelCases, testing::ValuesIn(kSliderCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
