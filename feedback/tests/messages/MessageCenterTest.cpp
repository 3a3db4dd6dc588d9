/*
 * Tests MessageCenter, which loads a message feed, keeps the messages whose conditions fit this
 * installation, and emits messageReceived for each one it delivers. Delivered ids are stored as
 * true under "MessageCenter/<id>" in QSettings. Each fetch walks the feed in order: shown
 * permanent messages are delivered again, shown others are filtered with a log line, and the walk
 * stops at the first new message. The next reload then comes in fifteen minutes if that stop left
 * messages after it, and in six hours otherwise, including after any failure. The fixture clears
 * QSettings around each test. Its fetch helper drives one reload and reports the interval the
 * timer is left with.
 */
#include <feedback/MessageCenter.h>
#include <feedback/MetaTypeInit.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMetaObject>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include "DepthHidingXml.h"
#include "FixtureServer.h"
#include "HttpRuntime.h"
#include "support/EventPump.h"
#include "support/LogCapture.h"

using Feedback::Message;
using Feedback::MessageCenter;
using marlo::test::FixtureReply;
using marlo::test::FixtureServer;
using marlo::test::pumpUntil;

namespace {

// Reload intervals in milliseconds: 900000 is 15 × 60 × 1000, and 21600000 is 6 × 60 × 60 × 1000.
constexpr int fifteenMinutes = 900000;
constexpr int sixHours = 21600000;

// One <message> with an id, a content and the given extra elements.
std::string message(const std::string& id, const std::string& extra = {}, const std::string& title = {})
{
    // With no title given, the title is "Title <id>", which the "Filtered message" log lines
    // quote.
    return "<message><id>" + id + "</id><title>" + (title.empty() ? "Title " + id : title) +
           "</title><content>Text of " + id + "</content>" + extra + "</message>";
}

std::string feed(const std::string& messages)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<messages>" + messages + "</messages>";
}

class MessageCenterTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Shown ids from an earlier test would otherwise filter this test's messages.
        QSettings().clear();
        Feedback::MetaTypeInit::registerTypes();
    }
    void TearDown() override { QSettings().clear(); }

    std::unique_ptr<MessageCenter> make(const QString& url, int runCount = 1,
                                        const QString& version = QStringLiteral("1.5.0.0280"),
                                        const QString& platform = QStringLiteral("ubuntu-64"))
    {
        // runCount, version and platform feed the launch, version and platform conditions; the
        // defaults pass the plain messages.
        auto center = std::make_unique<MessageCenter>(
            runtime.pool(), Feedback::MessageCenterLaunchParams{url, QStringLiteral("imagecompressor"), version, platform, runCount});
        // Collects the id of every delivered message, in order, for the assertions.
        QObject::connect(center.get(), &MessageCenter::messageReceived,
                         [this](const Message& m) { delivered << m.id; });
        return center;
    }

    std::unique_ptr<MessageCenter> makeForServer() { return make(QString::fromStdString(server.url("/messages.xml"))); }

    // One fetch as the timer would start it; the interval it leaves pending.
    int fetch(MessageCenter& center)
    {
        delivered.clear();
        // The timer is stopped first, so the wait below only succeeds once reload has re-armed it;
        // const_cast is needed because reloadTimer returns a const reference.
        const_cast<QTimer&>(center.reloadTimer()).stop();
        QMetaObject::invokeMethod(&center, "reload");
        // -1 means the reload never re-armed the timer within pumpUntil's limit.
        if (!pumpUntil([&center] { return center.reloadTimer().isActive(); }))
            return -1;
        return center.reloadTimer().interval();
    }

    void serve(const std::string& body) { serveAt("/messages.xml", body); }
    void serveAt(const std::string& path, const std::string& body)
    {
        server.script(path, FixtureReply::withText(body));
    }

    FixtureServer server;
    // Destroyed before server, so pending HTTP work ends while the server still exists.
    marlo::test::HttpRuntime runtime;
    marlo::test::LogCapture log;
    QStringList delivered;
};

