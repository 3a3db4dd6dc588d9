/*
 * Exercises NewsCenter, which downloads a JSON news feed from an HTTP address or a local file. It
 * turns each entry into a NewsFragment with slides and buttons, counts received and unwatched
 * entries, and keeps each entry's state in an optional NewsStorage backed by SQLite. Each test
 * gets fresh Analytics and UrlParams singletons. A second fixture server, the collector, receives
 * the analytics events. The fetch helper stops the refresh timer, calls update and pumps events
 * until the timer runs again. The interval it returns tells an accepted feed (one hour) from a
 * refused or missing one (six hours). The other helpers build feed text and read entries back
 * through the model's object role.
 */
#include <feedback/Analytics.h>
#include <feedback/NewsCenter.h>
#include <feedback/UrlParams.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include <boost/optional/optional_io.hpp>

#include <marlo/sqlite/SQLiteAPI.h>

#include "FixtureServer.h"
#include "HttpRuntime.h"
#include "support/EventPump.h"
#include "news/SchemeRecorder.h"
#include "support/LogCapture.h"
#include "support/UrlRecorder.h"

using Feedback::NewsCenter;
using Feedback::NewsFragment;
using Feedback::NewsSlideItem;
using Feedback::NewsStorage;
using marlo::test::FixtureReply;
using marlo::test::FixtureServer;
using marlo::test::pumpUntil;

namespace {

// Refresh interval in milliseconds that NewsCenter sets after a feed is accepted.
constexpr int oneHour = 3600000;
// Refresh interval set after a feed is refused, unreadable or never received.
constexpr int sixHours = 21600000;
// Qt::UserRole (256) plus one: the role under which the model hands out each NewsFragment as a
// QObject pointer.
constexpr int objectRole = 257;

// Entry identities in UUID form; tests reuse them to check parsing, storage keys and analytics
// labels.
const char* const idA = "0b9d6c4e-7f21-4c55-9a61-2f0e3d4c5b6a";
const char* const idB = "a1b2c3d4-e5f6-4789-8abc-def012345678";
const char* const idC = "c3d4e5f6-0718-4293-a4b5-c6d7e8f90a1b";

// One entry of the feed; extra is appended inside the object.
std::string entry(const std::string& id, const std::string& title, const std::string& extra = {})
{
    return R"({"title":")" + title + R"(","preview_image":"https://img.test/)" + title + R"(.gif","timestamp":1700000000000,"id":")" +
           id + "\"" + extra + "}";
}

// Joins the entries with commas inside a news array; news({}) yields {"news":[]}, which is still a
// valid, empty feed.
std::string news(const std::vector<std::string>& entries)
{
    std::string out = R"({"news":[)";
    for (std::size_t i = 0; i < entries.size(); ++i)
        out += (i ? "," : "") + entries[i];
    return out + "]}";
}

// Returns a leading-comma fragment meant as entry's extra; slides(2) gives two slide objects with
// backgrounds s0.png and s1.png and no other fields.
std::string slides(int count)
{
    std::string out = R"(,"slides":[)";
    for (int i = 0; i < count; ++i)
        out += std::string(i ? "," : "") + R"({"background":"https://img.test/s)" + std::to_string(i) + R"(.png"})";
    return out + "]";
}

class NewsCenterTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Settings are cleared first so values from an earlier test cannot leak in, then analytics
        // is pointed at the collector's /collect path.
        QSettings().clear();
        QSettings().setValue("Analytics/marloUrl", QString::fromStdString(collector.url("/collect")));
        // Analytics uses the same HTTP pool as the centre, so every event shows up as a request on
        // the collector.
        Feedback::Analytics::create(runtime.pool(), QString(), QStringLiteral("client"), QStringLiteral("NewsTests"),
                                    QStringLiteral("1.5.0.0280"), Feedback::Analytics::MarloBackend);
        // These values reappear as source= and redirect-locale= parameters on links that are
        // opened.
        Feedback::UrlParams::create(QStringLiteral("imagecompressor"), QStringLiteral("de"), QString());
    }
    void TearDown() override
    {
        // Both singletons are released so the next SetUp can create them again.
        Feedback::Analytics::deleter();
        Feedback::UrlParams::deleter();
        QSettings().clear();
    }

    // An empty url means the fixture server's /news.json; any other value is passed through
    // unchanged, such as a file path.
    std::unique_ptr<NewsCenter> make(const QString& url = {})
    {
        return std::make_unique<NewsCenter>(runtime.pool(),
                                            url.isEmpty() ? QString::fromStdString(server.url("/news.json")) : url);
    }

    int fetch(NewsCenter& center)
    {
        // The timer is stopped so that its becoming active again marks the end of this update. The
        // const_cast is needed because refreshTimer() hands out a const reference.
        const_cast<QTimer&>(center.refreshTimer()).stop();
        center.update();
        // If the timer does not start within pumpUntil's wait, -1 is returned, and that matches
        // neither interval.
        if (!pumpUntil([&center] { return center.refreshTimer().isActive(); }))
            return -1;
        return center.refreshTimer().interval();
    }

    int fetch(NewsCenter& center, const std::string& body)
    {
        // The scripted reply is what the next request for /news.json receives.
        server.script("/news.json", FixtureReply::withText(body));
        return fetch(center);
    }

    // In feed order.
    static std::vector<NewsFragment*> entries(const NewsCenter& center)
    {
        std::vector<NewsFragment*> out;
        // news() is the filter proxy. Its source model keeps the order of the feed, while the
        // filter reorders entries.
        const QAbstractItemModel* model = center.news()->sourceModel();
        for (int row = 0; row < model->rowCount(); ++row)
            out.push_back(qobject_cast<NewsFragment*>(model->index(row, 0).data(objectRole).value<QObject*>()));
        return out;
    }

    // Titles as the filter sorts them.
    static QStringList sortedTitles(const NewsCenter& center)
    {
        QStringList out;
        const auto* filter = center.news();
        for (int row = 0; row < filter->rowCount(); ++row)
            out << qobject_cast<NewsFragment*>(filter->index(row, 0).data(objectRole).value<QObject*>())->title();
        return out;
    }

    static QStringList titles(const NewsCenter& center)
    {
        QStringList out;
        for (const auto* f : entries(center))
            out << f->title();
        return out;
    }

    // Messages written on the feed reader's channel.
    std::vector<std::string> readerRecords(const marlo::test::LogCapture& capture) const
    {
        std::vector<std::string> out;
        // Records without a channel, or from other channels, are left out, so checks see only what
        // the feed reader logged.
        for (const auto& r : capture.records())
            if (r.hasChannel && r.channel == "NewsCenter")
                out.push_back(r.message);
        return out;
    }

    boost::shared_ptr<NewsStorage> storageIn(const QTemporaryDir& dir)
    {
        // Every call on the same folder opens the same app.db, which lets a second centre read
        // back states stored by the first.
        return NewsStorage::create(marlo::sqlite::Connection::open(dir.filePath("app.db").toStdString(),
                                                                  marlo::sqlite::ReadWrite | marlo::sqlite::Create));
    }

    // Queries of the analytics requests from index from on, once count more came.
    std::vector<std::string> events(std::size_t from, std::size_t count)
    {
        // Waits until from + count requests have reached the collector. Everything from index from
        // on is returned, so a test can detect extra events.
        EXPECT_TRUE(collector.waitForRequests(from + count));
        std::vector<std::string> out;
        const auto requests = collector.requests();
        for (std::size_t i = from; i < requests.size(); ++i)
            out.push_back(requests[i].query.substr(0, requests[i].query.rfind("&z=")));
        return out;
    }

    // Serves the feed at /news.json or any other scripted path.
    FixtureServer server;
    // Receives the analytics requests read by events().
    FixtureServer collector;
    // Supplies the request pool shared by NewsCenter and Analytics.
    marlo::test::HttpRuntime runtime;
};

