/*
 * Turns starting at login on and off by writing or deleting a desktop entry named after the
 * application in the user's autostart folder. AutoStart forwards to LinuxAutoStart and emits
 * autoStartEnabledChanged on its singleton only when the entry's presence changed. The Exec line
 * comes from the executable path: "-bin" is turned into ".sh", the path is escaped for
 * desktop-entry rules, and --autostart is added. isAutoStarted() looks for that flag among the
 * process arguments.
 */
#include <base/AutoStart.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace Base {
namespace {

const QString autostartFolder = QStringLiteral("/.config/autostart/");

// Desktop entries start programs without a shell but split Exec at blanks and
// give these characters meaning, so a path holding one must be quoted.
bool needsQuotes(const QString& argument)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    for (const QChar c : argument)
        if (reserved.contains(c))
            return true;
    return false;
}

QString execArgument(QString argument)
{
    // A lone "%" would be read as a field code.
    argument.replace(QLatin1Char('%'), QLatin1String("%%"));
    if (needsQuotes(argument)) {
        QString quoted;
        for (const QChar c : argument) {
            if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
                quoted += QLatin1Char('\\');
            quoted += c;
        }
        argument = QLatin1Char('"') + quoted + QLatin1Char('"');
    }
    return argument;
}

// The escapes of a string value, undone by the reader before the quoting.
QString stringValue(QString value)
{
    // Backslashes must be doubled first; otherwise the backslashes added for "\n" and the others
    // would be doubled again.
    value.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    value.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    value.replace(QLatin1Char('\t'), QLatin1String("\\t"));
    value.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    return value;
}

}  // namespace

AutoStart::AutoStart(QObject* parent) : SafeSingleton<AutoStart>(parent) {}

bool AutoStart::isAvailable()
{
    return true;
}

bool AutoStart::isEnabled()
{
    return Linux::LinuxAutoStart::isEnabled();
}

bool AutoStart::isAutoStarted()
{
    return Linux::LinuxAutoStart::isAutoStarted();
}

void AutoStart::setEnabled(bool enabled)
{
    // The entry's presence is compared before and after because a failed write goes unreported.
    // Enabling an entry that already exists rewrites it without a signal.
    const bool before = isEnabled();
    Linux::LinuxAutoStart::setEnabled(enabled);
    if (isEnabled() != before) {
        if (AutoStart* object = instance())
            emit object->autoStartEnabledChanged();
    }
}

namespace Linux {

QString LinuxAutoStart::entryPath()
{
    return QDir::homePath() + autostartFolder + QCoreApplication::applicationName() + QStringLiteral(".desktop");
}

bool LinuxAutoStart::isEnabled()
{
    return QFileInfo::exists(entryPath());
}

bool LinuxAutoStart::isAutoStarted()
{
    // Computed once per process, matching the flag regardless of case.
    static const bool autoStarted =
        QCoreApplication::arguments().contains(QStringLiteral("--autostart"), Qt::CaseInsensitive);
    return autoStarted;
}

void LinuxAutoStart::setEnabled(bool enabled)
{
    if (!enabled) {
        QFile::remove(entryPath());
        return;
    }
    // If the folder cannot be made or the file cannot be opened, nothing changes and nothing is
    // reported, so setEnabled's check emits no signal.
    if (!QDir().mkpath(QDir::homePath() + autostartFolder))
        return;
    QFile file(entryPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    QTextStream stream(&file);
    // Desktop entries are UTF-8 whatever the locale says.
    stream.setCodec("UTF-8");
    stream << QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=%2\nX-GNOME-Autostart-enabled=true")
                  .arg(QCoreApplication::applicationName(), launchCommand(QCoreApplication::applicationFilePath()));
}

QString LinuxAutoStart::launchCommand(const QString& executablePath)
{
    const QFileInfo executable(executablePath);
    QString name = executable.completeBaseName();
    // Every "-bin" in the name is replaced, so "app-bin" becomes "app.sh" and the entry launches
    // the script beside the binary.
    name.replace(QLatin1String("-bin"), QLatin1String(".sh"));
    const QString program = executable.absolutePath() + QLatin1Char('/') + name;
    return stringValue(execArgument(program) + QStringLiteral(" --autostart"));
}

}  // namespace Linux
}  // namespace Base
