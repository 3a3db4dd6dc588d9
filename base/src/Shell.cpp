/*
 * Runs commands, scripts and programs through QProcess, with every route ending in
 * LinuxShell::run. Elevated runs are refused with false, and isAdmin reports false. With wait, the
 * call blocks until the child exits and succeeds only on a normal exit with code 0. Without wait,
 * the child starts detached and only the start is reported.
 */
#include <base/Shell.h>

#include <QProcess>

namespace Base {

bool Shell::isAdmin()
{
    return false;
}

bool Shell::runCommand(const QString& command, Privileges privileges, bool wait)
{
    // The command goes to sh -c as a single argument, so the shell does the parsing.
    return Linux::LinuxShell::run(QStringLiteral("sh"), {QStringLiteral("-c"), command}, privileges == Admin, wait);
}

bool Shell::runScript(const QString& script, Privileges privileges, bool wait)
{
    return Linux::LinuxShell::run(QStringLiteral("sh"), {script}, privileges == Admin, wait);
}

bool Shell::runApplication(const QString& application, const QString& arguments, Privileges privileges, bool wait)
{
    // The arguments are split by QProcess::splitCommand's quoting rules, and this route discards
    // the child's output.
    return Linux::LinuxShell::run(application, QProcess::splitCommand(arguments), privileges == Admin, wait, true);
}

namespace Linux {

bool LinuxShell::run(const QString& program, const QStringList& arguments, bool elevated, bool wait,
                     bool discardOutput)
{
    if (elevated)
        return false;

    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    // A GUI process has no one typing; a child reading its input must not wait.
    process.setStandardInputFile(QProcess::nullDevice());
    if (discardOutput) {
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
    } else {
        process.setProcessChannelMode(QProcess::ForwardedChannels);
    }

    // Returns as soon as the child has started; its exit status is never seen.
    if (!wait)
        return process.startDetached();

    process.start();
    // -1 waits with no time limit; a program that cannot start gives false.
    if (!process.waitForStarted(-1))
        return false;
    process.waitForFinished(-1);
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

}  // namespace Linux
}  // namespace Base
