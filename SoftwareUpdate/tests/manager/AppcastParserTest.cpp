// The appcast rules, each over a small document read through a real check.

#include <cctype>
#include <ostream>
#include <optional>
#include <vector>

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <gtest/gtest.h>

#include "DepthHidingXml.h"
#include "support/LogCapture.h"
#include "UpdateTestKit.h"

using SoftwareUpdate::Manager;
using namespace SoftwareUpdate::Test;

namespace {

const QByteArray rssStart = "<rss version=\"2.0\" xmlns:sparkle=\"http://www.andymatuschak.org/xml-namespaces/sparkle\">"
                           "<channel><title>Vexo</title>";
const QByteArray rssEnd = "</channel></rss>";

// Puts the XML declaration in front and closes the channel after the items, which keep the order
// given; the cases list items newest first, so the first acceptable item becomes the offer.
QByteArray rss(const QByteArray& items)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n" + rssStart + items + rssEnd;
}

// An item with a version element, notes "n<version>" and the enclosures given.
QByteArray item(const QByteArray& version, const QByteArray& enclosures, const QByteArray& extra = {})
{
    // The title is "Vexo <version>", which the title test expects, and `extra` (a link or a
    // pubDate) goes before the enclosures; an empty `version` yields an empty version element, not
    // a missing one.
    return "<item><title>Vexo " + version + "</title><sparkle:version>" + version + "</sparkle:version>"
           "<description>n" + version + "</description>" + extra + enclosures + "</item>";
}

// The default package: a loopback address with MD5 "abc", so cases expecting it carry that
// address, compression "zip" and hash "abc".
const QByteArray zip = "<enclosure url=\"https://127.0.0.1/p.zip\" md5=\"abc\"/>";
// An item-level link; when an item carries it, it shows up as the expected manualUrl.
const QByteArray link = "<link>https://127.0.0.1/download</link>";

// The test compares autoUrl and compression only when autoUrl is non-null, and hash only when hash
// is non-null, so fields left at their null defaults are not checked; an explicit "" is non-null
// and asserts an empty value.
struct Expected {
    // "offer", "none" or the parser's error text.
    QString outcome;
    QString version = {};
    QStringList descriptions = {};
    // Expected true when the package has no address but a link, or when the program folder is
    // read-only.
    bool manual = false;
    QString manualUrl = {};
    QString autoUrl = {};
    QString compression = {};
    QString hash = {};
};

// Filled positionally, so a case that sets a later field, such as readOnlyProgramFolder, must also
// spell out every field before it.
struct Case {
    const char* name;
    QByteArray appcast;
    Expected expected;
    QString appVersion = QStringLiteral("1.5.0.0");
    // Passed to checkAndWait; the cases show the skipped version is honoured only when this is
    // true.
    bool silent = false;
    // Written to QSettings before the manager is built; empty writes nothing.
    QString skipVersion = {};
    bool beta = false;
    bool readOnlyProgramFolder = false;
};

// Lets gtest print a failing parameter by its name instead of dumping its bytes.
void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

// Three versions newest first, all with the same zip package, shared by the skip cases.
const QByteArray threeVersions = rss(item("1.7", zip) + item("1.6", zip) + item("1.5", zip));