TEST_F(NewsCenterTest, AnAcceptedFeedReplacesTheListAndSignalsBothCounts)
{
    auto center = make();
    // Creating a centre starts no refresh; only update() arms the timer.
    EXPECT_FALSE(center->refreshTimer().isActive());
    QSignalSpy unwatched(center.get(), &NewsCenter::unwatchedCountChanged);
    QSignalSpy received(center.get(), &NewsCenter::receivedCountChanged);

    // Two entries, the second with two slides. Both counts go from 0 to 2, so each count signal
    // fires exactly once.
    EXPECT_EQ(fetch(*center, news({entry(idA, "A"), entry(idB, "B", slides(2))})), oneHour);
    ASSERT_EQ(titles(*center), QStringList({"A", "B"}));
    EXPECT_EQ(center->unwatchedCount(), 2);
    EXPECT_EQ(center->receivedCount(), 2);
    EXPECT_EQ(unwatched.count(), 1);
    EXPECT_EQ(received.count(), 1);
    const NewsFragment* b = entries(*center)[1];
    EXPECT_EQ(b->id(), QUuid(QString::fromLatin1(idB)));
    EXPECT_EQ(b->previewImage(), "https://img.test/B.gif");
    EXPECT_EQ(b->timestamp(), QDateTime::fromMSecsSinceEpoch(1700000000000));
    // The epoch milliseconds come back as local time, not UTC.
    EXPECT_EQ(b->timestamp().timeSpec(), Qt::LocalTime);
    EXPECT_EQ(b->slideCount(), 2);
    // -1 means that no slide of the entry has been watched yet.
    EXPECT_EQ(b->lastWatchedSlide(), -1);
    EXPECT_FALSE(b->isWatched());

    // An empty news array is accepted: it clears the list and signals both counts again as they
    // drop from 2 to 0.
    EXPECT_EQ(fetch(*center, news({})), oneHour);
    EXPECT_TRUE(titles(*center).isEmpty());
    EXPECT_EQ(center->unwatchedCount(), 0);
    EXPECT_EQ(center->receivedCount(), 0);
    EXPECT_EQ(unwatched.count(), 2);
    EXPECT_EQ(received.count(), 2);
    EXPECT_EQ(server.requests().at(0).line, "GET /news.json HTTP/1.1");
}

