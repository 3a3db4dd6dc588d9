/*
 * Shows the install progress window while an Installer runs, and on failure a message box that
 * offers the product site. Installer's started, completed and failed signals drive it. Each of
 * them replaces or discards the single DownloadView it tracks.
 */
#include <SoftwareUpdate/InstallerController.h>

#include <QDesktopServices>
#include <QUrl>

#include <SoftwareUpdate/DownloadView.h>
#include <SoftwareUpdate/MaMessageBox.h>

namespace SoftwareUpdate {

InstallerController::InstallerController(QSharedPointer<Installer> installer, const QString& siteUrl,
                                         const QString& contact, QObject* parent)
    : QObject(parent), m_installer(std::move(installer)), m_siteUrl(siteUrl), m_contact(contact)
{
    connect(m_installer.data(), &Installer::started, this, &InstallerController::installerStarted);
    connect(m_installer.data(), &Installer::completed, this, &InstallerController::installerCompleted);
    connect(m_installer.data(), &Installer::failed, this, &InstallerController::installerFailed);
}

InstallerController::~InstallerController()
{
    if (m_installer)
        disconnect(m_installer.data(), nullptr, this, nullptr);
    delete m_downloadView.data();
}

DownloadView* InstallerController::downloadView() const
{
    return m_downloadView.data();
}

void InstallerController::installerStarted()
{
    // Any previous view is dropped first, so at most one progress window exists.
    discardView();
    m_downloadView = new DownloadView(true);
    m_downloadView->processInstallStarted();
    m_downloadView->show();
}

void InstallerController::installerCompleted()
{
    discardView();
}

void InstallerController::installerFailed(Installer::Error error)
{
    discardView();
    // A cancellation shows no message.
    if (error == Installer::CancelError)
        return;
    QString contact = m_contact;
    // A prefix such as "MAILTO:" is dropped whatever its letter case, leaving the bare contact in
    // the text.
    contact.remove(QStringLiteral("mailto:"), Qt::CaseInsensitive);
    const QString text = tr("Please download and install it manually from our site or contact us via %1.").arg(contact)
                         + QStringLiteral("\n\nError %1").arg(int(error));
    // Index 0 is the View Site button, so only that click opens the site.
    if (MaMessageBox::showMessage(tr("Can't automatically update application!"), text, tr("View Site")) == 0)
        QDesktopServices::openUrl(QUrl(m_siteUrl));
}

void InstallerController::discardView()
{
    if (!m_downloadView)
        return;
    m_downloadView->hide();
    // Uses deleteLater because the view may be emitting a signal. The pointer is cleared at once,
    // so later calls see no view.
    m_downloadView->deleteLater();
    m_downloadView.clear();
}

}  // namespace SoftwareUpdate
