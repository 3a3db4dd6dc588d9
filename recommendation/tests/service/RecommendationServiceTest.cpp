/*
 * Tests the recommendation statistics service against a local fixture HTTP server. SetUp points
 * the service at that server through the RECO_TEST_SERVER environment variable, and each test then
 * initializes the singleton with the shared HTTP pool and sends events. The recorded request's
 * query is compared as an unordered set of "key=value" pieces, so parameter order never matters.
 * The HTTP runtime is built lazily, after any environment change a test makes. Consent storage,
 * failure logging, the performer's blocking and callback forms, and clean process exit are covered
 * as well.
 */
#include <recommendation/RecommendationService.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <QProcess>
#include <QSettings>
#include <gtest/gtest.h>

#include <base/Platform.h>
#include <feedback/Analytics.h>
#include <marlo/http/HttpUrlEncode.h>

#include "FixtureServer.h"
#include "HttpRuntime.h"
#include "support/LogCapture.h"

using marlo::test::FixtureReply;
using marlo::test::FixtureServer;
using Recommendation::Parameters;
using Recommendation::RecommendationService;

namespace {

// Every test is a process of its own: the service lives until exit.
struct Event : Recommendation::EventBase {
    // asked may be null; when given, it must outlive the event, because parameters() writes
    // through it and the service may read parameters at any time after sendEvent.
    explicit Event(Parameters values, bool* asked = nullptr)
        : values(std::move(values))
        , asked(asked)
    {
    }
    Parameters parameters() const override
    {
        // Marks that the service read the parameters, which is how tests prove a refused or
        // dropped event was never asked.
        if (asked)
            *asked = true;
        return values;
    }
    Parameters values;
    bool* asked;
};

// Splits a query at every '&' into a set, so duplicates collapse and order is ignored. For
// example, "a=1&b=2&a=1" gives {"a=1","b=2"}, "a&" gives {"a",""} and an empty query gives {""}.
std::set<std::string> pieces(const std::string& query)
{
    std::set<std::string> out;
    std::size_t start = 0;
    // The <= lets the loop record the empty piece that follows a trailing '&'.
    while (start <= query.size()) {
        const std::size_t end = query.find('&', start);
        // When no '&' remains, a length of npos takes the rest of the query.
        out.insert(query.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return out;
}

// Expected values are built with the same encoder the service's output is checked against, after
// converting the QString with toStdString.
std::string encoded(const QString& text)
{
    return marlo::http::UrlEncode(text.toStdString());
}

class RecommendationTest : public testing::Test {
protected:
    // Runs before initialize reads the variable; a test that needs another base overwrites it
    // before calling initialize.
    void SetUp() override { qputenv("RECO_TEST_SERVER", QByteArray::fromStdString(server.url())); }

    void initialize(const std::string& cid = "5b1e-cid", const QString& av = QStringLiteral("1.2.0.34/beta"))
    {
        RecommendationService::initialize(runtime().pool(), QString::fromStdString(cid),
                                          QStringLiteral("Vexo Image Compressor"), av);
    }

    // Started at first use, once the test has set the environment: its
    // threads log, and the log's clock reads the environment, which setenv
    // may move under them.
    marlo::test::HttpRuntime& runtime()
    {
        // Built only on first use, so a test's qputenv calls come before any runtime thread
        // starts.
        if (!m_runtime)
            m_runtime.emplace();
        return *m_runtime;
    }

    // The six parameters the service adds to every request, already percent-encoded; the spaces of
    // the application name become %20.
    std::set<std::string> fixed(const std::string& cid = "5b1e-cid") const
    {
        return {"cid=" + cid,
                "an=Vexo%20Image%20Compressor",
                "av=1.2.0.34%2Fbeta",
                "_platform=" + encoded(Base::Platform::buildPlatform()),
                "_os_name=" + encoded(Base::Platform::os()),
                "_os_version=" + encoded(Base::Platform::version())};
    }

    // Declared before m_runtime, so the runtime is destroyed before the server it talks to.
    FixtureServer server;

private:
    std::optional<marlo::test::HttpRuntime> m_runtime;
};

TEST_F(RecommendationTest, AnEventGoesToVdrWithTheSixFixedParametersThenItsOwn)
{
    initialize();
    RecommendationService::instance().sendEvent(Event(Parameters{{"event", "open"}, {"item", "jpeg"}}));
    ASSERT_TRUE(server.waitForRequests(1));
    const auto request = server.requests().at(0);
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, "/vdr");
    // The target goes out as "/vdr?query" on a plain HTTP/1.1 GET line, with no body.
    EXPECT_EQ(request.line, "GET /vdr?" + request.query + " HTTP/1.1");
    EXPECT_EQ(request.body, "");

    auto expected = fixed();
    expected.insert({"event=open", "item=jpeg"});
    EXPECT_EQ(pieces(request.query), expected);
    // The fixed part comes first, whatever order the maps keep.
    const std::string& part = RecommendationService::instance().performer()->fixedUrlPart();
    // fixedUrlPart starts with the server URL, so that prefix is cut from the part, and the
    // target's first (part length minus URL length) characters must equal what remains.
    EXPECT_EQ(request.target.substr(0, part.size() - server.url().size()), part.substr(server.url().size()));
}

TEST_F(RecommendationTest, AnEventWithoutParametersGetsExactlyTheFixedPart)
{
    initialize();
    RecommendationService::instance().sendEvent(Event(Parameters{}));
    ASSERT_TRUE(server.waitForRequests(1));
    const std::string& part = RecommendationService::instance().performer()->fixedUrlPart();
    // With no own parameters, the whole URL is the fixed part unchanged, so rebuilding it from the
    // target gives exactly that string.
    EXPECT_EQ(server.url(server.requests().at(0).target), part);
    EXPECT_EQ(pieces(server.requests().at(0).query), fixed());
}

TEST_F(RecommendationTest, ValuesAreEncodedByteForByte)
{
    // The cid holds a space, a plus and a slash, to check that the fixed parameters are encoded
    // too.
    initialize("a b+c/d", QString::fromUtf8("1.2.0.34/beta"));
    RecommendationService::instance().sendEvent(Event(Parameters{{"q", "two words"},
                                                       {"plus", "a+b"},
                                                       {"path", "/x/y"},
                                                       {"name", "Gr\xC3\xB6\xC3\x9F" "e"},
                                                       {"safe", "Az09-._~"},
                                                       {"k e&y", "=?#%"}}));
    ASSERT_TRUE(server.waitForRequests(1));
    auto expected = fixed("a%20b%2Bc%2Fd");
    expected.insert({"q=two%20words", "plus=a%2Bb", "path=%2Fx%2Fy", "name=Gr%C3%B6%C3%9Fe", "safe=Az09-._~",
                     "k%20e%26y=%3D%3F%23%25"});
    EXPECT_EQ(pieces(server.requests().at(0).query), expected);
}

TEST_F(RecommendationTest, ABaseWithAQueryGetsVdrAtItsEndAndThenAnAmpersand)
{
    // When the base already has a query, "/vdr" is appended to the whole base and the fixed part
    // follows after '&', so the server sees path /stats and key "1/vdr".
    qputenv("RECO_TEST_SERVER", QByteArray::fromStdString(server.url("/stats?key=1")));
    initialize();
    const std::string& part = RecommendationService::instance().performer()->fixedUrlPart();
    EXPECT_EQ(part.rfind(server.url("/stats?key=1/vdr&"), 0), 0u) << part;

    RecommendationService::instance().sendEvent(Event(Parameters{{"event", "open"}}));
    ASSERT_TRUE(server.waitForRequests(1));
    const auto request = server.requests().at(0);
    EXPECT_EQ(request.path, "/stats");
    auto expected = fixed();
    expected.insert({"key=1/vdr", "event=open"});
    EXPECT_EQ(pieces(request.query), expected);
}

TEST_F(RecommendationTest, AnEmptyServerVariableCountsAsUnset)
{
    // An empty value falls back to the built-in address; only its scheme, port 8018 and /vdr path
    // are checked, and that it is not the fixture.
    qputenv("RECO_TEST_SERVER", QByteArray());
    initialize();
    const std::string& part = RecommendationService::instance().performer()->fixedUrlPart();
    EXPECT_EQ(part.rfind("http://", 0), 0u) << part;
    EXPECT_NE(part.find(":8018/vdr?"), std::string::npos) << part;
    EXPECT_EQ(part.find("127.0.0.1"), std::string::npos) << part;
    // Nothing is sent to the built-in server here.
}

TEST_F(RecommendationTest, WithoutConsentNothingIsSentAndTheEventIsNotAsked)
{
    initialize();
    RecommendationService& service = RecommendationService::instance();
    // Consent defaults to enabled when no setting is stored.
    EXPECT_TRUE(service.isStatisticsSendingEnabled());
    service.setStatisticsSendingEnabled(false);
    bool asked = false;
    // While consent is off, the event is dropped before its parameters are read.
    service.sendEvent(Event(Parameters{{"event", "hidden"}}, &asked));
    EXPECT_FALSE(asked);

    service.setStatisticsSendingEnabled(true);
    service.sendEvent(Event(Parameters{{"event", "shown"}}, &asked));
    EXPECT_TRUE(asked);
    ASSERT_TRUE(server.waitForRequests(1));
    const auto requests = server.requests();
    // Only the event sent after consent returned reached the server.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(pieces(requests.at(0).query).count("event=shown"), 1u);
}

TEST_F(RecommendationTest, AStoredRefusalHoldsFromTheStart)
{
    // A value stored before initialize is read at initialization.
    QSettings().setValue("Settings/recoStatSendingEnabled", false);
    initialize();
    EXPECT_FALSE(RecommendationService::instance().isStatisticsSendingEnabled());
}

TEST_F(RecommendationTest, AConsentChangeIsStoredAndToldToAnalyticsOnce)
{
    FixtureServer collector;
    // Analytics is pointed at a second fixture server, so its requests can be inspected
    // separately.
    QSettings().setValue("Analytics/marloUrl", QString::fromStdString(collector.url("/collect")));
    Feedback::Analytics::create(runtime().pool(), QString(), QStringLiteral("c"), QStringLiteral("Vexo"),
                                QStringLiteral("1.0"), Feedback::Analytics::MarloBackend);
    initialize();
    RecommendationService& service = RecommendationService::instance();

    // Setting the current value stores nothing, as the next check shows.
    service.setStatisticsSendingEnabled(true);  // unchanged: nothing at all
    EXPECT_FALSE(QSettings().contains("Settings/recoStatSendingEnabled"));
    service.setStatisticsSendingEnabled(false);
    // Repeating the same value neither stores again nor tells Analytics a second time.
    service.setStatisticsSendingEnabled(false);
    EXPECT_EQ(QSettings().value("Settings/recoStatSendingEnabled"), QVariant(false));
    EXPECT_FALSE(service.isStatisticsSendingEnabled());

    Feedback::Analytics::addEvent("Test", "First");
    Feedback::Analytics::addEvent("Test", "Second");
    ASSERT_TRUE(collector.waitForRequests(2));
    const auto requests = collector.requests();
    // The change rides as a custom property on the next Analytics request only; the request after
    // it carries no cprop.
    const std::string property = "cprop={\"recommendations-enabled\":false}";
    EXPECT_NE(marlo::http::UrlDecode(requests.at(0).query).find(property), std::string::npos) << requests.at(0).query;
    EXPECT_EQ(requests.at(1).query.find("cprop"), std::string::npos) << requests.at(1).query;
    Feedback::Analytics::deleter();
}

TEST_F(RecommendationTest, ASecondInitializeChangesNothing)
{
    initialize("first");
    RecommendationService* service = &RecommendationService::instance();
    const std::string part = service->performer()->fixedUrlPart();
    // A second call with other values and a null pool is ignored: the instance, its fixed part and
    // later events keep the first values.
    RecommendationService::initialize(nullptr, QStringLiteral("second"), QStringLiteral("Other"),
                                      QStringLiteral("9"));
    EXPECT_EQ(&RecommendationService::instance(), service);
    EXPECT_EQ(RecommendationService::instance().performer()->fixedUrlPart(), part);

    RecommendationService::instance().sendEvent(Event(Parameters{}));
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_EQ(pieces(server.requests().at(0).query), fixed("first"));
}

TEST_F(RecommendationTest, WithoutAPoolEventsAreDropped)
{
    // Without a pool there is no performer, and events are dropped without their parameters being
    // read.
    RecommendationService::initialize(nullptr, QStringLiteral("c"), QStringLiteral("Vexo"), QStringLiteral("1"));
    EXPECT_EQ(RecommendationService::instance().performer(), nullptr);
    bool asked = false;
    RecommendationService::instance().sendEvent(Event(Parameters{{"event", "x"}}, &asked));
    EXPECT_FALSE(asked);
}

TEST_F(RecommendationTest, AFailedAnswerIsLoggedOnceAsAWarning)
{
    server.script("/vdr", FixtureReply::withStatus(500));
    marlo::test::LogCapture log;
    initialize();
    RecommendationService::instance().sendEvent(Event(Parameters{{"event", "open"}}));
    ASSERT_TRUE(log.waitForContaining("Recommendation service event sending failed. "));
    const auto records = log.containing("Recommendation service event sending failed. ");
    // One failure gives exactly one warning on the "Recommendation" channel, naming the requested
    // URL.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records.at(0).severity, boost::log::trivial::warning);
    EXPECT_EQ(records.at(0).channel, "Recommendation");
    EXPECT_EQ(records.at(0).className, "RecommendationService");
    EXPECT_EQ(records.at(0).message.rfind("Recommendation service event sending failed. Request to '", 0), 0u)
        << records.at(0).message;
    EXPECT_NE(records.at(0).message.find("/vdr?"), std::string::npos);

    // A good answer writes nothing.
    server.script("/vdr", FixtureReply::withText("ok"));
    // After the server switches to a good answer, a second request adds no new failure record.
    RecommendationService::instance().sendEvent(Event(Parameters{{"event", "again"}}));
    ASSERT_TRUE(server.waitForRequests(2));
    EXPECT_EQ(log.containing("Recommendation service event sending failed. ").size(), 1u);
}

TEST_F(RecommendationTest, TheBlockingAndTheCallbackFormsHandBackTheAnswer)
{
    server.script("/vdr", FixtureReply::withText("counted"));
    // The performer can be used directly, without the service; create returns null without a pool,
    // as the last check shows.
    auto performer = Recommendation::RequestPerformer::create(runtime().pool(), "c", "a", "v");
    ASSERT_TRUE(performer);
    EXPECT_EQ(performer->perform({{"event", "sync"}}).content, "counted");

    std::promise<std::string> body;
    // The promise carries the callback's body back to this thread, and the 10-second wait makes a
    // lost callback fail instead of hang.
    performer->performAsync({{"event", "async"}},
                             [&body](marlo::http::HttpSimpleResponse response) { body.set_value(response.content); });
    auto future = body.get_future();
    ASSERT_EQ(future.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(future.get(), "counted");
    EXPECT_EQ(Recommendation::RequestPerformer::create(nullptr, "c", "a", "v"), nullptr);
}

// A plain test with no fixture: nothing initialized the service, so instance() throws
// runtime_error with this exact message.
TEST(RecommendationInstance, BeforeInitializeItThrows)
{
    try {
        RecommendationService::instance();
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Cannot get instance of uninitialized Recommendation Service");
    }
}

TEST_F(RecommendationTest, AProgramThatInitializedTheServiceEndsWithZero)
{
    QProcess probe;
    // Runs the separately built probe, whose service outlives main, and requires a normal exit
    // with code 0 within 30 seconds, printing its stderr otherwise.
    probe.start(QStringLiteral(MARLO_RECOMMENDATION_EXIT_PROBE), QStringList());
    ASSERT_TRUE(probe.waitForFinished(30000));
    EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit) << probe.readAllStandardError().toStdString();
    EXPECT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
}

}  // namespace
