/*
 * Formats counts, durations, dates, sizes, speeds, distances and prices as text, converts pixmaps
 * to and from Base64 and offers a few string checks. Unit texts go through
 * QCoreApplication::translate in the "QCoreApplication" context, with shared helpers for thousands
 * and millions and a table of texts per duration unit. Most numbers use the current QLocale, while
 * distances and the AM/PM test use the system locale captured at static initialisation. The AM/PM
 * answer is cached after its first computation.
 */
#include <base/Transform.h>

#include <cmath>
#include <cstdlib>
#include <optional>

#include <QBuffer>
#include <QCoreApplication>
#include <QDataStream>
#include <QRegularExpression>
#include <QTime>

#include <marlo/DTString.h>
#include <marlo/Emoji.h>

namespace Base {
namespace {

// Taken before main so that later changes of the interface language do not
// move it: distances and the clock habit follow the operating system.
const QLocale systemLocale = QLocale::system();
// Empty until usingAmPmFormat first computes the answer, then holds it.
std::optional<bool> ampm;

QString unitText(const char* text, const char* disambiguation = nullptr)
{
    return QCoreApplication::translate("QCoreApplication", text, disambiguation);
}

QString pluralText(const char* text, int n)
{
    return QCoreApplication::translate("QCoreApplication", text, nullptr, n);
}

// tenths as "12" or "1.2" ("-1.2" below zero), C conventions.
QString tenthsToString(qint64 tenths)
{
    // Whole tens drop the decimal: 120 gives "12", 12 gives "1.2" and -12 gives "-1.2".
    if (tenths % 10 == 0)
        return QString::number(tenths / 10);
    const qint64 magnitude = tenths < 0 ? -tenths : tenths;
    return QStringLiteral("%1%2.%3")
        .arg(tenths < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 10)
        .arg(magnitude % 10);
}

// value / 100 gives tenths of thousands, truncated: 1234 and 1299 both give 12, shown as "1.2k".
QString thousands(qint64 value)
{
    //: A count in thousands, %1 being the number of thousands ("1.2k")
    return unitText(QT_TRANSLATE_NOOP("QCoreApplication", "%1k")).arg(tenthsToString(value / 100));
}

// value / 100000 gives tenths of millions: 3456789 gives 34, shown as "3.4m".
QString millions(qint64 value)
{
    //: A count in millions, %1 being the number of millions ("3.4m")
    return unitText(QT_TRANSLATE_NOOP("QCoreApplication", "%1m")).arg(tenthsToString(value / 100000));
}

// The first run of the pattern in format, rendered alone and capitalised,
// replaces its plain rendering in text.
void capitalise(QString& text, const QDateTime& time, const QString& format, const QString& pattern)
{
    // Only the first match in format is used, so "MMMM" is taken whole rather than as "MMM".
    const QRegularExpressionMatch match = QRegularExpression(pattern).match(format);
    if (!match.hasMatch())
        return;
    const QLocale locale;
    const QString plain = locale.toString(time, match.captured());
    if (plain.isEmpty())
        return;
    QString capital = locale.toUpper(plain.left(1)) + plain.mid(1);
    // A three-letter pattern keeps at most three characters after capitalising.
    if (match.capturedLength() == 3)
        capital.truncate(3);
    // Every occurrence of the plain text in text is replaced, not just the one from this field.
    text.replace(plain, capital);
}

// The three texts of one duration unit, by keyword. The short text may need a
// disambiguation: minutes and metres share "%1 m" in English.
struct ShortText {
    const char* source;
    const char* disambiguation;
};

// remain and left are plural texts filled through %n; remainShort is a %1 text used for
// "remain-short" and any other format that reaches durationUnit.
struct UnitTexts {
    const char* remain;
    const char* left;
    ShortText remainShort;
};

constexpr UnitTexts dayTexts{QT_TRANSLATE_N_NOOP("QCoreApplication", "%n day(s)"),
                             QT_TRANSLATE_N_NOOP("QCoreApplication", "%n day(s) ago"),
                             //: A short duration in days
                             {QT_TRANSLATE_NOOP("QCoreApplication", "%1 d"), nullptr}};
constexpr UnitTexts hourTexts{QT_TRANSLATE_N_NOOP("QCoreApplication", "%n hour(s)"),
                              QT_TRANSLATE_N_NOOP("QCoreApplication", "%n hour(s) ago"),
                              //: A short duration in hours
                              {QT_TRANSLATE_NOOP("QCoreApplication", "%1 h"), nullptr}};
constexpr UnitTexts minuteTexts{QT_TRANSLATE_N_NOOP("QCoreApplication", "%n minute(s)"),
                                QT_TRANSLATE_N_NOOP("QCoreApplication", "%n minute(s) ago"),
                                //: A short duration in minutes
                                QT_TRANSLATE_NOOP3("QCoreApplication", "%1 m", "minutes")};
constexpr UnitTexts secondTexts{QT_TRANSLATE_N_NOOP("QCoreApplication", "%n second(s)"),
                                QT_TRANSLATE_N_NOOP("QCoreApplication", "%n second(s) ago"),
                                //: A short duration in seconds
                                {QT_TRANSLATE_NOOP("QCoreApplication", "%1 s"), nullptr}};

QString durationUnit(qint64 count, const QString& format, const UnitTexts& texts)
{
    // Plural lookups take an int, so the count is narrowed there; the short text is filled from
    // the full count.
    const int n = static_cast<int>(count);
    if (format == QLatin1String("remain"))
        return pluralText(texts.remain, n);
    if (format == QLatin1String("left"))
        return pluralText(texts.left, n);
    return unitText(texts.remainShort.source, texts.remainShort.disambiguation).arg(count);
}

}  // namespace

Transform::Transform(QObject* parent) : QObject(parent) {}

QString Transform::countToString(int value)
{
    // 999 stays "999"; 1000 to 99999 show tenths ("12.3k"); 100000 to 999999 show whole thousands
    // ("456k"); a million and up show tenths of millions. Negative values take the first branch
    // unchanged.
    if (value < 1000)
        return QString::number(value);
    if (value < 100000)
        return thousands(value);
    if (value < 1000000)
        return unitText(QT_TRANSLATE_NOOP("QCoreApplication", "%1k")).arg(value / 1000);
    return millions(value);
}

QString Transform::countToString(int value, int cutomOrder)
{
    // order is the digit count minus one (4567 gives 3), with zero and negatives counting as 0.
    // Within two orders of cutomOrder the plain rule applies. Otherwise the unit follows
    // cutomOrder: 45 with cutomOrder 6 gives millions(45), that is "0m".
    const int order = value > 0 ? static_cast<int>(std::log10(value)) : 0;
    if (order >= cutomOrder - 2 && order <= cutomOrder + 2)
        return countToString(value);
    switch (cutomOrder) {
    case 3:
    case 4:
        return thousands(value);
    case 5:
        // value / 1000 is integer division before the cast, so the thousands shown are whole.
        return unitText(QT_TRANSLATE_NOOP("QCoreApplication", "%1k")).arg(static_cast<double>(value / 1000));
    case 6:
    case 7:
        return millions(value);
    case 8:
        return unitText(QT_TRANSLATE_NOOP("QCoreApplication", "%1m")).arg(static_cast<double>(value / 1000000));
    default:
        return QString::number(value);
    }
}

QString Transform::doubleToString(double value, unsigned precision, bool removeDecimalZero)
{
    QString text = QLocale().toString(value, 'f', static_cast<int>(precision));
    // Drops the decimal separator and zeros only when every decimal is zero: precision 1 turns
    // "3.0" into "3" but keeps "3.5".
    if (precision > 0 && removeDecimalZero && text.endsWith(QString(static_cast<int>(precision), QLatin1Char('0'))))
        text.chop(static_cast<int>(precision) + 1);
    return text;
}

QString Transform::timeToString(qint64 time, const QString& format)
{
    // time is in milliseconds; hours counts whole hours without wrapping at a day, and days counts
    // whole days.
    const qint64 hours = time / 3600000;
    qint64 rest = time % 3600000;
    const qint64 minutes = rest / 60000;
    rest %= 60000;
    const qint64 seconds = rest / 1000;
    const qint64 milliseconds = rest % 1000;
    const qint64 days = time / 86400000;

    const bool keyword = format == QLatin1String("remain") || format == QLatin1String("remain-short")
                         || format == QLatin1String("left");
    if (!keyword) {
        QString pattern = format;
        // Without whole hours, any "H:" or "HH:" run is removed: 125000 ms with "HH:mm:ss" formats
        // as "02:05".
        if (hours == 0)
            pattern.remove(QRegularExpression(QStringLiteral("H+:")));
        const QTime clock(static_cast<int>(hours), static_cast<int>(minutes), static_cast<int>(seconds),
                          static_cast<int>(milliseconds));
        // Clock patterns cover under a day: 24 hours or more, or a negative time that makes QTime
        // invalid, give an empty text.
        if (hours >= 24 || !clock.isValid())
            return QString();
        return QLocale().toString(clock, pattern);
    }

    // Keyword formats take the largest unit, and any whole day shows days, truncated.
    if (days > 0)
        return durationUnit(days, format, dayTexts);
    if (hours >= 1)
        return durationUnit(hours + (minutes >= 31 ? 1 : 0), format, hourTexts);
    if (minutes >= 1) {
        // Minutes round up from 31 seconds, except that 59 stays 59 so the text never reads 60
        // minutes.
        const qint64 rounded = minutes == 59 ? 59 : minutes + (seconds >= 31 ? 1 : 0);
        return durationUnit(rounded, format, minuteTexts);
    }
    qint64 shown = seconds;
    // Below 10 seconds the count is exact. From 10 to 49 it goes to tens, down when the last digit
    // is 0 to 2 and up otherwise. From 50 on it shows 50. So 12 shows 10, 13 shows 20 and 47 shows
    // 50.
    if (seconds >= 50)
        shown = 50;
    else if (seconds >= 10)
        shown = seconds % 10 <= 2 ? seconds - seconds % 10 : seconds - seconds % 10 + 10;
    return durationUnit(shown, format, secondTexts);
}

QString Transform::countdownToString(int secs)
{
    // 125 gives "02:05", 5 gives "0:05" and 600 gives "10:00"; ten minutes or more print without
    // padding.
    const int seconds = secs % 60;
    const int minutes = secs / 60;
    QString minutesText;
    if (minutes == 0)
        minutesText = QStringLiteral("0");
    else if (minutes >= 1 && minutes <= 9)
        minutesText = QStringLiteral("0%1").arg(minutes);
    else
        minutesText = QString::number(static_cast<double>(minutes), 'g', 6);
    return minutesText + QLatin1Char(':') + QStringLiteral("%1").arg(seconds, 2, 10, QLatin1Char('0'));
}

QString Transform::dateTimeToString(const QDateTime& time, const QString& format)
{
    QString text = QLocale().toString(time, format);
    capitalise(text, time, format, QStringLiteral("M{3,4}"));
    capitalise(text, time, format, QStringLiteral("d{3,4}"));
    return text;
}

int Transform::timezoneOffsetMs(const QDateTime& date)
{
    // offsetFromUtc is in seconds and is scaled to milliseconds as an int.
    return date.offsetFromUtc() * 1000;
}

QDateTime Transform::today()
{
    // Midnight at the start of the current local date.
    return QDate::currentDate().startOfDay();
}

QString Transform::timeToString(const QDateTime& time)
{
    // The AM/PM habit gives the hour with its marker and no minutes; otherwise the 24-hour
    // "hh:mm".
    return QLocale().toString(time, usingAmPmFormat() ? QStringLiteral("h ap") : QStringLiteral("hh:mm"));
}

QDateTime Transform::parseDateTime(const QString& str, const QString& format)
{
    return QLocale().toDateTime(str, format);
}

QDateTime Transform::parseTime(const QString& str, const QString& format, const QDateTime& dateTime)
{
    // Only the time is parsed, while the date and zone come from dateTime; a failed parse gives an
    // invalid QDateTime.
    const QTime time = QLocale().toTime(str, format);
    if (!time.isValid())
        return QDateTime();
    QDateTime result = dateTime;
    result.setTime(time);
    return result;
}

QString Transform::storageSizeToString(quint64 size, const QString& format, bool removeDecimalZero)
{
    // Sizes step by 1024 per unit. Below 1024 bytes the count is plain. A format of "K", "M" or
    // "G", in any case, stops the climb at that unit, so 5 GiB with "M" stays at 5120 MB.
    // Kilobytes never show decimals.
    if (size < 1024)
        return unitText(QT_TRANSLATE_NOOP("QCoreApplication", "%1 b")).arg(size);
    const QString limit = format.toUpper();
    const double kB = static_cast<double>(size) / 1024;
    if (kB < 1024 || limit == QLatin1String("K"))
        return unitText(QT_TRANSLATE_NOOP("QCoreApplication", "%1 kB")).arg(doubleToString(kB, 0));
    const double MB = kB / 1024;
    if (MB < 1024 || limit == QLatin1String("M"))
        return unitText(QT_TRANSLATE_NOOP("QCoreApplication", "%1 MB"))
            .arg(doubleToString(MB, 1, removeDecimalZero));
    const double GB = MB / 1024;
    if (GB < 1024 || limit == QLatin1String("G"))
        return unitText(QT_TRANSLATE_NOOP("QCoreApplication", "%1 GB"))
            .arg(doubleToString(GB, 1, removeDecimalZero));
    // Anything from 1024 GB up is shown in terabytes.
    return unitText(QT_TRANSLATE_NOOP("QCoreApplication", "%1 TB"))
        .arg(doubleToString(GB / 1024, 1, removeDecimalZero));
}

QString Transform::speedToString(qint64 size)
{
    // Negative speeds give an empty text, and speeds below 1024 a plain count.
    if (size < 0)
        return QString();
    if (size < 1024)
        return unitText(QT_TRANSLATE_NOOP("QCoreApplication", "%1 bps")).arg(size);
    static const char* const units[] = {
        QT_TRANSLATE_NOOP("QCoreApplication", "%1 Kbps"), QT_TRANSLATE_NOOP("QCoreApplication", "%1 Mbps"),
        QT_TRANSLATE_NOOP("QCoreApplication", "%1 Gbps"), QT_TRANSLATE_NOOP("QCoreApplication", "%1 Tbps")};
    double value = static_cast<double>(size) / 1024;
    int unit = 0;
    // unit stops at 3, so very large speeds stay in Tbps with a large number; no unit shows
    // decimals.
    while (value >= 1024 && unit < 3) {
        value /= 1024;
        ++unit;
    }
    return unitText(units[unit]).arg(doubleToString(value, 0));
}

QString Transform::distanceToString(int meters)
{
    // Uses the measurement system of the system locale captured at start-up, not the current
    // locale.
    switch (systemLocale.measurementSystem()) {
    case QLocale::MetricSystem:
        // Up to 1000 m the distance shows in metres. Above that it shows kilometres, with one
        // decimal only when the remainder reaches 100 m: 1050 shows "1 km", and 1340 shows "1.3
        // km".
        if (meters <= 1000)
            //: A distance in metres
            return unitText(QT_TRANSLATE_NOOP("QCoreApplication", "%1 m")).arg(meters);
        return unitText(QT_TRANSLATE_NOOP("QCoreApplication", "%1 km"))
            .arg(meters % 1000 >= 100 ? QString::number(meters / 1000.0, 'f', 1) : QString::number(meters / 1000));
    case QLocale::ImperialUSSystem:
    case QLocale::ImperialUKSystem: {
        // Metres become rounded feet. Up to one mile (5280 ft) the distance shows in feet. Above
        // that it shows miles, with one decimal only when the remainder exceeds 527 ft.
        const qint64 feet = std::llround(meters * 3.28084);
        if (feet <= 5280)
            return unitText(QT_TRANSLATE_NOOP("QCoreApplication", "%1 ft")).arg(feet);
        return unitText(QT_TRANSLATE_NOOP("QCoreApplication", "%1 mi"))
            .arg(feet % 5280 > 527 ? QString::number(feet / 5280.0, 'f', 1) : QString::number(feet / 5280));
    }
    }
    return QString();
}

QString Transform::priceToString(double value)
{
    // Zero, negatives and values under 1e-15 give an empty text. Decimals are 0 for whole values,
    // 1 when fmod(value, 0.1) is exactly zero, and otherwise 2, with a dot separator from
    // QString::number.
    if (value < 1e-15)
        return QString();
    int decimals = 2;
    if (std::fmod(value, 1.0) == 0)
        decimals = 0;
    else if (std::fmod(value, 0.1) == 0)
        decimals = 1;
    return QString::number(value, 'f', decimals);
}

QPixmap Transform::base64ToPixmap(const QString& base64)
{
    // A null string gives a null pixmap; the decoded bytes are read as a QDataStream-serialised
    // pixmap, the form pixmapToBase64 writes.
    if (base64.isNull())
        return QPixmap();
    const QByteArray bytes = QByteArray::fromBase64(base64.toLatin1());
    QPixmap pixmap;
    if (bytes.isEmpty())
        return pixmap;
    QDataStream stream(bytes);
    stream >> pixmap;
    return pixmap;
}

QString Transform::pixmapToBase64(const QPixmap& pixmap)
{
    if (pixmap.isNull())
        return QString();
    QByteArray bytes;
    {
        // The stream is scoped so that it finishes writing into bytes before they are encoded.
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream << pixmap;
    }
    if (bytes.isEmpty())
        return QString();
    return QString::fromLatin1(bytes.toBase64());
}

quint64 Transform::countUnicodeSymbols(const QString& str)
{
    // toStdString hands the text over as UTF-8.
    return marlo::count_utf8_code_points(str.toStdString());
}

QString Transform::escapeEmoji(QString str)
{
    // Returns the text unchanged.
    return str;
}

bool Transform::containsEmoji(const QString& str)
{
    // The table is built once, on first use (QML reaches this too, and an
    // exception through the engine would end the program).
    static const bool tableReady = (marlo::Emoji::Init(), true);
    (void)tableReady;
    return !marlo::Emoji::splitEmoji(str.toStdString()).empty();
}

QString Transform::standaloneMonthName(int month, QLocale::FormatType type)
{
    // Months outside 1 to 12 give an empty text; the first letter of the name is upper-cased in
    // the current locale.
    if (month < 1 || month > 12)
        return QString();
    const QLocale locale;
    const QString name = locale.standaloneMonthName(month, type);
    return locale.toUpper(name.left(1)) + name.mid(1);
}

QString Transform::numberToStringZeroPad(int number, int digitsNum)
{
    // The sign leads and the zeros follow it: "-05", not "0-5".
    const QString sign = number < 0 ? QStringLiteral("-") : QString();
    const QString digits = QString::number(number < 0 ? -static_cast<qint64>(number) : number);
    // -5 with digitsNum 3 gives "-05", because the sign counts toward the width. Widening to
    // qint64 keeps the lowest int negatable, and a width at or below the text length adds no
    // zeros.
    return sign + digits.rightJustified(digitsNum - sign.size(), QLatin1Char('0'));
}

int Transform::countDigits(int number)
{
    // Whole-number counting: log10 of 0 or of a negative number has no
    // finite value.
    qint64 magnitude = number < 0 ? -static_cast<qint64>(number) : number;
    // 0 counts as one digit, and -123 counts three, since the sign is not counted.
    int digits = 1;
    while (magnitude >= 10) {
        magnitude /= 10;
        ++digits;
    }
    return digits;
}

bool Transform::usingAmPmFormat()
{
    // Decided once, from whether the system locale's long time format holds "ap" in any case, and
    // then cached.
    if (!ampm)
        ampm = systemLocale.timeFormat(QLocale::LongFormat).contains(QLatin1String("ap"), Qt::CaseInsensitive);
    return *ampm;
}

int Transform::timezoneOffset()
{
    return timezoneOffsetMs(QDateTime::currentDateTime());
}

QDateTime Transform::timePointToDateTime(const TimePoint& time)
{
    // The tick count is divided by 10^9 into whole seconds, truncating the remainder, and read as
    // local time.
    const qint64 seconds = time.time_since_epoch().count() / 1000000000;
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::LocalTime);
}

}  // namespace Base