const std::vector<Case> cases = {
    {"newest offered with the notes down to the running version", threeVersions,
     {"offer", "1.7", {"n1.7", "n1.6"}, false, {}, "https://127.0.0.1/p.zip", "zip", "abc"}},
    {"silent check stops at the skipped version", threeVersions, {"offer", "1.7", {"n1.7"}}, "1.5.0.0", true,
     "1.6"},
    {"silent check skips the newest version", threeVersions, {"none"}, "1.5.0.0", true, "1.7"},
    {"visible check ignores the skipped version", threeVersions, {"offer", "1.7", {"n1.7", "n1.6"}}, "1.5.0.0",
     false, "1.7"},
    {"package for another system passed over",
     rss(item("1.7", "<enclosure sparkle:os=\"mac\" url=\"m.zip\"/>") + item("1.6", zip)),
     {"offer", "1.6", {"n1.6"}}},
    {"package for another running system passed over",
     rss(item("1.7", "<enclosure sparkle:run_os=\"ubuntu-32\" url=\"m.zip\"/>"
                     "<enclosure sparkle:os=\"ubuntu-64\" sparkle:run_os=\"ubuntu-64\" url=\"u.zip\"/>")),
     {"offer", "1.7", {"n1.7"}, false, {}, "u.zip", "zip"}},
    {"minimum application version above the running one",
     rss(item("1.7", "<enclosure sparkle:minimumApplicationVersion=\"1.6\" url=\"a.zip\"/>"
                     "<enclosure url=\"b.zip\"/>")),
     {"offer", "1.7", {"n1.7"}, false, {}, "b.zip", "zip"}, "1.5.2"},
    {"minimum application version reached",
     rss(item("1.7", "<enclosure sparkle:minimumApplicationVersion=\"1.5.2\" url=\"a.zip\"/>")),
     {"offer", "1.7", {"n1.7"}, false, {}, "a.zip", "zip"}, "1.5.2"},
    {"only package needs a newer application", rss(item("1.7", "<enclosure sparkle:minimumApplicationVersion=\"1.6\" url=\"a.zip\"/>")),
     {"none"}, "1.5.2"},
    {"package version older than the running one",
     rss(item("1.7", "<enclosure sparkle:version=\"1.4\" url=\"a.zip\"/>") + item("1.6", zip)),
     {"offer", "1.6", {"n1.6"}}},
    {"package version names the offer", rss(item("1.7", "<enclosure sparkle:version=\"1.7.1\" url=\"a.zip\"/>")),
     {"offer", "1.7.1", {"n1.7"}, false, {}, "a.zip", "zip"}},
    {"no package address and no link drops the item",
     rss(item("1.7", "<enclosure md5=\"x\"/>") + item("1.6", zip)), {"offer", "1.6", {"n1.6"}}},
    {"no package address with a link is offered by hand", rss(item("1.7", "<enclosure/>", link)),
     {"offer", "1.7", {"n1.7"}, true, "https://127.0.0.1/download", "", "zip"}},
    {"zip in a writable program folder", rss(item("1.7", zip, link)),
     {"offer", "1.7", {"n1.7"}, false, "https://127.0.0.1/download", "https://127.0.0.1/p.zip", "zip", "abc"}},
    {"zip in a read-only program folder", rss(item("1.7", zip, link)),
     {"offer", "1.7", {"n1.7"}, true, "https://127.0.0.1/download", "https://127.0.0.1/p.zip", "zip", "abc"},
     "1.5.0.0", false, {}, false, true},
    {"read-only program folder without a link", rss(item("1.7", zip)), {"none"}, "1.5.0.0", false, {}, false, true},
    {"7z package preferred over zip",
     rss(item("1.7", "<enclosure sparkle:urlLzma=\"p.7z\" sparkle:md5Lzma=\"def\" url=\"p.zip\" md5=\"abc\"/>")),
     {"offer", "1.7", {"n1.7"}, false, {}, "p.7z", "lzma", "def"}},
    {"beta version ignored without beta access",
     rss("<item><sparkle:conditionalVersion sparkle:beta=\"yes\">1.8</sparkle:conditionalVersion>"
         "<sparkle:version>1.6</sparkle:version><description>n</description>" + zip + "</item>"),
     {"offer", "1.6", {"n"}}},
    {"beta access keeps the normal offer when there is one",
     rss("<item><sparkle:conditionalVersion sparkle:beta=\"yes\">1.8</sparkle:conditionalVersion>"
         "<sparkle:version>1.6</sparkle:version><description>n</description>" + zip + "</item>"),
     {"offer", "1.6", {"n"}}, "1.5.0.0", false, {}, true},
    {"beta access offers the beta when nothing else is newer",
     rss("<item><sparkle:conditionalVersion sparkle:beta=\"\">1.8</sparkle:conditionalVersion>"
         "<sparkle:version>1.6</sparkle:version><description>n</description>" + zip + "</item>"),
     {"offer", "1.8", {"n"}}, "1.6", false, {}, true},
    {"no beta offered to a current version without beta access",
     rss("<item><sparkle:conditionalVersion sparkle:beta=\"\">1.8</sparkle:conditionalVersion>"
         "<sparkle:version>1.6</sparkle:version>" + zip + "</item>"),
     {"none"}, "1.6"},
    {"conditional version without attributes counts in every pass",
     rss("<item><sparkle:conditionalVersion>1.8</sparkle:conditionalVersion>"
         "<sparkle:version>1.6</sparkle:version>" + zip + "</item>"),
     {"offer", "1.8", {""}}},
    {"conditional version with another attribute never counts",
     rss("<item><sparkle:conditionalVersion sparkle:beta=\"1\" channel=\"x\">1.8</sparkle:conditionalVersion>"
         "<sparkle:version>1.6</sparkle:version>" + zip + "</item>"),
     {"none"}, "1.6", false, {}, true},
    {"empty version ends the scan", rss(item("", zip) + item("1.6", zip)), {"none"}},
    {"item without a version is skipped",
     rss("<item><description>x</description>" + zip + "</item>" + item("1.6", zip)), {"offer", "1.6", {"n1.6"}}},
    {"item without a suitable package adds no notes",
     rss(item("1.8", zip) + item("1.7", "<enclosure sparkle:os=\"mac\" url=\"m.zip\"/>") + item("1.6", zip)),
     {"offer", "1.8", {"n1.8", "n1.6"}}},
    {"empty document", QByteArray(), {"can't read xml data"}},
    {"not xml at all", "this is { not xml", {"can't read xml data"}},
    {"document without a channel", "<rss version=\"2.0\"><item/></rss>", {"invalid xml data"}},
};

