// The update manager's state machine: each transition with its signals in
// order, the user's choices, the settings it keeps and what it reports to
// analytics, against a loopback appcast server.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFutureWatcher>
#include <QSettings>
#include <QThreadPool>
#include <QUrl>
#include <gtest/gtest.h>

#include <base/LateWork.h>
#include <feedback/Analytics.h>
#include <marlo/LateWork.h>

#include <SoftwareUpdate/Testing.h>

#include "DecompressEvent.h"
#include "FixtureServer.h"
#include "UpdateTestKit.h"
#include "support/LogCapture.h"

using SoftwareUpdate::Manager;
using marlo::test::FixtureReply;
using marlo::test::FixtureServer;
using namespace SoftwareUpdate::Test;

namespace {

const QByteArray offer17 =
    "<rss><channel>"
    "<item><title>Vexo 1.7</title><sparkle:version>1.7</sparkle:version><description>n1.7</description>"
    "<link>https://127.0.0.1/download</link><enclosure url=\"https://127.0.0.1/p.zip\" md5=\"abc\"/></item>"
    "</channel></rss>";
// Same version, but the enclosure has no url: in the automatic-update row of the table it is only
// announced, never downloaded, unlike offer17.
const QByteArray manualOffer17 =
    "<rss><channel>"
    "<item><sparkle:version>1.7</sparkle:version><link>https://127.0.0.1/download</link><enclosure/></item>"
    "</channel></rss>";
const QByteArray nothingNew =
    "<rss><channel><item><sparkle:version>1.5</sparkle:version><enclosure url=\"p.zip\"/></item></channel></rss>";

class ManagerTest : public testing::Test {
protected:
    QString appcastUrl() const { return QString::fromStdString(server.url("/appcast.xml")); }

    // Scripts the reply for later requests to /appcast.xml with status 200; a later script or
    // serve replaces it, as the tests that switch from a failing document to offer17 rely on.
    void serve(const QByteArray& body) { server.script("/appcast.xml", FixtureReply::withText(body.toStdString(), 200)); }

    // Analytics over a loopback collector; the queries it sent.
    void startAnalytics()
    {
        // The collector's address goes into settings before create() runs, so the new instance
        // sends its events to the loopback collector.
        QSettings().setValue("Analytics/marloUrl", QString::fromStdString(collector.url("/collect")));
        Feedback::Analytics::create(runtime.pool(), QString(), QStringLiteral("client"), QStringLiteral("Vexo"),
                                    QStringLiteral("1.5.0.0"), Feedback::Analytics::MarloBackend);
    }
    // Waits until count requests reached the collector (a timeout only records a failure) and
    // returns the queries of every request seen so far, which can be more than count, so callers
    // assert the size.
    std::vector<std::string> analyticsQueries(std::size_t count)
    {
        EXPECT_TRUE(collector.waitForRequests(count));
        std::vector<std::string> queries;
        for (const auto& request : collector.requests())
            queries.push_back(request.query);
        return queries;
    }

    // Destroys any analytics instance a test created, so a test that expects none, as
    // WithoutAnAnalyticsSenderEverythingButTheEventHappens does, never finds one left over.
    void TearDown() override { Feedback::Analytics::deleter(); }