TEST_F(NewsCenterTest, ADocumentWithoutANewsArrayChangesNothing)
{
    struct Case {
        const char* name;
        FixtureReply reply;
    };
    // Each case lacks a usable news array, answers with an error status or drops the connection;
    // none of them may touch the current list.
    const Case cases[] = {
        {"news is an object", FixtureReply::withText(R"({"news":{"title":"x"}})")},
        {"news is a string", FixtureReply::withText(R"({"news":"x"})")},
        {"news is null", FixtureReply::withText(R"({"news":null})")},
        {"no news member", FixtureReply::withText(R"({"other":[]})")},
        {"the document is an array", FixtureReply::withText("[1,2]")},
        {"the document is null", FixtureReply::withText("null")},
        {"no JSON", FixtureReply::withText("<html>")},
        {"a feed behind an error status", FixtureReply::withText(news({}), 500)},
        {"no answer", FixtureReply::of(FixtureReply::Body::Drop)},
    };
    auto center = make();
    // Seeds the list with a single entry so that every case can show it stays.
    ASSERT_EQ(fetch(*center, news({entry(idA, "kept")})), oneHour);
    for (const auto& c : cases) {
        // A fresh capture per case keeps records from earlier cases out of the check.
        marlo::test::LogCapture capture;
        QSignalSpy unwatched(center.get(), &NewsCenter::unwatchedCountChanged);
        server.script("/news.json", c.reply);
        // A refused feed leaves the list and counts as they were, emits no signal, logs nothing on
        // the reader channel and retries after six hours.
        EXPECT_EQ(fetch(*center), sixHours) << c.name;
        EXPECT_EQ(titles(*center), QStringList{"kept"}) << c.name;
        EXPECT_EQ(unwatched.count(), 0) << c.name;
        EXPECT_TRUE(readerRecords(capture).empty()) << c.name;
    }
}

