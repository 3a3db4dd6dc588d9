/*
 * Tests the advertisement provider end to end. Each feed is served by a local FixtureServer and
 * loaded through provider::get_async on its own thread, and the outcome comes back through a
 * promise set in the callback. load gives each body a fresh path, loadFrom waits for the callback,
 * and chosen asks the loaded provider for the id of an ad. Other tests call the details filter and
 * draw functions directly, cover download failures, and check the log, standard output and the
 * program's end. Case tables run one load per case against the fixture's one server.
 */
#include <advertisement/Provider.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <marlo/LateWork.h>

#include "DepthHidingXml.h"
#include "FixtureServer.h"
#include "HttpRuntime.h"
#include "support/LogCapture.h"

using marlo::advertisement::instance;
using marlo::advertisement::provider;
using marlo::test::FixtureReply;
using marlo::test::FixtureServer;
namespace details = marlo::advertisement::details;

namespace {

struct Identity {
    // The defaults pass a feed without filters; cases change one field at a time.
    std::string applicationId = "vexo-ic";
    std::string version = "1.5.0.12";
    std::string os = "Linux-64";
    std::string region = "GB";
    std::string locale = "en";
};

struct Outcome {
    // State(0) marks an Outcome returned after a timeout, with no provider.
    provider::State state = provider::State(0);
    boost::shared_ptr<provider> loaded;
};

class ProviderTest : public testing::Test {
protected:
    // Serves body under a path of its own and loads it as the application
    // described by identity.
    Outcome loadFrom(const std::string& url, const Identity& identity = {})
    {
        // Shared, so the callback's copy keeps the promise alive even when loadFrom has stopped
        // waiting and returned.
        auto promise = std::make_shared<std::promise<Outcome>>();
        provider::get_async(runtime.context(), url, identity.applicationId, identity.version, identity.os,
                            identity.region, identity.locale,
                            [promise](provider::State state, boost::shared_ptr<provider> loaded) {
                                promise->set_value({state, loaded});
                            });
        auto future = promise->get_future();
        // Ten seconds bounds a lost callback; the test then fails instead of hanging.
        if (future.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            ADD_FAILURE() << "no callback for " << url;
            return {};
        }
        return future.get();
    }

    Outcome load(const std::string& body, const Identity& identity = {})
    {
        // A fresh path per load keeps one case's script from answering another: the first load is
        // served at /feed1.xml.
        const std::string path = "/feed" + std::to_string(++m_feeds) + ".xml";
        server.script(path, FixtureReply::withText(body));
        return loadFrom(server.url(path), identity);
    }

    // The id of the ad chosen for name, "-" for none.
    static std::string chosen(const Outcome& outcome, const std::string& name)
    {
        // "not loaded" differs from the "-" for no ad, so a failed load cannot pass as an empty
        // choice.
        if (!outcome.loaded)
            return "not loaded";
        const auto ad = outcome.loaded->advertise(name);
        return ad ? ad->id() : "-";
    }

