/*
 * Tests the analytics sender against two local fixture servers that receive what would go to its
 * collectors, checking the exact query strings, headers and error log records it produces. SetUp
 * points both collector URLs at the fixtures through QSettings before each test calls start to
 * create the Analytics instance, and TearDown destroys it. Each query ends in a varying z value,
 * so the helpers strip it off before comparing against the fixed head plus the expected event
 * fields.
 */
#include <feedback/Analytics.h>

#include <chrono>
#include <regex>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QSettings>
#include <gtest/gtest.h>

#include "FixtureServer.h"
#include "HttpRuntime.h"
#include "support/EventPump.h"
#include "support/LogCapture.h"

using Feedback::Analytics;
using marlo::test::FixtureReply;
using marlo::test::FixtureServer;

namespace {

// The query without its trailing "&z=<n>"; z itself goes to *z.
std::string withoutZ(const std::string& query, int* z = nullptr)
{
    // The pattern is anchored at both ends, so z must be the last parameter; for example a=1&z=-42
    // gives a=1 with *z set to -42. A query without z returns a marked text, so the comparison
    // fails and shows the query.
    static const std::regex tail("^(.*)&z=(-?[0-9]+)$");
    std::smatch match;
    if (!std::regex_match(query, match, tail))
        return "no z in: " + query;
    if (z)
        *z = std::stoi(match[2].str());
    return match[1].str();
}

struct Finish {
    static constexpr const char* category = "Compression";
    static constexpr const char* action = "Finish";
};

// This is the fixed start of every query: cid matches the client id given in start, and the spaces
// in the application name are percent-encoded.
const std::string head = "v=1&tid=&cid=5b1e2f9a-0c3d-4e5f-8a9b-0c1d2e3f4a5b&t=event&an=Vexo%20Image%20Compressor"
                         "&av=1.2.0.34/beta";

class AnalyticsTest : public testing::Test {
protected:
    void SetUp() override
    {
        QCoreApplication::setOrganizationName("Marlo");
        QCoreApplication::setApplicationName("FeedbackTests");
        QSettings settings;
        settings.setValue("Analytics/marloUrl", QString::fromStdString(marlo.url("/collect")));
        settings.setValue("Analytics/googleUrl", QString::fromStdString(google.url("/g/collect")));
    }

    // Destroying the instance after each test lets the next start create a fresh one with its own
    // backends.
    void TearDown() override { Analytics::deleter(); }

    void start(Analytics::Backends backends = Analytics::MarloBackend)
    {
        Analytics::create(runtime.pool(), QString(), QStringLiteral("5b1e2f9a-0c3d-4e5f-8a9b-0c1d2e3f4a5b"),
                          QStringLiteral("Vexo Image Compressor"), QStringLiteral("1.2.0.34/beta"), backends);
        ASSERT_NE(Analytics::instance(), nullptr);
    }

    // Queries the collector got, z removed, once count arrived.
    std::vector<std::string> queries(FixtureServer& server, std::size_t count)
    {
        // EXPECT rather than ASSERT lets the test go on and compare whatever did arrive; the
        // callers check the count themselves.
        EXPECT_TRUE(server.waitForRequests(count));
        std::vector<std::string> out;
        for (const auto& request : server.requests())
            out.push_back(withoutZ(request.query));
        return out;
    }