class AppcastParserTest : public testing::TestWithParam<Case> {};

TEST_P(AppcastParserTest, OffersWhatTheRulesAllow)
{
    // Each case builds a fresh environment, so settings and files written here do not reach the
    // next case.
    const Case& c = GetParam();
    UpdateEnvironment environment;
    // Made read-only before the check, because the read-only cases expect the check itself to turn
    // the offer manual or to find no offer.
    if (c.readOnlyProgramFolder)
        environment.makeProgramFolderReadOnly();
    if (!c.skipVersion.isEmpty())
        QSettings().setValue("SoftwareUpdate/skipVersion", c.skipVersion);
    ManagerKit kit(environment.writeFile("appcast.xml", c.appcast), c.appVersion);
    kit.manager->setBetaAccessEnabled(c.beta);
    // Attached before the check so every signal of the check is logged.
    SignalLog log(kit.manager.get());

    // A check that never finishes stops the case here rather than reading a half-built patch.
    ASSERT_TRUE(checkAndWait(*kit.manager, c.silent));

    const auto& patch = kit.manager->patch();
    if (c.expected.outcome == "offer") {
        EXPECT_EQ(kit.manager->state(), Manager::UpdateAvailableState);
        EXPECT_EQ(patch.version, c.expected.version);
        EXPECT_EQ(patch.descriptions, c.expected.descriptions);
        EXPECT_EQ(patch.manual, c.expected.manual);
        EXPECT_EQ(patch.manualUrl, c.expected.manualUrl);
        // Null-versus-empty test: see Expected.
        if (!c.expected.autoUrl.isNull()) {
            EXPECT_EQ(patch.autoUrl, c.expected.autoUrl);
            EXPECT_EQ(patch.compression, c.expected.compression);
        }
        if (!c.expected.hash.isNull()) {
            EXPECT_EQ(patch.hash, c.expected.hash);
        }
    } else if (c.expected.outcome == "none") {
        EXPECT_EQ(kit.manager->state(), Manager::NoUpdateState);
        EXPECT_TRUE(patch.version.isEmpty());
        // "none" differs from a failure only in this: no "updateFailed" line appears anywhere in
        // the log.
        EXPECT_FALSE(log.lines.join('|').contains("updateFailed"));
    } else {
        EXPECT_EQ(kit.manager->state(), Manager::NoUpdateState);
        // Failures must end the log with the error text after the "updateFailed 2 " prefix.
        EXPECT_EQ(log.lines.last(), QString("updateFailed 2 ") + c.expected.outcome);
    }
    // The probe file never stays behind.
    EXPECT_FALSE(QFileInfo(QDir(environment.programFolder()).filePath("check.write")).isFile());
}

