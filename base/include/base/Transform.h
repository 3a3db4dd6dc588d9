#pragma once

// Values turned into display texts and back: sizes, speeds, counts,
// durations, countdowns, dates, distances and prices. Everything is static;
// QML reaches the invokable ones through one object per engine.

#include <chrono>

#include <QDateTime>
#include <QLocale>
#include <QObject>
#include <QPixmap>
#include <QString>

namespace Base {

class Transform : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool usingAmPmFormat READ usingAmPmFormat CONSTANT)
    Q_PROPERTY(int timezoneOffset READ timezoneOffset CONSTANT)

public:
    explicit Transform(QObject* parent = nullptr);

    // 1234 -> "1.2k", 1250000 -> "1.2m".
    Q_INVOKABLE static QString countToString(int value);
    // The same, forced into the magnitude cutomOrder (a power of ten) when
    // the value is far from it: 1000000 in order 3 -> "1000k".
    Q_INVOKABLE static QString countToString(int value, int cutomOrder);
    // The default locale's fixed-point text; "12.00" loses its zero decimals.
    Q_INVOKABLE static QString doubleToString(double value, unsigned precision = 0, bool removeDecimalZero = true);
    // A duration in milliseconds: a Qt time format, or one rounded unit for
    // the keywords "remain", "remain-short" and "left".
    Q_INVOKABLE static QString timeToString(qint64 time, const QString& format = QStringLiteral("hh:mm:ss.zzz"));
    // "m:ss" with the minutes padded below ten: 65 -> "01:05".
    Q_INVOKABLE static QString countdownToString(int secs);
    // Month and day names come out capitalised.
    Q_INVOKABLE static QString dateTimeToString(const QDateTime& time, const QString& format);
    Q_INVOKABLE static int timezoneOffsetMs(const QDateTime& date);
    Q_INVOKABLE static QDateTime today();
    // Short clock text, "h ap" or "hh:mm" after the system's habit.
    Q_INVOKABLE static QString timeToString(const QDateTime& time);
    Q_INVOKABLE static QDateTime parseDateTime(const QString& str,
                                               const QString& format = QStringLiteral("dd.MM.yyyy hh:mm"));
    // dateTime with its time of day read from str; invalid when str is not a time.
    Q_INVOKABLE static QDateTime parseTime(const QString& str, const QString& format = QStringLiteral("hh:mm"),
                                           const QDateTime& dateTime = QDateTime::currentDateTime());
    // format names the largest unit ("K", "M", "G"); empty climbs freely.
    Q_INVOKABLE static QString storageSizeToString(quint64 size, const QString& format = QString(),
                                                   bool removeDecimalZero = true);
    Q_INVOKABLE static QString speedToString(qint64 size);
    // In the system locale's measurement system.
    Q_INVOKABLE static QString distanceToString(int meters);
    Q_INVOKABLE static QString priceToString(double value);
    Q_INVOKABLE static QPixmap base64ToPixmap(const QString& base64);
    Q_INVOKABLE static QString pixmapToBase64(const QPixmap& pixmap);
    // Code points, not UTF-16 units.
    Q_INVOKABLE static quint64 countUnicodeSymbols(const QString& str);
    Q_INVOKABLE static QString escapeEmoji(QString str);
    // Builds the emoji table on first use.
    Q_INVOKABLE static bool containsEmoji(const QString& str);
    // month counts from 1; "" outside 1 to 12.
    Q_INVOKABLE static QString standaloneMonthName(int month, QLocale::FormatType type = QLocale::LongFormat);
    // Zeros up to digitsNum characters, after the sign; never cut.
    Q_INVOKABLE static QString numberToStringZeroPad(int number, int digitsNum);
    // Digits of the absolute value; 0 has one.
    Q_INVOKABLE static int countDigits(int number);

    static bool usingAmPmFormat();
    // The current local offset from UTC in milliseconds.
    static int timezoneOffset();

    using TimePoint = std::chrono::time_point<std::chrono::system_clock, std::chrono::nanoseconds>;
    static QDateTime timePointToDateTime(const TimePoint& time);
};

}  // namespace Base