    FixtureServer marlo;
    FixtureServer google;
    marlo::test::HttpRuntime runtime;
};

TEST_F(AnalyticsTest, CategoryAndActionMakeTheFixedQueryWithTheTwoHeadersInOrder)
{
    start();
    Analytics::addEvent("Compression", "Finish");
    ASSERT_TRUE(marlo.waitForRequests(1));
    const auto request = marlo.requests().at(0);
    int z = 0;
    EXPECT_EQ(withoutZ(request.query, &z), head + "&ec=Compression&ea=Finish");
    // z stays within plus or minus 65535.
    EXPECT_LE(std::abs(z), 65535);
    EXPECT_EQ(request.line, "GET /collect?" + request.query + " HTTP/1.1");

    std::vector<std::string> ours;
    // Only the relative order of these two headers is checked, and any other headers the HTTP
    // stack adds are skipped.
    for (const auto& name : request.headerNames()) {
        if (name == "User-Agent" || name == "Cache-Control")
            ours.push_back(name);
    }
    EXPECT_EQ(ours, (std::vector<std::string>{"User-Agent", "Cache-Control"}));
    EXPECT_EQ(request.header("User-Agent"), "marlo-analytics");
    EXPECT_EQ(request.header("Cache-Control"), "no-cache, no-store");
    EXPECT_EQ(request.body, "");
}

TEST_F(AnalyticsTest, LabelsValuesAndTextsAreEncodedAsTheCollectorReadsThem)
{
    struct Case {
        QString category;
        QString action;
        QString label;
        std::optional<int> value;
        std::string expected;
    };
    // An empty label is left out but a blank one is sent; a value of 0 and negative values are
    // sent; the characters -._~ stay as they are, while others, including UTF-8 bytes, are
    // percent-encoded.
    const std::vector<Case> cases = {
        {"Update", "Requested", "", std::nullopt, "&ec=Update&ea=Requested"},
        {"Update", "Requested", "  ", std::nullopt, "&ec=Update&ea=Requested&el=%20%20"},
        {"Application", "Run", "First", 0, "&ec=Application&ea=Run&el=First&ev=0"},
        {"Application", "Run", "", -5, "&ec=Application&ea=Run&ev=-5"},
        {QString::fromUtf8("Größe und Maß"), "a-b.c_d~e", "x|y/z", 7,
         "&ec=Gr%C3%B6%C3%9Fe%20und%20Ma%C3%9F&ea=a-b.c_d~e&el=x%7Cy%2Fz&ev=7"},
        {QString::fromUtf8("é"), "&=?#", "", std::nullopt, "&ec=%C3%A9&ea=%26%3D%3F%23"},
    };
    start();
    for (const auto& c : cases)
        Analytics::addEvent(c.category, c.action, c.label, c.value);
    // The events must arrive in the order they were added for the index pairing below to hold.
    const auto got = queries(marlo, cases.size());
    ASSERT_EQ(got.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(got[i], head + cases[i].expected) << "case " << i;
}

TEST_F(AnalyticsTest, ScheduledPropertiesTravelOnceAndTheEventsOwnValueWins)
{
    start();
    // Sent before anything is scheduled, so an empty map adds no cprop.
    Analytics::addEvent("A", "NoProperties", QString(), std::nullopt, QVariantMap{});
    // The second scheduling of affiliate replaces the first, and the event's own affiliate then
    // wins over both. Scheduled properties ride on the next event only, so After carries none.
    Analytics::scheduleUserProperties({{"beta-access-enabled", true}, {"affiliate", "early"}});
    Analytics::scheduleUserProperties({{"affiliate", "later"}});
    Analytics::addEvent("A", "Both", QString(), std::nullopt, {{"affiliate", "own"}, {"start_day", 45}});
    Analytics::addEvent("A", "After");
    Analytics::addEvent("A", "OnlyOwn", QString(), std::nullopt, {{"list", QVariantList{1, "two"}}});

    const auto got = queries(marlo, 4);
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0], head + "&ec=A&ea=NoProperties");
    // {"affiliate":"own","beta-access-enabled":true,"start_day":45}
    EXPECT_EQ(got[1], head + "&ec=A&ea=Both&cprop=%7B%22affiliate%22%3A%22own%22%2C%22beta-access-enabled%22%3Atrue"
                             "%2C%22start_day%22%3A45%7D");
    EXPECT_EQ(got[2], head + "&ec=A&ea=After");
    // A property list is encoded as a JSON array.
    EXPECT_EQ(got[3], head + "&ec=A&ea=OnlyOwn&cprop=%7B%22list%22%3A%5B1%2C%22two%22%5D%7D");
}

TEST_F(AnalyticsTest, BothBackendsGetTheSameQueryOurCollectorFirst)
{
    // One server stands for both, so the order of arrival shows.
    QSettings().setValue("Analytics/googleUrl", QString::fromStdString(marlo.url("/g/collect")));
    start(Analytics::MarloBackend | Analytics::GoogleBackend);
    Analytics::addEvent("Dialog", "ShowFailed");
    ASSERT_TRUE(marlo.waitForRequests(2));
    const auto requests = marlo.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].path, "/collect");
    EXPECT_EQ(requests[1].path, "/g/collect");
    // Both backends get identical queries, z included.
    EXPECT_EQ(requests[0].query, requests[1].query);
    EXPECT_EQ(withoutZ(requests[0].query), head + "&ec=Dialog&ea=ShowFailed");
}