    UpdateEnvironment environment;
    // Two loopback servers: server answers the appcast, collector receives the analytics requests.
    FixtureServer server{""};
    FixtureServer collector{""};
    marlo::test::HttpRuntime runtime;
};

TEST_F(ManagerTest, EachCheckOutcomeMovesTheStateAndSignalsInOrder)
{
    struct Row {
        const char* name;
        FixtureReply reply;
        bool silent;
        bool autoUpdate;
        // Expected signals in order as SignalLog writes them; the last stateChanged number matches
        // each row's final state: 0 for NoUpdateState, 2 for UpdateAvailableState, 3 for
        // DownloadingState.
        QStringList signalLines;
        Manager::State state;
    };
    // Visible checks emit checkStarted after entering state 1 and silent ones never do; silent
    // checks say nothing about no news, a server error or a dropped connection, yet still report
    // an unreadable document.
    const std::vector<Row> rows = {
        {"visible offer", FixtureReply::withText(offer17.toStdString(), 200), false, false,
         {"stateChanged 1", "checkStarted", "stateChanged 2", "updateAvailable 1.7"}, Manager::UpdateAvailableState},
        {"silent offer", FixtureReply::withText(offer17.toStdString(), 200), true, false,
         {"stateChanged 1", "stateChanged 2", "updateAvailable 1.7"}, Manager::UpdateAvailableState},
        {"silent offer taken automatically", FixtureReply::withText(offer17.toStdString(), 200), true, true,
         {"stateChanged 1", "stateChanged 2", "stateChanged 3"}, Manager::DownloadingState},
        {"visible offer with automatic updates", FixtureReply::withText(offer17.toStdString(), 200), false, true,
         {"stateChanged 1", "checkStarted", "stateChanged 2", "updateAvailable 1.7"}, Manager::UpdateAvailableState},
        {"silent manual offer with automatic updates", FixtureReply::withText(manualOffer17.toStdString(), 200), true,
         true, {"stateChanged 1", "stateChanged 2", "updateAvailable 1.7"}, Manager::UpdateAvailableState},
        {"visible, nothing new", FixtureReply::withText(nothingNew.toStdString(), 200), false, false,
         {"stateChanged 1", "checkStarted", "stateChanged 0", "updateNotAvailable"}, Manager::NoUpdateState},
        {"silent, nothing new", FixtureReply::withText(nothingNew.toStdString(), 200), true, false,
         {"stateChanged 1", "stateChanged 0"}, Manager::NoUpdateState},
        {"visible, unreadable", FixtureReply::withText("<rss>", 200), false, false,
         {"stateChanged 1", "checkStarted", "stateChanged 0", "updateFailed 2 can't read xml data"},
         Manager::NoUpdateState},
        {"silent, unreadable", FixtureReply::of(FixtureReply::Body::Empty), true, false,
         {"stateChanged 1", "stateChanged 0", "updateFailed 2 can't read xml data"}, Manager::NoUpdateState},
        {"silent, server error", FixtureReply::withStatus(500), true, false, {"stateChanged 1", "stateChanged 0"},
         Manager::NoUpdateState},
        {"silent, no answer", FixtureReply::of(FixtureReply::Body::Drop), true, false,
         {"stateChanged 1", "stateChanged 0"}, Manager::NoUpdateState},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Written before the kit is built, because the manager reads this setting only at
        // construction.
        QSettings().setValue("SoftwareUpdate/autoUpdate", row.autoUpdate);
        server.script("/appcast.xml", row.reply);
        // A fresh manager per row, so no state, offer or setting read carries over from the
        // previous row.
        ManagerKit kit(appcastUrl());
        SignalLog log(kit.manager.get());
        ASSERT_TRUE(checkAndWait(*kit.manager, row.silent));
        EXPECT_EQ(log.lines, row.signalLines);
        EXPECT_EQ(kit.manager->state(), row.state);
    }
}

TEST_F(ManagerTest, AServerErrorIsReportedOnVisibleChecksAndOnlyLoggedOnSilentOnes)
{
    server.script("/appcast.xml", FixtureReply::withStatus(500));
    ManagerKit kit(appcastUrl());
    SignalLog log(kit.manager.get());
    marlo::test::LogCapture capture;

    // The visible check of a 500 answer emits four signals, the last an updateFailed with error 1
    // that names the HTTP status, and logs one check-failed record.
    ASSERT_TRUE(checkAndWait(*kit.manager, false));
    ASSERT_EQ(log.lines.size(), 4);
    EXPECT_EQ(log.lines.at(3), "updateFailed 1 code 500, http code Internal Server Error");
    ASSERT_EQ(capture.containing("check failed, error code: ").size(), 1u);
    EXPECT_EQ(capture.containing("check failed, error code: ").at(0).message,
              "check failed, error code: Internal Server Error, http error code: Internal Server Error");

    log.lines.clear();
    // The silent check emits only the two state changes, though the log still gains a second
    // check-failed record; across both checks exactly one record contains "failed, error: 1".
    ASSERT_TRUE(checkAndWait(*kit.manager, true));
    EXPECT_EQ(log.lines, QStringList({"stateChanged 1", "stateChanged 0"}));
    EXPECT_EQ(capture.containing("check failed, error code: ").size(), 2u);
    EXPECT_EQ(capture.containing("failed, error: 1").size(), 1u);
}

TEST_F(ManagerTest, TheLogNamesTheManagerAndKeepsAnUnusableDocument)
{
    struct Row {
        std::string body;
        std::string record;
        // Compared against boost::log::trivial levels.
        int severity;
    };
    const std::vector<Row> rows = {
        {"not { xml", "xml data:\nnot { xml", boost::log::trivial::trace},
        {"<rss><item/></rss>", "xml data:\n<rss><item/></rss>", boost::log::trivial::info},
    };
    for (const auto& row : rows) {
        marlo::test::LogCapture capture;
        server.script("/appcast.xml", FixtureReply::withText(row.body, 200));
        ManagerKit kit(appcastUrl());
        ASSERT_TRUE(checkAndWait(*kit.manager, true));
        EXPECT_EQ(capture.severityOf(row.record), row.severity) << row.body;
        // Whatever the body, each check logs one checking record and one parsing record.
        EXPECT_EQ(capture.count("checking"), 1u);
        EXPECT_EQ(capture.count("parsing"), 1u);
        // The constructor logs its identity and appcast address once, tagged with the
        // SoftwareUpdate channel and the Manager class.
        const auto construction = capture.containing("appId=");
        ASSERT_EQ(construction.size(), 1u);
        EXPECT_EQ(construction[0].message, "appId=vexo, appName=Vexo Image Compressor, appVersion=1.5.0.0, appCast="
                                               + appcastUrl().toStdString());
        EXPECT_EQ(construction[0].channel, "SoftwareUpdate");
        EXPECT_EQ(construction[0].className, "Manager");
    }
}

// A hostile or broken appcast can be as large as its size cap or nested
// beyond any stack: the check fails as for any unusable document, the
// program goes on, and the log keeps only the document's start.
TEST_F(ManagerTest, AnUnusableAppcastFailsAndOnlyItsStartIsLogged)
{
    // As deep as fits under the size cap.
    std::string nested;
    // 50000 opening tags of 5 bytes and 50000 closing tags of 6 bytes: a 550000-byte document
    // nested 50000 levels deep.
    for (int i = 0; i < 50000; ++i)
        nested += "<rss>";
    for (int i = 0; i < 50000; ++i)
        nested += "</rss>";
    std::string large = "<rss><item>";
    // The 13 bytes of the closing tags are reserved before padding with x, so after the append the
    // document is exactly maxAppcastBytes long.
    large.resize(Manager::maxAppcastBytes - std::strlen("</item></rss>"), 'x');
    large += "</item></rss>";
    struct Row {
        const char* label;
        std::string body;
        QString failure;
        int severity;
    };
    const std::vector<Row> rows = {
        {"a document of the largest size without a channel", large, "invalid xml data", boost::log::trivial::info},
        {"nested fifty thousand levels", nested, "can't read xml data", boost::log::trivial::trace},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        marlo::test::LogCapture capture;
        server.script("/appcast.xml", FixtureReply::withText(row.body, 200));
        ManagerKit kit(appcastUrl());
        SignalLog log(kit.manager.get());
        // check() is called directly and events are processed in 50 ms slices until an
        // updateFailed line appears or three minutes pass; if none came, the expectation below
        // records it.
        kit.manager->check(false);
        QDeadlineTimer guard(std::chrono::minutes(3));
        while (log.lines.filter("updateFailed").isEmpty() && !guard.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        EXPECT_TRUE(log.lines.contains("updateFailed 2 " + row.failure)) << log.lines.join('\n').toStdString();

        const auto dumps = capture.containing("xml data:\n");
        ASSERT_EQ(dumps.size(), 1u);
        EXPECT_EQ(dumps[0].severity, row.severity);
        // The dump begins with the 10-character "xml data:\n" and then the document's first 10
        // characters, 20 characters in all.
        EXPECT_EQ(dumps[0].message.substr(0, 20), "xml data:\n" + row.body.substr(0, 10));
        // It also states the full size, e.g. "(550000 bytes)" for the nested document, although
        // only the start is kept.
        EXPECT_NE(dumps[0].message.find("(" + std::to_string(row.body.size()) + " bytes)"), std::string::npos);
        std::size_t logged = 0;
        for (const auto& record : capture.records())
            logged += record.message.size();
        // Summed over every captured record, the log stays under a million characters, whatever
        // the document's size.
        EXPECT_LT(logged, 1000000u);
    }
}

// Keeps every thread of Qt's pool busy until the program's end comes, so a
// job started meanwhile is still to be read when the end asks it to stop.
class BusyPool {
public:
    // Starts one blocking job per thread of the global pool and returns only once every job is
    // running, so any job submitted later waits in the queue.
    BusyPool()
    {
        const int threads = QThreadPool::globalInstance()->maxThreadCount();
        for (int i = 0; i < threads; ++i) {
            // Each job gets its own LateWork whose end callback sets m_ended and wakes every
            // waiter; the job lambda holds the shared_ptr, so the LateWork lives as long as its
            // job.
            auto work = std::make_shared<marlo::LateWork>();
            work->onEnd([this] {
                const std::lock_guard<std::mutex> lock(m_mutex);
                m_ended = true;
                m_changed.notify_all();
            });
            QThreadPool::globalInstance()->start([this, work] {
                std::unique_lock<std::mutex> lock(m_mutex);
                ++m_busy;
                m_changed.notify_all();
                // Counts itself busy, wakes the constructor, then sleeps until m_ended is set by
                // an end callback or the destructor.
                m_changed.wait(lock, [this] { return m_ended; });
            });
        }
        std::unique_lock<std::mutex> lock(m_mutex);
        // Returns only when all threads have counted themselves, e.g. m_busy reaching 8 on an
        // eight-thread pool.
        m_changed.wait(lock, [this, threads] { return m_busy == threads; });
    }

    // A test that fails before the end came still frees the pool, and no
    // job or end callback outlives this object.
    ~BusyPool()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_ended = true;
        }
        m_changed.notify_all();
        // Returns once every woken job has finished, so no job touches the mutex or the flags
        // after this object is gone.
        QThreadPool::globalInstance()->waitForDone();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_busy = 0;
    // Set by an end callback or the destructor and never cleared, so a job that starts waiting
    // after the end returns at once.
    bool m_ended = false;
};

// Quit while the appcast is being read: the program's end stops the read
// instead of waiting for the rest of it, and the check fails.
TEST_F(ManagerTest, TheProgramsEndStopsTheAppcastsRead)
{
    serve(offer17);
    marlo::test::LogCapture capture;
    ManagerKit kit(appcastUrl());
    SignalLog log(kit.manager.get());
    // Built after the kit, so it is destroyed first and frees the pool's threads before the
    // manager goes away.
    BusyPool pool;
    kit.manager->check(false);
    // The answer came: its read waits for a thread.
    ASSERT_TRUE(waitUntil([&kit] { return kit.manager->findChild<QFutureWatcherBase*>() != nullptr; }));
    // Ends late work while the read job is still queued behind the busy threads; the end callbacks
    // also release the pool.
    Base::endLateWork();
    ASSERT_TRUE(waitUntil([&kit] { return kit.manager->state() != Manager::CheckingState; }));
    // The stopped read fails like an unreadable document, and the log records that reading was
    // stopped.
    EXPECT_EQ(log.lines.last().toStdString(), "updateFailed 2 can't read xml data");
    EXPECT_FALSE(capture.containing(": reading stopped").empty());
}

// The body is cut off as it arrives once it passes the cap: a network
// failure, and nothing is parsed.
TEST_F(ManagerTest, AnAppcastLargerThanItsCapIsNotRead)
{
    // Appends an XML comment to offer17 and pads it with spaces so that, with the 3-byte closer,
    // the body is exactly size bytes; size must exceed offer17 plus the opener, or resize would
    // cut the offer.
    const auto padded = [](std::uint64_t size) {
        std::string body = offer17.toStdString() + "<!--";
        body.resize(size - 3, ' ');
        return body + "-->";
    };
    // At exactly the cap the body is read and parsed; one byte more fails with error 1, as a
    // server error does, and the parser never runs.
    for (const std::uint64_t size : {Manager::maxAppcastBytes, Manager::maxAppcastBytes + 1}) {
        SCOPED_TRACE(size);
        server.script("/appcast.xml", FixtureReply::withText(padded(size), 200));
        ManagerKit kit(appcastUrl());
        SignalLog log(kit.manager.get());
        marlo::test::LogCapture capture;
        ASSERT_TRUE(checkAndWait(*kit.manager, false));
        const bool read = size <= Manager::maxAppcastBytes;
        EXPECT_EQ(log.lines.contains("updateAvailable 1.7"), read) << log.lines.join('\n').toStdString();
        EXPECT_EQ(log.lines.filter("updateFailed 1 ").size(), read ? 0 : 1);
        EXPECT_EQ(capture.count("parsing"), read ? 1u : 0u);
    }
}

TEST_F(ManagerTest, ACheckWhileCheckingSendsNoSecondRequest)
{
    // The 300 ms delay keeps the first check in CheckingState while the next two calls arrive.
    server.script("/appcast.xml", FixtureReply::withText(offer17.toStdString(), 200).after(std::chrono::milliseconds(300)));
    ManagerKit kit(appcastUrl());
    SignalLog log(kit.manager.get());
    kit.manager->check(false);
    kit.manager->check(false);
    kit.manager->check(true);
    // Only the first call emitted anything; the second visible call and the silent one are ignored
    // while checking.
    EXPECT_EQ(log.lines, QStringList({"stateChanged 1", "checkStarted"}));
    ASSERT_TRUE(waitUntil([&] { return kit.manager->state() != Manager::CheckingState; }));
    // Exactly one request reached the server.
    EXPECT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests().at(0).line, "GET /appcast.xml HTTP/1.1");
    EXPECT_EQ(log.lines.last(), "updateAvailable 1.7");
}