TEST_F(NewsCenterTest, EachEntryNeedsALinkOrAStory)
{
    marlo::test::LogCapture capture;
    auto center = make();
    // All six entries share idA; identical ids do not stop an entry from being listed.
    EXPECT_EQ(fetch(*center, news({
                                 entry(idA, "link only", R"(,"url":"https://vexo.test/n")"),
                                 entry(idA, "empty story", R"(,"slides":[])"),
                                 entry(idA, "story as object", R"(,"slides":{"background":"x"})"),
                                 entry(idA, "nothing"),
                                 entry(idA, "object with link", R"(,"url":"https://vexo.test/o","slides":{})"),
                                 entry(idA, "null story", R"(,"url":7,"slides":null)"),
                             })),
              oneHour);
    // Only "story as object" is dropped: its slides are an object and it has no url. An entry with
    // neither member, one whose object slides come with a url and one with null slides are all
    // kept.
    EXPECT_EQ(titles(*center), QStringList({"link only", "empty story", "nothing", "object with link", "null story"}));
    const auto list = entries(*center);
    EXPECT_EQ(list[0]->url(), "https://vexo.test/n");
    EXPECT_EQ(list[0]->slideCount(), 0);
    // An entry without a url member reads as an empty url.
    EXPECT_EQ(list[2]->url(), "");
    // A url that is not a string (7 here) also reads as empty.
    EXPECT_EQ(list[4]->url(), "");
    EXPECT_EQ(readerRecords(capture),
              std::vector<std::string>{"parseNewsNode: Parse news item error: parseNewsNode: Error parse news: news "
                                       "item does not contain url or slides."});
}

TEST_F(NewsCenterTest, BadFieldsSkipOnlyTheirElement)
{
    struct Case {
        const char* name;
        std::string entry;
        bool listed;
        // A non-empty record is matched as a prefix; the tail carries the JSON library's own
        // message.
        std::string record;  // the reader's record, prefix of it; empty: none
    };
    const std::string prefix = "parseNewsNode: Parse news item error: ";
    // The bracketed ids are the JSON library's error codes: 403 for a missing key, 302 for a value
    // of the wrong type, 304 for looking up a key in something that is not an object.
    const Case cases[] = {
        {"no title", R"({"preview_image":"p","timestamp":1,"id":"x"})", false, prefix + "[json.exception.out_of_range.403]"},
        {"title null", R"({"title":null,"preview_image":"p","timestamp":1,"id":"x"})", false, prefix + "[json.exception.type_error.302]"},
        {"timestamp as text", R"({"title":"t","preview_image":"p","timestamp":"1700","id":"x"})", false, prefix + "[json.exception.type_error.302]"},
        {"no id", R"({"title":"t","preview_image":"p","timestamp":1})", false, prefix + "[json.exception.out_of_range.403]"},
        {"an entry that is no object", R"("just text")", false, prefix + "[json.exception.type_error.304]"},
        {"a complete entry", R"({"title":"t","preview_image":"p","timestamp":1,"id":"x","extra":{}})", true, ""},
    };
    for (const auto& c : cases) {
        marlo::test::LogCapture capture;
        auto center = make();
        // Each bad entry is followed by a good one. The feed is still accepted and only the faulty
        // element is skipped.
        EXPECT_EQ(fetch(*center, news({c.entry, entry(idB, "next")})), oneHour) << c.name;
        EXPECT_EQ(titles(*center).size(), c.listed ? 2 : 1) << c.name;
        EXPECT_EQ(titles(*center).last(), "next") << c.name;
        const auto records = readerRecords(capture);
        if (c.record.empty()) {
            EXPECT_TRUE(records.empty()) << c.name;
        } else {
            ASSERT_EQ(records.size(), 1u) << c.name;
            // rfind(prefix, 0) == 0 is a starts-with test.
            EXPECT_EQ(records[0].rfind(c.record, 0), 0u) << c.name << ": " << records[0];
        }
        for (const auto& r : capture.records()) {
            if (r.hasChannel && r.channel == "NewsCenter") {
                // Entry faults are logged at info level, not as errors.
                EXPECT_EQ(r.severity, boost::log::trivial::info) << c.name;
            }
        }
    }
}

TEST_F(NewsCenterTest, TimestampsAndIdentitiesAreReadLeniently)
{
    struct Case {
        std::string timestamp;
        std::string id;
        qint64 ms;
        QUuid expected;
    };
    const QUuid a(QString::fromLatin1(idA));
    // Timestamps are truncated toward zero (1.9 to 1, -1.9 to -1) and booleans count as 1 or 0. A
    // braced id parses like a bare one. An id that will not parse gives a null QUuid, and the
    // entry is still kept.
    const Case cases[] = {
        {"1.9", idA, 1, a},
        {"-1.9", idA, -1, a},
        {"true", idA, 1, a},
        {"false", idA, 0, a},
        {"1700000000123", std::string("{") + idA + "}", 1700000000123, a},
        {"5", "not a uuid", 5, QUuid()},
        {"5", "", 5, QUuid()},
    };
    for (const auto& c : cases) {
        auto center = make();
        const std::string body = R"({"news":[{"title":"t","preview_image":"p","timestamp":)" + c.timestamp +
                                 R"(,"id":")" + c.id + R"("}]})";
        ASSERT_EQ(fetch(*center, body), oneHour) << c.timestamp;
        const auto list = entries(*center);
        ASSERT_EQ(list.size(), 1u) << c.timestamp;
        EXPECT_EQ(list[0]->timestamp().toMSecsSinceEpoch(), c.ms) << c.timestamp;
        EXPECT_EQ(list[0]->id(), c.expected) << c.id;
    }
}

TEST_F(NewsCenterTest, SlidesAndButtonsAreReadOneByOne)
{
    marlo::test::LogCapture capture;
    auto center = make();
    // The slides test duration parsing and the per-slide and per-button skips. For example, "12ab"
    // reads as 12 and "  -250" as -250. "a1" and "99999999999" cannot be converted, so their
    // slides are dropped. The slide with no background is dropped too.
    const std::string story = R"(,"slides":[
        {"background":"b0","duration":5000,"text":"first"},
        {"background":"b1","duration":"12ab","text":7},
        {"background":"b2","duration":"a1"},
        {"background":"b3","duration":"  -250"},
        {"background":"b4","duration":"99999999999"},
        {"duration":"10"},
        {"background":"b6","items":[
            {"type":"app-button","url":"https://vexo.test/buy","text":"Buy"},
            {"type":"link","url":"https://vexo.test/x"},
            {"type":"app-button","url":"https://vexo.test/y"},
            {"url":"https://vexo.test/z"},
            {"type":"app-button","url":"https://vexo.test/ok","text":"OK"}]},
        {"background":"b7","items":{"type":"app-button"}}])";
    // One entry carries eight slides. Five survive, listed in expected.
    ASSERT_EQ(fetch(*center, news({entry(idA, "story", story)})), oneHour);
    const auto list = entries(*center);
    ASSERT_EQ(list.size(), 1u);
    struct Expected {
        const char* background;
        int duration;
        const char* text;
        int items;
    };
    // A numeric duration of 5000 comes back as 4000, the same as slides with no duration. A
    // non-string text reads as empty. Only two of b6's five items become buttons, and an items
    // object yields none.
    const Expected expected[] = {
        {"b0", 4000, "first", 0}, {"b1", 12, "", 0}, {"b3", -250, "", 0}, {"b6", 4000, "", 2}, {"b7", 4000, "", 0},
    };
    const QList<QObject*> slideObjects = list[0]->slides();
    ASSERT_EQ(slideObjects.size(), int(std::size(expected)));
    for (int i = 0; i < slideObjects.size(); ++i) {
        const auto* slide = qobject_cast<NewsSlideItem*>(slideObjects[i]);
        ASSERT_NE(slide, nullptr);
        EXPECT_EQ(slide->background(), expected[i].background) << i;
        EXPECT_EQ(slide->durationMs(), expected[i].duration) << i;
        EXPECT_EQ(slide->text(), expected[i].text) << i;
        EXPECT_EQ(slide->itemCount(), expected[i].items) << i;
        EXPECT_FALSE(slide->isWatched()) << i;
    }
    // Index 3 of the surviving slides is b6, because b2, b4 and the slide without a background
    // were removed.
    const auto buttons = qobject_cast<NewsSlideItem*>(slideObjects[3])->items();
    const auto* buy = qobject_cast<Feedback::NewsContentButtonItem*>(buttons[0]);
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(buy->type(), Feedback::NewsContentAbstractItem::Button);
    // The type property carries the Button enumerator, which is 0.
    EXPECT_EQ(buy->property("type").toInt(), 0);
    EXPECT_EQ(buy->text(), "Buy");
    EXPECT_EQ(buy->url(), "https://vexo.test/buy");
    // Each button remembers the id of the entry it came from, for its analytics event.
    EXPECT_EQ(buy->newsId(), QUuid(QString::fromLatin1(idA)));
    EXPECT_EQ(qobject_cast<Feedback::NewsContentButtonItem*>(buttons[1])->text(), "OK");

    // The first fault of the feed, then how many more there were.
    EXPECT_EQ(readerRecords(capture), std::vector<std::string>({"parseSlideNode: Parse slide node error: stoi",
                                                                "parse: 4 more faults in this feed"}));
}