INSTANTIATE_TEST_SUITE_P(Appcasts, AppcastParserTest, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case>& info) {
                             // gtest accepts only letters, digits and underscores in parameter
                             // names, so each other character becomes '_'; "7z package preferred
                             // over zip" becomes "7z_package_preferred_over_zip". The names in the
                             // table are distinct, which keeps the results distinct too.
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

TEST(AppcastFields, TitleAndPublicationDateComeFromTheOfferingItem)
{
    struct DateCase {
        QByteArray pubDate;
        QDateTime expected;
    };
    // "+0100" means 14:05 local is 13:05 UTC; text that does not parse and a missing pubDate both
    // leave the date invalid.
    const std::vector<DateCase> dates = {
        {"<pubDate>Tue, 10 Mar 2026 14:05:00 +0100</pubDate>", QDateTime(QDate(2026, 3, 10), QTime(13, 5), Qt::UTC)},
        {"<pubDate>last Tuesday</pubDate>", QDateTime()},
        {"", QDateTime()},
    };
    for (const auto& d : dates) {
        UpdateEnvironment environment;
        // Only the 1.7 item gets the pubDate, so the date and the title must come from the item
        // that makes the offer.
        ManagerKit kit(environment.writeFile("appcast.xml", rss(item("1.7", zip, d.pubDate) + item("1.6", zip))));
        ASSERT_TRUE(checkAndWait(*kit.manager, false));
        const auto& patch = kit.manager->patch();
        EXPECT_EQ(kit.manager->state(), Manager::UpdateAvailableState) << d.pubDate.constData();
        EXPECT_EQ(patch.title, "Vexo 1.7");
        // Validity is compared first so two invalid dates are never compared as values.
        EXPECT_EQ(patch.date.isValid(), d.expected.isValid()) << d.pubDate.constData();
        if (d.expected.isValid()) {
            // Compared in UTC so the offset written in the document does not matter.
            EXPECT_EQ(patch.date.toUTC(), d.expected);
        }
    }
}

// The offer before the nesting does not save the document.
TEST(AppcastFields, ADocumentThatHidesItsDepthCannotBeRead)
{
    // The prefix already holds a complete offering item and the suffix closes the channel, so each
    // document has a valid offer in front of whatever the helper inserts; each result has a label
    // `what` and a body `text`.
    const auto documents =
        marlo::test::depthHidingDocuments((rssStart + item("1.7", zip)).toStdString(), rssEnd.toStdString());
    for (const auto& hidden : documents) {
        // Marks failures with the label of the document being read.
        SCOPED_TRACE(hidden.what);
        UpdateEnvironment environment;
        ManagerKit kit(environment.writeFile("appcast.xml", QByteArray::fromStdString(hidden.text)));
        SignalLog log(kit.manager.get());
        // Created before the check so it records the manager's log output during it.
        marlo::test::LogCapture capture;
        ASSERT_TRUE(checkAndWait(*kit.manager, false));
        EXPECT_EQ(log.lines.last(), "updateFailed 2 can't read xml data");
        // The log says why, in the reader's words and place.
        const auto reasons = capture.containing("appcast not read: line ");
        // Exactly one warning with that prefix per document: the read failure is logged once, not
        // once per item or retry.
        ASSERT_EQ(reasons.size(), 1u);
        EXPECT_EQ(reasons[0].severity, boost::log::trivial::warning);
        // The 1.7 item read before the failure must not survive as an offer.
        EXPECT_TRUE(kit.manager->patch().version.isEmpty());
    }
}

TEST(AppcastFields, ANewCheckThatFindsNothingKeepsTheEarlierOffer)
{
    UpdateEnvironment environment;
    const QString path = environment.writeFile("appcast.xml", rss(item("1.7", zip)));
    ManagerKit kit(path);
    ASSERT_TRUE(checkAndWait(*kit.manager, false));
    ASSERT_EQ(kit.manager->patch().version, "1.7");

    // Same path, now offering only 1.5, which the second check does not treat as an update.
    environment.writeFile("appcast.xml", rss(item("1.5", zip)));
    ASSERT_TRUE(checkAndWait(*kit.manager, false));
    EXPECT_EQ(kit.manager->state(), Manager::NoUpdateState);
    // The earlier patch stays although the state has dropped to NoUpdateState.
    EXPECT_EQ(kit.manager->patch().version, "1.7");
}

}  // namespace