TEST_F(MessageCenterTest, StartWaitsHalfAMinuteBeforeTheFirstFetch)
{
    auto center = makeForServer();
    EXPECT_FALSE(center->reloadTimer().isActive());
    // start only arms a single-shot 30000 ms timer; it does not fetch right away.
    center->start();
    EXPECT_TRUE(center->reloadTimer().isActive());
    EXPECT_TRUE(center->reloadTimer().isSingleShot());
    EXPECT_EQ(center->reloadTimer().interval(), 30000);
    // Requests run one at a time, in order: a fetch the start made would
    // reach the server before a later centre's.
    serveAt("/later.xml", feed(message("later")));
    auto later = make(QString::fromStdString(server.url("/later.xml")));
    EXPECT_EQ(fetch(*later), sixHours);
    ASSERT_EQ(server.requests().size(), 1u);
    // A single request, and only for /later.xml, shows that start sent nothing.
    EXPECT_EQ(server.requests()[0].path, "/later.xml");
}

// The body is cut off as it arrives once it passes the feed's cap.
TEST_F(MessageCenterTest, AFeedLargerThanItsCapIsNotRead)
{
    for (const std::uint64_t size : {MessageCenter::maxFeedBytes, MessageCenter::maxFeedBytes + 1}) {
        SCOPED_TRACE(size);
        QSettings().clear();
        // Padding goes inside an XML comment, so the feed stays valid: resizing to size − 3 and
        // adding "-->" makes the body exactly size bytes long.
        std::string body = feed(message("a")) + "<!--";
        body.resize(size - 3, ' ');
        serve(body + "-->");
        auto center = makeForServer();
        EXPECT_EQ(fetch(*center), sixHours);
        // At exactly maxFeedBytes the feed is read; one byte more delivers nothing, yet the next
        // fetch is still six hours away.
        EXPECT_EQ(delivered, size <= MessageCenter::maxFeedBytes ? QStringList{"a"} : QStringList());
    }
}

TEST_F(MessageCenterTest, NewMessagesArriveOnePerFetch)
{
    serve(feed(message("a") + message("b") + message("c")));
    auto center = makeForServer();

    struct Step {
        int interval;
        QStringList delivered;
    };
    // Each fetch delivers the first unshown message. "a" and "b" leave messages after them, hence
    // fifteen minutes; "c" is last, hence six hours; the fourth fetch finds nothing new.
    const Step steps[] = {
        {fifteenMinutes, {"a"}},
        {fifteenMinutes, {"b"}},
        {sixHours, {"c"}},
        {sixHours, {}},
    };
    int round = 0;
    for (const auto& step : steps) {
        ++round;
        EXPECT_EQ(fetch(*center), step.interval) << "fetch " << round;
        EXPECT_EQ(delivered, step.delivered) << "fetch " << round;
    }
    // Fetches 2, 3 and 4 filtered "a"; 3 and 4 filtered "b"; only 4 filtered "c".
    EXPECT_EQ(log.count("Filtered message \"Title a\" (shown=1 && !message.permanent=1)"), 3u);
    EXPECT_EQ(log.count("Filtered message \"Title b\" (shown=1 && !message.permanent=1)"), 2u);
    EXPECT_EQ(log.count("Filtered message \"Title c\" (shown=1 && !message.permanent=1)"), 1u);
    // Every fetch downloads the whole feed and extracts all three messages, before shown ones are
    // filtered.
    EXPECT_EQ(log.count("downloaded"), 4u);
    EXPECT_EQ(log.count("extracted 3 messages"), 4u);
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 4u);
    // Plain GETs with no cookie and no body.
    for (const auto& request : requests) {
        EXPECT_EQ(request.line, "GET /messages.xml HTTP/1.1");
        EXPECT_EQ(request.header("Cookie"), "");
        EXPECT_TRUE(request.body.empty());
    }
    for (const char* id : {"a", "b", "c"})
        EXPECT_TRUE(QSettings().value(QStringLiteral("MessageCenter/%1").arg(id)).toBool()) << id;
    const auto records = log.containing("Filtered message");
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.front().channel, "Feedback");
    EXPECT_EQ(records.front().className, "MessageCenter");
    EXPECT_EQ(records.front().severity, boost::log::trivial::info);
}