// A body past the size cap is cut off as it arrives; a feed of more values
// than the cap is refused before any entry is built.
TEST_F(NewsCenterTest, AFeedLargerThanItsCapsIsNotRead)
{
    // Pads the one-entry feed with trailing spaces to exactly size bytes; whitespace after the
    // JSON keeps it valid while it stays under the cap.
    const auto padded = [](std::uint64_t size) {
        std::string body = news({entry(idA, "A")});
        body.resize(size, ' ');
        return body;
    };
    // Five values an entry, two around them.
    const auto entries = [](int count) { return news(std::vector<std::string>(count, entry(idA, "A"))); };
    struct Case {
        const char* what;
        std::string body;
        int entries;
    };
    const Case cases[] = {
        {"as large as the cap", padded(NewsCenter::maxFeedBytes), 1},
        {"one byte more", padded(NewsCenter::maxFeedBytes + 1), 0},
        {"as many values as the cap", entries((NewsCenter::maxFeedValues - 2) / 5), (NewsCenter::maxFeedValues - 2) / 5},
        {"a few more", entries((NewsCenter::maxFeedValues - 2) / 5 + 1), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto center = make();
        // Over either cap the whole feed is refused: six hours and no entries, even for a single
        // extra byte.
        EXPECT_EQ(fetch(*center, c.body), c.entries > 0 ? oneHour : sixHours);
        EXPECT_EQ(titles(*center).size(), c.entries);
    }
}

TEST_F(NewsCenterTest, AFeedOfManyBadEntriesWritesTwoRecords)
{
    marlo::test::LogCapture capture;
    auto center = make();
    // Each "{}" fails on its missing title. The good entry at the end shows that parsing goes on
    // after a thousand faults.
    std::vector<std::string> entries(1000, "{}");
    entries.push_back(entry(idA, "good"));
    EXPECT_EQ(fetch(*center, news(entries)), oneHour);
    EXPECT_EQ(titles(*center), QStringList({"good"}));
    const auto records = readerRecords(capture);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].rfind("parseNewsNode: Parse news item error: [json.exception.out_of_range.403]", 0), 0u)
        << records[0];
    // Only the first fault is logged in full; the other 999 are summed up in one record.
    EXPECT_EQ(records[1], "parse: 999 more faults in this feed");
}