    FixtureServer server;
    marlo::test::HttpRuntime runtime;

private:
    int m_feeds = 0;
};

std::string ad(const std::string& id, const std::string& rate)
{
    // Builds one ad whose url, text and banner derive from id; the rate is inserted exactly as
    // given, so malformed rates can be tested.
    return "<ad id=\"" + id + "\" rate=\"" + rate + "\"><url>https://vexo.test/" + id
           + "</url><text>Try " + id + "</text><bannerurl>https://vexo.test/" + id + ".png</bannerurl></ad>";
}

std::string feed(const std::string& contexts, const std::string& application = "<application>")
{
    // application is an opening tag closed by the fixed </application>, so cases can give it
    // attributes.
    return "<?xml version=\"1.0\"?><ads><group>" + application + contexts + "</application></group></ads>";
}

TEST_F(ProviderTest, TheFirstContextAnsweringToTheNameDecidesEvenWhenItHasNothing)
{
    struct Case {
        const char* what;
        std::string contexts;
        std::string name;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"an unnamed context before the named one answers", "<c>" + ad("any", "1") + "</c><c id=\"x\">" + ad("x1", "1") + "</c>",
         "x", "any"},
        {"the first of two contexts with one id", "<c id=\"y\">" + ad("y1", "1") + "</c><c id=\"x\">" + ad("x1", "1")
             + "</c><c id=\"x\">" + ad("x2", "1") + "</c>",
         "x", "x1"},
        {"names are compared byte for byte", "<c id=\"x\">" + ad("x1", "1") + "</c>", "X", "-"},
        {"an empty name finds only an unnamed context", "<c id=\"x\">" + ad("x1", "1") + "</c>", "", "-"},
        {"an empty name and an empty id", "<c id=\"x\">" + ad("x1", "1") + "</c><c id=\"\">" + ad("e1", "1") + "</c>", "",
         "e1"},
        {"all rates 0 hide a later context of that id", "<c id=\"x\">" + ad("z1", "0") + ad("z2", "0") + "</c><c id=\"x\">"
             + ad("x1", "1") + "</c>",
         "x", "-"},
        {"no entries hide a later context of that id", "<c id=\"x\"></c><c id=\"x\">" + ad("x1", "1") + "</c>", "x", "-"},
        {"a comment in an application is an unnamed empty context", "<!-- soon --><c id=\"x\">" + ad("x1", "1") + "</c>",
         "x", "-"},
        {"an entry of rate 0 after one that has a rate is never drawn", "<c id=\"x\">" + ad("x1", "5") + ad("x0", "0") + "</c>",
         "x", "x1"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = load(feed(c.contexts));
        ASSERT_EQ(outcome.state, provider::Loaded) << c.what;
        // Twenty draws per case show the result does not depend on the random draw.
        for (int draw = 0; draw < 20; ++draw)
            EXPECT_EQ(chosen(outcome, c.name), c.expected) << c.what;
    }
}

TEST_F(ProviderTest, GroupsAndApplicationsAreFilteredByTheirAttributes)
{
    struct Case {
        const char* what;
        std::string group;
        std::string application;
        Identity identity;
        bool kept;
    };
    // Builds an Identity from the defaults with one change applied.
    auto as = [](auto change) {
        Identity identity;
        change(identity);
        return identity;
    };
    const std::string usGb = "<group region=\"US, gb\" locale=\"*\">";
    const std::string range = "<application min-version=\"1.0.0.0\" max-version=\"2.0.0.0\">";
    const std::vector<Case> cases = {
        {"region GB in \"US, gb\"", usGb, "<application>", as([](Identity& i) { i.region = "GB"; }), true},
        {"region gb in \"US, gb\"", usGb, "<application>", as([](Identity& i) { i.region = "gb"; }), true},
        {"region us in \"US, gb\"", usGb, "<application>", as([](Identity& i) { i.region = "us"; }), true},
        {"region de not in \"US, gb\"", usGb, "<application>", as([](Identity& i) { i.region = "de"; }), false},
        {"any language under \"*\"", usGb, "<application>", as([](Identity& i) { i.locale = "pt"; }), true},
        {"an empty region passes \"fr\"", "<group region=\"fr\">", "<application>",
         as([](Identity& i) { i.region = ""; }), true},
        {"a locale list", "<group locale=\"de,fr\">", "<application>", as([](Identity& i) { i.locale = "en"; }), false},
        {"the application id", "<group>", "<application id=\"other\">", {}, false},
        {"the application id matches", "<group>", "<application id=\"vexo-ic\">", {}, true},
        {"2.0.0.0 is inside its upper bound", "<group>", range, as([](Identity& i) { i.version = "2.0.0.0"; }), true},
        {"2.0.0.1 is above it", "<group>", range, as([](Identity& i) { i.version = "2.0.0.1"; }), false},
        {"0.9.0.0 is below the lower one", "<group>", range, as([](Identity& i) { i.version = "0.9.0.0"; }), false},
        {"a version of two parts passes every range", "<group>", range, as([](Identity& i) { i.version = "2.0"; }),
         true},
        {"commas separate parts too", "<group>", "<application min-version=\"1,5,0,0\">",
         as([](Identity& i) { i.version = "1.4.9.0"; }), false},
        {"a three-part bound is no bound", "<group>", "<application max-version=\"1.2.3\">",
         as([](Identity& i) { i.version = "9.0.0.0"; }), true},
        {"a bound with a part above 65535 is no bound", "<group>", "<application max-version=\"1.65536.0.0\">",
         as([](Identity& i) { i.version = "9.0.0.0"; }), true},
        {"os equal byte for byte", "<group>", "<application os=\"Linux-64\">", {}, true},
        {"os differing in case", "<group>", "<application os=\"linux-64\">", {}, false},
    };
    for (const auto& c : cases) {
        // The first group's context is unnamed and comes first. When its group and application
        // pass, it answers "fallback" with "a". When they are filtered out, the second, unfiltered
        // group answers with "f".
        const std::string body = "<ads>" + c.group + c.application + "<c>" + ad("a", "1") + "</c></application></group>"
                                 + "<group><application><c id=\"fallback\">" + ad("f", "1")
                                 + "</c></application></group></ads>";
        const Outcome outcome = load(body, c.identity);
        ASSERT_EQ(outcome.state, provider::Loaded) << c.what;
        EXPECT_EQ(chosen(outcome, "fallback"), c.kept ? "a" : "f") << c.what;
    }
}

TEST_F(ProviderTest, FilterFunctionsReadTheirTextsAsTheFeedWritesThem)
{
    struct VersionCase {
        std::string text;
        bool parses;
        std::uint64_t packed;
    };
    const std::vector<VersionCase> versions = {
        {"1.2.3.4", true, 0x0001000200030004ull},
        {"1,5,0,0", true, 0x0001000500000000ull},
        {"65535.0.0.65535", true, 0xFFFF00000000FFFFull},
        {"+1.0.0.0", true, 0x0001000000000000ull},
        {"-1.0.0.0", true, 0xFFFF000000000000ull},
        {"1.2.3", false, 0},
        {"1.2.3.4.5", false, 0},
        {"1..3.4", false, 0},
        {"1.65536.0.0", false, 0},
        {"1.2.3.x", false, 0},
        {"1.2.3.+", false, 0},
        {"", false, 0},
    };
    for (const auto& c : versions) {
        // 7 is a marker: on failure, parseVersion must leave result untouched.
        std::uint64_t result = 7;
        EXPECT_EQ(details::parseVersion(c.text, result), c.parses) << c.text;
        EXPECT_EQ(result, c.parses ? c.packed : 7u) << c.text;
    }

    struct RegionCase {
        std::string listed;
        std::string actual;
        bool admitted;
    };
    const std::vector<RegionCase> regions = {
        {"US, gb", "GB", true}, {"US, gb", "gb", true}, {"US, gb", "us", true}, {"US, gb", "de", false},
        {"de, *", "fr", true},  {"fr", "", true},        {"", "de", true},      {" , ", "de", true},
        {"u s", "US", true},    {"us,,de", "DE", true},
    };
    for (const auto& c : regions)
        EXPECT_EQ(details::checkRegionAndLocale(c.listed, c.actual), c.admitted) << c.listed << " / " << c.actual;

    // An empty value on either side admits; otherwise case matters.
    EXPECT_TRUE(details::checkApplicationId("", "x"));
    EXPECT_TRUE(details::checkApplicationId("x", ""));
    EXPECT_FALSE(details::checkApplicationId("Linux-64", "linux-64"));
}

TEST_F(ProviderTest, ARateThatIsNotAWholeNumberOrAStrayCommentSpoilsTheWholeFeed)
{
    struct Case {
        const char* what;
        std::string body;
        provider::State state;
    };
    // A good context comes first, to show that a later bad ad still spoils the whole feed.
    const std::string good = "<c id=\"ok\">" + ad("ok", "1") + "</c>";
    const std::vector<Case> cases = {
        {"no rate", feed(good + "<c><ad id=\"n\"><url>u</url></ad></c>"), provider::ParseFailed},
        {"empty rate", feed(good + "<c>" + ad("e", "") + "</c>"), provider::ParseFailed},
        {"a decimal point", feed(good + "<c>" + ad("d", "1.5") + "</c>"), provider::ParseFailed},
        {"above 32 bits", feed(good + "<c>" + ad("b", "4294967296") + "</c>"), provider::ParseFailed},
        {"a comment inside a context", feed(good + "<c id=\"x\"><!-- later -->" + ad("x", "1") + "</c>"),
         provider::ParseFailed},
        {"unclosed elements", "<ads><group><application>", provider::ParseFailed},
        {"an empty body is a feed without ads", "", provider::Loaded},
        {"signs are read", feed(good + "<c>" + ad("p", "+3") + ad("m", "-1") + "</c>"), provider::Loaded},
        {"comments above contexts", "<!-- a --><ads><!-- b --><group><!-- c --><application>" + good
                                        + "</application></group></ads>",
         provider::Loaded},
    };
    for (const auto& c : cases) {
        const Outcome outcome = load(c.body);
        EXPECT_EQ(outcome.state, c.state) << c.what;
        // A provider is handed over only with Loaded.
        EXPECT_EQ(bool(outcome.loaded), c.state == provider::Loaded) << c.what;
    }
}

// The body is cut off as it arrives once it passes the feed's cap.
TEST_F(ProviderTest, AFeedLargerThanItsCapIsNotDownloaded)
{
    // Checks the cap exactly and one byte past it.
    for (const std::uint64_t size : {provider::maxFeedBytes, provider::maxFeedBytes + 1}) {
        SCOPED_TRACE(size);
        // The padding sits inside a trailing XML comment, so the feed stays valid and only its
        // size changes. Resizing to size - 3 and adding the three bytes of "-->" gives exactly
        // size bytes.
        std::string body = feed("<c id=\"ok\">" + ad("ok", "1") + "</c>") + "<!--";
        body.resize(size - 3, ' ');
        EXPECT_EQ(load(body + "-->").state, size <= provider::maxFeedBytes ? provider::Loaded : provider::DownloadFailed);
    }
}

// The contexts before the nesting do not save the feed; the log says why it
// was refused.
TEST_F(ProviderTest, AFeedThatHidesItsDepthIsRefusedWithItsReason)
{
    const std::string open = "<ads><group><application><c id=\"ok\">" + ad("ok", "1") + "</c>";
    // Twenty thousand levels: the feed's size cap leaves no room for more.
    for (const auto& hidden : marlo::test::depthHidingDocuments(open, "</application></group></ads>", 20000)) {
        SCOPED_TRACE(hidden.what);
        // Captures the log for this iteration only, so each document must give exactly one
        // refusal.
        marlo::test::LogCapture log;
        const Outcome outcome = load(hidden.text);
        EXPECT_EQ(outcome.state, provider::ParseFailed);
        EXPECT_FALSE(outcome.loaded);
        // The refusal carries the reader's message, which starts with "line ".
        const auto refusals = log.containing("ad feed not read: line ");
        EXPECT_EQ(refusals.size(), 1u);
        for (const auto& refusal : refusals)
            EXPECT_EQ(refusal.severity, boost::log::trivial::warning);
    }
}

TEST_F(ProviderTest, AnAdKeepsItsTextsAsWrittenWithReferencesDecoded)
{
    // The id is UTF-8, the url keeps its surrounding spaces, and the text mixes entity references,
    // CDATA and a UTF-8 euro sign.
    const std::string body = feed(
        "<c><ad id=\"\xC3\xA9t\xC3\xA9\" rate=\"2\"><url> https://vexo.test/?a=1&amp;b=2 </url>"
        "<text>Save &lt;50%&gt; <![CDATA[now & here]]> \xE2\x82\xAC</text>"
        "<bannerurl>https://vexo.test/b.png</bannerurl></ad></c>");
    const Outcome outcome = load(body);
    ASSERT_EQ(outcome.state, provider::Loaded);
    const auto chosen = outcome.loaded->advertise("");
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->id(), "\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(chosen->url(), " https://vexo.test/?a=1&b=2 ");
    EXPECT_EQ(chosen->text_utf8(), "Save <50%> now & here \xE2\x82\xAC");
    // The wide text is the UTF-8 text converted, with the euro sign as one character.
    EXPECT_EQ(chosen->text(), L"Save <50%> now & here \u20AC");
    EXPECT_EQ(chosen->banner_url(), "https://vexo.test/b.png");
    EXPECT_TRUE(chosen->data().empty());

    // Every choice is a new object that outlives its provider.
    auto kept = outcome.loaded->advertise("");
    // Distinct pointers show that each call makes a new instance.
    EXPECT_NE(kept.get(), chosen.get());
}

TEST_F(ProviderTest, TextThatIsNotUtf8GivesAnEmptyWideText)
{
    // The feed's declared encoding is not applied: bytes are taken as they stand.
    const Outcome outcome = load(feed("<c><ad id=\"l\" rate=\"1\"><text>caf\xE9</text></ad></c>"));
    ASSERT_EQ(outcome.state, provider::Loaded);
    const auto chosen = outcome.loaded->advertise("");
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->text_utf8(), "caf\xE9");
    // The wide text is empty because the UTF-8 conversion is given bytes that are not UTF-8.
    EXPECT_EQ(chosen->text(), L"");
}

