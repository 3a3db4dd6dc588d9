/*
 * Drives RunLogger::initialize against a local collector and checks several things: the Run and
 * Platform queries it sends, the run count and last version it stores in QSettings, the cached run
 * count, and when the thanks page opens. The fixture clears settings, creates analytics for the
 * collector and installs TestLinks. UrlRecorder catches opened pages. The helpers rebuild the
 * expected queries by percent-encoding labels and compact JSON custom properties, and they drop
 * the trailing "&z=" part before comparing.
 */
#include <feedback/Analytics.h>
#include <feedback/Links.h>
#include <feedback/RunLogger.h>

#include <QApplication>
#include <QCoreApplication>
#include <QPushButton>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

#include <agreement/Manager.h>
#include <base/Platform.h>

#include "DocumentationRoot.h"
#include "FixtureServer.h"
#include "HttpRuntime.h"
#include "support/TestLinks.h"
#include "support/UrlRecorder.h"
#include "support/HangGuard.h"

using Feedback::Analytics;
using Feedback::RunLogger;
using marlo::test::FixtureServer;

namespace {

std::string enc(const QString& text)
{
    // Encodes the way the queries do, e.g. "Less than 10" becomes "Less%20than%2010".
    return QUrl::toPercentEncoding(text).toStdString();
}

std::string json(const QVariantMap& map)
{
    // Compact JSON of the map, then percent-encoded, as it appears after "&cprop=".
    return enc(QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(map)).toJson(QJsonDocument::Compact)));
}

std::string withoutZ(const std::string& query)
{
    return query.substr(0, query.rfind("&z="));
}

// The thanks page's pending timer, null when none runs.
QTimer* thanksTimer()
{
    // Only a direct child of the application named thanksPageTimer is found, so this is null both
    // before the page is scheduled and after the timer is gone.
    return QCoreApplication::instance()->findChild<QTimer*>("thanksPageTimer", Qt::FindDirectChildrenOnly);
}

// Checks that the thanks page waits one second and has not opened yet, then
// runs the timer out and waits until the page was asked for and the timer is
// gone.
void runOutThanksTimer(const QStringList& opened)
{
    QTimer* timer = thanksTimer();
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 1000);
    EXPECT_TRUE(opened.isEmpty());
    // Restarting with interval 0 makes the timer fire on the next event loop pass instead of after
    // the full second.
    timer->start(0);
    // qWaitFor processes events until the recorder holds a page and the named timer no longer
    // exists.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !opened.isEmpty() && !thanksTimer(); }, marlo::test::hangGuardMs));
}

// Every expected query starts with this head; av matches the version given to Analytics::create in
// SetUp.
const std::string head = "v=1&tid=&cid=client&t=event&an=FeedbackTests&av=1.5.0.0280";

class RunLoggerTest : public testing::Test {
protected:
    void SetUp() override
    {
        QCoreApplication::setOrganizationName("Marlo");
        QCoreApplication::setApplicationName("FeedbackTests");
        QCoreApplication::setApplicationVersion("1.5.0.0280");
        QSettings().clear();
        QSettings().setValue("Analytics/marloUrl", QString::fromStdString(collector.url("/collect")));
        Analytics::create(runtime.pool(), QString(), QStringLiteral("client"), QStringLiteral("FeedbackTests"),
                          QStringLiteral("1.5.0.0280"), Analytics::MarloBackend);
        // Cleared a second time after Analytics::create, so each test starts with no stored run
        // count, version or affiliate.
        QSettings().clear();
        // The thanks page then lives under a .test https address, which the browser recorder
        // catches instead of a real browser.
        Feedback::Links::reset(std::make_unique<marlo::test::TestLinks>());
    }
    void TearDown() override
    {
        // Tears down whatever singletons a test made, so the next test's SetUp can create them
        // anew.
        Agreement::Manager::deleter();
        Analytics::deleter();
        Feedback::Links::reset(nullptr);
    }

    // The queries of the requests from index from on, once count more came.
    std::vector<std::string> next(std::size_t from, std::size_t count)
    {
        // Returns every request from index from onward, possibly more than count, so a caller
        // asserting the size equals count also catches extra requests.
        EXPECT_TRUE(collector.waitForRequests(from + count));
        std::vector<std::string> out;
        const auto requests = collector.requests();
        for (std::size_t i = from; i < requests.size(); ++i)
            out.push_back(withoutZ(requests[i].query));
        return out;
    }