TEST_F(NewsCenterTest, SeeAllMarksReceivedEntriesSeenAndStoresThem)
{
    QTemporaryDir dir;
    auto storage = storageIn(dir);
    // C is stored as Watched before the fetch, so its entry starts Watched and only A and B count
    // as received.
    storage->setState(QUuid(QString::fromLatin1(idC)), NewsStorage::Watched);
    auto center = make();
    center->setStorage(storage);
    ASSERT_EQ(fetch(*center, news({entry(idA, "A"), entry(idB, "B"), entry(idC, "C")})), oneHour);
    EXPECT_EQ(center->receivedCount(), 2);
    EXPECT_EQ(center->unwatchedCount(), 2);

    QSignalSpy received(center.get(), &NewsCenter::receivedCountChanged);
    QSignalSpy stateOfC(entries(*center)[2], &NewsFragment::stateChanged);
    // seeAll moves Received entries to Seen. Seen still counts as unwatched, so only the received
    // count drops. C is neither Received nor signalled.
    center->seeAll();
    EXPECT_EQ(center->receivedCount(), 0);
    EXPECT_EQ(center->unwatchedCount(), 2);
    // The count drops from 2 to 0 in two steps, one signal per entry that changed.
    EXPECT_EQ(received.count(), 2);  // one per changed entry
    EXPECT_EQ(stateOfC.count(), 0);
    EXPECT_EQ(storage->state(QUuid(QString::fromLatin1(idA))), NewsStorage::Seen);
    EXPECT_EQ(storage->state(QUuid(QString::fromLatin1(idB))), NewsStorage::Seen);
    EXPECT_EQ(storage->state(QUuid(QString::fromLatin1(idC))), NewsStorage::Watched);
}

TEST_F(NewsCenterTest, WithoutStorageStateChangesStayInMemoryAndUnsignalled)
{
    auto center = make();
    ASSERT_EQ(fetch(*center, news({entry(idA, "A")})), oneHour);
    QSignalSpy received(center.get(), &NewsCenter::receivedCountChanged);
    center->seeAll();
    // Without storage the received count still drops to 0 but emits no signal.
    EXPECT_EQ(center->receivedCount(), 0);
    EXPECT_EQ(received.count(), 0);
}

TEST_F(NewsCenterTest, TheLastSlideMovesAnEntryToWatchedAndBehindTheOthers)
{
    QTemporaryDir dir;
    auto storage = storageIn(dir);
    auto center = make();
    center->setStorage(storage);
    ASSERT_EQ(fetch(*center, news({entry(idA, "A", slides(3)), entry(idB, "B"), entry(idC, "C", slides(1))})),
              oneHour);
    // Before anything is watched, the filter keeps the order of the feed.
    ASSERT_EQ(sortedTitles(*center), QStringList({"A", "B", "C"}));
    NewsFragment* a = entries(*center)[0];
    QSignalSpy watched(a, &NewsFragment::watchedChanged);
    QSignalSpy last(a, &NewsFragment::lastWatchedSlideChanged);
    QSignalSpy unwatched(center.get(), &NewsCenter::unwatchedCountChanged);
    const auto slideObjects = a->slides();

    // Watching a middle slide only moves lastWatchedSlide; the entry counts as watched only once
    // its last slide, index 2, is watched.
    qobject_cast<NewsSlideItem*>(slideObjects[1])->setWatched(true);
    EXPECT_EQ(a->lastWatchedSlide(), 1);
    EXPECT_FALSE(a->isWatched());
    qobject_cast<NewsSlideItem*>(slideObjects[1])->setWatched(true);  // no change, no signal
    EXPECT_EQ(last.count(), 1);

    // The last slide turns A Watched and saves that state. Unwatched drops 3 to 2 with one signal,
    // and received drops to 2 as A leaves Received.
    qobject_cast<NewsSlideItem*>(slideObjects[2])->setWatched(true);
    EXPECT_EQ(a->lastWatchedSlide(), 2);
    EXPECT_TRUE(a->isWatched());
    EXPECT_TRUE(a->property("watched").toBool());
    EXPECT_EQ(a->state(), NewsStorage::Watched);
    EXPECT_EQ(watched.count(), 1);
    EXPECT_EQ(unwatched.count(), 1);
    EXPECT_EQ(center->unwatchedCount(), 2);
    EXPECT_EQ(center->receivedCount(), 2);
    EXPECT_EQ(storage->state(QUuid(QString::fromLatin1(idA))), NewsStorage::Watched);

    // Setting a slide back names it the last watched one; the state stays.
    qobject_cast<NewsSlideItem*>(slideObjects[0])->setWatched(true);
    qobject_cast<NewsSlideItem*>(slideObjects[0])->setWatched(false);
    EXPECT_EQ(a->lastWatchedSlide(), 0);
    EXPECT_TRUE(a->isWatched());

    // The filter reorders only when updateNewsFilter is called: watched A goes behind B and C.
    center->updateNewsFilter();
    EXPECT_EQ(sortedTitles(*center), QStringList({"B", "C", "A"}));
    // Feed index 2 is C, whose only slide makes it watched. Watched entries then keep the order of
    // the feed, giving B, A, C.
    qobject_cast<NewsSlideItem*>(entries(*center)[2]->slides()[0])->setWatched(true);
    center->updateNewsFilter();
    EXPECT_EQ(sortedTitles(*center), QStringList({"B", "A", "C"}));
}

