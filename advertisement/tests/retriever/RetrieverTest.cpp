#include <advertisement/AdReceiver.h>
#include <advertisement/Advertisement.h>

#include <chrono>
#include <string>
#include <vector>

#include <QBuffer>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QImage>
#include <QSettings>
#include <QSignalSpy>
#include <QThreadPool>
#include <QtQuick/QQuickImageProvider>
#include <gtest/gtest.h>
#include <zlib.h>

#include <base/LateWork.h>
#include <base/Platform.h>
#include <feedback/Analytics.h>

#include "FixtureServer.h"
#include "HttpRuntime.h"

using AppUtils::Qml::AdReceiver;
using Feedback::Advertisement;
using Feedback::Analytics;
using marlo::test::FixtureReply;
using marlo::test::FixtureServer;

namespace {

std::string pngOf(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

// Opaque: pixmaps premultiply alpha, which would not read back exactly.
QImage pattern()
{
    QImage image(24, 8, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 10, y * 30, x % 2 ? 200 : 40));
    return image;
}

std::string entry(const std::string& id, const std::string& rate, const std::string& banner, const std::string& url)
{
    std::string text = "<ad id=\"" + id + "\" rate=\"" + rate + "\"><url>" + url + "</url><text>Shrink " + id
                       + "</text>";
    if (!banner.empty())
        text += "<bannerurl>" + banner + "</bannerurl>";
    return text + "</ad>";
}

// Catches what the adapter hands to the desktop, per scheme.
class Opened : public QObject {
    Q_OBJECT
public:
    explicit Opened(const QStringList& schemes)
        : m_schemes(schemes)
    {
        for (const auto& scheme : m_schemes)
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    ~Opened() override
    {
        for (const auto& scheme : m_schemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }

    QStringList urls;

public slots:
    void open(const QUrl& url) { urls << url.toString(); }

private:
    QStringList m_schemes;
};

class RetrieverTest : public testing::Test {
protected:
    void SetUp() override
    {
        qRegisterMetaType<Feedback::Ad>("Feedback::Ad");
        Advertisement::setClock([this] { return now; });
    }

    void TearDown() override
    {
        // Banner tasks hold the HTTP context: they end before it does.
        QThreadPool::globalInstance()->waitForDone();
        Advertisement::deleter();
        Analytics::deleter();
        Advertisement::setClock({});
    }

    // Presets the launch count (read once per process) and starts the
    // retriever on feed, waiting until it is loaded.
    void start(int runCount, const std::string& contexts, bool waitForFeed = true)
    {
        QSettings().setValue("Notification/runCount", runCount);
        server.script("/ads.xml", FixtureReply::withText("<ads><group><application>" + contexts
                                                         + "</application></group></ads>"));
        Advertisement::create(runtime.context(), QStringLiteral("vexo-ic"), QStringLiteral("1.0.0.0"),
                              QString::fromStdString(server.url("/ads.xml")));
        retriever = Advertisement::instance();
        ASSERT_NE(retriever, nullptr);
        if (waitForFeed)
            waitForFeedOf(retriever);
    }

    static void waitForFeedOf(Advertisement* retriever)
    {
        QSignalSpy loaded(retriever, &Advertisement::initialized);
        ASSERT_TRUE(loaded.wait(10000));
    }

    void startAnalytics()
    {
        QSettings settings;
        settings.setValue("Analytics/marloUrl", QString::fromStdString(collector.url("/collect")));
        Analytics::create(runtime.pool(), QString(), QStringLiteral("c1"), QStringLiteral("Vexo"),
                          QStringLiteral("1.0"), Analytics::MarloBackend);
    }

    // Lets every banner task end and its result arrive.
    static void settle()
    {
        QThreadPool::globalInstance()->waitForDone();
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    std::string banner(const std::string& name) const { return server.url("/" + name); }

    std::size_t requestsTo(const std::string& path) const
    {
        std::size_t count = 0;
        for (const auto& request : server.requests())
            count += request.path == path;
        return count;
    }

    // The actions of the collector's events, in order, after one marker
    // event proves that every earlier one has arrived.
    std::vector<std::string> eventsUntilMarker()
    {
        Analytics::addEvent("Test", "Marker");
        std::vector<std::string> events;
        for (int round = 0; round < 100; ++round) {
            events.clear();
            for (const auto& request : collector.requests()) {
                const auto ec = request.query.find("&ec=");
                events.push_back(ec == std::string::npos ? request.query : request.query.substr(ec + 1));
                events.back() = events.back().substr(0, events.back().find("&z="));
            }
            if (!events.empty() && events.back() == "ec=Test&ea=Marker")
                break;
            collector.waitForRequests(collector.requestCount() + 1, std::chrono::milliseconds(100));
        }
        return events;
    }

    QDateTime now = QDateTime(QDate(2026, 3, 1), QTime(9, 0, 0));
    FixtureServer server;
    FixtureServer collector;
    marlo::test::HttpRuntime runtime;
    Advertisement* retriever = nullptr;
};

struct GateCase {
    const char* what;
    int runCount;
    bool visible;
    bool enabled;
    bool requests;
};

void PrintTo(const GateCase& c, std::ostream* out)
{
    *out << c.what;
}

class RetrieverGateTest : public RetrieverTest, public testing::WithParamInterface<GateCase> {};

TEST_P(RetrieverGateTest, TheLaunchCountAndTheBannerVisibilityGateTheFirstRequest)
{
    const GateCase& c = GetParam();
    start(c.runCount, "<c>" + entry("a", "1", banner("a.png"), "https://vexo.test/a") + "</c>");
    server.script("/a.png", FixtureReply::withText(pngOf(pattern())));
    retriever->setVisible(c.visible);
    retriever->setEnabled(c.enabled);
    QSignalSpy delivered(retriever, &Advertisement::retreived);
    retriever->retreive();
    settle();
    EXPECT_EQ(delivered.count(), c.requests ? 1 : 0) << c.what;
    EXPECT_EQ(requestsTo("/a.png"), c.requests ? 1u : 0u) << c.what;
}

// Each case is a process of its own: the launch count is read once.
INSTANTIATE_TEST_SUITE_P(Launches, RetrieverGateTest,
                         testing::Values(GateCase{"second launch", 2, true, true, false},
                                         GateCase{"third launch", 3, true, true, true},
                                         GateCase{"hidden, ninth launch", 9, false, true, false},
                                         GateCase{"hidden, tenth launch", 10, false, true, true},
                                         GateCase{"turned off", 50, true, false, false}),
                         [](const auto& info) { return std::to_string(info.index); });

struct IntervalCase {
    const char* what;
    bool visible;
    int secondsLater;
    bool requestsAgain;
};

void PrintTo(const IntervalCase& c, std::ostream* out)
{
    *out << c.what;
}

class RetrieverIntervalTest : public RetrieverTest, public testing::WithParamInterface<IntervalCase> {};

TEST_P(RetrieverIntervalTest, RequestsAreSpacedByTheMinimumInterval)
{
    const IntervalCase& c = GetParam();
    start(10, "<c>" + entry("a", "1", banner("a.png"), "https://vexo.test/a") + "</c>");
    server.script("/a.png", FixtureReply::withText(pngOf(pattern())));
    retriever->setVisible(c.visible);
    QSignalSpy delivered(retriever, &Advertisement::retreived);
    retriever->retreive();
    ASSERT_TRUE(delivered.wait(10000));

    now = now.addSecs(c.secondsLater);
    retriever->retreive();
    // A cached banner is delivered inside the call.
    EXPECT_EQ(delivered.count(), c.requestsAgain ? 2 : 1) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Intervals, RetrieverIntervalTest,
                         testing::Values(IntervalCase{"visible, 30 s", true, 30, false},
                                         IntervalCase{"visible, 31 s", true, 31, true},
                                         IntervalCase{"hidden, 180 s", false, 180, false},
                                         IntervalCase{"hidden, 181 s", false, 181, true},
                                         IntervalCase{"the clock set back", true, -3600, false}),
                         [](const auto& info) { return std::to_string(info.index); });

TEST_F(RetrieverTest, TheFirstRequestCountsEvenBeforeTheFeedArrives)
{
    server.script("/a.png", FixtureReply::withText(pngOf(pattern())));
    QSettings().setValue("Notification/runCount", 3);
    server.script("/ads.xml", FixtureReply::withText("<ads><group><application><c>"
                                                     + entry("a", "1", banner("a.png"), "https://vexo.test/a")
                                                     + "</c></application></group></ads>")
                                  .after(std::chrono::milliseconds(300)));
    Advertisement::create(runtime.context(), QStringLiteral("vexo-ic"), QStringLiteral("1.0.0.0"),
                          QString::fromStdString(server.url("/ads.xml")));
    retriever = Advertisement::instance();
    QSignalSpy delivered(retriever, &Advertisement::retreived);
    retriever->retreive();
    waitForFeedOf(retriever);
    settle();
    EXPECT_EQ(delivered.count(), 0);

    now = now.addSecs(20);
    retriever->retreive();
    settle();
    EXPECT_EQ(delivered.count(), 0) << "the first call set the time";

    now = now.addSecs(11);
    retriever->retreive();
    ASSERT_TRUE(delivered.count() == 1 || delivered.wait(10000));
}

TEST_F(RetrieverTest, BannersAreFetchedOnceAndAdsWithoutOneNeverArrive)
{
    const QImage picture = pattern();
    server.script("/shared.png", FixtureReply::withText(pngOf(picture)));
    start(3, "<c id=\"none\">" + entry("nobanner", "1", "", "https://vexo.test/n") + "</c>"
                 + "<c id=\"two\">" + entry("first", "1", banner("shared.png"), "https://vexo.test/1")
                 + entry("second", "1", banner("shared.png"), "https://vexo.test/2") + "</c>");
    QSignalSpy delivered(retriever, &Advertisement::retreived);

    retriever->retreiveIgnoringRestrictions("none");
    settle();
    EXPECT_EQ(delivered.count(), 0);

    retriever->retreiveIgnoringRestrictions("two");
    ASSERT_TRUE(delivered.wait(10000));
    for (int i = 0; i < 30; ++i) {
        retriever->retreiveIgnoringRestrictions("two");
        ASSERT_EQ(delivered.count(), i + 2) << "not delivered from the cache inside the call";
    }
    EXPECT_EQ(requestsTo("/shared.png"), 1u);

    QStringList ids;
    for (const auto& arguments : delivered) {
        const auto ad = arguments.at(0).value<Feedback::Ad>();
        EXPECT_TRUE(ad.valid);
        EXPECT_EQ(ad.banner.toImage().convertToFormat(QImage::Format_ARGB32), picture);
        EXPECT_EQ(ad.url, ad.id == "first" ? "https://vexo.test/1" : "https://vexo.test/2");
        EXPECT_EQ(ad.text, "Shrink " + ad.id);
        ids << ad.id;
    }
    EXPECT_TRUE(ids.contains("first") && ids.contains("second")) << ids.join(",").toStdString();
}

TEST_F(RetrieverTest, TheFeedIsFilteredByThisApplicationItsVersionAndTheSystem)
{
    server.script("/m.png", FixtureReply::withText(pngOf(pattern())));
    const std::string os = Base::Platform::buildPlatform().toStdString();
    const std::string mine = "<c>" + entry("mine", "1", banner("m.png"), "https://vexo.test/m") + "</c>";
    const std::string other = "<c>" + entry("other", "1", banner("m.png"), "https://vexo.test/o") + "</c>";
    start(3, "</application>"
             "<application id=\"vexo-ic\" os=\"" + os + "-other\">" + other + "</application>"
             "<application id=\"1.0.0.0\">" + other + "</application>"
             "<application id=\"vexo-ic\" min-version=\"1.0.0.1\">" + other + "</application>"
             "<application id=\"vexo-ic\" os=\"" + os + "\" min-version=\"1.0.0.0\" max-version=\"1.0.0.0\">"
             + mine);
    QSignalSpy delivered(retriever, &Advertisement::retreived);
    retriever->retreiveIgnoringRestrictions();
    ASSERT_TRUE(delivered.wait(10000));
    EXPECT_EQ(delivered.at(0).at(0).value<Feedback::Ad>().id, "mine");
}

// A valid black-and-white PNG of side × side pixels: small on the wire
// however large it declares itself.
std::string blankPng(quint32 side)
{
    const auto bigEndian = [](quint32 value) {
        return std::string{char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    };
    const auto chunk = [&bigEndian](const std::string& type, const std::string& data) {
        const std::string typed = type + data;
        return bigEndian(static_cast<quint32>(data.size())) + typed
               + bigEndian(static_cast<quint32>(crc32(0, reinterpret_cast<const Bytef*>(typed.data()),
                                                      static_cast<uInt>(typed.size()))));
    };
    // Bit depth 1, grey, every row a filter byte and zero bits.
    const std::string header = bigEndian(side) + bigEndian(side) + std::string{1, 0, 0, 0, 0};
    const QByteArray rows((1 + (side + 7) / 8) * side, '\0');
    const QByteArray packed = qCompress(rows, 9).mid(4);  // zlib stream without Qt's length prefix
    return "\x89PNG\r\n\x1a\n" + chunk("IHDR", header)
           + chunk("IDAT", std::string(packed.constData(), static_cast<std::size_t>(packed.size())))
           + chunk("IEND", "");
}

TEST(BannerPicture, TheTestPictureDecodes)
{
    const std::string small = blankPng(3);
    const QImage image = QImage::fromData(reinterpret_cast<const uchar*>(small.data()), static_cast<int>(small.size()));
    EXPECT_EQ(image.size(), QSize(3, 3));
}

TEST_F(RetrieverTest, ABannerThatIsNoPictureArrivesWithoutOneAndIsRemembered)
{
    // A row and a column more than the largest square a picture may be: not decoded.
    server.script("/huge.png", FixtureReply::withText(blankPng(16385)));
    server.script("/text.png", FixtureReply::withText("<html>not a picture</html>"));
    server.script("/empty.png", FixtureReply::of(FixtureReply::Body::Empty));
    server.script("/missing.png", FixtureReply::withStatus(404));
    start(3, "<c id=\"text\">" + entry("t", "1", banner("text.png"), "https://vexo.test/t") + "</c>"
                 + "<c id=\"empty\">" + entry("e", "1", banner("empty.png"), "https://vexo.test/e") + "</c>"
                 + "<c id=\"missing\">" + entry("m", "1", banner("missing.png"), "https://vexo.test/m") + "</c>"
                 + "<c id=\"huge\">" + entry("h", "1", banner("huge.png"), "https://vexo.test/h") + "</c>");
    AdReceiver receiver;
    QSignalSpy shown(&receiver, &AdReceiver::advertisementReceived);
    QSignalSpy delivered(retriever, &Advertisement::retreived);

    for (const char* context : {"text", "empty", "huge"}) {
        retriever->retreiveIgnoringRestrictions(context);
        ASSERT_TRUE(delivered.wait(10000)) << context;
        const auto ad = delivered.takeLast().at(0).value<Feedback::Ad>();
        EXPECT_TRUE(ad.valid) << context;
        EXPECT_TRUE(ad.banner.isNull()) << context;
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_EQ(shown.takeLast().at(2).toString(), QString()) << context;

        retriever->retreiveIgnoringRestrictions(context);
        EXPECT_EQ(delivered.count(), 1) << context << ": a null banner is cached too";
        delivered.clear();
    }

    // A banner that cannot be fetched drops the ad and is tried again later.
    retriever->retreiveIgnoringRestrictions("missing");
    settle();
    retriever->retreiveIgnoringRestrictions("missing");
    settle();
    EXPECT_EQ(delivered.count(), 0);
    EXPECT_EQ(requestsTo("/missing.png"), 2u);
}

TEST_F(RetrieverTest, TurnedOffWhileTheBannerIsFetchedTheAdIsCachedButNotSent)
{
    server.script("/slow.png", FixtureReply::withText(pngOf(pattern())).after(std::chrono::milliseconds(200)));
    start(3, "<c>" + entry("s", "1", banner("slow.png"), "https://vexo.test/s") + "</c>");
    QSignalSpy delivered(retriever, &Advertisement::retreived);
    QSignalSpy enabledChanged(retriever, &Advertisement::adEnabledChanged);

    retriever->retreiveIgnoringRestrictions();
    retriever->setEnabled(false);
    retriever->setEnabled(false);
    EXPECT_EQ(enabledChanged.count(), 1);
    settle();
    EXPECT_EQ(delivered.count(), 0);

    retriever->retreiveIgnoringRestrictions();
    EXPECT_EQ(delivered.count(), 0) << "nothing is sent while turned off";
    retriever->setEnabled(true);
    retriever->retreiveIgnoringRestrictions();
    EXPECT_EQ(delivered.count(), 1);
    EXPECT_EQ(requestsTo("/slow.png"), 1u);
}

// The program's end does not wait for a banner that is slow to come: its
// download is cut short, and the ad is dropped.
TEST_F(RetrieverTest, TheProgramsEndCutsABannerDownloadShort)
{
    server.script("/stuck.png", FixtureReply::withText(pngOf(pattern())).after(std::chrono::minutes(2)));
    start(3, "<c>" + entry("s", "1", banner("stuck.png"), "https://vexo.test/s") + "</c>");
    QSignalSpy delivered(retriever, &Advertisement::retreived);
    retriever->retreiveIgnoringRestrictions();
    ASSERT_TRUE(server.waitForRequests(2));
    Base::endLateWork();
    settle();
    EXPECT_EQ(delivered.count(), 0);
}

TEST_F(RetrieverTest, TheAdapterShowsTheLinkTextAndServesTheBannerByTheAdsId)
{
    const QImage picture = pattern();
    server.script("/b.png", FixtureReply::withText(pngOf(picture)));
    start(3, "<c>" + entry("spring-sale", "1", banner("b.png"), "https://vexo.test/sale?x=1&amp;y=2") + "</c>");
    startAnalytics();
    AdReceiver receiver;
    QSignalSpy shown(&receiver, &AdReceiver::advertisementReceived);
    retriever->retreive();
    ASSERT_TRUE(shown.wait(10000));

    const auto arguments = shown.takeFirst();
    EXPECT_EQ(arguments.at(0).toString(), "https://vexo.test/sale?x=1&y=2");
    EXPECT_EQ(arguments.at(1).toString(), "<a href=https://vexo.test/sale?x=1&y=2>Shrink spring-sale</a>");
    EXPECT_EQ(arguments.at(2).toString(), "spring-sale");
    EXPECT_EQ(receiver.advertisement().id, "spring-sale");

    QSize size;
    const QPixmap served = receiver.bannerProvider()->requestPixmap("spring-sale", &size, QSize());
    EXPECT_EQ(size, picture.size());
    EXPECT_EQ(served.toImage().convertToFormat(QImage::Format_ARGB32), picture);

    Opened opened({"https"});
    receiver.showAdvertisement();
    receiver.showAdvertisement();
    EXPECT_EQ(opened.urls, QStringList({"https://vexo.test/sale?x=1&y=2", "https://vexo.test/sale?x=1&y=2"}));
    EXPECT_EQ(eventsUntilMarker(),
              (std::vector<std::string>{"ec=Advertisement&ea=Show&el=spring-sale",
                                        "ec=Advertisement&ea=Click&el=spring-sale",
                                        "ec=Advertisement&ea=Click&el=spring-sale", "ec=Test&ea=Marker"}));
}

TEST_F(RetrieverTest, OnlyWebAddressesAreOpenedOnAClick)
{
    struct Case {
        QString url;
        bool opened;
    };
    const std::vector<Case> cases = {
        {"https://vexo.test/offer", true},
        {"HTTP://vexo.test/offer", true},
        {"file:///etc/passwd", false},
        {"vexo-ad://install?pkg=x", false},
        {"javascript:alert(1)", false},
        {"", false},
    };
    start(3, "");
    startAnalytics();
    AdReceiver receiver;
    Opened opened({"http", "https", "file", "vexo-ad", "javascript"});
    std::vector<std::string> expectedEvents;
    for (const auto& c : cases) {
        Feedback::Ad ad;
        ad.valid = true;
        ad.id = "ad-" + QString::number(expectedEvents.size());
        ad.url = c.url;
        emit retriever->retreived(ad);
        opened.urls.clear();
        receiver.showAdvertisement();
        EXPECT_EQ(opened.urls.size(), c.opened ? 1 : 0) << c.url.toStdString();
        expectedEvents.push_back("ec=Advertisement&ea=Show&el=" + ad.id.toStdString());
        expectedEvents.push_back("ec=Advertisement&ea=Click&el=" + ad.id.toStdString());
    }
    expectedEvents.push_back("ec=Test&ea=Marker");
    EXPECT_EQ(eventsUntilMarker(), expectedEvents);
}

TEST_F(RetrieverTest, NothingHappensWithoutAnAdAndTheSwitchTellsTheRetrieverOnlyOfChanges)
{
    start(3, "");
    startAnalytics();
    AdReceiver receiver;
    Opened opened({"http", "https"});
    receiver.showAdvertisement();
    EXPECT_TRUE(opened.urls.isEmpty());

    // An invalid ad is ignored.
    emit retriever->retreived(Feedback::Ad());
    receiver.showAdvertisement();
    EXPECT_FALSE(receiver.advertisement().valid);
    EXPECT_EQ(eventsUntilMarker(), std::vector<std::string>{"ec=Test&ea=Marker"});

    QSignalSpy switched(&receiver, &AdReceiver::advertisementEnabledChanged);
    EXPECT_FALSE(receiver.isAdvertisementEnabled());
    receiver.setAdvertisementEnabled(false);
    EXPECT_EQ(switched.count(), 0);
    EXPECT_TRUE(retriever->isVisible());

    receiver.setAdvertisementEnabled(true);
    receiver.setAdvertisementEnabled(false);
    EXPECT_EQ(switched.count(), 2);
    EXPECT_FALSE(retriever->isVisible());
}

TEST_F(RetrieverTest, AFeedThatFailsLeavesEveryRequestWithoutEffect)
{
    QSettings().setValue("Notification/runCount", 3);
    server.script("/ads.xml", FixtureReply::withStatus(503));
    Advertisement::create(runtime.context(), QStringLiteral("vexo-ic"), QStringLiteral("1.0.0.0"),
                          QString::fromStdString(server.url("/ads.xml")));
    retriever = Advertisement::instance();
    QSignalSpy loaded(retriever, &Advertisement::initialized);
    QSignalSpy delivered(retriever, &Advertisement::retreived);
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_FALSE(loaded.wait(500));
    retriever->retreive();
    retriever->retreiveIgnoringRestrictions();
    settle();
    EXPECT_EQ(delivered.count(), 0);
    EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(RetrieverTest, ARetrieverGoneBeforeItsFeedArrivesIsNotCalled)
{
    QSettings().setValue("Notification/runCount", 3);
    server.script("/ads.xml", FixtureReply::withText("<ads/>").after(std::chrono::milliseconds(200)));
    {
        // A runtime of its own, whose thread ends only once the feed's answer
        // has been handed on.
        marlo::test::HttpRuntime own;
        Advertisement::create(own.context(), QStringLiteral("vexo-ic"), QStringLiteral("1.0.0.0"),
                              QString::fromStdString(server.url("/ads.xml")));
        ASSERT_TRUE(server.waitForRequests(1));
        Advertisement::deleter();
        EXPECT_EQ(Advertisement::instance(), nullptr);
    }
    // The answer found no object; a call queued to it anyway would run here.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(Advertisement::instance(), nullptr);
    EXPECT_EQ(server.requestCount(), 1u);
}

}  // namespace

#include "RetrieverTest.moc"
