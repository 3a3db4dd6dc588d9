#pragma once

// Between the update manager and the user: runs the periodic silent checks,
// turns the manager's reports into the progress dialog, the offer dialog and
// message boxes, and the user's choices there into calls on the manager.
// GUI thread only.

#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QTimer>

#include <base/Logger.h>

#include <SoftwareUpdate/Manager.h>
#include <SoftwareUpdate/SoftwareUpdateChannel.h>

namespace SoftwareUpdate {

class DownloadView;
class UpdateView;

class ManagerController : public QObject {
    Q_OBJECT
public:
    // contact: the support address shown when an update fails ("mailto:" is
    // dropped); siteUrl: the page "View Site" opens.
    ManagerController(const QSharedPointer<Manager>& manager, const QString& siteUrl, const QString& contact,
                      QObject* parent = nullptr);
    ~ManagerController() override;

    // The dialogs being shown, for their owner's tests; null when none.
    UpdateView* updateView() const;
    DownloadView* downloadView() const;

protected slots:
    void activationStatusChanged();
    void managerCheckStarted();
    void managerUpdateNotAvailable();
    void managerUpdateAvailable(SoftwareUpdate::Patch patch);
    void managerUpdateFailed(SoftwareUpdate::Manager::Error error, QString description);
    void managerDownloadProgress(qint64 received, qint64 total);
    void managerDownloadCompleted();
    void managerExtractProgress(int completeness);
    void managerExtractCompleted();
    void viewSkipSelected();
    void viewLaterSelected();
    void viewDownloadSelected(bool manual, QString manualUrl);
    void viewInstallSelected();
    void viewCancelSelected();
    void timerTimeout();

private:
    void replaceDownloadView(DownloadView* view);
    void discardUpdateView();
    void discardDownloadView();
    void openInBrowser(const QString& url);

    QSharedPointer<Manager> m_manager;
    QString m_siteUrl;
    QString m_contact;
    QPointer<UpdateView> m_updateView;
    QPointer<DownloadView> m_downloadView;
    QTimer m_timer;
    QList<QMetaObject::Connection> m_connections;
    Base::Logger<SoftwareUpdateChannel, ManagerController> m_logger;
};

}  // namespace SoftwareUpdate
