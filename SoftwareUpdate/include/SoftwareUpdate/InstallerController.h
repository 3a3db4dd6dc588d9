#pragma once

// Shows the installer's "Installing..." dialog while it copies and, when
// the copy fails, the box that sends the user to the site or to support.

#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QString>

#include <SoftwareUpdate/Installer.h>

namespace SoftwareUpdate {

class DownloadView;

class InstallerController : public QObject {
    Q_OBJECT
public:
    InstallerController(QSharedPointer<Installer> installer, const QString& siteUrl, const QString& contact,
                        QObject* parent = nullptr);
    ~InstallerController() override;

    // The dialog shown while installing; null when none.
    DownloadView* downloadView() const;

protected slots:
    void installerStarted();
    void installerCompleted();
    void installerFailed(SoftwareUpdate::Installer::Error error);

private:
    void discardView();

    QSharedPointer<Installer> m_installer;
    QString m_siteUrl;
    QString m_contact;
    QPointer<DownloadView> m_downloadView;
};

}  // namespace SoftwareUpdate
