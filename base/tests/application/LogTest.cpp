/*
 * Tests the logging facade in two layers. A table of settings rows runs through parseLogSettings,
 * checking how "name=level" entries become one default threshold plus per-channel thresholds. Two
 * tests then drive the real core through a LogCapture that collects the records passing its
 * filters. The end-to-end test expects no Log instance when it starts, so it only works in a
 * process where nothing has called Log::initialize yet.
 */
#include <base/Log.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include "LogSettings.h"
#include "support/LogCapture.h"

namespace {

using Base::Log;
using Channels = std::vector<std::pair<QString, Log::Level>>;

// One table row: the raw entries given to the parser, the default threshold and channel list
// expected back, and a name that becomes the generated test's suffix.
struct SettingsCase {
    const char* name;
    QStringList entries;
    Log::Level defaultLevel;
    Channels channels;
};

class LogSettingsTest : public testing::TestWithParam<SettingsCase> {};

TEST_P(LogSettingsTest, EntriesGiveThresholds)
{
    const auto& c = GetParam();
    const auto parsed = Base::detail::parseLogSettings(c.entries);
    EXPECT_EQ(parsed.defaultLevel, c.defaultLevel);
    EXPECT_EQ(parsed.channels, c.channels);
}

// Rules the rows pin down: with no "all" entry the default stays InfoLevel; a channel without a
// level, or with an unknown or wrongly cased word ("verbose", "Warning"), gets TraceLevel; levels
// match a full lower-case word or its first letter; names keep blanks and case, so "ALL" is a
// channel; the last "all" wins; empty entries are skipped and text after a second "=" is dropped.
INSTANTIATE_TEST_SUITE_P(Table, LogSettingsTest,
    testing::Values(
        SettingsCase{"none", {}, Log::InfoLevel, {}},
        SettingsCase{"defaultAndChannel", {"all=w", "Feedback=d"}, Log::WarningLevel, {{"Feedback", Log::DebugLevel}}},
        SettingsCase{"channelWithoutLevel", {"Feedback"}, Log::InfoLevel, {{"Feedback", Log::TraceLevel}}},
        SettingsCase{"unknownLevelWord", {"Feedback=verbose"}, Log::InfoLevel, {{"Feedback", Log::TraceLevel}}},
        SettingsCase{"defaultNameIsCaseSensitive", {"ALL=e"}, Log::InfoLevel, {{"ALL", Log::ErrorLevel}}},
        SettingsCase{"nothingTrimmed", {"all = w"}, Log::InfoLevel, {{"all ", Log::TraceLevel}}},
        SettingsCase{"laterDefaultWins", {"all=e", "all=d"}, Log::DebugLevel, {}},
        SettingsCase{"emptyEntriesSkippedExtraPartsIgnored", {"", "x=f=d", "y="}, Log::InfoLevel,
            {{"x", Log::FatalLevel}, {"y", Log::TraceLevel}}},
        SettingsCase{"fullWords", {"a=trace", "b=debug", "c=info", "d=warning", "e=error", "f=fatal", "g=Warning"},
            Log::InfoLevel,
            {{"a", Log::TraceLevel}, {"b", Log::DebugLevel}, {"c", Log::InfoLevel}, {"d", Log::WarningLevel},
                {"e", Log::ErrorLevel}, {"f", Log::FatalLevel}, {"g", Log::TraceLevel}}},
        SettingsCase{"letters", {"a=t", "b=d", "c=i", "d=w", "e=e", "f=f"}, Log::InfoLevel,
            {{"a", Log::TraceLevel}, {"b", Log::DebugLevel}, {"c", Log::InfoLevel}, {"d", Log::WarningLevel},
                {"e", Log::ErrorLevel}, {"f", Log::FatalLevel}}}),
    [](const testing::TestParamInfo<SettingsCase>& info) { return std::string(info.param.name); });

// Requires exactly one matching record, so a message that reached the capture twice also fails.
bool has(const marlo::test::LogCapture& capture, const std::string& message)
{
    return capture.count(message) == 1;
}

// The logging core is started once per process, so the whole path from the
// command line to the filtered records is one test.
TEST(LogTest, InitializeFiltersByChannelAndWritesTheRunsFile)
{
    marlo::test::LogCapture capture;
    EXPECT_EQ(Log::instance(), nullptr);
    // Records without a channel are filtered at warning, Feedback at debug and Quiet at error; any
    // other channel falls back to the warning default.
    Log::initialize({"all=w", "Feedback=d", "Quiet=e"});
    ASSERT_NE(Log::instance(), nullptr);

    Log::info("plain info");
    Log::warning("plain warning");
    // A write without a level counts as info, as the next test checks, so it falls below the
    // warning default.
    Log::write("plain default level");
    Log::write("plain error", Log::ErrorLevel);
    Log::debug("Feedback", "feedback debug");
    Log::trace("Feedback", "feedback trace");
    Log::warning("Quiet", "quiet warning");
    Log::fatal("Quiet", "quiet fatal");
    Log::info("Other", "other info");
    // A channel name containing "::" is kept whole; the capture must report exactly this string.
    Log::error("FileSystem::copy", "copy failed");
    Log::write("Feedback", "feedback written", Log::DebugLevel);

    EXPECT_FALSE(has(capture, "plain info"));
    EXPECT_TRUE(has(capture, "plain warning"));
    EXPECT_FALSE(has(capture, "plain default level"));
    EXPECT_TRUE(has(capture, "plain error"));
    EXPECT_TRUE(has(capture, "feedback debug"));
    EXPECT_FALSE(has(capture, "feedback trace"));
    EXPECT_FALSE(has(capture, "quiet warning"));
    EXPECT_TRUE(has(capture, "quiet fatal"));
    EXPECT_FALSE(has(capture, "other info"));
    EXPECT_TRUE(has(capture, "feedback written"));

    const auto copy = capture.containing("copy failed");
    ASSERT_EQ(copy.size(), 1u);
    EXPECT_EQ(copy[0].channel, "FileSystem::copy");
    EXPECT_EQ(copy[0].severity, boost::log::trivial::error);
    const auto plain = capture.containing("plain warning");
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_FALSE(plain[0].hasChannel);

    // The file is expected to exist once initialize has returned, in the application-named folder
    // under the local data location, named "app_…" with a ".log" extension.
    const QString file = Log::logFile();
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + "/"
        + QCoreApplication::applicationName();
    EXPECT_EQ(QFileInfo(file).absolutePath(), folder);
    EXPECT_TRUE(QFileInfo(file).fileName().startsWith("app_"));
    EXPECT_TRUE(file.endsWith(".log"));
    EXPECT_TRUE(QFileInfo::exists(file));
}

TEST(LogTest, TraceAndDebugReachTheCoreAtTheirSeverity)
{
    marlo::test::LogCapture capture;
    Log::trace("a trace");
    Log::debug("a debug");
    Log::write("a write");
    // Each Log level reaches the core as the matching boost trivial severity; write with no level
    // arrives as info.
    EXPECT_EQ(capture.severityOf("a trace"), static_cast<int>(boost::log::trivial::trace));
    EXPECT_EQ(capture.severityOf("a debug"), static_cast<int>(boost::log::trivial::debug));
    EXPECT_EQ(capture.severityOf("a write"), static_cast<int>(boost::log::trivial::info));
}

}  // namespace
