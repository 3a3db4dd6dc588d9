/*
 * Checks version reading and comparison, Linux distribution detection from marker files, the
 * CPU-dependent run platform, fixed platform facts, OS type name round trips and variant map
 * merging. The PlatformTest fixture points the system config folder at a fresh temporary folder
 * through Base::detail::setSystemConfigFolder. Its TearDown clears that override and the CPU
 * architecture override, so platform queries in one test never see another test's files or CPU.
 * Version cases are never read part by part; they are checked through isLess and minimize only.
 */
#include <base/Platform.h>
#include <base/QtUtils.h>
#include <base/Version.h>

#include <array>
#include <climits>

#include <QDir>
#include <QFile>
#include <QOperatingSystemVersion>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include "PlatformFiles.h"

namespace {

// An input text and the four integers it is expected to read as, with parts the text lacks given
// as zero.
struct VersionCase {
    const char* text;
    std::array<int, 4> parts;
};

// The parts are observed through isLess against neighbours of the expected
// value and through minimize.
class VersionReadTest : public testing::TestWithParam<VersionCase> {};

QString dotted(const std::array<int, 4>& p)
{
    return QStringLiteral("%1.%2.%3.%4").arg(p[0]).arg(p[1]).arg(p[2]).arg(p[3]);
}

TEST_P(VersionReadTest, ReadsFourIntegers)
{
    const auto& c = GetParam();
    const QString text = QString::fromUtf8(c.text);
    const QString same = dotted(c.parts);
    // Neither side being less than the other means the text reads exactly as the four expected
    // parts.
    EXPECT_FALSE(Base::Version::isLess(text, same)) << c.text;
    EXPECT_FALSE(Base::Version::isLess(same, text)) << c.text;
    for (int i = 0; i < 4; ++i) {
        // A part at INT_MAX cannot be raised without overflow, so the greater-neighbour check
        // skips it.
        if (c.parts[i] == INT_MAX)
            continue;
        auto above = c.parts;
        ++above[i];
        EXPECT_TRUE(Base::Version::isLess(text, dotted(above))) << c.text << " part " << i;
    }
    // The third part is kept only when it is nonzero: {1, 2, 3, 4} gives "1.2.3", and {10, 20, 0,
    // 0} gives "10.20".
    const QString expected = c.parts[2] != 0 ? QStringLiteral("%1.%2.%3").arg(c.parts[0]).arg(c.parts[1]).arg(c.parts[2])
                                             : QStringLiteral("%1.%2").arg(c.parts[0]).arg(c.parts[1]);
    EXPECT_EQ(Base::Version::minimize(text), expected);
}

// Expected readings: "10a20" gives 10 and 20, "1..2" stops after the 1, a leading "v" gives all
// zeros, a fifth part is ignored, blanks before a part are accepted, a minus sign is kept, and an
// out-of-range part saturates to INT_MAX or INT_MIN with the parts after it reading as zero.
INSTANTIATE_TEST_SUITE_P(Texts, VersionReadTest,
    testing::Values(VersionCase{"1.2.3.4", {1, 2, 3, 4}}, VersionCase{"1.2", {1, 2, 0, 0}},
        VersionCase{"10a20", {10, 20, 0, 0}}, VersionCase{"1..2", {1, 0, 0, 0}},
        VersionCase{"1.2-beta", {1, 2, 0, 0}}, VersionCase{"v1.2", {0, 0, 0, 0}},
        VersionCase{"1.-2", {1, -2, 0, 0}}, VersionCase{"1.2.3.4.5", {1, 2, 3, 4}},
        VersionCase{"", {0, 0, 0, 0}}, VersionCase{"   ", {0, 0, 0, 0}},
        VersionCase{" 7. 8", {7, 8, 0, 0}}, VersionCase{"1.99999999999.5", {1, INT_MAX, 0, 0}},
        VersionCase{"-99999999999.5", {INT_MIN, 0, 0, 0}}, VersionCase{"2.5.1.999", {2, 5, 1, 999}}));

TEST(VersionTest, ComparesNumberByNumber)
{
    const struct {
        const char* left;
        const char* right;
        bool less;
    } cases[] = {
        {"1.2", "1.10", true}, {"1.10", "1.2", false}, {"1.2", "1.2.0.0", false}, {"1.2.0.0", "1.2", false},
        {"", "0.0.0.1", true}, {"2.0", "10.0", true}, {"1.2.3.4", "1.2.3.5", true}, {"1.2.3", "1.2.3", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Base::Version::isLess(c.left, c.right), c.less) << c.left << " < " << c.right;
}

TEST(VersionTest, MinimizeDropsTheFourthAndAZeroThird)
{
    EXPECT_EQ(Base::Version::minimize("2.5"), "2.5");
    EXPECT_EQ(Base::Version::minimize("2.5.0"), "2.5");
    EXPECT_EQ(Base::Version::minimize("1.2.0.7"), "1.2");
    // Even a single part gives two, so "3" becomes "3.0".
    EXPECT_EQ(Base::Version::minimize("3"), "3.0");
}

class PlatformTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The folder name carries the test name, and any leftovers from an earlier run are removed
        // before the folder is made again.
        folder = QStandardPaths::writableLocation(QStandardPaths::TempLocation) + "/etc-"
            + testing::UnitTest::GetInstance()->current_test_info()->name();
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        Base::detail::setSystemConfigFolder(folder);
    }
    void TearDown() override
    {
        // Empty values bring back the real system folder and CPU for later tests.
        Base::detail::setSystemConfigFolder({});
        Base::detail::setCpuArchitecture({});
    }
    void touch(const QStringList& names)
    {
        for (const QString& name : names) {
            QFile file(folder + "/" + name);
            // Opening for writing creates an empty file. Only the marker's existence matters.
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }

    QString folder;
};

TEST_F(PlatformTest, DistributionComesFromMarkerFilesInOrder)
{
    const struct {
        QStringList files;
        const char* os;
    } cases[] = {
        {{}, "unknown"},
        {{"debian_version"}, "debian"},
        {{"debian_release"}, "debian"},
        {{"fedora-release"}, "fedora"},
        {{"lsb-release", "debian_version"}, "ubuntu"},
        {{"fedora-release", "debian_version"}, "debian"},
        {{"os-release"}, "unknown"},
    };
    for (const auto& c : cases) {
        // The folder is emptied for each case, so one case's markers never reach the next.
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        touch(c.files);
        // The order is shown by the cases: lsb-release beats debian_version and gives ubuntu,
        // debian_version beats fedora-release, and os-release alone is unknown.
        EXPECT_EQ(Base::Platform::os(), c.os) << c.files.join(",").toStdString();
        // The build platform is the OS name with "-64", whatever the markers say.
        EXPECT_EQ(Base::Platform::buildPlatform(), QString(c.os) + "-64");
    }
}

TEST_F(PlatformTest, RunPlatformFollowsTheCpu)
{
    touch({"lsb-release"});
    const struct {
        const char* cpu;
        const char* platform;
    } cases[] = {{"x86_64", "ubuntu-64"}, {"i386", "ubuntu-32"}, {"arm64", "ubuntu-32"}, {"x86_64 ", "ubuntu-32"}};
    for (const auto& c : cases) {
        Base::detail::setCpuArchitecture(c.cpu);
        EXPECT_EQ(Base::Platform::runPlatform(), c.platform) << c.cpu;
    }
    Base::detail::setCpuArchitecture({});
    // With the override cleared, the real CPU decides. The match with the build platform is
    // asserted only where that CPU reads as x86_64.
    if (QSysInfo::currentCpuArchitecture() == "x86_64") {
        EXPECT_EQ(Base::Platform::runPlatform(), Base::Platform::buildPlatform());
    }
}

TEST(PlatformFactsTest, FixedAnswersOfThisPlatform)
{
    EXPECT_TRUE(Base::Platform::isLinux());
    EXPECT_FALSE(Base::Platform::isWindows() || Base::Platform::isMac() || Base::Platform::isIOs()
        || Base::Platform::isAndroid() || Base::Platform::isDebug());
    EXPECT_EQ(Base::Platform::windowsVersion(), Base::Platform::UnknownWindowsVersion);
    EXPECT_EQ(Base::Platform::macVersion(), Base::Platform::UnknownMacVersion);
    // The toolkit's numbers for this system, -1 where it knows none.
    const QOperatingSystemVersion current = QOperatingSystemVersion::current();
    EXPECT_EQ(Base::Platform::version(), QStringLiteral("%1.%2.%3")
                                             .arg(current.majorVersion())
                                             .arg(current.minorVersion())
                                             .arg(current.microVersion()));
}

TEST(PlatformFactsTest, OsTypeTextsRoundTrip)
{
    using P = Base::Platform;
    const std::pair<P::OsType, const char*> names[] = {
        {P::Windows, "Windows"}, {P::MacOs, "Mac OS"}, {P::Linux, "Linux"}, {P::IOs, "iOS"}, {P::Android, "Android"}};
    // Each text must convert both ways exactly.
    for (const auto& [type, text] : names) {
        EXPECT_EQ(P::osTypeToString(type), text);
        EXPECT_EQ(P::osTypeFromString(text), type);
    }
    EXPECT_EQ(P::osTypeToString(P::UnknownOs), "");
    // An out-of-range enum value gives empty text, like UnknownOs.
    EXPECT_EQ(P::osTypeToString(static_cast<P::OsType>(42)), "");
    // Matching is case-sensitive, so "linux" does not find Linux.
    EXPECT_EQ(P::osTypeFromString("linux"), P::UnknownOs);
    EXPECT_EQ(P::osTypeFromString(""), P::UnknownOs);
}

TEST(QtUtilsTest, MergeAddsAndReplacesAndReturnsTheTarget)
{
    QVariantMap target{{"a", 1}, {"b", 2}};
    // merge changes the target in place and returns a reference to it. Shared keys take the second
    // map's value, e.g. "b" goes from 2 to 20.
    QVariantMap& result = Base::QtUtils::merge(target, {{"b", 20}, {"c", 30}});
    EXPECT_EQ(&result, &target);
    EXPECT_EQ(target, (QVariantMap{{"a", 1}, {"b", 20}, {"c", 30}}));
    // Merging an empty map leaves all three keys as they were.
    Base::QtUtils::merge(target, {});
    EXPECT_EQ(target.size(), 3);

    const QVariantMap original{{"x", 1}};
    // cmerge returns a merged copy and leaves its first argument untouched.
    EXPECT_EQ(Base::QtUtils::cmerge(original, {{"x", 2}, {"y", 3}}), (QVariantMap{{"x", 2}, {"y", 3}}));
    EXPECT_EQ(original, (QVariantMap{{"x", 1}}));
}

}  // namespace