    // The Platform event is labelled build-version, and its cprop carries the same two values plus
    // the run platform.
    std::string platformQuery() const
    {
        const QString build = Base::Platform::buildPlatform();
        const QString version = Base::Platform::version();
        return head + "&ec=Application&ea=Platform&el=" + enc(build + "-" + version) + "&cprop=" +
               json({{"platform_version", version}, {"platform", build}, {"run_platform", Base::Platform::runPlatform()}});
    }

    FixtureServer collector;
    marlo::test::HttpRuntime runtime;
    // Registered as the http and https handler for the whole test, so every page opened lands in
    // browser.opened.
    marlo::test::UrlRecorder browser;
};

// The stored count picks the label bucket. For example, 9 gives "Less than 10" with ev 9 and
// stores 10, while 100 gives "More than 100". A missing, negative, zero or non-numeric count all
// count as the first launch, with ev 0. Only that case adds start_day and start_year and leaves a
// valid startDateTime.
TEST_F(RunLoggerTest, EachLaunchIsLabelledByTheCountBeforeIt)
{
    struct Case {
        QVariant stored;  // invalid: no key
        QString label;
        int value;
        int after;
    };
    const Case cases[] = {
        {QVariant(), "First", 0, 1},         {-5, "First", 0, 1},
        {0, "First", 0, 1},                  {"not a number", "First", 0, 1},
        {1, "Less than 10", 1, 2},           {9, "Less than 10", 9, 10},
        {10, "Less than 100", 10, 11},       {99, "Less than 100", 99, 100},
        {100, "More than 100", 100, 101},    {5000, "More than 100", 5000, 5001},
    };
    // The collector keeps every request across the loop, so each case reads from the index where
    // the previous one stopped.
    std::size_t sent = 0;
    for (const auto& c : cases) {
        const std::string name = c.stored.toString().toStdString();
        QSettings().clear();
        if (c.stored.isValid())
            QSettings().setValue("Notification/runCount", c.stored);
        const QDate today = QDateTime::currentDateTimeUtc().date();

        RunLogger::initialize(false, true);

        const auto got = next(sent, 2);
        ASSERT_EQ(got.size(), 2u) << name;
        sent += 2;
        std::string run = head + "&ec=Application&ea=Run&el=" + enc(c.label) + "&ev=" + std::to_string(c.value);
        if (c.label == "First")
            run += "&cprop=" + json({{"start_day", today.dayOfYear()}, {"start_year", today.year()}});
        EXPECT_EQ(got[0], run) << name;
        EXPECT_EQ(got[1], platformQuery()) << name;
        EXPECT_EQ(QSettings().value("Notification/runCount").toInt(), c.after) << name;
        EXPECT_EQ(QSettings().value("Notification/lastVersion").toString(), "1.5.0.0280") << name;
        const QDateTime start = RunLogger::startDateTime();
        // The start time is set only for a first launch and must be within a minute of now.
        EXPECT_EQ(start.isValid(), c.label == "First") << name;
        if (start.isValid()) {
            EXPECT_LE(std::abs(start.secsTo(QDateTime::currentDateTimeUtc())), 60) << name;
        }
    }
}

// A stored affiliate goes into the Run event's cprop. The stored count of 3 gives "Less than 10"
// with ev 3.
TEST_F(RunLoggerTest, TheAffiliateRidesWithTheFirstEventOnly)
{
    QSettings().setValue("Analytics/affiliateId", "partner");
    QSettings().setValue("Notification/runCount", 3);
    RunLogger::initialize(false, true);
    const auto got = next(0, 2);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], head + "&ec=Application&ea=Run&el=Less%20than%2010&ev=3&cprop=" + json({{"affiliate", "partner"}}));
    EXPECT_EQ(got[1], platformQuery());
}

TEST_F(RunLoggerTest, WithoutEventsOrAnalyticsOnlyTheCountMoves)
{
    // With events off nothing is sent, yet the run count still goes from absent to 1.
    RunLogger::initialize(false, false);
    // Events go out in order: a marker sent next arriving first proves that
    // nothing went before it.
    Analytics::addEvent(QStringLiteral("Test"), QStringLiteral("Marker"));
    const auto got = next(0, 1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], head + "&ec=Test&ea=Marker");
    Analytics::deleter();
    // Analytics no longer exists, so even with events on nothing more reaches the collector, while
    // the count still rises to 2.
    RunLogger::initialize(false, true);
    EXPECT_EQ(collector.requestCount(), 1u);
    EXPECT_EQ(QSettings().value("Notification/runCount").toInt(), 2);
    // The stored count was 1 here, so this is not a first launch and no start time is kept.
    EXPECT_FALSE(RunLogger::startDateTime().isValid());
}