TEST_F(MessageCenterTest, TheFilteredLineKeepsTheTitleAsWrittenAndQuotesALongOneOnlySoFar)
{
    // 120 'a' followed by 100000 'b' is 100120 characters, the count the third case expects.
    const std::string longTitle = std::string(120, 'a') + std::string(100000, 'b');
    const struct {
        std::string title;
        std::string quoted;
    } cases[] = {
        {"Save 50%2 on %3 today %1", "Save 50%2 on %3 today %1"},
        {std::string(120, 'a'), std::string(120, 'a')},
        {longTitle, std::string(120, 'a') + " ... (100120 characters)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quoted);
        // The id is marked shown beforehand, so the fetch filters it and logs the quoted title.
        QSettings().setValue("MessageCenter/t", true);
        serve(feed(message("t", {}, c.title)));
        auto center = makeForServer();
        EXPECT_EQ(fetch(*center), sixHours);
        EXPECT_EQ(log.count("Filtered message \"" + c.quoted + "\" (shown=1 && !message.permanent=1)"), 1u);
    }
}

TEST_F(MessageCenterTest, ShownMessagesDecideWhereAFetchStops)
{
    const std::string permanent = "<permanent>true</permanent>";
    struct Case {
        const char* name;
        QStringList shownBefore;
        std::string messages;
        std::vector<std::pair<int, QStringList>> fetches;
    };
    // First case traced: shown permanent "p" is delivered again, and new "n" stops the walk with
    // "m" after it (fifteen minutes). Next, "p" again, "n" filtered, and "m" delivered as the last
    // message (six hours). Then only "p" remains.
    const Case cases[] = {
        {"a permanent shown message does not stop the walk", {"p"},
         message("p", permanent) + message("n") + message("m"),
         {{fifteenMinutes, {"p", "n"}}, {sixHours, {"p", "m"}}, {sixHours, {"p"}}}},
        {"permanent then new at the end", {"p"}, message("p", permanent) + message("n"),
         {{sixHours, {"p", "n"}}}},
        {"new followed only by shown ones", {"s1", "s2"}, message("n") + message("s1") + message("s2"),
         {{fifteenMinutes, {"n"}}, {sixHours, {}}}},
        {"a new message that is the last one", {}, message("n"), {{sixHours, {"n"}}}},
        {"a permanent new message stops the walk like any new one", {}, message("p", permanent) + message("n"),
         {{fifteenMinutes, {"p"}}, {sixHours, {"p", "n"}}}},
    };
    for (const auto& c : cases) {
        QSettings().clear();
        for (const auto& id : c.shownBefore)
            QSettings().setValue("MessageCenter/" + id, true);
        serve(feed(c.messages));
        auto center = makeForServer();
        int round = 0;
        for (const auto& [interval, ids] : c.fetches) {
            ++round;
            EXPECT_EQ(fetch(*center), interval) << c.name << ", fetch " << round;
            EXPECT_EQ(delivered, ids) << c.name << ", fetch " << round;
        }
    }
}

// A long feed is handled a slice a turn of the event loop: every message in
// order, never more in one turn than the window can take while it goes on
// answering, and the next fetch planned once the last slice is done; a new
// message deep in the feed still stops the fetch where it stands.
TEST_F(MessageCenterTest, ALongFeedIsHandledASliceATurn)
{
    // A message costs the window a millisecond or two on a slow machine
    // (its notification, its row, its store): thirty keep a turn within a
    // twentieth of a second, which a person does not notice.
    constexpr int mostInATurn = 30;
    const std::string permanent = "<permanent>true</permanent>";
    struct Case {
        const char* name;
        int seenPermanent;
        // Position of the shown permanent message that "new" is placed before.
        int newAt;  // -1: none
        int interval;
    };
    const Case cases[] = {
        {"a few", 5, -1, sixHours},
        {"many", 500, -1, sixHours},
        {"a new one deep in the feed, others after it", 500, 320, fifteenMinutes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QSettings().clear();
        std::string messages;
        QStringList expected;
        // Every permanent message is marked shown, so each fetch delivers it again. Expected holds
        // those before newAt, then "new"; nothing after "new" is delivered, because the walk stops
        // there.
        for (int i = 0; i < c.seenPermanent; ++i) {
            const std::string id = "p" + std::to_string(i);
            if (i == c.newAt) {
                messages += message("new");
                expected << "new";
            }
            messages += message(id, permanent);
            QSettings().setValue(QString::fromStdString("MessageCenter/" + id), true);
            if (c.newAt < 0 || i < c.newAt)
                expected << QString::fromStdString(id);
        }
        serve(feed(messages));
        auto center = makeForServer();
        // A marker queued at a turn's first message runs once the work queued
        // before it is done: it closes the turn.
        int thisTurn = 0;
        int most = 0;
        // Counts deliveries in the current turn; the first one of a turn queues the marker that
        // records the count and resets it.
        QObject::connect(center.get(), &MessageCenter::messageReceived, center.get(), [&] {
            if (thisTurn++ == 0)
                QMetaObject::invokeMethod(center.get(), [&] {
                    most = std::max(most, thisTurn);
                    thisTurn = 0;
                }, Qt::QueuedConnection);
        });
        EXPECT_EQ(fetch(*center), c.interval);
        EXPECT_EQ(delivered, expected);
        // The last turn's marker may not have run before fetch returned, so its count is folded in
        // here.
        most = std::max(most, thisTurn);
        EXPECT_GE(most, 1);
        EXPECT_LE(most, mostInATurn);
    }
}

TEST_F(MessageCenterTest, ConditionsSelectTheMessagesForThisInstallation)
{
    // One clock reading serves both the date conditions and the extraction time, so "two days ago"
    // and "in two days" stay fixed relative to it.
    const QDateTime now = QDateTime::currentDateTime();
    const auto rfc = [](const QDateTime& t) { return t.toString(Qt::RFC2822Date).toStdString(); };
    const std::string future = rfc(now.addDays(2));
    const std::string past = rfc(now.addDays(-2));
    struct Case {
        std::string condition;
        int runCount;
        bool passes;
        QString version = QStringLiteral("1.5.0.0280");
    };
    // Traced from the cases: launch minimum is inclusive and maximum exclusive (3 and 4 pass, 2
    // and 5 fail). "each" passes on multiples, and fails on 0 or a non-number. Empty launch
    // attributes are ignored. Version maximum passes on equal values compared by number (280
    // equals 0280, and 1.10 is above 1.9), while exact compares the text. Platform names match
    // without case. An unreadable "from" is ignored, but an unreadable "to" fails. Every condition
    // present must pass.
    const Case cases[] = {
        {"<launch minimum=\"3\" maximum=\"5\"/>", 2, false},
        {"<launch minimum=\"3\" maximum=\"5\"/>", 3, true},
        {"<launch minimum=\"3\" maximum=\"5\"/>", 4, true},
        {"<launch minimum=\"3\" maximum=\"5\"/>", 5, false},
        {"<launch each=\"10\"/>", 10, true},
        {"<launch each=\"10\"/>", 20, true},
        {"<launch each=\"10\"/>", 30, true},
        {"<launch each=\"10\"/>", 15, false},
        {"<launch each=\"0\"/>", 10, false},
        {"<launch each=\"often\"/>", 0, false},
        {"<launch exact=\"4\"/>", 4, true},
        {"<launch exact=\"4\"/>", 5, false},
        {"<launch exact=\"\" minimum=\"\"/>", 1, true},
        {"<launch maximum=\"many\"/>", 1, false},
        {"<version maximum=\"1.5.0.280\"/>", 1, true},
        {"<version exact=\"1.5.0.280\"/>", 1, false},
        {"<version exact=\"1.5.0.0280\"/>", 1, true},
        {"<version minimum=\"1.5.0.0281\"/>", 1, false},
        {"<version minimum=\"1.5\" maximum=\"1.5.0.0280\"/>", 1, true},
        {"<version maximum=\"1.4.9\"/>", 1, false},
        {"<version minimum=\"1.10\"/>", 1, false, QStringLiteral("1.9.0.0")},
        {"<platforms><platform name=\"UBUNTU-64\"/></platforms>", 1, true},
        {"<platforms><platform name=\"fedora-64\"/><platform name=\"ubuntu-64\"/></platforms>", 1, true},
        {"<platforms><platform name=\"fedora-64\"/></platforms>", 1, false},
        {"<platforms></platforms>", 1, true},
        {"<platforms><platform/></platforms>", 1, false},
        {"<date from=\"" + future + "\"/>", 1, false},
        {"<date to=\"" + past + "\"/>", 1, false},
        {"<date from=\"" + past + "\" to=\"" + future + "\"/>", 1, true},
        {"<date from=\"the first of May\"/>", 1, true},
        {"<date to=\"soon\"/>", 1, false},
        {"<date from=\"\" to=\"\"/>", 1, true},
        {"<launch exact=\"2\"/><platforms><platform name=\"fedora-64\"/></platforms>", 2, false},
    };
    for (const auto& c : cases) {
        // The address is never fetched: extractMessages is called directly with the body and the
        // time to judge dates against.
        auto center = make(QStringLiteral("http://127.0.0.1:1/unused"), c.runCount, c.version);
        const QByteArray body = QByteArray::fromStdString(feed(message("x", c.condition)));
        const auto messages = center->extractMessages({body, now});
        EXPECT_EQ(messages.size(), c.passes ? 1 : 0) << c.condition << " at run " << c.runCount;
    }
}

TEST_F(MessageCenterTest, FieldsAreReadFromTheFirstElementOfEachName)
{
    // Only the first id is read. "True" counts as permanent; the markup inside content is reduced
    // to its text; an action without a title gets an empty one; and the non-action child is
    // skipped. A repeated attribute name keeps its last value, and an attribute without a value
    // gets an empty one.
    const std::string full =
        "<message><id>m1</id><id>ignored</id><permanent>True</permanent><title>Hello</title>"
        "<content>Body <b>bold</b> text</content>"
        "<actions><action title=\"Open\" url=\"https://vexo.test/a\"/><action url=\"https://vexo.test/b\"/>"
        "<other/></actions>"
        "<attributes><attribute name=\"color\" value=\"red\"/><attribute name=\"color\" value=\"blue\"/>"
        "<attribute name=\"a\"/></attributes><unknown/></message>";
    // "yes" is not read as permanent. The four messages after p2, each lacking an id or content
    // text, are dropped, as is the element that is not a message.
    const std::string rest = message("p2", "<permanent>yes</permanent>") +
                             "<message><id></id><content>no id</content></message>" +
                             "<message><content>no id at all</content></message>" +
                             "<message><id>empty</id><content></content></message>" +
                             "<message><id>none</id></message>" + "<note><id>n</id><content>c</content></note>";
    auto center = make(QStringLiteral("http://127.0.0.1:1/unused"));
    const QByteArray body = QByteArray::fromStdString(feed(full + rest));
    const auto messages = center->extractMessages({body, QDateTime::currentDateTime()});
    ASSERT_EQ(messages.size(), 2);

    Message expected;
    expected.id = "m1";
    expected.permanent = true;
    expected.title = "Hello";
    expected.content = "Body bold text";
    expected.actions = {{"Open", "https://vexo.test/a"}, {"", "https://vexo.test/b"}};
    expected.attributes = {{"color", "blue"}, {"a", ""}};
    EXPECT_EQ(messages[0], expected);
    EXPECT_EQ(messages[1].id, "p2");
    EXPECT_FALSE(messages[1].permanent);
    EXPECT_EQ(log.count("extracted 2 messages"), 1u);
}

TEST_F(MessageCenterTest, FailuresWaitSixHoursAndDeliverNothing)
{
    struct Case {
        const char* name;
        FixtureReply reply;
        const char* record;
        int severity;
    };
    // Parse failures still count as extraction and log at info level. Download failures log
    // "failed to download" at error level. Either way, six hours pass before the next fetch.
    const Case cases[] = {
        {"malformed XML", FixtureReply::withText("<messages><message><id>a</id>"), "extracted 0 messages",
         boost::log::trivial::info},
        {"no XML at all", FixtureReply::of(FixtureReply::Body::Garbage), "extracted 0 messages",
         boost::log::trivial::info},
        {"all conditions fail",
         FixtureReply::withText(feed(message("a", "<launch exact=\"99\"/>"))), "extracted 0 messages",
         boost::log::trivial::info},
        {"server error", FixtureReply::withStatus(500), "failed to download", boost::log::trivial::error},
        {"connection dropped", FixtureReply::of(FixtureReply::Body::Drop), "failed to download",
         boost::log::trivial::error},
    };
    for (const auto& c : cases) {
        marlo::test::LogCapture capture;
        server.script("/messages.xml", c.reply);
        auto center = makeForServer();
        EXPECT_EQ(fetch(*center), sixHours) << c.name;
        EXPECT_TRUE(delivered.isEmpty()) << c.name;
        EXPECT_EQ(capture.severityOf(c.record), c.severity) << c.name;
    }
}

// The messages before the nesting are not delivered either: the feed is
// refused whole, and the log says why.
TEST_F(MessageCenterTest, AFeedThatHidesItsDepthIsRefusedWithItsReason)
{
    auto center = makeForServer();
    for (const auto& hidden : marlo::test::depthHidingDocuments("<messages>" + message("a"), "</messages>")) {
        SCOPED_TRACE(hidden.what);
        marlo::test::LogCapture capture;
        const QByteArray body = QByteArray::fromStdString(hidden.text);
        // The nested document is refused whole: even the message placed before the nesting yields
        // nothing.
        EXPECT_TRUE(center->extractMessages({body, QDateTime::currentDateTime()}).isEmpty());
        const auto refusals = capture.containing("feed not read: line ");
        // Exactly one refusal per document, logged as a warning, followed by the usual zero-count
        // extraction line.
        EXPECT_EQ(refusals.size(), 1u);
        for (const auto& refusal : refusals)
            EXPECT_EQ(refusal.severity, boost::log::trivial::warning);
        EXPECT_EQ(capture.count("extracted 0 messages"), 1u);
    }
}

TEST_F(MessageCenterTest, AFeedOnDiskIsReadByFileUrlOrPlainPath)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The space in the directory checks that a plain file URL, a percent-encoded one and a bare
    // path all reach the file.
    QDir(dir.path()).mkdir("with space");
    const QString path = dir.filePath("with space/messages.xml");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(feed(message("disk"))));
    file.close();

    const QString addresses[] = {QUrl::fromLocalFile(path).toString(), QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded),
                                 path};
    for (const auto& address : addresses) {
        QSettings().clear();
        auto center = make(address);
        EXPECT_EQ(fetch(*center), sixHours) << address.toStdString();
        EXPECT_EQ(delivered, QStringList{"disk"}) << address.toStdString();
    }
    // No address here goes through the HTTP server.
    EXPECT_EQ(server.requests().size(), 0u);
}

TEST_F(MessageCenterTest, AResponseAfterTheCentreIsGoneIsDropped)
{
    // The reply is held back for 300 ms, so the centre can be destroyed while its request is still
    // pending.
    server.script("/messages.xml", FixtureReply::withText(feed(message("late"))).after(std::chrono::milliseconds(300)));
    auto center = makeForServer();
    QMetaObject::invokeMethod(center.get(), "reload");
    // Waiting until the request has arrived makes sure the destruction happens mid-request, not
    // before the request is sent.
    ASSERT_TRUE(server.waitForRequests(1));
    center.reset();
    // A later centre's fetch: requests run one at a time, so the late answer
    // has been handled once this one is.
    serveAt("/later.xml", feed(message("later")));
    auto later = make(QString::fromStdString(server.url("/later.xml")));
    EXPECT_EQ(fetch(*later), sixHours);
    EXPECT_EQ(delivered, QStringList{"later"});
    // Only the later centre logs a download, and "late" is never marked shown: the answer that
    // arrived after destruction had no effect.
    EXPECT_EQ(log.count("downloaded"), 1u);
    EXPECT_FALSE(QSettings().contains("MessageCenter/late"));
}

}  // namespace