TEST_F(ManagerTest, ACancelledCheckEndsInCancelErrorWhateverTheAnswer)
{
    for (const auto& reply : {FixtureReply::withText(offer17.toStdString(), 200), FixtureReply::withStatus(500)}) {
        // The 200 ms delay keeps the answer pending when cancel() runs.
        server.script("/appcast.xml", FixtureReply(reply).after(std::chrono::milliseconds(200)));
        ManagerKit kit(appcastUrl());
        SignalLog log(kit.manager.get());
        kit.manager->check(false);
        kit.manager->cancel();
        // cancel() does not leave CheckingState at once; the state changes only once the delayed
        // answer is handled.
        EXPECT_EQ(kit.manager->state(), Manager::CheckingState);
        ASSERT_TRUE(waitUntil([&] { return kit.manager->state() != Manager::CheckingState; }));
        // Whether the answer is an offer or a 500, the check ends as updateFailed 0 and no patch
        // is kept.
        EXPECT_EQ(log.lines, QStringList({"stateChanged 1", "checkStarted", "stateChanged 0", "updateFailed 0"}));
        EXPECT_TRUE(kit.manager->patch().version.isEmpty());
    }
}

TEST_F(ManagerTest, ASilentCheckFindingTheSameOfferAnnouncesItAgain)
{
    serve(offer17);
    ManagerKit kit(appcastUrl());
    ASSERT_TRUE(checkAndWait(*kit.manager, false));
    // The log is attached after the first check, so it sees only the second: a silent check that
    // finds the offer already known still emits updateAvailable.
    SignalLog log(kit.manager.get());
    ASSERT_TRUE(checkAndWait(*kit.manager, true));
    EXPECT_EQ(log.lines, QStringList({"stateChanged 1", "stateChanged 2", "updateAvailable 1.7"}));
}

