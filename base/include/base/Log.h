#pragma once

// Qt-side entrance to the logging core: starts it from the command line's
// channel settings and writes Qt strings, optionally on a named channel (the
// "where" argument). Offered to QML as an application-owned singleton.
//
//   Base::Log::initialize({"all=w", "Feedback=d"});   // once, after the app object
//   Base::Log::error("FileSystem::copy", "Failed");   // record on that channel
//   Base::Log::info("plain");                         // record without a channel

#include <QObject>
#include <QString>
#include <QStringList>

namespace Base {

class Log : public QObject {
    Q_OBJECT

public:
    // The logging core's severity numbers.
    enum Level { TraceLevel = 0, DebugLevel, InfoLevel, WarningLevel, ErrorLevel, FatalLevel };
    Q_ENUM(Level)

    Q_INVOKABLE static void write(const QString& message, Base::Log::Level level);
    Q_INVOKABLE static void write(const QString& message);
    Q_INVOKABLE static void write(const QString& where, const QString& message, Base::Log::Level level);
    Q_INVOKABLE static void write(const QString& where, const QString& message);

    Q_INVOKABLE static void fatal(const QString& message);
    Q_INVOKABLE static void fatal(const QString& where, const QString& message);
    Q_INVOKABLE static void error(const QString& message);
    Q_INVOKABLE static void error(const QString& where, const QString& message);
    Q_INVOKABLE static void warning(const QString& message);
    Q_INVOKABLE static void warning(const QString& where, const QString& message);
    Q_INVOKABLE static void info(const QString& message);
    Q_INVOKABLE static void info(const QString& where, const QString& message);
    Q_INVOKABLE static void debug(const QString& message);
    Q_INVOKABLE static void debug(const QString& where, const QString& message);
    Q_INVOKABLE static void trace(const QString& message);
    Q_INVOKABLE static void trace(const QString& where, const QString& message);

    // Entries "channel=level" (levels trace/debug/info/warning/error/fatal or
    // their first letters, anything else: trace; no "=": trace); the channel
    // "all" sets the default threshold, otherwise info. Starts the core with
    // the log "app" in the application's local data folder.
    static void initialize(QStringList&& settings);
    // Full path of this run's log file; empty before initialize.
    static QString logFile();
    // Final for the process: later records are dropped.
    static void shutdown();
    // The object initialize made, null before.
    static Log* instance();

private:
    Log() = default;
};

}  // namespace Base
