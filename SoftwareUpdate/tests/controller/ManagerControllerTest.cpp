// The controller between the manager and the user, against a loopback
// appcast: which dialog or box each outcome brings and what each choice does.

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSpacerItem>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

#include <SoftwareUpdate/DownloadView.h>
#include <SoftwareUpdate/ManagerController.h>
#include <SoftwareUpdate/UpdateView.h>

#include "FixtureServer.h"
#include "ModalBox.h"
#include "UpdateTestKit.h"
#include "support/HangGuard.h"

using namespace SoftwareUpdate;
using namespace SoftwareUpdate::Test;
using marlo::test::FixtureReply;
using marlo::test::FixtureServer;

namespace {

// Catches every page the code opens, whatever the scheme.
class OpenedPages : public QObject {
    Q_OBJECT
public:
    // Registers this object as the handler of each scheme, so QDesktopServices::openUrl calls the
    // open slot instead of launching anything. The destructor unregisters, so no later test
    // reaches a deleted handler.
    explicit OpenedPages(const QStringList& schemes) : m_schemes(schemes)
    {
        for (const QString& scheme : m_schemes)
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    ~OpenedPages() override
    {
        for (const QString& scheme : m_schemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }
    // Each URL passed to openUrl in a listed scheme, in order, as QUrl::toString gives it.
    QStringList opened;

public slots:
    void open(const QUrl& url) { opened << url.toString(); }

private:
    QStringList m_schemes;
};

// Builds a one-item feed: appcast("1.7", packaged) has title "Vexo 1.7", sparkle:version 1.7 and
// description "n1.7". A null link leaves the link element out.
QByteArray appcast(const QByteArray& version, const QByteArray& enclosure, const QByteArray& link = {})
{
    return "<rss><channel><item><title>Vexo " + version + "</title><sparkle:version>" + version
           + "</sparkle:version><description>n" + version + "</description>"
           + (link.isNull() ? QByteArray() : "<link>" + link + "</link>") + enclosure + "</item></channel></rss>";
}

// An enclosure with a URL makes an offer the manager downloads. The tests treat byHand, which has
// no URL, as an offer installed by hand that opens the item link.
const QByteArray packaged = "<enclosure url=\"https://127.0.0.1/p.zip\"/>";
const QByteArray byHand = "<enclosure/>";

template <class T>
T* child(QObject* parent, const char* name)
{
    // Finds a descendant by object name; a null parent gives null.
    return parent ? parent->findChild<T*>(QString::fromLatin1(name)) : nullptr;
}

// Every call queued so far delivered (the manager reports through queued
// calls, which one pass of the event loop may leave for later when the
// machine is slow), then the dialogs they discarded deleted.
void settle()
{
    // Fails the current test if the queued calls cannot all be run. DeferredDelete then carries
    // out pending deleteLater calls, so QPointer checks after settle see deleted dialogs as null.
    EXPECT_TRUE(runQueuedCalls());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class ManagerControllerTest : public testing::Test {
protected:
    void SetUp() override
    {
        manager = QSharedPointer<Manager>::create("vexo", "Vexo Image Compressor", "1.5.0.0",
                                                  QString::fromStdString(server.url("/appcast.xml")),
                                                  runtime.context(), runtime.pool());
    }
    void TearDown() override
    {
        // A test's pending first check does not reach into the next test.
        const auto pending = QCoreApplication::instance()->findChildren<QTimer*>(QStringLiteral("firstUpdateCheckTimer"),
                                                                                Qt::FindDirectChildrenOnly);
        qDeleteAll(pending);
        // The controller goes before the manager it holds; settle then delivers what both left
        // queued and deletes their dialogs.
        controller.reset();
        manager.reset();
        settle();
    }

    // The contact goes in as given. The failure text shows the bare address whatever the case of
    // its mailto scheme, as the rows below check. The site URL given here is what View Site opens.
    void start(const QString& contact = "mailto:support@vexo.test")
    {
        controller = std::make_unique<ManagerController>(manager, "https://127.0.0.1/vexo", contact);
    }
    void serve(const QByteArray& body, int delayMs = 0)
    {
        // Replaces the appcast reply. A delay keeps the check running long enough for the progress
        // dialog to be seen.
        server.script("/appcast.xml",
                      FixtureReply::withText(body.toStdString(), 200).after(std::chrono::milliseconds(delayMs)));
    }
    // A visible check that ends in an offer dialog.
    UpdateView* offer(const QByteArray& body, bool silent = false)
    {
        serve(body);
        UpdateView* before = controller->updateView();
        manager->check(silent);
        // Waits for a dialog other than the one open before, so an offer that replaces an existing
        // dialog also counts.
        waitUntil([&] { return controller->updateView() && controller->updateView() != before; });
        return controller->updateView();
    }

    UpdateEnvironment environment;
    FixtureServer server{""};
    // file and vexo-evil are caught as well, so a refused link that still got opened would appear
    // in opened instead of going unseen.
    OpenedPages pages{{"http", "https", "file", "vexo-evil"}};
    marlo::test::HttpRuntime runtime;
    QSharedPointer<Manager> manager;
    std::unique_ptr<ManagerController> controller;
};

TEST_F(ManagerControllerTest, AVisibleCheckShowsProgressThenTheOffer)
{
    start();
    // The 300 ms delay keeps the check pending, so the "Checking for update..." dialog can be
    // inspected before the offer arrives.
    serve(appcast("1.7", packaged), 300);
    manager->check(false);
    ASSERT_TRUE(waitUntil([&] { return controller->downloadView() != nullptr; }));
    DownloadView* progress = controller->downloadView();
    EXPECT_EQ(child<QLabel>(progress, "titleLabel")->text(), "Checking for update...");
    EXPECT_TRUE(progress->isVisible());
    // Turns null once the progress dialog is deleted, which settle forces below.
    QPointer<DownloadView> guard(progress);

    ASSERT_TRUE(waitUntil([&] { return controller->updateView() != nullptr; }));
    settle();
    EXPECT_EQ(controller->downloadView(), nullptr);
    EXPECT_TRUE(guard.isNull());
    EXPECT_TRUE(controller->updateView()->isVisible());
    EXPECT_EQ(child<QLabel>(controller->updateView(), "titleLabel")->text(),
              "A new version of Vexo Image Compressor is available!");
}

TEST_F(ManagerControllerTest, DialogsOpenCentredOverTheActiveWindow)
{
    QWidget main;
    main.setGeometry(200, 150, 900, 700);
    main.show();
    main.activateWindow();
    // The dialogs centre on the active window, so the test waits until main really is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main, marlo::test::hangGuardMs));
    start();
    serve(appcast("1.7", packaged), 300);
    manager->check(false);
    ASSERT_TRUE(waitUntil([&] { return controller->downloadView() != nullptr; }));
    // Wrapped labels may still settle by a few pixels on show.
    const auto offCentre = [&main](QWidget* dialog) {
        // The gap between the dialog's frame centre and the window's, summed over both axes; up to
        // 8 pixels is accepted.
        return (dialog->frameGeometry().center() - main.frameGeometry().center()).manhattanLength();
    };
    EXPECT_TRUE(controller->downloadView()->property("isCenteredInActiveWindow").toBool());
    EXPECT_LE(offCentre(controller->downloadView()), 8);
    ASSERT_TRUE(waitUntil([&] { return controller->updateView() != nullptr; }));
    UpdateView* view = controller->updateView();
    EXPECT_TRUE(view->property("isCenteredInActiveWindow").toBool());
    EXPECT_LE(offCentre(view), 8);
}

TEST_F(ManagerControllerTest, OutcomesWithoutAnOfferShowTheirBox)
{
    const QString failureHead =
        "Please download and install it manually from our site or contact us via support@vexo.test.\n\n";
    struct Row {
        const char* name;
        FixtureReply reply;
        bool silent;
        QString contact;
        QString text;  // empty: no box
        QString informative;
        QStringList buttons;
    };
    const std::vector<Row> rows = {
        {"up to date", FixtureReply::withText(appcast("1.5", packaged).toStdString(), 200), false,
         "mailto:support@vexo.test", "You're up-to-date!",
         "Vexo Image Compressor 1.5.0.0 is currently the newest version available.", {"OK"}},
        {"server error", FixtureReply::withStatus(500), false, "MailTo:support@vexo.test",
         "Can't automatically update application!", failureHead + "error 1, code 500, http code Internal Server Error",
         {"View Site", "Close"}},
        {"bad appcast on a silent check", FixtureReply::withText("<rss>", 200), true, "MAILTO:support@vexo.test",
         "Can't automatically update application!", failureHead + "error 2, can't read xml data",
         {"View Site", "Close"}},
        {"bad appcast, plain contact", FixtureReply::withText("<rss/>", 200), false, "support@vexo.test",
         "Can't automatically update application!", failureHead + "error 2, invalid xml data", {"View Site", "Close"}},
        {"silent, nothing new", FixtureReply::withText(appcast("1.5", packaged).toStdString(), 200), true, "", "", "", {}},
        {"silent, server error", FixtureReply::withStatus(500), true, "", "", "", {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        start(row.contact);
        server.script("/appcast.xml", row.reply);
        // The answer is armed before the check starts, so the modal box is answered and cannot
        // block the test.
        auto shown = answerNextBox("Close");
        ASSERT_TRUE(checkAndWait(*manager, row.silent));
        if (row.text.isEmpty()) {
            // The outcome reaches the controller as a queued signal.
            ASSERT_TRUE(runQueuedCalls());
            EXPECT_FALSE(shown->shown);
            shown->stop();
        } else {
            // Waits until the box was shown and then closed by its answer.
            ASSERT_TRUE(waitUntil([&] { return shown->shown && !QApplication::activeModalWidget(); }));
            EXPECT_EQ(shown->text, row.text);
            EXPECT_EQ(shown->informativeText, row.informative);
            EXPECT_EQ(shown->buttons, row.buttons);
        }
        settle();
        EXPECT_EQ(controller->downloadView(), nullptr);
        EXPECT_EQ(controller->updateView(), nullptr);
        EXPECT_TRUE(pages.opened.isEmpty());
        // A new controller for each row, so each row's contact is the one its box shows.
        controller.reset();
    }
}

TEST_F(ManagerControllerTest, ViewSiteOpensTheSiteAndCloseOpensNothing)
{
    start();
    // Three failures answered in turn: Close, an empty answer, then View Site. Only the last opens
    // a page, so exactly one URL is recorded.
    for (const QString& answer : {QString("Close"), QString(), QString("View Site")}) {
        server.script("/appcast.xml", FixtureReply::withStatus(500));
        auto shown = answerNextBox(answer);
        ASSERT_TRUE(checkAndWait(*manager, false));
        ASSERT_TRUE(waitUntil([&] { return shown->shown && !QApplication::activeModalWidget(); }));
    }
    EXPECT_EQ(pages.opened, QStringList{"https://127.0.0.1/vexo"});
}

TEST_F(ManagerControllerTest, ACancelledCheckClosesTheDialogsAndShowsNothing)
{
    start();
    // An offer stays open while a second, visible check starts.
    ASSERT_NE(offer(appcast("1.7", packaged)), nullptr);
    serve(appcast("1.7", packaged), 300);
    manager->check(false);
    ASSERT_TRUE(waitUntil([&] { return controller->downloadView() != nullptr; }));
    // The progress dialog stands beside the open offer until the outcome.
    EXPECT_NE(controller->updateView(), nullptr);
    auto shown = answerNextBox("OK");
    // Cancel is pressed during the check, before the delayed appcast arrives.
    child<QPushButton>(controller->downloadView(), "cancelButton")->click();
    ASSERT_TRUE(waitUntil([&] { return manager->state() == Manager::NoUpdateState; }));
    ASSERT_TRUE(runQueuedCalls());
    settle();
    // The cancelled check brings no box, and the earlier offer closes along with the progress
    // dialog.
    EXPECT_FALSE(shown->shown);
    shown->stop();
    EXPECT_EQ(controller->downloadView(), nullptr);
    EXPECT_EQ(controller->updateView(), nullptr);
}

TEST_F(ManagerControllerTest, TheAutomaticUpdateBoxFollowsTheSettingBothWays)
{
    start();
    UpdateView* view = offer(appcast("1.7", packaged));
    ASSERT_NE(view, nullptr);
    QCheckBox* box = view->autoUpdateBox();
    EXPECT_FALSE(box->isHidden());
    EXPECT_FALSE(box->isChecked());
    // A visible box keeps a 6-pixel-high gap above it.
    EXPECT_EQ(view->autoUpdateBoxSpacer()->sizeHint(), QSize(0, 6));

    // The click writes through the manager to SoftwareUpdate/autoUpdate. Changing the setting on
    // the manager then unchecks the open box.
    box->click();
    EXPECT_TRUE(manager->isAutoUpdateEnabled());
    EXPECT_TRUE(QSettings().value("SoftwareUpdate/autoUpdate").toBool());
    manager->setAutoUpdateEnabled(false);
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(QSettings().value("SoftwareUpdate/autoUpdate").toBool());

    // A new dialog starts from the manager's value.
    manager->setAutoUpdateEnabled(true);
    view = offer(appcast("1.8", packaged));
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->autoUpdateBox()->isChecked());
}

TEST_F(ManagerControllerTest, WithoutAutomaticUpdatesTheBoxAndItsGapGo)
{
    struct Row {
        const char* name;
        QByteArray enclosure;
        bool autoUpdateAvailable;
    };
    // Either reason hides the box: an offer without a download URL, or a manager with automatic
    // updates unavailable.
    const std::vector<Row> rows = {
        {"offer installed by hand", byHand, true},
        {"automatic updates not offered", packaged, false},
    };
    start();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        manager->setAutoUpdateAvailable(row.autoUpdateAvailable);
        UpdateView* view = offer(appcast("1.7", row.enclosure, "https://127.0.0.1/download"));
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(view->autoUpdateBox()->isHidden());
        QSpacerItem* spacer = view->autoUpdateBoxSpacer();
        // The gap shrinks to 5 by 0 with a fixed height, so no empty row is left in the layout.
        EXPECT_EQ(spacer->sizeHint(), QSize(5, 0));
        EXPECT_EQ(spacer->sizePolicy().horizontalPolicy(), QSizePolicy::Minimum);
        EXPECT_EQ(spacer->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
        // Even a direct click on the hidden box leaves automatic updates off.
        view->autoUpdateBox()->click();
        EXPECT_FALSE(manager->isAutoUpdateEnabled());
    }
}

TEST_F(ManagerControllerTest, ANewOfferReplacesTheOpenOfferDialog)
{
    start();
    QPointer<UpdateView> first = offer(appcast("1.7", packaged));
    ASSERT_FALSE(first.isNull());
    // A silent check finding a newer offer.
    QPointer<UpdateView> second = offer(appcast("1.8", packaged), true);
    ASSERT_FALSE(second.isNull());
    settle();
    // The first dialog was deleted when the silent check's newer offer took its place.
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(child<QLabel>(second, "descriptionLabel")->text().startsWith("Vexo Image Compressor 1.8 is now"));

    // A visible check: the progress dialog beside the offer, then one offer.
    serve(appcast("1.8", packaged), 300);
    manager->check(false);
    ASSERT_TRUE(waitUntil([&] { return controller->downloadView() != nullptr; }));
    // The progress dialog opens while the old offer is still shown.
    EXPECT_EQ(controller->updateView(), second.data());
    ASSERT_TRUE(waitUntil([&] { return controller->updateView() != second.data(); }));
    settle();
    EXPECT_TRUE(second.isNull());
    EXPECT_EQ(controller->downloadView(), nullptr);
    // Counts visible top-level widgets. Only the new offer should show, with the progress dialog
    // and the old offer gone.
    int visible = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        visible += widget->isVisible() ? 1 : 0;
    EXPECT_EQ(visible, 1);
}

TEST_F(ManagerControllerTest, TheOfferDialogsChoicesReachTheManager)
{
    start();
    QPointer<UpdateView> view = offer(appcast("1.7", packaged));
    // Later closes the dialog but keeps the offer pending and records no skipped version.
    child<QPushButton>(view, "laterButton")->click();
    settle();
    EXPECT_TRUE(view.isNull());
    EXPECT_EQ(manager->state(), Manager::UpdateAvailableState);
    EXPECT_EQ(QSettings().value("SoftwareUpdate/skipVersion"), QVariant(QString()));

    view = offer(appcast("1.7", packaged));
    // Skip drops the offer and stores its version.
    child<QPushButton>(view, "skipButton")->click();
    settle();
    EXPECT_TRUE(view.isNull());
    EXPECT_EQ(manager->state(), Manager::NoUpdateState);
    EXPECT_EQ(QSettings().value("SoftwareUpdate/skipVersion").toString(), "1.7");

    // Installing a packaged offer shows the download dialog; Cancel stops
    // the download and closes it without a failure box.
    server.script("/p.zip", FixtureReply::withText("package", 200).after(std::chrono::milliseconds(3000)));
    const QByteArray slowPackage = "<enclosure url=\"" + QByteArray::fromStdString(server.url("/p.zip")) + "\"/>";
    view = offer(appcast("1.7", slowPackage));
    child<QPushButton>(view, "actionButton")->click();
    settle();
    EXPECT_TRUE(view.isNull());
    QPointer<DownloadView> progress = controller->downloadView();
    ASSERT_NE(progress, nullptr);
    EXPECT_TRUE(progress->isVisible());
    EXPECT_EQ(child<QLabel>(progress, "titleLabel")->text(), "Downloading update...");
    EXPECT_EQ(child<QProgressBar>(progress, "progressBar")->value(), 0);
    EXPECT_EQ(manager->state(), Manager::DownloadingState);
    child<QPushButton>(progress, "cancelButton")->click();
    ASSERT_TRUE(waitUntil([&] { return manager->state() == Manager::NoUpdateState; }));
    settle();
    EXPECT_TRUE(progress.isNull());
    EXPECT_EQ(controller->downloadView(), nullptr);
    EXPECT_TRUE(pages.opened.isEmpty());
}

TEST_F(ManagerControllerTest, AnOfferByHandOpensOnlyAWebPage)
{
    struct Row {
        QByteArray link;
        QStringList opened;
    };
    // Only http and https links are opened, with the scheme lowercased by QUrl. file, custom
    // schemes and bare paths open nothing, yet the dialog closes in every case.
    const std::vector<Row> rows = {
        {"https://127.0.0.1/download", {"https://127.0.0.1/download"}},
        {"HTTP://127.0.0.1/download", {"http://127.0.0.1/download"}},
        {"file:///etc/passwd", {}},
        {"vexo-evil:run?x=1", {}},
        {"/usr/bin/xterm", {}},
    };
    start();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.link.toStdString());
        pages.opened.clear();
        QPointer<UpdateView> view = offer(appcast("1.7", byHand, row.link));
        ASSERT_FALSE(view.isNull());
        child<QPushButton>(view, "actionButton")->click();
        settle();
        EXPECT_TRUE(view.isNull());
        EXPECT_EQ(controller->downloadView(), nullptr);
        EXPECT_EQ(pages.opened, row.opened);
    }
}

TEST_F(ManagerControllerTest, ChecksRunEveryThreeHoursWhileTheControllerLives)
{
    start();
    auto* timer = controller->findChild<QTimer*>();
    ASSERT_NE(timer, nullptr);
    // Three hours is 10,800,000 ms.
    EXPECT_EQ(timer->interval(), 3 * 60 * 60 * 1000);
    EXPECT_TRUE(timer->isActive());
    serve(appcast("1.7", packaged));
    // Setting the interval on a running QTimer restarts it, so the periodic check fires in 30 ms.
    // Stopping after the first request keeps further checks from starting.
    timer->setInterval(30);
    ASSERT_TRUE(waitUntil([&] { return !server.requests().empty(); }));
    timer->stop();
    // Silent: no progress dialog, straight to the offer.
    ASSERT_TRUE(waitUntil([&] { return controller->updateView() != nullptr; }));
    EXPECT_EQ(controller->downloadView(), nullptr);
}

TEST_F(ManagerControllerTest, TheFirstCheckComesTenSecondsAfterStartEvenWithoutTheController)
{
    serve(appcast("1.7", packaged));
    start();
    controller.reset();
    QPointer<Manager> alive(manager.data());
    // After the controller and the test's own shared pointer are both gone.
    manager.reset();
    // Only the pending first check holds the manager now.
    EXPECT_FALSE(alive.isNull());
    auto* first = QCoreApplication::instance()->findChild<QTimer*>("firstUpdateCheckTimer",
                                                                   Qt::FindDirectChildrenOnly);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isActive());
    EXPECT_EQ(first->interval(), 10 * 1000);
    // No request has been made yet, because the 10 s timer has not fired.
    EXPECT_TRUE(server.requests().empty());
    // Run out instead of waiting for the wall clock.
    first->start(0);
    ASSERT_TRUE(waitUntil([&] { return !server.requests().empty(); }));
    EXPECT_EQ(server.requests().size(), 1u);
    settle();
    // Once the first check has run and settled, nothing holds the manager any more and it is
    // deleted.
    EXPECT_TRUE(alive.isNull());
}

}  // namespace

#include "ManagerControllerTest.moc"