TEST_F(ManagerTest, SkipAndLaterActOnlyOnAnOffer)
{
    serve(offer17);
    ManagerKit kit(appcastUrl());
    SignalLog log(kit.manager.get());
    // A skip value stored beforehand shows whether skip() or later() write to the setting.
    QSettings().setValue("SoftwareUpdate/skipVersion", "1.2");

    // No offer yet: neither choice changes anything.
    kit.manager->skip();
    kit.manager->later();
    EXPECT_TRUE(log.lines.isEmpty());
    EXPECT_EQ(QSettings().value("SoftwareUpdate/skipVersion").toString(), "1.2");

    ASSERT_TRUE(checkAndWait(*kit.manager, false));
    log.lines.clear();
    kit.manager->later();
    EXPECT_TRUE(log.lines.isEmpty());
    EXPECT_EQ(kit.manager->state(), Manager::UpdateAvailableState);
    EXPECT_EQ(kit.manager->patch().version, "1.7");
    // After the visible check found the offer, the stored skip value reads as an empty string, no
    // longer 1.2.
    EXPECT_EQ(QSettings().value("SoftwareUpdate/skipVersion"), QVariant(QString()));

    // skip() stores the offered version, drops the patch and returns to NoUpdateState.
    kit.manager->skip();
    EXPECT_EQ(log.lines, QStringList({"stateChanged 0"}));
    EXPECT_EQ(QSettings().value("SoftwareUpdate/skipVersion").toString(), "1.7");
    EXPECT_TRUE(kit.manager->patch().version.isEmpty());

    // Skipped: a silent check stays quiet, a visible one offers it still.
    log.lines.clear();
    // The silent check now stops at state 0 without announcing 1.7, while the visible one still
    // offers it.
    ASSERT_TRUE(checkAndWait(*kit.manager, true));
    EXPECT_EQ(log.lines, QStringList({"stateChanged 1", "stateChanged 0"}));
    ASSERT_TRUE(checkAndWait(*kit.manager, false));
    EXPECT_EQ(log.lines.last(), "updateAvailable 1.7");
}

