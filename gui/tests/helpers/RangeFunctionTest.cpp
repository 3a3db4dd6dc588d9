/*
 * Checks the two range functions that map a 0 to 100 scale onto [a, b] and back. LinearFunc
 * follows a straight line, and SlowGrowthHyperbole follows a curve that barely climbs in its first
 * half. The tests compare map against reverse, the setter signals and the meta-object entries
 * through which QML calls map and reverse.
 */
#include <gui/QmlRangeFunction.h>

#include <cmath>
#include <limits>

#include <QMetaMethod>

#include <gtest/gtest.h>

namespace {

using Gui::Qml::LinearFunc;
using Gui::Qml::RangeFunction;
using Gui::Qml::SlowGrowthHyperbole;

TEST(LinearFuncTest, ZeroToHundredIsTheIdentityBothWays)
{
    const LinearFunc f(0, 100);
    for (double x : {0.0, 0.5, 12.5, 50.0, 99.0, 100.0}) {
        SCOPED_TRACE(x);
        EXPECT_DOUBLE_EQ(f.map(x), x);
        EXPECT_DOUBLE_EQ(f.reverse(x), x);
    }
}

TEST(LinearFuncTest, MapsOntoAnyRangeAndBack)
{
    const LinearFunc f(20, -30);
    EXPECT_DOUBLE_EQ(f.map(0), 20);
    EXPECT_DOUBLE_EQ(f.map(100), -30);
    // map(40) = 20 + (-30 - 20) * 40 / 100 = 0, so reverse(0) must give 40.
    EXPECT_DOUBLE_EQ(f.map(40), 0);
    EXPECT_DOUBLE_EQ(f.reverse(0), 40);
}

TEST(LinearFuncTest, EqualBoundsGiveNoFiniteReverseAndNoError)
{
    const LinearFunc f(7, 7);
    EXPECT_DOUBLE_EQ(f.map(50), 7);
    // One probe lies on the shared bound and one lies off it; isfinite rejects both a NaN and an
    // infinity.
    EXPECT_FALSE(std::isfinite(f.reverse(7)));
    EXPECT_FALSE(std::isfinite(f.reverse(8)));
}

TEST(SlowGrowthHyperboleTest, PassesThroughBothEndsAndRisesSlowly)
{
    const SlowGrowthHyperbole f(1, 100, 1);
    EXPECT_NEAR(f.map(0), 1, 1e-9);
    EXPECT_NEAR(f.map(100), 100, 1e-9);
    // About 1.96 lies less than one percent of the 99-wide span above a.
    EXPECT_NEAR(f.map(50), 1.9613, 1e-4);
    // Half-way up the scale the value has not left the bottom tenth.
    EXPECT_LT(f.map(50), 1 + 0.1 * 99);
    // Each step of 5 must land above the previous value, so the curve rises strictly across the
    // scale.
    double previous = f.map(0);
    for (double x = 5; x <= 100; x += 5) {
        EXPECT_GT(f.map(x), previous) << x;
        previous = f.map(x);
    }
}

TEST(SlowGrowthHyperboleTest, ReverseUndoesMap)
{
    const struct {
        double a, b, c;
    } curves[] = {{1, 100, 1}, {0, 10, 4}, {-50, 50, 0.25}, {100, 1, 1}};
    for (const auto& curve : curves) {
        const SlowGrowthHyperbole f(curve.a, curve.b, curve.c);
        for (double x : {0.0, 1.0, 25.0, 50.0, 75.0, 99.0, 100.0}) {
            SCOPED_TRACE(testing::Message() << curve.a << " " << curve.b << " " << curve.c << " x=" << x);
            EXPECT_NEAR(f.reverse(f.map(x)), x, 1e-7);
        }
    }
}

TEST(SlowGrowthHyperboleTest, EqualBoundsGiveNaNUntilTheyDiffer)
{
    // As QML creates it: a = b = 0.
    SlowGrowthHyperbole f;
    // With a equal to b, both directions give NaN rather than an error or a finite number.
    EXPECT_TRUE(std::isnan(f.map(50)));
    EXPECT_TRUE(std::isnan(f.reverse(1)));
    f.setA(1);
    f.setB(100);
    // After both setters the result matches the (1, 100, 1) curve above, which shows that c starts
    // at 1.
    EXPECT_NEAR(f.map(50), 1.9613, 1e-4);
}

TEST(SlowGrowthHyperboleTest, SettersIgnoreValuesWithinEpsilonAndSignalBeforeRecomputing)
{
    SlowGrowthHyperbole f(1, 100, 1);
    int changes = 0;
    double mapSeenByHandler = 0;
    QObject::connect(&f, &SlowGrowthHyperbole::bChanged, [&] {
        ++changes;
        mapSeenByHandler = f.map(50);
    });
    const double before = f.map(50);

    f.setB(100);
    f.setB(100 + std::numeric_limits<double>::epsilon() / 2);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(f.map(50), before);

    f.setB(200);
    // Only the change to 200 counts; the two earlier calls left b where it was.
    EXPECT_EQ(changes, 1);
    // The curve is recomputed after the signal: the handler still worked
    // with the old M and N.
    EXPECT_NE(mapSeenByHandler, f.map(50));
    EXPECT_NE(f.map(50), before);
    // The recomputed curve ends at the new b.
    EXPECT_NEAR(f.map(100), 200, 1e-9);
}

TEST(RangeFunctionTest, SetterSignalsFollowRealChangesOnly)
{
    LinearFunc linear(0, 1);
    SlowGrowthHyperbole hyperbole(0, 1, 1);
    int emitted = 0;
    const auto count = [&] { ++emitted; };
    QObject::connect(&linear, &LinearFunc::aChanged, count);
    QObject::connect(&linear, &LinearFunc::bChanged, count);
    QObject::connect(&hyperbole, &SlowGrowthHyperbole::aChanged, count);
    QObject::connect(&hyperbole, &SlowGrowthHyperbole::bChanged, count);
    QObject::connect(&hyperbole, &SlowGrowthHyperbole::cChanged, count);

    linear.setA(0);
    linear.setB(1);
    hyperbole.setA(0);
    hyperbole.setB(1);
    hyperbole.setC(1);
    // Every setter was handed its current value, so none emits.
    EXPECT_EQ(emitted, 0);
    linear.setA(0.5);
    linear.setB(2);
    hyperbole.setA(0.5);
    hyperbole.setB(2);
    hyperbole.setC(3);
    // Five real changes give one signal each.
    EXPECT_EQ(emitted, 5);
}

TEST(RangeFunctionTest, MapAndReverseAreInvokableWithNamedArguments)
{
    const QMetaObject& meta = RangeFunction::staticMetaObject;
    for (const auto& [signature, argument] : {std::pair{"map(double)", "x"}, std::pair{"reverse(double)", "y"}}) {
        SCOPED_TRACE(signature);
        // RangeFunction's meta-object must carry both methods, each with one named parameter: x
        // for map and y for reverse.
        const int index = meta.indexOfMethod(signature);
        ASSERT_GE(index, 0);
        EXPECT_EQ(meta.method(index).parameterNames(), QList<QByteArray>{argument});
    }
}

}  // namespace