TEST_F(RunLoggerTest, RunCountIsReadOnceARun)
{
    QSettings().setValue("Notification/runCount", 4);
    RunLogger::initialize(false, false);
    // The stored 4 becomes 5 at initialize, and runCount keeps returning that value when the
    // setting later changes to 50.
    EXPECT_EQ(RunLogger::runCount(), 5);
    QSettings().setValue("Notification/runCount", 50);
    EXPECT_EQ(RunLogger::runCount(), 5);
}

TEST_F(RunLoggerTest, TheThanksPageOpensASecondAfterTheFirstLaunchOfANewVersion)
{
    struct Case {
        const char* name;
        QVariant count;
        QVariant lastVersion;
        QString running;
        bool enabled;
        QString opened;  // empty: nothing
    };
    const QString page = "https://vexo.test/thanks-for-installing?source=imagecompressor&install=";
    const Case cases[] = {
        {"first launch", QVariant(), QVariant(), "1.5.0.0280", true, page + "first"},
        {"update", 12, "1.4.0.0", "1.5.0.0280", true, page + "update"},
        {"compared as text", 3, "1.10.0.0", "1.9.0.0", true, page + "update"},
        {"same version", 3, "1.5.0.0280", "1.5.0.0280", true, ""},
        {"started by the updater", 3, "1.4.0.0", "1.5.0.0280", false, ""},
    };
    for (const auto& c : cases) {
        QSettings().clear();
        if (c.count.isValid())
            QSettings().setValue("Notification/runCount", c.count);
        if (c.lastVersion.isValid())
            QSettings().setValue("Notification/lastVersion", c.lastVersion);
        QCoreApplication::setApplicationVersion(c.running);
        browser.opened.clear();

        RunLogger::initialize(c.enabled, false);
        if (c.opened.isEmpty()) {
            // The page opens only from its timer.
            EXPECT_EQ(thanksTimer(), nullptr) << c.name;
        } else {
            SCOPED_TRACE(c.name);
            runOutThanksTimer(browser.opened);
        }
        EXPECT_EQ(browser.opened, c.opened.isEmpty() ? QStringList() : QStringList{c.opened}) << c.name;
        EXPECT_EQ(QSettings().value("Notification/lastVersion").toString(), c.running) << c.name;
    }
}

// Accepts the agreement dialog as soon as it is up.
void acceptSoon()
{
    QTimer::singleShot(50, [] {
        auto* dialog = QApplication::activeModalWidget();
        if (dialog)
            dialog->findChild<QPushButton*>("acceptButton")->click();
    });
}

TEST_F(RunLoggerTest, WhileTheAgreementIsOpenThePageWaitsForTheAcceptance)
{
    QTemporaryDir docs;
    // An empty temporary directory serves as the documentation root, and the pid in the id keeps
    // runs running in parallel apart.
    Agreement::detail::setDocumentationRoot(docs.path());
    const QString id = QStringLiteral("runlogtest-%1").arg(QCoreApplication::applicationPid());

    // Without any text the agreement is never accepted: no page at all, not
    // even for the first launch of a version.
    Agreement::Manager::create(id, QStringLiteral("eula"), 1u);
    RunLogger::initialize(true, false);
    // With no agreement text, validate returns true at once and no page is scheduled.
    EXPECT_TRUE(Agreement::Manager::instance()->validate());
    EXPECT_EQ(thanksTimer(), nullptr);
    EXPECT_TRUE(browser.opened.isEmpty());
    Agreement::Manager::deleter();

    // With a text: the same version as stored still gets the page, one
    // second after the acceptance.
    QDir().mkpath(docs.path() + "/" + id);
    QFile text(docs.path() + "/" + id + "/eula.txt");
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("terms");
    text.close();
    Agreement::Manager::create(id, QStringLiteral("eula"), 1u);
    // The first initialize above already stored a run count and this version, so this run is a
    // same-version launch.
    RunLogger::initialize(true, false);
    EXPECT_EQ(QSettings().value("Notification/lastVersion").toString(), "1.5.0.0280");
    // The version is stored at once, but the timer waits until the agreement is accepted.
    EXPECT_EQ(thanksTimer(), nullptr);

    acceptSoon();
    // validate shows the agreement dialog modally, and acceptSoon's timer clicks its accept button
    // while the dialog is up.
    EXPECT_TRUE(Agreement::Manager::instance()->validate());
    runOutThanksTimer(browser.opened);
    // The page is labelled update because a run count was stored by the earlier initialize.
    EXPECT_EQ(browser.opened, QStringList{"https://vexo.test/thanks-for-installing?source=imagecompressor&install=update"});
}

}  // namespace