TEST_F(ProviderTest, ContextsReadInOneSecondDrawTheSameSequence)
{
    // Four equal rates, the same in both contexts.
    const std::string rotation = ad("r0", "1") + ad("r1", "1") + ad("r2", "1") + ad("r3", "1");
    const Outcome outcome =
        load(feed("<c id=\"a\">" + rotation + "</c><c id=\"b\">" + rotation + "</c>"));
    ASSERT_EQ(outcome.state, provider::Loaded);
    std::vector<std::string> a;
    std::vector<std::string> b;
    std::map<std::string, int> seen;
    for (int i = 0; i < 64; ++i) {
        a.push_back(chosen(outcome, "a"));
        b.push_back(chosen(outcome, "b"));
        ++seen[a.back()];
    }
    // Both generators were seeded with the same second, so their draws match step for step.
    EXPECT_EQ(a, b);
    // 64 draws over four equal entries should reach all four.
    EXPECT_EQ(seen.size(), 4u) << "the draws should move through the rotation";
}

TEST(WeightedDraw, RatesOneAndThreeAreDrawnAboutOneToThree)
{
    boost::random::rand48 engine;
    engine.seed(static_cast<std::uint32_t>(20260101));
    int counts[2] = {0, 0};
    for (int i = 0; i < 40000; ++i)
        ++counts[details::generate_prob(engine, {0.25, 0.75})];
    const double ratio = double(counts[1]) / double(counts[0]);
    EXPECT_GT(ratio, 2.8);
    EXPECT_LT(ratio, 3.2);

    // A weight of 0 is skipped by the lower-bound search.
    boost::random::rand48 other;
    other.seed(static_cast<std::uint32_t>(7));
    for (int i = 0; i < 1000; ++i)
        ASSERT_NE(details::generate_prob(other, {0.5, 0.0, 0.5}), 1);
}

