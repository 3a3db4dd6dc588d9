/*
 * Main view model behind the application's windows. It exposes the about data and the update
 * state, and opens the application database, falling back to a backup when the first attempt
 * fails. It turns alerts from later starts into file openings and posts a pinned notification when
 * an update is ready to install. The update manager's signals drive the check-available property,
 * the quit and the install notification; a message center, when given, feeds onMessageReceived().
 * openFiles() and onMessageReceived() have empty bodies here.
 */
#include <apputils/MainViewModel.h>

#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPointer>

#include <apputils/ApplicationDatabase.h>
#include <apputils/HandOver.h>
#include <base/Action.h>
#include <base/Log.h>
#include <base/SafeSingleton.h>
#include <feedback/Analytics.h>
#include <feedback/Message.h>
#include <feedback/MessageCenter.h>
#include <feedback/NewsCenter.h>
#include <marlo/http/HttpRequestsPool.h>
#include <mvvm/Dialog.h>
#include <notification/Center.h>
#include <notification/Notification.h>
#include <SoftwareUpdate/Manager.h>

namespace AppUtils::Qml {

namespace {

// The files SQLite may keep beside a database: write-ahead log, its index,
// rollback journal. They belong to the main file and move with it.
const char* const companionSuffixes[] = {"-wal", "-shm", "-journal"};

// A name is free only if neither the backup nor any companion of it exists, so no move lands on a
// leftover log or journal.
bool backupNameIsFree(const QString& backupPath)
{
    if (QFileInfo::exists(backupPath))
        return false;
    for (const char* suffix : companionSuffixes)
        if (QFileInfo::exists(backupPath + QLatin1String(suffix)))
            return false;
    return true;
}

}  // namespace

MainViewModel::MainViewModel(const QSharedPointer<SoftwareUpdate::Manager>& updateManager,
                             const std::shared_ptr<marlo::http::HttpRequestsPool>& requestsPool,
                             std::unique_ptr<Feedback::MessageCenter> messageCenter, const QString& stage)
    : m_updateManager(updateManager)
    , m_requestsPool(requestsPool)
    , m_messageCenter(std::move(messageCenter))
{
    m_about.setStage(stage);

    if (m_messageCenter)
        connect(m_messageCenter.get(), &Feedback::MessageCenter::messageReceived, this,
                &MainViewModel::onMessageReceived);
    if (m_updateManager) {
        SoftwareUpdate::Manager* manager = m_updateManager.data();
        connect(manager, &SoftwareUpdate::Manager::stateChanged, this, &MainViewModel::checkUpdatesAvailableChanged);
        // An update manager that asks to quit ends the whole application.
        connect(manager, &SoftwareUpdate::Manager::quitRequested, qApp, &QCoreApplication::quit);
        connect(manager, &SoftwareUpdate::Manager::readyToInstall, this, &MainViewModel::sendInstallUpdateMessage);
    }
}

MainViewModel::~MainViewModel() = default;

Gui::About MainViewModel::about() const
{
    return m_about;
}

// Checking is offered only in the no-update and update-available states; every other state, and a
// missing manager, give false.
bool MainViewModel::isCheckUpdatesAvailable() const
{
    if (!m_updateManager)
        return false;
    const SoftwareUpdate::Manager::State state = m_updateManager->state();
    return state == SoftwareUpdate::Manager::NoUpdateState || state == SoftwareUpdate::Manager::UpdateAvailableState;
}

SoftwareUpdate::Manager* MainViewModel::softwareUpdateManager() const
{
    return m_updateManager.data();
}

void MainViewModel::checkUpdates()
{
    if (m_updateManager)
        m_updateManager->check(false);
}

// Same as loadAppDbNoThrow() but reports failure as std::runtime_error instead of false.
void MainViewModel::loadAppDb()
{
    if (!tryLoadAppDb())
        throw std::runtime_error("loadAppDb: Failed to create a backup");
}

bool MainViewModel::loadAppDbNoThrow()
{
    return tryLoadAppDb();
}

// Tries the database at its path once. If that yields no database, the file and its companions
// move to a backup name and a second attempt is made at the vacated path; a failed move means no
// second attempt. On success, the notifications shown so far are cleared and both centers switch
// to the database's stores. On failure, a fatal log entry and an analytics event are written and
// false is returned.
bool MainViewModel::tryLoadAppDb()
{
    createAppDb();
    if (!appDb() && backupAppDb())
        createAppDb();

    const boost::shared_ptr<ApplicationDatabase> database = appDb();
    if (database) {
        if (Notification::Center* center = Notification::Center::instance()) {
            center->clearNotifications(false);
            center->setStorage(database->notificationsStorage());
        }
        if (Feedback::NewsCenter* news = Feedback::NewsCenter::instance())
            news->setStorage(database->newsStorage());
        return true;
    }

    Base::Log::fatal(QStringLiteral("Backup has failed. Can't create application databases"));
    Feedback::Analytics::addEvent(QStringLiteral("AppDatabase"), QStringLiteral("BackupFailed"),
                                  QStringLiteral("loadAppDb"), std::nullopt, QVariantMap(), true);
    return false;
}

// A second call finds the pointer empty and does nothing.
void MainViewModel::stopAndResetRequestsPool()
{
    if (!m_requestsPool)
        return;
    m_requestsPool->stop();
    m_requestsPool.reset();
}

// Inserts the version, today's ISO date and, from index 1 on, the index before the extension.
// "/data/app.db" with index 0 gives "/data/app_<version>_<date>.db", and with index 2 gives
// "/data/app_<version>_<date>_2.db". A path without an extension gets no dot.
QString MainViewModel::createBackupPath(const QString& path, int index)
{
    const QString suffix = QFileInfo(path).suffix();
    const QString suffixText = suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix;
    const QString base = suffix.isEmpty() ? path : path.left(path.size() - suffixText.size());

    QStringList parts{base, QCoreApplication::applicationVersion(), QDate::currentDate().toString(Qt::ISODate)};
    if (index > 0)
        parts << QString::number(index);
    return parts.join(QLatin1Char('_')) + suffixText;
}

bool MainViewModel::backupAppDb()
{
    QString backupPath;
    // Counts up from 0 until backupNameIsFree() accepts the name.
    for (int index = 0;; ++index) {
        backupPath = createBackupPath(m_databasePath, index);
        if (backupNameIsFree(backupPath))
            break;
    }

    // The file must be closed before it moves.
    resetAppDb();
    Base::Log::warning(QStringLiteral("Backing up App Database from %1 to %2").arg(m_databasePath, backupPath));

    // The file and its companions move together or not at all: a log or
    // journal left beside the new file would be paired with it by SQLite,
    // and beside the backup it completes what the backup holds.
    std::vector<std::pair<QString, QString>> moves{{m_databasePath, backupPath}};
    for (const char* suffix : companionSuffixes) {
        const QString companion = m_databasePath + QLatin1String(suffix);
        if (QFileInfo::exists(companion))
            moves.emplace_back(companion, backupPath + QLatin1String(suffix));
    }
    // On the first failed rename, the moves already done are undone in reverse order and false is
    // returned. With three moves failing at the third, done steps back to 1 and then 0, restoring
    // the companion and then the main file.
    for (std::size_t done = 0; done < moves.size(); ++done) {
        if (QDir().rename(moves[done].first, moves[done].second))
            continue;
        Base::Log::warning(QStringLiteral("Failed to move %1 to %2").arg(moves[done].first, moves[done].second));
        while (done-- > 0)
            QDir().rename(moves[done].second, moves[done].first);
        return false;
    }
    return true;
}

// Files are opened first; the main window is then raised and alertTriggered emitted, whatever the
// message held.
void MainViewModel::receiveAlert(const QString& message)
{
    processAlert(message);
    Mvvm::Qml::Dialog::showMainWindow();
    emit alertTriggered();
}

void MainViewModel::processAlert(const QString& message)
{
    // A message in another form (an older version's) only raises the window.
    if (const std::optional<QStringList> files = HandOver::decode(message); files && !files->isEmpty())
        openFiles(*files);
}

void MainViewModel::openFiles(const QStringList&)
{
}

void MainViewModel::onMessageReceived(const Feedback::Message&)
{
}

// Posts a pinned, preserved information notification whose one action asks the update manager to
// install.
void MainViewModel::sendInstallUpdateMessage(const QString& title, const QString& description,
                                             const QString& actionTitle)
{
    auto* action = new Base::Action(nullptr);
    action->setEnabled(true);
    // The handler keeps only a weak reference, so clicking a notification that outlives the
    // manager does nothing.
    const QWeakPointer<SoftwareUpdate::Manager> manager = m_updateManager;
    action->setHandler([manager] {
        // Through the meta-object: the slot of the most derived class runs.
        if (const QSharedPointer<SoftwareUpdate::Manager> strong = manager.toStrongRef())
            QMetaObject::invokeMethod(strong.data(), "installShellCommand", Qt::DirectConnection,
                                      Q_ARG(QString, QString()), Q_ARG(bool, false));
    });

    Notification::Params params;
    params.type = Notification::NotificationType::Information;
    params.title = title;
    params.description = description;
    params.pinned = true;
    params.duration = 10;
    params.preserved = true;
    params.timestamp = QDateTime::currentSecsSinceEpoch();
    params.firstAction = std::make_unique<Notification::Action>(actionTitle, action, [] { return true; });

    const QSharedPointer<Notification::Notification> notification =
        QSharedPointer<MakeSharedHelper<Notification::Notification>>::create(std::move(params), nullptr);
    // With no notification center, the notification is dropped.
    if (Notification::Center* center = Notification::Center::instance())
        center->pushNotification(notification, QString(), QPointer<QObject>(), false);
}

}  // namespace AppUtils::Qml