TEST_F(NewsCenterTest, StatesComeBackFromTheDatabaseFile)
{
    QTemporaryDir dir;
    // "B" and "B again" share idB, so they share one stored state.
    const std::string feed = news({entry(idA, "A", slides(1)), entry(idB, "B"), entry(idB, "B again"), entry(idC, "C")});
    {
        auto center = make();
        center->setStorage(storageIn(dir));
        ASSERT_EQ(fetch(*center, feed), oneHour);
        // A has one slide, so watching it makes A Watched and stores that state.
        qobject_cast<NewsSlideItem*>(entries(*center)[0]->slides()[0])->setWatched(true);
        // The state is stored under idB, so after reloading both B entries come back Seen.
        entries(*center)[2]->setState(NewsStorage::Seen);  // stored under the shared identity
    }
    // The first centre is gone at this point; states come only from the database file.
    auto center = make();
    center->setStorage(storageIn(dir));
    ASSERT_EQ(fetch(*center, feed), oneHour);
    const auto list = entries(*center);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0]->state(), NewsStorage::Watched);
    EXPECT_EQ(list[1]->state(), NewsStorage::Seen);
    EXPECT_EQ(list[2]->state(), NewsStorage::Seen);
    EXPECT_EQ(list[3]->state(), NewsStorage::Received);
    // Three entries are unwatched (two Seen, one Received) and only C is still Received. Watched A
    // sorts last.
    EXPECT_EQ(center->unwatchedCount(), 3);
    EXPECT_EQ(center->receivedCount(), 1);
    EXPECT_EQ(sortedTitles(*center), QStringList({"B", "B again", "C", "A"}));
}

TEST_F(NewsCenterTest, AStorageThatCannotBeReadSkipsTheEntries)
{
    QTemporaryDir dir;
    const auto connection = marlo::sqlite::Connection::open(dir.filePath("app.db").toStdString(),
                                                            marlo::sqlite::ReadWrite | marlo::sqlite::Create);
    auto storage = NewsStorage::create(connection);
    {
        marlo::sqlite::Connection::LockType lock(*connection);
        // With the table gone, reading an entry's state fails. The entry is skipped with one
        // reader record, while the feed itself still counts as accepted.
        connection->execute(lock, "DROP TABLE News");
    }
    marlo::test::LogCapture capture;
    auto center = make();
    center->setStorage(storage);
    EXPECT_EQ(fetch(*center, news({entry(idA, "A")})), oneHour);
    EXPECT_TRUE(titles(*center).isEmpty());
    const auto records = readerRecords(capture);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].rfind("parseNewsNode: Parse news item error: ", 0), 0u);
}

TEST_F(NewsCenterTest, OnlyWebLinksReachTheDesktop)
{
    // UrlRecorder catches the web links handed to the desktop. SchemeRecorder registers handlers
    // for file and vexo-custom so any such link reaching the desktop would be seen.
    marlo::test::UrlRecorder browser;
    SchemeRecorder others({QStringLiteral("file"), QStringLiteral("vexo-custom")});
    marlo::test::LogCapture capture;
    struct Case {
        QString link;
        bool opened;
    };
    // The scheme check ignores case, so HTTP passes. The empty link has no scheme and is not
    // opened.
    const Case cases[] = {
        {"https://vexo.test/story", true},
        {"HTTP://vexo.test/plain", true},
        {"file:///etc/passwd", false},
        {"vexo-custom:run?x=1", false},
        {"", false},
    };
    std::size_t sent = 0;
    for (const auto& c : cases) {
        browser.opened.clear();
        others.opened.clear();
        // NewsCenter::open adds only the source parameter; the button below also adds
        // redirect-locale.
        NewsCenter::open(c.link);
        EXPECT_EQ(browser.opened.size(), c.opened ? 1 : 0) << c.link.toStdString();
        if (c.opened) {
            EXPECT_TRUE(browser.opened.at(0).endsWith("source=imagecompressor")) << browser.opened.at(0).toStdString();
        }

        browser.opened.clear();
        Feedback::NewsContentButtonItem button("Go", c.link, QUuid(QString::fromLatin1(idA)));
        button.trigger();
        EXPECT_EQ(browser.opened.size(), c.opened ? 1 : 0) << c.link.toStdString();
        if (c.opened) {
            EXPECT_TRUE(browser.opened.at(0).endsWith("source=imagecompressor&redirect-locale=de"))
                << browser.opened.at(0).toStdString();
        }
        EXPECT_TRUE(others.opened.isEmpty()) << others.opened.join(" ").toStdString();
        // The event goes out whether or not the link was opened.
        const auto got = events(sent, 1);
        ASSERT_EQ(got.size(), 1u) << c.link.toStdString();
        ++sent;
        EXPECT_NE(got[0].find(std::string("&ec=NewsCenter&ea=NewsOpenUrl&el=") + idA), std::string::npos) << got[0];
    }
    // Each refused scheme is logged twice per case: once by open and once by the button.
    EXPECT_EQ(capture.containing("ignored a link with the scheme \"file\"").size(), 2u);
    EXPECT_EQ(capture.containing("ignored a link with the scheme \"vexo-custom\"").size(), 2u);
}