TEST_F(ManagerTest, TheAutomaticUpdateSettingIsReadOnceAndWrittenOnChangesOnly)
{
    // Each ManagerKit reads the setting once when built: true for the first, false for the second
    // once the key is gone.
    QSettings().setValue("SoftwareUpdate/autoUpdate", true);
    {
        ManagerKit kit(appcastUrl());
        EXPECT_TRUE(kit.manager->isAutoUpdateEnabled());
    }
    QSettings().remove("SoftwareUpdate/autoUpdate");
    ManagerKit kit(appcastUrl());
    EXPECT_FALSE(kit.manager->isAutoUpdateEnabled());
    SignalLog log(kit.manager.get());

    kit.manager->setAutoUpdateEnabled(true);
    EXPECT_EQ(QSettings().value("SoftwareUpdate/autoUpdate").toBool(), true);
    // A second equal call must not write: a value put there meanwhile stays.
    QSettings().setValue("SoftwareUpdate/autoUpdate", "untouched");
    kit.manager->setAutoUpdateEnabled(true);
    EXPECT_EQ(QSettings().value("SoftwareUpdate/autoUpdate").toString(), "untouched");
    // Only the first call changed the value, so a single signal.
    EXPECT_EQ(log.lines, QStringList({"autoUpdateEnabledChanged"}));

    // Whether automatic updates are offered at all is never stored.
    kit.manager->setAutoUpdateAvailable(false);
    kit.manager->setAutoUpdateAvailable(false);
    // Two equal calls give one signal; the value is readable as a property but never written to
    // settings.
    EXPECT_EQ(log.lines, QStringList({"autoUpdateEnabledChanged", "autoUpdateAvailableChanged"}));
    EXPECT_FALSE(QSettings().contains("SoftwareUpdate/autoUpdateAvailable"));
    EXPECT_EQ(kit.manager->property("autoUpdateAvailable"), QVariant(false));
}

