/*
 * Copies the running program's folder over the install path on a worker thread, then prepares a
 * shell command that relaunches the updated program. install() checks the parameters and emits
 * started, then hands the source, target, delay and a logger copy to Base::Concurrent::run. The
 * watcher's finished signal brings the result back to copyFinished, which either fails or records
 * the command and emits completed. Both paths end with quitRequested. The stored command runs
 * later, from aboutToQuit or from the destructor depending on the shell behaviour.
 */
#include <SoftwareUpdate/Installer.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>
#include <utility>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QPointer>

#include <base/Concurrent.h>
#include <feedback/Analytics.h>

#include <SoftwareUpdate/Launcher.h>
#include <SoftwareUpdate/InstallerTesting.h>

#include "Environment.h"
#include "LogLevels.h"
#include "TreeCopy.h"

namespace SoftwareUpdate {

namespace {

// The wait before the copy starts, in milliseconds. It is atomic because the worker reads it, and
// replaceInstallerDelay resets it to 2000.
std::atomic<int> s_delayMs{2000};

void sendEvent(const QString& action, const QString& label, bool async)
{
    Feedback::Analytics::addEvent(QStringLiteral("Update"), action, label, {}, {}, async);
}

}  // namespace

namespace Testing {

void replaceInstallerDelay(std::optional<int> milliseconds)
{
    // An empty optional restores the default of 2000 ms rather than keeping the last value set.
    s_delayMs = milliseconds.value_or(2000);
}

}  // namespace Testing

Installer::Installer(QSharedPointer<Parameters> parameters, const QString& installerId, QObject* parent)
    : QObject(parent), m_parameters(std::move(parameters)), m_installerId(installerId)
{
    // Without an application object nothing connects aboutToQuit, so the CallOnQuit path has
    // nothing to trigger it.
    if (QCoreApplication* application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, &Installer::applicationAboutToQuit);
}

Installer::~Installer()
{
    if (QCoreApplication* application = QCoreApplication::instance())
        disconnect(application, &QCoreApplication::aboutToQuit, this, &Installer::applicationAboutToQuit);
    // With CallOnDestructor the relaunch command runs here; this does nothing while copyFinished
    // has not stored a command.
    if (m_shellBehavior == CallOnDestructor)
        runShellCommand();
}

Installer::ShellBehavior Installer::shellBehavior() const
{
    return m_shellBehavior;
}

void Installer::setShellBehavior(ShellBehavior behavior)
{
    m_shellBehavior = behavior;
}

void Installer::applicationAboutToQuit()
{
    if (m_shellBehavior == CallOnQuit)
        runShellCommand();
}

void Installer::runShellCommand()
{
    // Stays empty until copyFinished stores a command, so failed or no-launch installs start
    // nothing.
    if (m_shellProgram.isEmpty())
        return;
    // A launch failure is reported as ShellError, after completed and quitRequested were already
    // emitted.
    if (!Launcher::start(m_shellProgram, m_shellArguments))
        emit failed(ShellError);
}

void Installer::install()
{
    m_logger.write(info, "install update requested");
    sendEvent(QStringLiteral("Started"), QString(), true);
    // Without install parameters nothing is copied and the program is asked to quit, but neither
    // started nor failed is emitted.
    if (!m_parameters || !m_parameters->isInstall()) {
        m_logger.write(error, "no install parameter, quiting");
        sendEvent(QStringLiteral("Failed"), QStringLiteral("SoftwareUpdate::Installer: no install parameter, quiting"),
                  false);
        emit quitRequested();
        return;
    }
    emit started();

    const QString installPath = m_parameters->installPath();
    const bool noLaunch = m_parameters->isNoLaunch();
    // Source and target are fixed here as absolute paths, so the worker reads no member state.
    const QString source = QDir(detail::programFolder()).absolutePath();
    const QString target = QFileInfo(installPath).absoluteFilePath();
    // The delay is read once, so a later replaceInstallerDelay does not change this run.
    const int delayMs = s_delayMs.load();
    // The guard lets the worker see that the Installer was destroyed during the wait.
    QPointer<Installer> guard(this);
    auto logger = m_logger;

    auto* watcher = new QFutureWatcher<std::pair<bool, Error>>(this);
    // Runs in the Installer's thread. The pair holds ok and, on failure, the error to report.
    connect(watcher, &QFutureWatcher<std::pair<bool, Error>>::finished, this, [this, watcher, noLaunch, installPath] {
        Base::Concurrent::received(watcher);
        const auto result = watcher->result();
        watcher->deleteLater();
        copyFinished(result.first, result.second, noLaunch, installPath);
    });
    // After the delay, a destroyed Installer yields CancelError. A failed copyTree yields
    // CopyDirectoryError, and its reason goes only to the log. On success the Error half is
    // ignored.
    Base::Concurrent::run(watcher, [guard, logger, source, target, delayMs]() mutable -> std::pair<bool, Error> {
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        if (!guard)
            return {false, CancelError};
        logger.write(info, "starting");
        logger.write(info, ("copying from " + source + " to " + target).toStdString());
        const auto copied = detail::copyTree(source, target);
        if (!copied.ok) {
            logger.write(error, ("copy failed: " + copied.reason).toStdString());
            return {false, CopyDirectoryError};
        }
        return {true, CancelError};
    });
}

void Installer::copyFinished(bool ok, Error failure, bool noLaunch, const QString& installPath)
{
    if (!ok) {
        fail(failure);
        return;
    }
    m_logger.write(info, "completed");
    updateInfoInSystemRegistry();
    sendEvent(QStringLiteral("Completed"), QString(), false);
    emit completed();
    // With no-launch the command stays empty, and runShellCommand then does nothing.
    if (!noLaunch) {
        const QString executable = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        // The script sits in the install folder and takes the executable's base name: executable
        // App.bin with install path /opt/App gives /opt/App/App.sh.
        const QString script = QDir(QFileInfo(installPath).absoluteFilePath())
                                   .absoluteFilePath(QFileInfo(executable).baseName() + QStringLiteral(".sh"));
        m_shellProgram = QStringLiteral("sh");
        m_shellArguments = QStringList{script, QStringLiteral("--%1=true").arg(Parameters::updatedParameter())};
        m_logger.write(info, ("shell command init: path " + installPath + ", absoluteFilePath "
                              + QDir(installPath).absoluteFilePath(executable))
                                 .toStdString());
        m_logger.write(info, QStringLiteral("shell command: %1 \"%2\" --%3=\"true\"")
                                 .arg(m_shellProgram, script, Parameters::updatedParameter())
                                 .toStdString());
    }
    // Quit is requested even when a command is stored; the command runs only later, from
    // aboutToQuit or from the destructor.
    emit quitRequested();
}

void Installer::fail(Error failure)
{
    m_logger.write(error, QStringLiteral("failed, code: %1").arg(int(failure)).toStdString());
    sendEvent(QStringLiteral("Failed"), QStringLiteral("SoftwareUpdate::Installer: failed, code: %1").arg(int(failure)),
              false);
    // failed is emitted before quitRequested. A direct listener that opens a modal box therefore
    // closes it before the quit request goes out.
    emit failed(failure);
    emit quitRequested();
}

void Installer::updateInfoInSystemRegistry() const
{
}

}  // namespace SoftwareUpdate
