/*
 * Tests ApplicationFinder against the shared QSettings store of organization FinderOrg and
 * application ApplicationDirectories, where each launch is recorded as name/version/Directory. The
 * fixture sets the organization, name and version, and clears that store before every test so no
 * test sees another's entries. record() writes entries directly, so find and
 * findLastExistingVerstionOf can be checked against known data. Real folders for the existence
 * checks live in a QTemporaryDir.
 */
#include <apputils/ApplicationFinder.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using AppUtils::AppSearchResult;
using AppUtils::ApplicationFinder;

class ApplicationFinderTest : public testing::Test {
protected:
    void SetUp() override
    {
        QCoreApplication::setOrganizationName(QStringLiteral("FinderOrg"));
        QCoreApplication::setApplicationName(QStringLiteral("Vexo Image Compressor"));
        QCoreApplication::setApplicationVersion(QStringLiteral("1.5.0.0280"));
        store().clear();
    }

    // A fresh QSettings on the shared store on each call, so writes from the code under test and
    // from the test meet in the same file.
    static QSettings store() { return QSettings(QStringLiteral("FinderOrg"), QStringLiteral("ApplicationDirectories")); }

    static void record(const QString& app, const QString& version, const QString& directory)
    {
        store().setValue(app + '/' + version + QStringLiteral("/Directory"), directory);
    }

    // Removed with its contents when the fixture is destroyed at the end of each test.
    QTemporaryDir folders;
};

TEST_F(ApplicationFinderTest, LaunchIsRecordedInTheSharedFileUnderNameVersionAndDirectory)
{
    // Seeds a stale folder for the current version so the test can see commitAppLaunch overwrite
    // it.
    record(QStringLiteral("Vexo Image Compressor"), QStringLiteral("1.5.0.0280"), QStringLiteral("/opt/old-place"));
    ApplicationFinder::commitAppLaunch();
    QCoreApplication::setApplicationVersion(QStringLiteral("1.6.0.0001"));
    ApplicationFinder::commitAppLaunch();

    // A file of its own beside the product's settings, which stay untouched.
    const QString configRoot = QStandardPaths::writableLocation(QStandardPaths::ConfigLocation);
    EXPECT_TRUE(QFileInfo::exists(configRoot + QStringLiteral("/FinderOrg/ApplicationDirectories.conf")));
    EXPECT_FALSE(QFileInfo::exists(configRoot + QStringLiteral("/FinderOrg/Vexo Image Compressor.conf")));

    QSettings raw(configRoot + QStringLiteral("/FinderOrg/ApplicationDirectories.conf"), QSettings::IniFormat);
    EXPECT_EQ(raw.childGroups(), QStringList{QStringLiteral("Vexo Image Compressor")});
    raw.beginGroup(QStringLiteral("Vexo Image Compressor"));
    EXPECT_EQ(raw.childGroups(), (QStringList{QStringLiteral("1.5.0.0280"), QStringLiteral("1.6.0.0001")}));
    // The second launch of a version replaces the folder recorded before.
    EXPECT_EQ(raw.value(QStringLiteral("1.5.0.0280/Directory")).toString(), QCoreApplication::applicationDirPath());
    EXPECT_EQ(raw.value(QStringLiteral("1.6.0.0001/Directory")).toString(), QCoreApplication::applicationDirPath());
    // Only the two Directory keys exist, so launches write nothing else into the store.
    EXPECT_EQ(raw.allKeys().size(), 2);
}

TEST_F(ApplicationFinderTest, FindListsTheVersionsOfExactlyThatName)
{
    record(QStringLiteral("Vexo Image Compressor"), QStringLiteral("1.0"), QStringLiteral("/a"));
    record(QStringLiteral("Vexo Image Compressor"), QStringLiteral("2.0"), QStringLiteral("/b"));
    // A version group without a Directory key is still listed, with an empty directory.
    store().setValue(QStringLiteral("Vexo Image Compressor/3.0/Other"), QStringLiteral("x"));
    record(QStringLiteral("Vexo Video"), QStringLiteral("9.0"), QStringLiteral("/v"));

    const QList<AppSearchResult> found = ApplicationFinder::find(QStringLiteral("Vexo Image Compressor"));
    ASSERT_EQ(found.size(), 3);
    EXPECT_EQ(found[0].version, "1.0");
    EXPECT_EQ(found[0].directory, "/a");
    EXPECT_EQ(found[1].version, "2.0");
    EXPECT_EQ(found[1].directory, "/b");
    EXPECT_EQ(found[2].version, "3.0");
    EXPECT_EQ(found[2].directory, QString());

    // Matching is on the exact, case-sensitive name: there is no lower-case, prefix or empty-name
    // match.
    EXPECT_TRUE(ApplicationFinder::find(QStringLiteral("vexo image compressor")).isEmpty());
    EXPECT_TRUE(ApplicationFinder::find(QStringLiteral("Vexo")).isEmpty());
    EXPECT_TRUE(ApplicationFinder::find(QString()).isEmpty());
}

TEST_F(ApplicationFinderTest, LastExistingVersionIsTheHighestWhoseFolderExists)
{
    const QString here = folders.path();
    ASSERT_TRUE(QDir(here).mkpath(QStringLiteral("one")));
    ASSERT_TRUE(QDir(here).mkpath(QStringLiteral("two")));
    const QString one = here + QStringLiteral("/one");
    const QString two = here + QStringLiteral("/two");
    const QString gone = here + QStringLiteral("/gone");

    struct Entry {
        const char* version;
        QString directory;
    };
    struct Case {
        const char* name;
        std::vector<Entry> entries;
        std::optional<QString> version;
        QString directory;
    };
    // Each case lists the recorded entries, the expected version or none, and the expected folder;
    // for example, 1.9 and 1.10 compare as numbers, so 1.10 with folder two wins.
    const Case cases[] = {
        {"numeric, not textual order", {{"1.9", one}, {"1.10", two}}, "1.10", two},
        {"missing folder skipped", {{"1.0", one}, {"2.0", gone}}, "1.0", one},
        {"equal versions keep the first listed", {{"1.0", one}, {"1.0.0", two}}, "1.0", one},
        {"empty folder counts as existing", {{"1.0", one}, {"2.0", QString()}}, "2.0", QString()},
        {"nothing exists", {{"1.0", gone}}, std::nullopt, {}},
        {"nothing recorded", {}, std::nullopt, {}},
    };
    for (const Case& c : cases) {
        // Clearing per case keeps the entries of one case from reaching the next.
        store().clear();
        for (const Entry& e : c.entries)
            record(QStringLiteral("App"), QString::fromLatin1(e.version), e.directory);
        const auto last = ApplicationFinder::findLastExistingVerstionOf(QStringLiteral("App"));
        // The case name is printed on failure so a broken row can be told apart.
        ASSERT_EQ(last.has_value(), c.version.has_value()) << c.name;
        if (last) {
            EXPECT_EQ(last->version, *c.version) << c.name;
            EXPECT_EQ(last->directory, c.directory) << c.name;
        }
    }
}

}  // namespace