TEST_F(ProviderTest, AFeedThatCannotBeFetchedIsReportedAsADownloadFailure)
{
    server.script("/gone.xml", FixtureReply::withStatus(404));
    server.script("/broken.xml", FixtureReply::withStatus(500));
    for (const char* path : {"/gone.xml", "/broken.xml"}) {
        const Outcome outcome = loadFrom(server.url(path));
        EXPECT_EQ(outcome.state, provider::DownloadFailed) << path;
        EXPECT_FALSE(outcome.loaded) << path;
    }

    FixtureServer stopped;
    // The url is taken while the server runs and the server is then stopped, so the request goes
    // to a server no longer serving.
    const std::string url = stopped.url("/feed.xml");
    stopped.stop();
    EXPECT_EQ(loadFrom(url).state, provider::DownloadFailed);
}

TEST_F(ProviderTest, TheRegionAndLocaleGoToStandardOutputWhenTheFeedIsRead)
{
    Identity identity;
    identity.region = "CA";
    identity.locale = "fr";
    testing::internal::CaptureStdout();
    const Outcome outcome = load(feed("<c>" + ad("a", "1") + "</c>"), identity);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(outcome.state, provider::Loaded);
    // Exactly one line, with the region before the locale.
    EXPECT_EQ(out, "ADVERTISEMENT: CA:fr\n");
}