TEST_F(NewsCenterTest, ShowingAStoryIsReported)
{
    auto center = make();
    // A braced id parses as usual. "bad" does not parse and leaves a null id.
    ASSERT_EQ(fetch(*center, news({entry(std::string("{") + idB + "}", "B", slides(1)), entry("bad", "X")})), oneHour);
    entries(*center)[0]->sendNewsShowEvent();
    entries(*center)[1]->sendNewsShowEvent();
    const auto got = events(0, 2);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_NE(got[0].find(std::string("&ec=NewsCenter&ea=NewsShow&el=") + idB), std::string::npos) << got[0];
    // An entry with a null id reports the all-zero UUID as its label.
    EXPECT_NE(got[1].find("&ea=NewsShow&el=00000000-0000-0000-0000-000000000000"), std::string::npos) << got[1];
}

TEST_F(NewsCenterTest, AFeedOnDiskIsReadByFileUrlOrPlainPath)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("news feed.json");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(news({entry(idA, "on disk")})));
    file.close();
    // A file URL, its fully encoded form (the space as %20) and a bare path are all read from
    // disk.
    for (const QString& address : {QUrl::fromLocalFile(path).toString(),
                                   QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded), path}) {
        auto center = make(address);
        EXPECT_EQ(fetch(*center), oneHour) << address.toStdString();
        EXPECT_EQ(titles(*center), QStringList{"on disk"}) << address.toStdString();
    }
    auto missing = make(dir.filePath("missing.json"));
    // A missing file counts as a failed fetch. No request ever reaches the HTTP server.
    EXPECT_EQ(fetch(*missing), sixHours);
    EXPECT_EQ(server.requests().size(), 0u);
}

TEST_F(NewsCenterTest, AResponseAfterTheCentreIsGoneIsDropped)
{
    marlo::test::LogCapture capture;
    // The reply is held back 300 ms so the centre is destroyed while its request is still pending.
    server.script("/news.json", FixtureReply::withText(news({entry(idA, "late")})).after(std::chrono::milliseconds(300)));
    auto center = make();
    center->update();
    ASSERT_TRUE(server.waitForRequests(1));
    center.reset();
    // A later centre's fetch: requests run one at a time, so the late answer
    // has been handled once this one is.
    server.script("/later.json", FixtureReply::withText(news({entry(idB, "later")})));
    auto later = make(QString::fromStdString(server.url("/later.json")));
    EXPECT_EQ(fetch(*later), oneHour);
    // Only the later centre's reply leads to a record mentioning "downloaded"; the late reply for
    // the destroyed centre leaves none.
    EXPECT_EQ(capture.count("downloaded"), 1u);
}

TEST_F(NewsCenterTest, TheSingletonIsCreatedOnceWithItsAddress)
{
    // No instance exists until create is called.
    EXPECT_EQ(NewsCenter::instance(), nullptr);
    NewsCenter::create(runtime.pool(), QString::fromStdString(server.url("/news.json")));
    NewsCenter* first = NewsCenter::instance();
    ASSERT_NE(first, nullptr);
    // A second create is ignored: the instance and its address stay as first given.
    NewsCenter::create(runtime.pool(), QStringLiteral("http://127.0.0.1:1/other"));
    EXPECT_EQ(NewsCenter::instance(), first);
    EXPECT_EQ(fetch(*first, news({entry(idA, "A")})), oneHour);
    // The counts and the filter are also exposed as Qt properties.
    EXPECT_EQ(first->property("unwatchedCount").toInt(), 1);
    EXPECT_EQ(first->property("news").value<Feedback::NewsFragmentFilter*>(), first->news());
    NewsCenter::deleter();
    EXPECT_EQ(NewsCenter::instance(), nullptr);
}

}  // namespace

