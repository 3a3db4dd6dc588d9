#pragma once

// The framework's part of every main window's view model ("dataContext"):
// the update manager and the About record for QML, the install notification,
// bringing the window forward for a second instance, the application
// database with its backup, and stopping the shared request pool at the end.

#include <memory>

#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

#include <boost/shared_ptr.hpp>

#include <gui/About.h>

namespace marlo::http {
class HttpRequestsPool;
}
namespace SoftwareUpdate {
class Manager;
}
namespace Feedback {
class MessageCenter;
struct Message;
}  // namespace Feedback

namespace AppUtils::Qml {

class ApplicationDatabase;

class MainViewModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(Gui::About about READ about CONSTANT)
    Q_PROPERTY(bool checkUpdatesAvailable READ isCheckUpdatesAvailable NOTIFY checkUpdatesAvailableChanged)
    Q_PROPERTY(SoftwareUpdate::Manager* softwareUpdateManager READ softwareUpdateManager CONSTANT)

public:
    MainViewModel(const QSharedPointer<SoftwareUpdate::Manager>& updateManager,
                  const std::shared_ptr<marlo::http::HttpRequestsPool>& requestsPool,
                  std::unique_ptr<Feedback::MessageCenter> messageCenter, const QString& stage);
    ~MainViewModel() override;

    Gui::About about() const;
    // While the manager is idle or holds an offer.
    bool isCheckUpdatesAvailable() const;
    SoftwareUpdate::Manager* softwareUpdateManager() const;

    Q_INVOKABLE void checkUpdates();

    // Opens the database, backing the file up and re-creating it once when
    // it cannot be opened. loadAppDb throws std::runtime_error when even
    // that fails; loadAppDbNoThrow returns false.
    void loadAppDb();
    bool loadAppDbNoThrow();

    // Stops the pool (waiting for running requests) once and lets it go.
    void stopAndResetRequestsPool();

    // Moves the database file and its SQLite companions to the first free
    // backup name of the day; the main file's move decides the result.
    virtual bool backupAppDb();
    virtual void createAppDb() = 0;
    virtual void resetAppDb() = 0;
    virtual boost::shared_ptr<ApplicationDatabase> appDb() const = 0;

    // path's base, the application version, today's date ("yyyy-MM-dd") and
    // the index when above 0, joined by "_", then path's suffix.
    static QString createBackupPath(const QString& path, int index);

    QString databasePath() const { return m_databasePath; }

    // Files named at start-up, or by a later start that handed over (as
    // absolute paths): the product takes what it can open.
    virtual void openFiles(const QStringList& paths);

public slots:
    void receiveAlert(const QString& message);

signals:
    void checkUpdatesAvailableChanged();
    void alertTriggered();

protected slots:
    virtual void processAlert(const QString& message);
    virtual void onMessageReceived(const Feedback::Message& message);

private slots:
    void sendInstallUpdateMessage(const QString& title, const QString& description, const QString& actionTitle);

protected:
    bool tryLoadAppDb();
    void setDatabasePath(const QString& path) { m_databasePath = path; }
    void setCompany(const QString& company) { m_about.setCompany(company); }
    Feedback::MessageCenter* messageCenter() const { return m_messageCenter.get(); }

private:
    QSharedPointer<SoftwareUpdate::Manager> m_updateManager;
    std::shared_ptr<marlo::http::HttpRequestsPool> m_requestsPool;
    std::unique_ptr<Feedback::MessageCenter> m_messageCenter;
    Gui::About m_about;
    QString m_databasePath;
};

}  // namespace AppUtils::Qml