TEST_F(ManagerTest, TheBetaFlagIsAnnouncedToAnalyticsOnlyWhenItChanges)
{
    startAnalytics();
    ManagerKit kit(appcastUrl());
    SignalLog log(kit.manager.get());
    // The custom property the second query must carry, URL-encoded as it appears in the query
    // string.
    const std::string betaOn = "&cprop=%7B%22beta-access-enabled%22%3Atrue%7D";

    // Each download() sends one analytics request; the property rides only on the request after a
    // real change, and setting false first changes nothing, so the flag starts false and the
    // second true is a repeat.
    kit.manager->setBetaAccessEnabled(false);
    kit.manager->download();
    kit.manager->setBetaAccessEnabled(true);
    kit.manager->download();
    kit.manager->setBetaAccessEnabled(true);
    kit.manager->download();

    const auto queries = analyticsQueries(3);
    ASSERT_EQ(queries.size(), 3u);
    EXPECT_EQ(queries[0].find("cprop"), std::string::npos);
    EXPECT_NE(queries[1].find(betaOn), std::string::npos) << queries[1];
    EXPECT_EQ(queries[2].find("cprop"), std::string::npos);
    // One signal, for the only real change.
    EXPECT_EQ(log.lines, QStringList({"betaAccessEnabledChanged"}));
    // Never stored by the manager.
    EXPECT_TRUE(QSettings().allKeys().filter("beta", Qt::CaseInsensitive).isEmpty());
}

