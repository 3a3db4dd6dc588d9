/*
 * Gives each test its own settings store and folders, a manager built on a test HTTP runtime, and
 * helpers that spin the event loop. UpdateEnvironment swaps the library's data and program
 * locations through its Testing hooks and restores them on destruction. SignalLog records each
 * manager signal as a line when it is handled. waitUntil, runQueuedCalls and checkAndWait process
 * events until a condition holds or the hang guard expires.
 */
#include "UpdateTestKit.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSettings>

#include <SoftwareUpdate/Testing.h>

#include "support/HangGuard.h"

namespace SoftwareUpdate::Test {

UpdateEnvironment::UpdateEnvironment()
{
    // These names select the store a default QSettings opens, so the clear below touches only the
    // tests' own settings.
    QCoreApplication::setOrganizationName(QStringLiteral("Marlo"));
    QCoreApplication::setApplicationName(QStringLiteral("UpdateTests"));
    QSettings settings;
    settings.clear();
    settings.sync();
    Testing::replaceAppDataLocation(m_data.path());
    Testing::replaceProgramFolder(m_program.path());
}

UpdateEnvironment::~UpdateEnvironment()
{
    Testing::replaceAppDataLocation(std::nullopt);
    Testing::replaceProgramFolder(std::nullopt);
    // A fresh default QSettings opens the same store and empties it for the next test.
    QSettings().clear();
}

void UpdateEnvironment::makeProgramFolderReadOnly() const
{
    QDir(m_program.path()).mkdir(QStringLiteral("check.write"));
}

QString UpdateEnvironment::writeFile(const QString& name, const QByteArray& text) const
{
    const QString path = QDir(m_files.path()).filePath(name);
    QFile file(path);
    // A failed open still returns the path, with no file behind it.
    if (file.open(QIODevice::WriteOnly))
        file.write(text);
    return path;
}

SignalLog::SignalLog(Manager* manager) : m_manager(manager)
{
    // Each connection uses this log as its context, so it ends when the log is destroyed.
    const auto add = [this](const QString& line) { lines << line; };
    connect(manager, &Manager::autoUpdateAvailableChanged, this, [add] { add(QStringLiteral("autoUpdateAvailableChanged")); });
    connect(manager, &Manager::autoUpdateEnabledChanged, this, [add] { add(QStringLiteral("autoUpdateEnabledChanged")); });
    connect(manager, &Manager::betaAccessEnabledChanged, this, [add] { add(QStringLiteral("betaAccessEnabledChanged")); });
    // The state is read when the signal is handled; the signal itself carries no value.
    connect(manager, &Manager::stateChanged, this,
            [add, this] { add(QStringLiteral("stateChanged %1").arg(int(m_manager->state()))); });
    connect(manager, &Manager::checkStarted, this, [add] { add(QStringLiteral("checkStarted")); });
    connect(manager, &Manager::updateNotAvailable, this, [add] { add(QStringLiteral("updateNotAvailable")); });
    connect(manager, &Manager::updateAvailable, this,
            [add](const Patch& patch) { add(QStringLiteral("updateAvailable ") + patch.version); });
    connect(manager, &Manager::updateFailed, this, [add](Manager::Error error, const QString& description) {
        // trimmed drops the trailing space left by an empty description, so "updateFailed 1 "
        // becomes "updateFailed 1".
        add(QStringLiteral("updateFailed %1 %2").arg(int(error)).arg(description).trimmed());
    });
    connect(manager, &Manager::downloadProgress, this, [add] { add(QStringLiteral("downloadProgress")); });
    connect(manager, &Manager::downloadCompleted, this, [add] { add(QStringLiteral("downloadCompleted")); });
    connect(manager, &Manager::extractProgress, this,
            [add](int completeness) { add(QStringLiteral("extractProgress %1").arg(completeness)); });
    connect(manager, &Manager::extractCompleted, this, [add] { add(QStringLiteral("extractCompleted")); });
    connect(manager, &Manager::quitRequested, this, [add] { add(QStringLiteral("quitRequested")); });
    connect(manager, &Manager::readyToInstall, this, [add] { add(QStringLiteral("readyToInstall")); });
}

bool runQueuedCalls()
{
    // The flag is shared so that the queued lambda still finds it valid if the wait gives up
    // first.
    auto ran = std::make_shared<bool>(false);
    QMetaObject::invokeMethod(QCoreApplication::instance(), [ran] { *ran = true; }, Qt::QueuedConnection);
    return waitUntil([ran] { return *ran; });
}

bool waitUntil(const std::function<bool()>& done)
{
    // The deadline is checked only between passes, and each pass may run events for up to 20 ms. A
    // condition that already holds returns true without running any events.
    QDeadlineTimer deadline(marlo::test::hangGuardMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

bool checkAndWait(Manager& manager, bool silent)
{
    manager.check(silent);
    // The wait ends once the state leaves CheckingState, so it relies on check() having entered
    // that state before returning; otherwise it ends at once.
    return waitUntil([&manager] { return manager.state() != Manager::CheckingState; });
}

// runtime is declared before manager, so it already exists when its context and pool are handed
// over here.
ManagerKit::ManagerKit(const QString& appCast, const QString& appVersion)
    : manager(std::make_unique<Manager>(QStringLiteral("vexo"), QStringLiteral("Vexo Image Compressor"), appVersion,
                                        appCast, runtime.context(), runtime.pool()))
{
    manager->setBuildPlatform(QStringLiteral("ubuntu-64"));
    manager->setRunPlatform(QStringLiteral("ubuntu-64"));
}

ManagerKit::~ManagerKit()
{
    // The manager is destroyed while the runtime it was built on still exists.
    manager.reset();
}

}  // namespace SoftwareUpdate::Test
