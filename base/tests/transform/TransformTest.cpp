// Value texts under a pinned English default locale; the process runs with
// LC_ALL=C.UTF-8, so the system locale is metric and uses a 24-hour clock.

#include <base/Transform.h>

#include <chrono>
#include <climits>
#include <stdexcept>

#include <QCoreApplication>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QTimeZone>
#include <QTranslator>

#include <gtest/gtest.h>

#include <marlo/Emoji.h>

namespace {

using Base::Transform;

// Goes through the same translation call with a count as Transform does, so %n is filled with n
// and the expectation would follow a catalogue too.
QString plural(const char* text, int n)
{
    return QCoreApplication::translate("QCoreApplication", text, nullptr, n);
}

// Translates without a count and then fills %1, matching the short unit forms that have no plural.
QString unit(const char* text, qint64 n)
{
    return QCoreApplication::translate("QCoreApplication", text).arg(n);
}

class TransformTest : public ::testing::Test {
protected:
    // Each test starts from an American English default locale, and TearDown puts back the C
    // locale so a test's own setDefault does not carry into the next.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

TEST_F(TransformTest, StorageSizes)
{
    struct Case {
        quint64 size;
        const char* format;
        bool removeDecimalZero;
        const char* expected;
    };
    // Binary units: each step up is a factor of 1024.
    const quint64 kB = 1024, MB = kB * 1024, GB = MB * 1024, TB = GB * 1024;
    // Below a megabyte whole kilobytes show, so 1800 b (1.76 kB) gives 2 kB and MB - 1 gives 1,024
    // kB with the locale's grouping; removeDecimalZero only drops a trailing .0, which is why
    // false gives 1.0 MB.
    const Case cases[] = {
        {0, "", true, "0 b"},
        {1023, "", true, "1023 b"},
        {1024, "", true, "1 kB"},
        {1800, "", true, "2 kB"},
        {MB - 1, "", true, "1,024 kB"},
        {MB, "", true, "1 MB"},
        {MB, "", false, "1.0 MB"},
        {MB + MB / 2, "", true, "1.5 MB"},
        {GB + GB / 2, "", true, "1.5 GB"},
        {2 * TB, "", true, "2 TB"},
        {2 * TB, "", false, "2.0 TB"},
        // A limit stops the climb, in either letter case ...
        {5 * GB, "K", true, "5,242,880 kB"},
        {5 * GB, "k", true, "5,242,880 kB"},
        {3 * GB, "M", true, "3,072 MB"},
        {3 * TB, "G", true, "3,072 GB"},
        // ... but never lowers the unit a size reaches.
        {500 * kB, "M", true, "500 kB"},
        {500, "K", true, "500 b"},
        {2 * TB, "X", true, "2 TB"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Transform::storageSizeToString(c.size, c.format, c.removeDecimalZero), c.expected)
            << c.size << " " << c.format;
}

TEST_F(TransformTest, Speeds)
{
    const qint64 K = 1024;
    // A negative speed gives an empty text; Tbps is the top unit, so 2 * 1024^5 shows as 2,048
    // Tbps instead of climbing further.
    const std::pair<qint64, const char*> cases[] = {
        {-1, ""},          {0, "0 bps"},           {1023, "1023 bps"},
        {1800, "2 Kbps"},  {K * K, "1 Mbps"},      {K * K * K * 3, "3 Gbps"},
        {K * K * K * K, "1 Tbps"}, {K * K * K * K * K * 2, "2,048 Tbps"},
    };
    for (const auto& [speed, expected] : cases)
        EXPECT_EQ(Transform::speedToString(speed), expected) << speed;
}

TEST_F(TransformTest, Counts)
{
    // Negatives and values under 1000 print as they are; above, one decimal is kept by cutting
    // rather than rounding (99999 gives 99.9k, INT_MAX gives 2147.4m), and from 100k on the
    // decimal goes (123456 gives 123k).
    const std::pair<int, const char*> compact[] = {
        {-5000, "-5000"}, {0, "0"}, {999, "999"}, {1000, "1k"}, {1234, "1.2k"}, {12000, "12k"},
        {99999, "99.9k"}, {100000, "100k"}, {123456, "123k"}, {999999, "999k"}, {1000000, "1m"},
        {1250000, "1.2m"}, {5000000, "5m"}, {INT_MAX, "2147.4m"},
    };
    for (const auto& [value, expected] : compact)
        EXPECT_EQ(Transform::countToString(value), expected) << value;

    struct Case {
        int value;
        int order;
        const char* expected;
    };
    // The second argument is a decimal order; when the value's own order is within two of it the
    // compact form is used, otherwise the value is forced into k for orders 3 to 5 or m for 6 to
    // 8. Worked: 1000000 has order 6, three above 3, so it shows as 1000k.
    const Case ordered[] = {
        {1234, 3, "1.2k"},          // within two orders: the compact form
        {1000000, 3, "1000k"},      // far: forced to thousands
        {5, 3, "0k"},
        {5, 4, "0k"},
        {1234567, 4, "1.2m"},       // order 6 is within two of 4
        {123456789, 5, "123456k"},  // six significant digits fit
        {1000000000, 5, "1e+06k"},  // ... and these do not
        {50, 6, "0m"},
        {123456789, 7, "123.4m"},
        {15, 8, "0m"},
        {2000000000, 8, "2000m"},
        {1500000, 2, "1500000"},    // no forced form below 3 ...
        {15, 9, "15"},              // ... nor above 8
        {0, 0, "0"},
        {-42, 5, "0k"},             // no logarithm: order 0, far from 5
    };
    for (const Case& c : ordered)
        EXPECT_EQ(Transform::countToString(c.value, c.order), c.expected) << c.value << " in order " << c.order;
}

TEST_F(TransformTest, DoublesFollowTheDefaultLocale)
{
    // Whole numbers lose their decimals unless the third argument is false, and thousands are
    // grouped as the default locale does; with no precision 1234.4 gives 1,234.
    EXPECT_EQ(Transform::doubleToString(12.0, 2), "12");
    EXPECT_EQ(Transform::doubleToString(12.5, 2), "12.50");
    EXPECT_EQ(Transform::doubleToString(12.0, 2, false), "12.00");
    EXPECT_EQ(Transform::doubleToString(1234.4), "1,234");
    // German swaps both separators, and storageSizeToString follows it too: 1.5 MB becomes 1,5 MB.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(Transform::doubleToString(1234.0, 1), "1.234");
    EXPECT_EQ(Transform::doubleToString(1234.5, 1), "1.234,5");
    EXPECT_EQ(Transform::storageSizeToString(1024 * 1024 * 3 / 2), "1,5 MB");
}

TEST_F(TransformTest, DurationKeywordsShowOneRoundedUnit)
{
    enum Unit { Days, Hours, Minutes, Seconds };
    struct Case {
        qint64 ms;
        Unit unit;
        int count;
    };
    const qint64 s = 1000, m = 60 * s, h = 60 * m, d = 24 * h;
    // The unit is chosen before rounding, so 23 h 59 min shows as 24 hours, not 1 day; a remainder
    // of exactly half stays down, so 90 s is 1 minute and 91 s is 2.
    const Case cases[] = {
        {0, Seconds, 0},
        {9 * s, Seconds, 9},
        {10 * s, Seconds, 10},
        {12 * s, Seconds, 10},
        {13 * s, Seconds, 20},
        {47 * s, Seconds, 50},
        {58 * s, Seconds, 50},
        {90 * s, Minutes, 1},   // 30 seconds do not round up ...
        {91 * s, Minutes, 2},   // ... 31 do
        {59 * m + 45 * s, Minutes, 59},
        {h + 30 * m, Hours, 1},
        {h + 31 * m, Hours, 2},
        {23 * h + 59 * m, Hours, 24},
        {25 * h, Days, 1},
        {3 * d + 23 * h, Days, 3},
    };
    struct Texts {
        const char* remain;
        const char* left;
        const char* remainShort;
    };
    // Indexed by Unit, so the rows must keep the enum's order: days, hours, minutes, seconds.
    const Texts texts[] = {
        {"%n day(s)", "%n day(s) ago", "%1 d"},
        {"%n hour(s)", "%n hour(s) ago", "%1 h"},
        {"%n minute(s)", "%n minute(s) ago", "%1 m"},
        {"%n second(s)", "%n second(s) ago", "%1 s"},
    };
    // Every duration is checked in all three keyword styles against texts built through plural or
    // unit.
    for (const Case& c : cases) {
        const Texts& t = texts[c.unit];
        EXPECT_EQ(Transform::timeToString(c.ms, "remain"), plural(t.remain, c.count)) << c.ms;
        EXPECT_EQ(Transform::timeToString(c.ms, "left"), plural(t.left, c.count)) << c.ms;
        EXPECT_EQ(Transform::timeToString(c.ms, "remain-short"), unit(t.remainShort, c.count)) << c.ms;
    }
    // Without a catalogue the English source texts show.
    EXPECT_EQ(Transform::timeToString(91 * s, "remain-short"), "2 m");
}

TEST_F(TransformTest, DurationsInQtTimeFormats)
{
    struct Case {
        qint64 ms;
        const char* format;
        const char* expected;
    };
    // 24 hours or more, or a negative duration, gives an empty text; 3725000 ms is 1 h 2 min 5 s.
    const Case cases[] = {
        {65000, "H:mm:ss", "01:05"},  // the hour field and its colon go when there are no hours
        {245000, "H:mm:ss", "04:05"},
        {3725000, "H:mm:ss", "1:02:05"},
        {3725000, "HH:mm:ss", "01:02:05"},
        {65123, "hh:mm:ss.zzz", "00:01:05.123"},
        {24 * 3600000LL, "H:mm:ss", ""},
        {-5000, "H:mm:ss", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Transform::timeToString(c.ms, c.format), c.expected) << c.ms << " " << c.format;
    // With no format, hours, minutes, seconds and milliseconds are shown padded: 3725123 ms gives
    // 01:02:05.123.
    EXPECT_EQ(Transform::timeToString(3725123), "01:02:05.123");
}

TEST_F(TransformTest, Countdowns)
{
    // Under a minute the minutes are one unpadded digit; from 60 s they are padded to two and
    // never roll into hours, so 3600 s is 60:00 and 6000005 s is 100000 minutes and 5 s.
    const std::pair<int, const char*> cases[] = {
        {0, "0:00"}, {5, "0:05"}, {59, "0:59"}, {60, "01:00"}, {65, "01:05"},
        {599, "09:59"}, {600, "10:00"}, {3600, "60:00"}, {6000005, "100000:05"},
    };
    for (const auto& [secs, expected] : cases)
        EXPECT_EQ(Transform::countdownToString(secs), expected) << secs;
}

TEST_F(TransformTest, MetricDistancesInTheSystemLocale)
{
    // The default locale is American; the system's (C) decides.
    const std::pair<int, const char*> cases[] = {
        {0, "0 m"}, {1000, "1000 m"}, {1001, "1 km"}, {1050, "1 km"}, {1099, "1 km"},
        {1100, "1.1 km"}, {1300, "1.3 km"}, {1999, "2.0 km"}, {12000, "12 km"},
    };
    // The cases pin the edges: 1000 m is still metres and 1001 m already 1 km, 1050 and 1099 m
    // both stay 1 km, and 1999 m shows as 2.0 km.
    for (const auto& [meters, expected] : cases)
        EXPECT_EQ(Transform::distanceToString(meters), expected) << meters;
}

// Minutes and metres share "%1 m" in English; a catalogue tells them apart.
TEST_F(TransformTest, ShortMinutesAndMetresTranslateApart)
{
    // Answers only for "%1 m" in the QCoreApplication context and picks by disambiguation; an
    // empty answer for every other text leaves its source text in place.
    class UnitTranslator : public QTranslator {
    public:
        QString translate(const char* context, const char* source, const char* disambiguation,
                          int) const override
        {
            if (qstrcmp(context, "QCoreApplication") != 0 || qstrcmp(source, "%1 m") != 0)
                return QString();
            return qstrcmp(disambiguation, "minutes") == 0 ? QStringLiteral("%1 min") : QStringLiteral("%1 metre");
        }
        bool isEmpty() const override { return false; }
    } translator;
    // The translator lives on this stack frame, so it must be removed before the test returns.
    QCoreApplication::installTranslator(&translator);
    EXPECT_EQ(Transform::timeToString(91 * 1000, "remain-short"), "2 min");
    EXPECT_EQ(Transform::distanceToString(5), "5 metre");
    QCoreApplication::removeTranslator(&translator);
}

TEST_F(TransformTest, PricesPaddingAndDigits)
{
    // Zero, negatives and values as small as 1e-16 give an empty text; fractions round to two
    // decimals, so 19.999 becomes 20.00.
    const std::pair<double, const char*> prices[] = {
        {0, ""}, {-3, ""}, {1e-16, ""}, {5, "5"}, {0.1, "0.1"}, {5.5, "5.50"}, {2.25, "2.25"}, {19.999, "20.00"},
    };
    for (const auto& [value, expected] : prices)
        EXPECT_EQ(Transform::priceToString(value), expected) << value;

    struct Pad {
        int number;
        int digits;
        const char* expected;
    };
    // The minus sign counts in the width, so -5 with 3 digits is -05; a wider number is left as it
    // is and 0 digits means no padding.
    const Pad pads[] = {
        {7, 3, "007"}, {1234, 2, "1234"}, {0, 2, "00"}, {-5, 3, "-05"}, {-1234, 3, "-1234"}, {42, 0, "42"},
    };
    for (const Pad& p : pads)
        EXPECT_EQ(Transform::numberToStringZeroPad(p.number, p.digits), p.expected) << p.number << "/" << p.digits;

    // Counts the digits of the magnitude, with 0 as one digit; INT_MIN, whose magnitude does not
    // fit in an int, still gives 10.
    const std::pair<int, int> digits[] = {
        {0, 1}, {1, 1}, {9, 1}, {10, 2}, {99, 2}, {100, 3}, {999999999, 9}, {1000000000, 10},
        {INT_MAX, 10}, {-1, 1}, {-10, 2}, {INT_MIN, 10},
    };
    for (const auto& [number, count] : digits)
        EXPECT_EQ(Transform::countDigits(number), count) << number;
}

TEST_F(TransformTest, MonthAndDayNamesAreCapitalised)
{
    // 8 January 2024 is a Monday, which the day-name cases rely on.
    const QDateTime monday(QDate(2024, 1, 8), QTime(9, 30));
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    struct Case {
        const char* format;
        const char* expected;
    };
    // French short months run longer than three letters ("janv.").
    const Case cases[] = {
        {"d MMM yyyy", "8 Jan 2024"},
        {"d MMMM yyyy", "8 Janvier 2024"},
        {"dddd d MMMM", "Lundi 8 Janvier"},
        {"ddd d", "Lun 8"},
        {"dd.MM.yyyy", "08.01.2024"},
    };
    // The expectations show the first letter of each name is capitalised and short month names are
    // cut to three letters.
    for (const Case& c : cases)
        EXPECT_EQ(Transform::dateTimeToString(monday, c.format), c.expected) << c.format;

    EXPECT_EQ(Transform::standaloneMonthName(1), "Janvier");
    EXPECT_EQ(Transform::standaloneMonthName(8, QLocale::ShortFormat), QString::fromUtf8("Août"));
    // Month numbers outside 1 to 12 give an empty name.
    for (int outside : {0, 13, -1})
        EXPECT_EQ(Transform::standaloneMonthName(outside), "") << outside;

    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(Transform::dateTimeToString(monday, "MMM d, yyyy"), "Jan 8, 2024");
    EXPECT_EQ(Transform::standaloneMonthName(12), "December");
}

TEST_F(TransformTest, Parsing)
{
    // The default format wants day.month.year with a time; an ISO date does not match and gives an
    // invalid QDateTime.
    const QDateTime parsed = Transform::parseDateTime("24.12.2023 18:05");
    EXPECT_EQ(parsed, QDateTime(QDate(2023, 12, 24), QTime(18, 5)));
    EXPECT_FALSE(Transform::parseDateTime("2023-12-24").isValid());
    EXPECT_EQ(Transform::parseDateTime("2023/12/24", "yyyy/MM/dd"), QDateTime(QDate(2023, 12, 24), QTime(0, 0)));

    // parseTime keeps the base's date, here a leap day, and replaces its time; an out-of-range or
    // non-numeric time is invalid, and without a base the current date is used.
    const QDateTime base(QDate(2020, 2, 29), QTime(1, 2, 3));
    EXPECT_EQ(Transform::parseTime("13:45", "hh:mm", base), QDateTime(QDate(2020, 2, 29), QTime(13, 45)));
    EXPECT_FALSE(Transform::parseTime("25:99", "hh:mm", base).isValid());
    EXPECT_FALSE(Transform::parseTime("noon", "hh:mm", base).isValid());
    EXPECT_EQ(Transform::parseTime("07:15").date(), QDate::currentDate());
}

TEST_F(TransformTest, DatesAndClock)
{
    // today() is midnight of the current local date.
    const QDateTime today = Transform::today();
    EXPECT_EQ(today.date(), QDate::currentDate());
    EXPECT_EQ(today.time(), QTime(0, 0));

    // Five and a half hours: 5*3600 + 1800 = 19800 s, returned in milliseconds as 19800000.
    const QDateTime east(QDate(2024, 6, 1), QTime(12, 0), QTimeZone(5 * 3600 + 1800));
    EXPECT_EQ(Transform::timezoneOffsetMs(east), 19800000);
    // Without an argument the offset is that of the current local time, in milliseconds.
    EXPECT_EQ(Transform::timezoneOffset(), QDateTime::currentDateTime().offsetFromUtc() * 1000);

    // The C system locale keeps a 24-hour clock whatever the default says.
    EXPECT_FALSE(Transform::usingAmPmFormat());
    // 15:07 in 24-hour form, because usingAmPmFormat follows the C system locale.
    EXPECT_EQ(Transform::timeToString(QDateTime(QDate(2024, 1, 1), QTime(15, 7))), "15:07");
    Transform object;
    EXPECT_EQ(object.property("usingAmPmFormat").toBool(), false);

    using namespace std::chrono;
    // The fraction of a second is dropped toward zero: 1700000000.999999999 s gives 1700000000 and
    // -1.5 s gives -1.
    const Transform::TimePoint point{nanoseconds(1700000000999999999LL)};
    EXPECT_EQ(Transform::timePointToDateTime(point).toSecsSinceEpoch(), 1700000000);
    EXPECT_EQ(Transform::timePointToDateTime(Transform::TimePoint{nanoseconds(-1500000000LL)}).toSecsSinceEpoch(), -1);
}

TEST_F(TransformTest, PixmapBase64RoundTrip)
{
    // Opaque, transparent and half-transparent pixels together, so the round trip must keep alpha.
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    image.setPixelColor(0, 0, QColor(255, 0, 0));
    image.setPixelColor(2, 1, QColor(0, 0, 255, 128));
    const QPixmap pixmap = QPixmap::fromImage(image);

    const QString text = Transform::pixmapToBase64(pixmap);
    ASSERT_FALSE(text.isEmpty());
    // Version 1 of the stream format, then a PNG file.
    EXPECT_TRUE(QByteArray::fromBase64(text.toLatin1()).startsWith(QByteArray("\0\0\0\1\x89PNG", 8)));

    // Converting back to ARGB32 makes the comparison independent of the format the pixmap stored.
    const QImage back = Transform::base64ToPixmap(text).toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(back, image);

    // A null pixmap gives an empty text; empty, truncated or non-Base64 input gives a null pixmap.
    EXPECT_EQ(Transform::pixmapToBase64(QPixmap()), "");
    EXPECT_TRUE(Transform::base64ToPixmap(QString()).isNull());
    EXPECT_TRUE(Transform::base64ToPixmap("").isNull());
    EXPECT_TRUE(Transform::base64ToPixmap("AAAAAQ==").isNull());  // a header without an image
    EXPECT_TRUE(Transform::base64ToPixmap("not base64 at all!").isNull());
}

TEST_F(TransformTest, CodePointsAndEmoji)
{
    // Counts code points, not UTF-16 units.
    const std::pair<QString, quint64> texts[] = {
        {"", 0},
        {"abc", 3},
        {QString::fromUtf8("é€"), 2},
        {QString::fromUtf8("\xF0\x9F\x98\x80"), 1},  // one character, two UTF-16 units
        {QString::fromUtf8("a\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD"), 3},
    };
    for (const auto& [text, count] : texts)
        EXPECT_EQ(Transform::countUnicodeSymbols(text), count) << text.toStdString();

    EXPECT_TRUE(Transform::containsEmoji(QString::fromUtf8("nice \xF0\x9F\x98\x80!")));
    EXPECT_TRUE(Transform::containsEmoji(QString::fromUtf8("\xE2\x9D\xA4\xEF\xB8\x8F")));
    EXPECT_FALSE(Transform::containsEmoji("plain text :-)"));
    EXPECT_FALSE(Transform::containsEmoji(""));
    EXPECT_EQ(Transform::escapeEmoji(QString::fromUtf8("a\xF0\x9F\x98\x80")), QString::fromUtf8("a\xF0\x9F\x98\x80"));
}

// Each test runs in its own process: nothing has built the table here.
TEST_F(TransformTest, ContainsEmojiBuildsTheTableOnFirstUse)
{
    EXPECT_TRUE(marlo::Emoji::GetAllEmoji().empty());
    EXPECT_TRUE(Transform::containsEmoji(QString::fromUtf8("\xF0\x9F\x98\x80")));
    EXPECT_FALSE(marlo::Emoji::GetAllEmoji().empty());
}

}  // namespace