TEST_F(AnalyticsTest, BuiltInCollectorsStayWhenNoSettingRedirectsThem)
{
    QSettings settings;
    // With the overrides removed, collectorUrl falls back to the built-in addresses.
    settings.remove("Analytics/marloUrl");
    settings.remove("Analytics/googleUrl");
    EXPECT_EQ(Analytics::collectorUrl(Analytics::MarloBackend), "http://collect.vexoapps.com:8018/collect");
    EXPECT_EQ(Analytics::collectorUrl(Analytics::GoogleBackend), "http://www.google-analytics.com/collect");
}

TEST_F(AnalyticsTest, TheTypedFormTakesCategoryAndActionFromTheDescriptor)
{
    start();
    // The Finish descriptor supplies the category and action, and the label and value follow them.
    Analytics::addEvent<Finish>("jpeg", 42, {}, true);
    EXPECT_EQ(queries(marlo, 1).at(0), head + "&ec=Compression&ea=Finish&el=jpeg&ev=42");
}

// Lets queued calls reach this thread until the capture holds what is wanted.
bool pumpUntil(const marlo::test::LogCapture& capture, const std::string& text, std::size_t count)
{
    return marlo::test::pumpUntil([&] { return capture.containing(text).size() >= count; });
}

TEST_F(AnalyticsTest, AFailedRequestIsLoggedOnceWithItsBodyAndTheCallerGoesOn)
{
    marlo.script("/collect", FixtureReply::withText("collector says no", 503));
    marlo::test::LogCapture capture;
    start();
    // The last argument, false, makes this call wait for the request, yet the failure is only
    // logged and the test carries on.
    Analytics::addEvent("Update", "Requested", QString(), std::nullopt, {}, false);  // blocking
    ASSERT_TRUE(pumpUntil(capture, "request error: ", 1));
    const auto records = capture.containing("request error: ");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].severity, boost::log::trivial::error);
    EXPECT_EQ(records[0].channel, "Feedback");
    EXPECT_EQ(records[0].className, "Analytics");
    // The error record carries the reply body after a Content: line.
    EXPECT_NE(records[0].message.find("\nContent: collector says no"), std::string::npos) << records[0].message;
}

TEST_F(AnalyticsTest, AnUnreachableCollectorGivesOneErrorRecordPerRequest)
{
    // With the port closed, every request fails to connect.
    marlo.stop();  // nothing listens on its port any more
    marlo::test::LogCapture capture;
    start();
    Analytics::addEvent("Application", "Run");
    ASSERT_TRUE(pumpUntil(capture, "request error: ", 1));
    // Requests run one at a time and their records come in order: once the
    // next request's record is in, nothing more comes for the first.
    Analytics::addEvent("Test", "Marker");
    // The wait is for the Marker record rather than a count, so a second record for Run would show
    // up as three records below.
    ASSERT_TRUE(marlo::test::pumpUntil([&] {
        const auto records = capture.containing("request error: ");
        return !records.empty() && records.back().message.find("ea=Marker") != std::string::npos;
    }));
    const auto records = capture.containing("request error: ");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_NE(records[0].message.find("Request to 'http://127.0.0.1:"), std::string::npos) << records[0].message;
    EXPECT_NE(records[0].message.find("ea=Run"), std::string::npos) << records[0].message;
    EXPECT_NE(records[0].message.find("\nContent: "), std::string::npos);
    EXPECT_NE(records[1].message.find("ea=Marker"), std::string::npos) << records[1].message;
}

TEST_F(AnalyticsTest, AnAnswerAfterTheSenderIsGoneIsDropped)
{
    // The 500 answer is held back 200 ms, which is long enough to destroy the sender first.
    marlo.script("/collect", FixtureReply::withText("late", 500).after(std::chrono::milliseconds(200)));
    marlo::test::LogCapture capture;
    start();
    Analytics::addEvent("Application", "Run");
    ASSERT_TRUE(marlo.waitForRequests(1));
    // The sender is destroyed while its request is still waiting for the answer.
    Analytics::deleter();
    // A later sender's failure: requests run one at a time, so the late
    // answer was handled before its record can come.
    google.script("/g/collect", FixtureReply::withText("later sender", 503));
    start(Analytics::GoogleBackend);
    Analytics::addEvent("Test", "Marker");
    ASSERT_TRUE(pumpUntil(capture, "later sender", 1));
    const auto records = capture.containing("request error: ");
    // Only the later sender's record is present, because the late 500 for the destroyed sender was
    // dropped without logging.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_NE(records[0].message.find("later sender"), std::string::npos) << records[0].message;
}

}  // namespace
