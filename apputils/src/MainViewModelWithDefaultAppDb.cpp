/*
 * Extends the main view model with an application database kept in a fixed file, app.db in the
 * per-user application-local data folder. The constructor sets that path once; createAppDb opens
 * the database there, resetAppDb drops this object's handle, and appDb hands out a shared handle
 * that is null before the first open, after a failed open or after a reset.
 */
#include <apputils/MainViewModelWithDefaultAppDb.h>

#include <boost/exception/diagnostic_information.hpp>

#include <QDir>
#include <QStandardPaths>

#include <apputils/ApplicationDatabase.h>
#include <base/FileSystem.h>
#include <base/Log.h>
#include <feedback/Analytics.h>
#include <feedback/MessageCenter.h>
#include <SoftwareUpdate/Manager.h>

namespace AppUtils::Qml {

MainViewModelWithDefaultAppDb::MainViewModelWithDefaultAppDb(
    const QSharedPointer<SoftwareUpdate::Manager>& updateManager,
    const std::shared_ptr<marlo::http::HttpRequestsPool>& requestsPool,
    std::unique_ptr<Feedback::MessageCenter> messageCenter, const QString& stage)
    : MainViewModel(updateManager, requestsPool, std::move(messageCenter), stage)
{
    setDatabasePath(QStringLiteral("%1%2app.db")
                        .arg(Base::FileSystem::location(QStandardPaths::AppLocalDataLocation, true, true),
                             QDir::separator()));
}

MainViewModelWithDefaultAppDb::~MainViewModelWithDefaultAppDb() = default;

void MainViewModelWithDefaultAppDb::createAppDb()
{
    // Drops the old handle before opening, so a failed open leaves m_appDb null rather than still
    // holding the previous database.
    m_appDb.reset();
    try {
        m_appDb = ApplicationDatabase::create(databasePath().toStdString());
    } catch (...) {
        const QString diagnostic = QString::fromStdString(boost::current_exception_diagnostic_information());
        Base::Log::error(QStringLiteral("MainViewModelWithDefaultAppDb"),
                         QStringLiteral("%1:%2").arg(QStringLiteral("createAppDb"), diagnostic));
        Feedback::Analytics::addEvent(QStringLiteral("Database"),
                                      QStringLiteral("Open Failed (%1)").arg(QStringLiteral("createAppDb")), diagnostic,
                                      std::nullopt, QVariantMap(), true);
    }
}

void MainViewModelWithDefaultAppDb::resetAppDb()
{
    m_appDb.reset();
}

boost::shared_ptr<ApplicationDatabase> MainViewModelWithDefaultAppDb::appDb() const
{
    return m_appDb;
}

}  // namespace AppUtils::Qml