TEST_F(ProviderTest, ACallbackWithoutTargetIsSkipped)
{
    server.script("/feed.xml", FixtureReply::withText(feed("<c>" + ad("a", "1") + "</c>")));
    // An empty callback; get_async still starts the load and returns true.
    EXPECT_TRUE(provider::get_async(runtime.context(), server.url("/feed.xml"), "", "", "", "", "", {}));
    // The request arriving shows the thread ran without a callback.
    EXPECT_TRUE(server.waitForRequests(1));
    // The loading thread still reads the feed; a later load works alike.
    EXPECT_EQ(loadFrom(server.url("/feed.xml")).state, provider::Loaded);
}

// The program's end, before logging shuts down, does not leave the loading
// thread behind: it cuts the download short and waits until the thread has
// reported the failure and left.
TEST_F(ProviderTest, TheProgramsEndCutsTheDownloadShortAndWaitsForTheThread)
{
    // The reply comes only after hangGuard, so the download is still in progress when end is
    // called.
    server.script("/feed.xml", FixtureReply::withText("<ads/>").after(marlo::test::hangGuard));
    // -1 is no State, so any report is visible.
    const auto reported = std::make_shared<std::atomic<int>>(-1);
    provider::get_async(runtime.context(), server.url("/feed.xml"), "", "", "", "", "",
                        [reported](provider::State state, boost::shared_ptr<provider>) { *reported = state; });
    // Waits until the request is in flight before ending.
    ASSERT_TRUE(server.waitForRequests(1));
    marlo::LateWork::end();
    // end returns only after the thread has reported, so the value is already set without further
    // waiting.
    EXPECT_EQ(reported->load(), provider::DownloadFailed);
}

}  // namespace