TEST_F(ManagerTest, FailuresAndRequestsReachAnalyticsWhenItExists)
{
    QCoreApplication::setApplicationVersion("1.5.0.0");
    startAnalytics();
    server.script("/appcast.xml", FixtureReply::withText("<rss><nochannel/></rss>", 200));
    ManagerKit kit(appcastUrl());
    // A document without a channel fails as invalid xml data; even the silent check sends its
    // failure event.
    ASSERT_TRUE(checkAndWait(*kit.manager, true));
    serve(offer17);
    ASSERT_TRUE(checkAndWait(*kit.manager, false));
    // The download request makes the second event; the successful check before it sends none,
    // since exactly two queries arrive.
    kit.manager->download();

    const auto queries = analyticsQueries(2);
    ASSERT_EQ(queries.size(), 2u);
    EXPECT_NE(queries[0].find("&ec=Update&ea=Failed&el=SoftwareUpdate%3A%3AManager%3A%20failed%2C%20error%3A%202%2C%20"
                              "description%3A%20invalid%20xml%20data&"),
              std::string::npos)
        << queries[0];
    EXPECT_NE(queries[1].find("&ec=Update&ea=Requested&el=From%201.5.0.0%20to%201.7&"), std::string::npos)
        << queries[1];
}

TEST_F(ManagerTest, WithoutAnAnalyticsSenderEverythingButTheEventHappens)
{
    // Without startAnalytics the fixture creates no analytics instance.
    ASSERT_EQ(Feedback::Analytics::instance(), nullptr);
    server.script("/appcast.xml", FixtureReply::withText("<rss><nochannel/></rss>", 200));
    ManagerKit kit(appcastUrl());
    SignalLog log(kit.manager.get());
    ASSERT_TRUE(checkAndWait(*kit.manager, false));
    EXPECT_EQ(log.lines.last(), "updateFailed 2 invalid xml data");

    serve(offer17);
    ASSERT_TRUE(checkAndWait(*kit.manager, false));
    log.lines.clear();
    kit.manager->download();
    // The download starts all the same.
    EXPECT_EQ(log.lines, QStringList{"stateChanged 3"});
    EXPECT_EQ(kit.manager->state(), Manager::DownloadingState);
}

TEST_F(ManagerTest, ResetRemovesTheWorkingFolderAndNothingWhenTheDataFolderIsUnknown)
{
    // The working folder is SoftwareUpdate under the data folder; leftover content is planted in
    // it first.
    const QString working = QDir(environment.dataFolder()).filePath("SoftwareUpdate");
    ASSERT_TRUE(QDir().mkpath(working + "/left/over"));
    {
        ManagerKit kit(appcastUrl());
        EXPECT_EQ(Manager::workingFolder(), working);
        // Merely constructing a manager removes the folder with its contents.
        EXPECT_FALSE(QFileInfo::exists(working));
    }

    // An unknown data folder must not become a relative path.
    QTemporaryDir current;
    const QString before = QDir::currentPath();
    // The current directory becomes a temporary one holding a relative SoftwareUpdate/keep, which
    // a relative working folder would reach.
    ASSERT_TRUE(QDir::setCurrent(current.path()));
    ASSERT_TRUE(QDir().mkpath("SoftwareUpdate/keep"));
    // An empty app data location leaves workingFolder() empty.
    SoftwareUpdate::Testing::replaceAppDataLocation(QString());
    {
        ManagerKit kit(appcastUrl());
        EXPECT_TRUE(Manager::workingFolder().isEmpty());
        server.script("/appcast.xml", FixtureReply::withText("<rss/>", 200));
        ASSERT_TRUE(checkAndWait(*kit.manager, false));  // fails, so resets
    }
    // The reset after the failed check left the relative folder in the current directory alone.
    EXPECT_TRUE(QFileInfo::exists(current.filePath("SoftwareUpdate/keep")));
    QDir::setCurrent(before);
}

