/*
 * Turns Manager signals into dialogs and drives periodic checks. A repeating timer checks silently
 * every three hours. A one-shot timer owned by the application runs the first silent check ten
 * seconds after construction. Check progress and downloads show in a DownloadView and an offered
 * update in an UpdateView, each held by a pointer that is replaced or discarded. View buttons call
 * back into skip, later, download, install or cancel. Most Manager signals arrive queued, so their
 * dialogs open on a later event-loop turn, after the Manager's own call has returned.
 */
#include <SoftwareUpdate/ManagerController.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QLayout>
#include <QSpacerItem>
#include <QTimer>
#include <QUrl>

#include <utility>

#include <base/Desktop.h>
#include <base/PropertyBinding.h>
#include <gui/Window.h>

#include <SoftwareUpdate/DownloadView.h>
#include <SoftwareUpdate/MaMessageBox.h>
#include <SoftwareUpdate/UpdateView.h>

namespace SoftwareUpdate {

namespace {

// Three hours is 10,800,000 ms, which fits in an int.
constexpr int checkIntervalMs = 3 * 60 * 60 * 1000;
constexpr int firstCheckDelayMs = 10 * 1000;

// Positions a dialog once; one that found no window to centre on is tried
// again next time.
void centerInActiveWindow(QDialog* dialog, bool useSizeHint)
{
    const char* centered = "isCenteredInActiveWindow";
    // The flag is a dynamic property on the dialog, so a centred dialog is not re-centred when
    // shown again.
    if (dialog->property(centered).toBool())
        return;
    // Settle the size the layout gives the dialog on show, or it is centred
    // by the form's first size and lands off centre.
    dialog->ensurePolished();
    if (QLayout* layout = dialog->layout())
        layout->activate();
    // The flag is set only when centring succeeded.
    if (Gui::Window::centerInActiveWindow(dialog, useSizeHint))
        dialog->setProperty(centered, true);
}

// The dialog may be the sender of the signal being handled: it goes at the
// next turn of the event loop, out of sight and deaf from now on.
void discard(QDialog* dialog, QObject* controller)
{
    if (!dialog)
        return;
    // Disconnected first, so nothing the dialog emits from now on reaches the controller.
    QObject::disconnect(dialog, nullptr, controller, nullptr);
    dialog->hide();
    dialog->deleteLater();
}

}  // namespace

ManagerController::ManagerController(const QSharedPointer<Manager>& manager, const QString& siteUrl,
                                     const QString& contact, QObject* parent)
    : QObject(parent), m_manager(manager), m_siteUrl(siteUrl), m_contact(contact), m_timer(this)
{
    // Registered by name so that Manager::Error can travel through the queued connections below.
    qRegisterMetaType<Manager::Error>("SoftwareUpdate::Manager::Error");
    Manager* source = m_manager.data();
    // stateChanged and both progress signals are direct; the rest are queued. All are kept in
    // m_connections so the destructor can undo exactly these.
    m_connections << connect(source, &Manager::stateChanged, this, &ManagerController::activationStatusChanged)
                  << connect(source, &Manager::checkStarted, this, &ManagerController::managerCheckStarted,
                             Qt::QueuedConnection)
                  << connect(source, &Manager::updateNotAvailable, this,
                             &ManagerController::managerUpdateNotAvailable, Qt::QueuedConnection)
                  << connect(source, &Manager::updateAvailable, this, &ManagerController::managerUpdateAvailable,
                             Qt::QueuedConnection)
                  << connect(source, &Manager::updateFailed, this, &ManagerController::managerUpdateFailed,
                             Qt::QueuedConnection)
                  << connect(source, &Manager::downloadProgress, this, &ManagerController::managerDownloadProgress)
                  << connect(source, &Manager::downloadCompleted, this,
                             &ManagerController::managerDownloadCompleted, Qt::QueuedConnection)
                  << connect(source, &Manager::extractProgress, this, &ManagerController::managerExtractProgress)
                  << connect(source, &Manager::extractCompleted, this, &ManagerController::managerExtractCompleted,
                             Qt::QueuedConnection)
                  << connect(&m_timer, &QTimer::timeout, this, &ManagerController::timerTimeout);

    // The repeating check first fires three hours after construction.
    m_timer.setInterval(checkIntervalMs);
    m_timer.start();
    // Holds the manager itself, so the first check comes also when the
    // controller is gone by then. A named child of the application, so that a
    // test can find it and run it out instead of waiting for the wall clock.
    auto* first = new QTimer(QCoreApplication::instance());
    first->setObjectName(QStringLiteral("firstUpdateCheckTimer"));
    first->setSingleShot(true);
    first->setTimerType(Qt::CoarseTimer);
    first->setInterval(firstCheckDelayMs);
    connect(first, &QTimer::timeout, first, [first, manager = m_manager]() mutable {
        // The one-shot timer deletes itself once it has fired.
        first->deleteLater();
        // Let go of the manager now, not when the timer is deleted.
        const auto held = std::exchange(manager, {});
        // A silent check opens no progress window and shows no message when nothing is found.
        held->check(true);
    });
    first->start();
}

ManagerController::~ManagerController()
{
    // Only the stored connections are undone. The first-check timer is separate and can still fire
    // after the controller is gone.
    for (const auto& connection : qAsConst(m_connections))
        disconnect(connection);
    m_timer.stop();
    // Views are deleted at once here, not on a later event-loop turn.
    delete m_downloadView.data();
    delete m_updateView.data();
}

UpdateView* ManagerController::updateView() const
{
    return m_updateView.data();
}

DownloadView* ManagerController::downloadView() const
{
    return m_downloadView.data();
}

void ManagerController::activationStatusChanged()
{
}

void ManagerController::managerCheckStarted()
{
    // check emits checkStarted only for non-silent checks, so the timer-driven checks do not open
    // this window.
    auto* view = new DownloadView(true);
    replaceDownloadView(view);
    connect(view, &DownloadView::cancelSelected, this, &ManagerController::viewCancelSelected);
    view->processCheckStarted();
    centerInActiveWindow(view, false);
    view->show();
}

void ManagerController::managerUpdateNotAvailable()
{
    // This message appears only for checks the user started, because parse emits
    // updateNotAvailable only when the check is not silent.
    discardDownloadView();
    discardUpdateView();
    MaMessageBox::showMessage(
        tr("You're up-to-date!"),
        tr("%1 %2 is currently the newest version available.").arg(m_manager->appName(), m_manager->appVersion()),
        QString());
}

void ManagerController::managerUpdateAvailable(SoftwareUpdate::Patch patch)
{
    discardDownloadView();
    discardUpdateView();
    auto* view = new UpdateView(m_manager->appName(), m_manager->appVersion(), patch);
    m_updateView = view;

    // The checkbox shows only for a patch that can install automatically. It is bound both ways to
    // the Manager's autoUpdateEnabled, which writes each change to settings.
    if (!patch.manual && m_manager->isAutoUpdateAvailable()) {
        new Base::PropertyBinding(view->autoUpdateBox(), QStringLiteral("checked"), m_manager.data(),
                                  QStringLiteral("autoUpdateEnabled"), Base::PropertyBinding::TwoWay, nullptr, view);
    } else {
        view->autoUpdateBox()->hide();
        // With the box hidden, its spacer shrinks to 5 px and the layout is recomputed.
        view->autoUpdateBoxSpacer()->changeSize(5, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
        view->layout()->invalidate();
    }

    connect(view, &UpdateView::skipSelected, this, &ManagerController::viewSkipSelected);
    connect(view, &UpdateView::laterSelected, this, &ManagerController::viewLaterSelected);
    // installSelected carries whether the patch is manual, and its page.
    connect(view, &UpdateView::installSelected, this, &ManagerController::viewDownloadSelected);
    centerInActiveWindow(view, false);
    view->show();
}

void ManagerController::managerUpdateFailed(SoftwareUpdate::Manager::Error error, QString description)
{
    discardDownloadView();
    discardUpdateView();
    // A cancel closes the views without a message.
    if (error == Manager::CancelError)
        return;

    // m_contact loses any mailto: prefix in any letter case for good; repeating the removal
    // changes nothing.
    m_contact.remove(QStringLiteral("mailto:"), Qt::CaseInsensitive);
    QString text = tr("Please download and install it manually from our site or contact us via %1.").arg(m_contact);
    // Example: error 3 with description "code 7, http code Undefined" ends the text with "error 3,
    // code 7, http code Undefined".
    text += QStringLiteral("\n\n") + QStringLiteral("error %1").arg(int(error));
    if (!description.isEmpty())
        text += QStringLiteral(", ") + description;
    // Index 0 is the View Site button.
    if (MaMessageBox::showMessage(tr("Can't automatically update application!"), text, tr("View Site")) == 0)
        Base::Desktop::open(QUrl(m_siteUrl));
}

void ManagerController::managerDownloadProgress(qint64 received, qint64 total)
{
    // Progress that arrives with no window open is dropped.
    if (m_downloadView)
        m_downloadView->processDownloadProgress(received, total);
}

void ManagerController::managerDownloadCompleted()
{
}

void ManagerController::managerExtractProgress(int completeness)
{
    if (m_downloadView)
        m_downloadView->processExtractProgress(completeness);
}

void ManagerController::managerExtractCompleted()
{
    if (m_downloadView)
        m_downloadView->processExtractCompleted();
}

void ManagerController::viewSkipSelected()
{
    m_manager->skip();
    discardUpdateView();
}

void ManagerController::viewLaterSelected()
{
    m_manager->later();
    discardUpdateView();
}

void ManagerController::viewDownloadSelected(bool manual, QString manualUrl)
{
    if (m_updateView)
        m_updateView->close();
    discardDownloadView();
    // A manual patch only opens its page. An automatic one gets a fresh progress window showing 0
    // of 0 before Manager::download starts.
    if (manual) {
        openInBrowser(manualUrl);
    } else {
        auto* view = new DownloadView(true);
        replaceDownloadView(view);
        connect(view, &DownloadView::installSelected, this, &ManagerController::viewInstallSelected);
        connect(view, &DownloadView::cancelSelected, this, &ManagerController::viewCancelSelected);
        view->processDownloadProgress(0, 0);
        centerInActiveWindow(view, false);
        view->show();
        m_manager->download();
    }
    // The update view is discarded in both cases.
    discardUpdateView();
}

void ManagerController::viewInstallSelected()
{
    // Both windows go away before install starts.
    discardDownloadView();
    discardUpdateView();
    m_manager->install();
}

void ManagerController::viewCancelSelected()
{
    // Both the check window and the download window route their cancel here.
    m_manager->cancel();
}

void ManagerController::timerTimeout()
{
    m_manager->check(true);
}

void ManagerController::replaceDownloadView(DownloadView* view)
{
    discardDownloadView();
    m_downloadView = view;
}

void ManagerController::discardUpdateView()
{
    // The pointer is cleared at once, while the dialog itself is deleted on a later event-loop
    // turn.
    discard(m_updateView.data(), this);
    m_updateView.clear();
}

void ManagerController::discardDownloadView()
{
    discard(m_downloadView.data(), this);
    m_downloadView.clear();
}

// The page comes from the appcast: only a web page is opened, never a local
// file or another program's scheme.
void ManagerController::openInBrowser(const QString& url)
{
    const QUrl page(url);
    const QString scheme = page.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        m_logger.write(boost::log::trivial::warning, "download page not opened, not a web address: " + url.toStdString());
        return;
    }
    Base::Desktop::open(page);
}

}  // namespace SoftwareUpdate
