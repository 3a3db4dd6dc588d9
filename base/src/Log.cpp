/*
 * Sets up logging from command-line entries of the form channel=level and forwards every Log call
 * to marlo::Log2, with a severity and, in the two-string forms, a location. initialize parses the
 * entries, sets each channel's filter, starts the core in the app's local data folder at the
 * default level, and creates the instance that instance() returns; instance() gives null before
 * that. A Level becomes a severity by a plain cast, so Log::Level has to follow boost's trivial
 * severity order.
 */
#include <base/Log.h>

#include <memory>

#include <QStandardPaths>

#include <marlo/Log2.h>

#include <base/FileSystem.h>

#include "LogSettings.h"

namespace Base {

namespace {

using severity = boost::log::trivial::severity_level;

std::unique_ptr<Log>& theInstance()
{
    static std::unique_ptr<Log> log;
    return log;
}

severity toSeverity(Log::Level level)
{
    return static_cast<severity>(level);
}

Log::Level levelFromText(const QString& text)
{
    // Names are compared exactly, in full or by first letter: "warning" and "w" match, but
    // "Warning" does not.
    static const struct {
        const char* full;
        const char* letter;
        Log::Level level;
    } names[] = {
        {"trace", "t", Log::TraceLevel},
        {"debug", "d", Log::DebugLevel},
        {"info", "i", Log::InfoLevel},
        {"warning", "w", Log::WarningLevel},
        {"error", "e", Log::ErrorLevel},
        {"fatal", "f", Log::FatalLevel},
    };
    for (const auto& name : names)
        if (text == QLatin1String(name.full) || text == QLatin1String(name.letter))
            return name.level;
    // Any unknown text, an empty one included, gives Trace.
    return Log::TraceLevel;
}

void writePlain(Log::Level level, const QString& message)
{
    marlo::Log2::write_impl(toSeverity(level), message.toStdString());
}

void writeOn(Log::Level level, const QString& where, const QString& message)
{
    marlo::Log2::write_impl(toSeverity(level), where.toStdString(), message.toStdString());
}

}  // namespace

namespace detail {

LogSettings parseLogSettings(const QStringList& entries)
{
    LogSettings settings;
    for (const QString& entry : entries) {
        if (entry.isEmpty())
            continue;
        // Nothing is trimmed: "all = w" names the channel "all ".
        const QStringList parts = entry.split(QLatin1Char('='), Qt::KeepEmptyParts);
        // Examples: "net=d" puts net at Debug, "net" with no level gives Trace, "net=d=e" uses
        // only the d, and "all=e" sets the default to Error.
        const Log::Level level = parts.size() < 2 ? Log::TraceLevel : levelFromText(parts.at(1));
        // Without an "all" entry the default stays Info; when there are several, a later "all"
        // wins over an earlier one.
        if (parts.at(0) == QLatin1String("all"))
            settings.defaultLevel = level;
        else
            settings.channels.emplace_back(parts.at(0), level);
    }
    return settings;
}

}  // namespace detail

void Log::initialize(QStringList&& settings)
{
    const detail::LogSettings parsed = detail::parseLogSettings(settings);
    // Channel filters are set before the core is started.
    for (const auto& [channel, level] : parsed.channels)
        marlo::Log2::setChannelFilterLevel(channel.toStdString(), toSeverity(level));
    const QString folder = FileSystem::location(QStandardPaths::AppLocalDataLocation, true, true);
    marlo::Log2::init(folder.toStdString(), "app", toSeverity(parsed.defaultLevel));
    // Calling initialize a second time replaces the earlier instance.
    theInstance().reset(new Log);
}

QString Log::logFile()
{
    // This is the file the core writes for the "app" name that initialize passes to init.
    return QString::fromStdString(marlo::Log2::logFile("app").string());
}

void Log::shutdown()
{
    marlo::Log2::shutdown();
}

Log* Log::instance()
{
    return theInstance().get();
}

void Log::write(const QString& message, Level level) { writePlain(level, message); }
// The forms without a level write at Info.
void Log::write(const QString& message) { writePlain(InfoLevel, message); }
void Log::write(const QString& where, const QString& message, Level level) { writeOn(level, where, message); }
void Log::write(const QString& where, const QString& message) { writeOn(InfoLevel, where, message); }

void Log::fatal(const QString& message) { writePlain(FatalLevel, message); }
void Log::fatal(const QString& where, const QString& message) { writeOn(FatalLevel, where, message); }
void Log::error(const QString& message) { writePlain(ErrorLevel, message); }
void Log::error(const QString& where, const QString& message) { writeOn(ErrorLevel, where, message); }
void Log::warning(const QString& message) { writePlain(WarningLevel, message); }
void Log::warning(const QString& where, const QString& message) { writeOn(WarningLevel, where, message); }
void Log::info(const QString& message) { writePlain(InfoLevel, message); }
void Log::info(const QString& where, const QString& message) { writeOn(InfoLevel, where, message); }
void Log::debug(const QString& message) { writePlain(DebugLevel, message); }
void Log::debug(const QString& where, const QString& message) { writeOn(DebugLevel, where, message); }
void Log::trace(const QString& message) { writePlain(TraceLevel, message); }
void Log::trace(const QString& where, const QString& message) { writeOn(TraceLevel, where, message); }

}  // namespace Base