TEST_F(ManagerTest, TheAppcastAddressMayBeAUrlOrALocalPath)
{
    QTemporaryDir folder;
    // The space in the file name makes the percent-encoded file URL differ from the plain path.
    const QString path = folder.filePath("app cast.xml");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(offer17);
    file.close();
    serve(offer17);

    const QString before = QDir::currentPath();
    QDir::setCurrent(folder.path());
    // Four forms: the server URL, a percent-encoded file URL, the absolute path, and a path
    // relative to the current directory set just above.
    const QStringList addresses = {appcastUrl(), QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded), path, "app cast.xml"};
    for (const QString& address : addresses) {
        ManagerKit kit(address);
        ASSERT_TRUE(checkAndWait(*kit.manager, false)) << address.toStdString();
        EXPECT_EQ(kit.manager->patch().version, "1.7") << address.toStdString();
        // appCast() returns the address exactly as it was given.
        EXPECT_EQ(kit.manager->appCast(), address);
    }
    QDir::setCurrent(before);
    // Only the first address went over the network.
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(ManagerTest, UnpackingEventsBecomeProgressOrADecompressFailure)
{
    using SoftwareUpdate::detail::DecompressEvent;
    ManagerKit kit(appcastUrl());
    SignalLog log(kit.manager.get());
    QCoreApplication::postEvent(kit.manager.get(), DecompressEvent::progressEvent(33));
    // An event of type User + 2 that is neither progress nor failure yields no signal; posted
    // events arrive in order, so the failure comes last.
    QCoreApplication::postEvent(kit.manager.get(), new QEvent(QEvent::Type(QEvent::User + 2)));
    QCoreApplication::postEvent(kit.manager.get(), DecompressEvent::failureEvent("bad archive"));
    ASSERT_TRUE(waitUntil([&] { return log.lines.size() >= 2; }));
    EXPECT_EQ(log.lines, QStringList({"extractProgress 33", "updateFailed 5 bad archive"}));
}

TEST_F(ManagerTest, AnAnswerAfterTheManagerIsGoneIsDropped)
{
    server.script("/appcast.xml", FixtureReply::withText(offer17.toStdString(), 200).after(std::chrono::milliseconds(200)));
    auto kit = std::make_unique<ManagerKit>(appcastUrl());
    kit->manager->check(false);
    ASSERT_TRUE(server.waitForRequests(1));
    marlo::test::LogCapture capture;
    // The manager is destroyed while its request still waits for the delayed answer.
    kit->manager.reset();
    // The pool still answers, and its thread has ended once the kit is gone:
    // the answer has been handed on. Nothing may reach the destroyed manager,
    // which would log the outcome of its check.
    kit.reset();
    // Any event still queued for the destroyed manager would be delivered here and would log the
    // check's outcome.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(capture.containing("check failed").empty());
    EXPECT_TRUE(capture.containing("check cancelled").empty());
    EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(ManagerTest, TheStateAndFlagsAreReadableAsProperties)
{
    ManagerKit kit(appcastUrl());
    EXPECT_EQ(kit.manager->property("appId"), QVariant("vexo"));
    EXPECT_EQ(kit.manager->property("appVersion"), QVariant("1.5.0.0"));
    EXPECT_EQ(kit.manager->property("state").toInt(), int(Manager::NoUpdateState));
    // Writing autoUpdateEnabled through the property system stores the setting, as
    // setAutoUpdateEnabled does.
    EXPECT_TRUE(kit.manager->setProperty("autoUpdateEnabled", true));
    EXPECT_TRUE(QSettings().value("SoftwareUpdate/autoUpdate").toBool());
    // Patch and the Manager pointer type are registered with Qt's meta-type system under these
    // names.
    EXPECT_EQ(QMetaType::type("SoftwareUpdate::Patch"), qMetaTypeId<SoftwareUpdate::Patch>());
    EXPECT_NE(QMetaType::type("SoftwareUpdate::Manager *"), int(QMetaType::UnknownType));
}

}  // namespace
