// Texts and the country that follow the operating system's locale, which is
// taken once at start: this process runs with LC_ALL=en_US.UTF-8 (imperial,
// 12-hour clock, United States).

#include <base/Region.h>
#include <base/Transform.h>

#include <QDateTime>
#include <QLocale>

#include <gtest/gtest.h>

namespace {

using Base::Transform;

TEST(RegionTest, AnyCountryOnRequestElseTheSystemsNotTheInterfaceLanguages)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Austria));
    EXPECT_EQ(Base::Region::country(false), QLocale::UnitedStates);
    EXPECT_EQ(Base::Region::country(true), QLocale::AnyCountry);
}

TEST(TransformSystemLocaleTest, ImperialDistances)
{
    // A metric default locale does not matter.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const std::pair<int, const char*> cases[] = {
        {0, "0 ft"},       {100, "328 ft"},     {1609, "5279 ft"},  // 5278.9 ft rounds up, still feet
        {1610, "1 mi"},    {1770, "1 mi"},      {1771, "1.1 mi"},   // 5807 ft: 527 over a mile is not enough
        {2000, "1.2 mi"},  {16094, "10 mi"},
    };
    for (const auto& [meters, expected] : cases)
        EXPECT_EQ(Transform::distanceToString(meters), expected) << meters;
}

TEST(TransformSystemLocaleTest, TwelveHourClockIsTakenOnceFromTheSystem)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_TRUE(Transform::usingAmPmFormat());
    const QDateTime afternoon(QDate(2024, 1, 1), QTime(15, 7));
    EXPECT_EQ(Transform::timeToString(afternoon), "3 pm");

    // A 24-hour interface language changes the words, not the habit.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_TRUE(Transform::usingAmPmFormat());
    Transform object;
    EXPECT_TRUE(object.property("usingAmPmFormat").toBool());
    EXPECT_EQ(Transform::timeToString(afternoon), QLocale().toString(afternoon, "h ap"));
}

}  // namespace
