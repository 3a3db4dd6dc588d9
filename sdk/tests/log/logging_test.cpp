// Each scenario runs in log_driver, a process of its own, because shutting
// logging down is final for a process. Its log file, standard output and
// standard error are read back here.

#include <fcntl.h>
#include <locale.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <boost/filesystem/operations.hpp>
#include <gtest/gtest.h>

// The parent's environment, copied into the child's with some entries replaced.
extern char** environ;

namespace {

namespace fs = boost::filesystem;

// One parsed log record, made of the prefix fields and the remaining text.
struct Record {
    std::string stamp;   // "YYYY-MM-DD HH:MM:SS.ffffff"
    std::string offset;  // "+HHMM"
    std::string thread;  // "0x" + 16 hex digits
    std::string body;    // from "[severity] " on, continuation lines joined by "\n"
};

// Splits a sink's output into records; fails the test on text that is
// neither a record nor the continuation of one.
std::vector<Record> parseRecords(const std::string& text)
{
    // [\s\S] is used instead of "." because in ECMAScript "." does not match \r, and a body such
    // as "lone\rcr" keeps its CR within one line.
    static const std::regex prefix(
        R"(^(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\.\d{6}) ([+-]\d{4}) \((0x[0-9a-f]{16})\) (\[[\s\S]*)$)");
    std::vector<Record> records;
    if (text.empty())
        return records;
    // The output must end with a line end, which also means the last record was written out in
    // full.
    EXPECT_EQ(text.back(), '\n') << "output must end with a line end";
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::smatch m;
        if (std::regex_match(line, m, prefix)) {
            records.push_back({m[1], m[2], m[3], m[4]});
        } else {
            // A line without the prefix continues the previous record. A line before any record
            // fails the test.
            EXPECT_FALSE(records.empty()) << "stray line: " << line;
            if (!records.empty())
                records.back().body += "\n" + line;
        }
    }
    return records;
}

std::vector<std::string> bodies(const std::vector<Record>& records)
{
    std::vector<std::string> result;
    for (const auto& r : records)
        result.push_back(r.body);
    return result;
}

std::string readFile(const fs::path& path)
{
    // Binary mode keeps any \r bytes, so the CR cases are checked as written.
    std::ifstream in(path.string(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct DriverRun {
    // Stays -1 if the spawn fails. It holds the exit code only after a normal exit.
    int status = -1;
    std::string out;
    std::string err;
};

class Logging : public testing::Test {
protected:
    void SetUp() override
    {
        root_ = fs::temp_directory_path() / fs::unique_path("marlo-log-%%%%-%%%%-%%%%");
        folder_ = root_ / "logs";
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(root_); }

    // settings: "NAME=value" entries that replace the variable of that name.
    DriverRun runDriver(const std::string& scenario, const std::vector<std::string>& settings = {},
        const fs::path& folderArg = {})
    {
        const std::string out = (root_ / "stdout.txt").string();
        const std::string err = (root_ / "stderr.txt").string();
        // The child's fds 1 and 2 are redirected into files under root_, truncated for each run,
        // so every run's output is read on its own.
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);

        // An entry is replaced when its name, up to and including '=', matches a setting's name.
        // For example, "TZ=XST+05" drops "TZ=UTC" but keeps "TZX=1", since "TZ=" and "TZX" differ.
        const auto replaced = [&](const std::string& entry) {
            return std::any_of(settings.begin(), settings.end(), [&](const std::string& setting) {
                return entry.compare(0, setting.find('=') + 1, setting, 0, setting.find('=') + 1) == 0;
            });
        };
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e)
            if (!replaced(*e))
                env.emplace_back(*e);
        // The settings are appended after the filtering, so each named variable appears exactly
        // once.
        env.insert(env.end(), settings.begin(), settings.end());
        std::vector<char*> envp;
        for (auto& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);

        std::string program = MARLO_LOG_DRIVER;
        std::string folder = (folderArg.empty() ? folder_ : folderArg).string();
        char* argv[] = {program.data(), const_cast<char*>(scenario.c_str()), folder.data(), nullptr};
        pid_t pid = 0;
        DriverRun run;
        const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
        posix_spawn_file_actions_destroy(&actions);
        EXPECT_EQ(spawned, 0) << program;
        // A process killed by a signal keeps the raw wait status, which is not 0, so status checks
        // still fail.
        if (spawned == 0 && waitpid(pid, &run.status, 0) == pid && WIFEXITED(run.status))
            run.status = WEXITSTATUS(run.status);
        run.out = readFile(out);
        run.err = readFile(err);
        return run;
    }

    std::vector<fs::path> logFiles() const
    {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(folder_))
            files.push_back(entry.path());
        // Sorted so the order is fixed. The locale test relies on "app_..." sorting before
        // "tiedosto...".
        std::sort(files.begin(), files.end());
        return files;
    }

    fs::path onlyLogFile() const
    {
        const auto files = logFiles();
        EXPECT_EQ(files.size(), 1u);
        // An empty path makes the reads that follow fail, on top of the size check above.
        return files.empty() ? fs::path() : files.front();
    }

    fs::path root_;
    fs::path folder_;
};

TEST_F(Logging, RoutesBySeverityToFileStdoutAndStderr)
{
    // A zone 5 h behind UTC.
    const DriverRun run = runDriver("routing", {"TZ=XST+05"});
    ASSERT_EQ(run.status, 0) << run.err;

    // Only info and above reach the file. On the console, info goes to stdout and warning and
    // above go to stderr.
    const std::vector<std::string> file = {
        "[info] [main] level 2", "[warning] [main] level 3", "[error] [main] level 4", "[fatal] [main] level 5",
        "[info] no channel 2", "[warning] no channel 3", "[error] no channel 4", "[fatal] no channel 5"};
    const std::vector<std::string> out = {"[info] [main] level 2", "[info] no channel 2"};
    const std::vector<std::string> err = {
        "[warning] [main] level 3", "[error] [main] level 4", "[fatal] [main] level 5",
        "[warning] no channel 3", "[error] no channel 4", "[fatal] no channel 5"};

    const auto records = parseRecords(readFile(onlyLogFile()));
    EXPECT_EQ(bodies(records), file);
    for (const auto& r : records)
        EXPECT_EQ(r.offset, "-0500");
    EXPECT_NE(onlyLogFile().filename().string().find("-0500.log"), std::string::npos);
    EXPECT_EQ(bodies(parseRecords(run.out)), out);
    EXPECT_EQ(bodies(parseRecords(run.err)), err);
}

TEST_F(Logging, RecordLayout)
{
    // A zone 5 h 30 min ahead of UTC, without daylight saving.
    const DriverRun run = runDriver("layout", {"TZ=XST-05:30"});
    ASSERT_EQ(run.status, 0) << run.err;

    const fs::path file = onlyLogFile();
    // The name holds the start time to the second and the zone. Its fields are rebuilt into a
    // "YYYY-MM-DD HH:MM:SS" string so they can be compared with the stamps as text.
    static const std::regex name(R"(app_(\d{4})_(\d{2})_(\d{2})__(\d{2})_(\d{2})_(\d{2})\+0530\.log)");
    std::smatch m;
    const std::string file_name = file.filename().string();
    ASSERT_TRUE(std::regex_match(file_name, m, name)) << file_name;
    const std::string started = m.str(1) + "-" + m.str(2) + "-" + m.str(3) + " " + m.str(4) + ":" + m.str(5) + ":" + m.str(6);

    const auto records = parseRecords(readFile(file));
    // The driver prints its own thread id into these two messages. Taking the expected text from
    // the records checks that the message and the thread field agree.
    const std::vector<std::string> expected = {
        "[warning] [async] self " + (records.empty() ? "" : records[0].thread),
        "[info] [async] self " + (records.size() < 2 ? "" : records[1].thread),
        "[info] without channel",
        "[info] [] empty channel",
        "[9] [odd] odd level",
        "[warning] [async] [AsyncContext_0x7f12ab34cd50] sample",
        "[info] [http] [Transfer_0x1a] small tag",
        "[info] [ui] [Translator] class only",
        "[info] [net] tag without class",
        "[info] [db] abc",
        "[info] [db] bytes 0a 0b ff",
        "[info] [db] code marlo.dt:1",
        "[fatal] [db] fatal via write",
        "[info] [db] first\nsecond",
        "[info] [db] lone\rcr",
        "[info] [db] ends crlf",
        "[info] [db] ends lf",
        "[info] [db] ",
    };
    EXPECT_EQ(bodies(records), expected);

    ASSERT_GE(records.size(), 2u);
    EXPECT_NE(records[0].thread, records[1].thread);
    for (const auto& r : records) {
        EXPECT_EQ(r.offset, "+0530");
        // Fixed-width fields compare in time order as strings. The first 19 characters of a stamp
        // are its time to the second.
        EXPECT_GE(r.stamp.substr(0, 19), started) << "record stamped before the run began";
    }
}

TEST_F(Logging, ChannelThresholds)
{
    const DriverRun run = runDriver("channels");
    ASSERT_EQ(run.status, 0) << run.err;

    auto records = bodies(parseRecords(readFile(onlyLogFile())));
    // Five plain writes pass their thresholds, plus shown, the failure text, verbose debug_f,
    // quiet error_f and the count line, making 10. verbose trace_f is filtered out.
    ASSERT_EQ(records.size(), 10u);
    // A pattern short of arguments still reaches the log, at its own level.
    const std::string failure = "[warning] [other] [Worker] Can't apply format: pattern: '%1% %2%', error: ";
    EXPECT_EQ(records[6].rfind(failure, 0), 0u) << records[6];
    EXPECT_NE(records[6].find("too_few_args"), std::string::npos) << records[6];
    // Index 6 is the failure, after the five writes and "shown". Its tail is not fixed, so it is
    // checked above and removed before the exact comparison.
    records.erase(records.begin() + 6);

    const std::vector<std::string> expected = {
        "[debug] [verbose] verbose 1",
        "[error] [quiet] quiet 4",
        "[info] [other] other 2",
        "[warning] [twice] twice 3",
        "[error] [late] late 4",
        "[info] [other] [Worker] shown 42 x",
        "[debug] [verbose] [Worker] verbose debug_f counted",
        "[error] [quiet] quiet error_f",
        // The filtered debug_f was never formatted.
        "[info] [other] formatted 1 times",
    };
    EXPECT_EQ(records, expected);
}

TEST_F(Logging, NothingIsWrittenAfterShutdownEvenAfterAnotherInit)
{
    const DriverRun run = runDriver("shutdown");
    ASSERT_EQ(run.status, 0) << run.err;

    const auto files = logFiles();
    ASSERT_EQ(files.size(), 2u);
    std::map<std::string, fs::path> byName;
    for (const auto& f : files)
        byName[f.filename().string().substr(0, f.filename().string().find('_'))] = f;
    ASSERT_EQ(byName.count("app"), 1u);
    ASSERT_EQ(byName.count("again"), 1u);

    EXPECT_EQ(bodies(parseRecords(readFile(byName["app"]))), std::vector<std::string>{"[warning] [main] before shutdown"});
    // The second init created the file but wrote nothing to it.
    EXPECT_EQ(readFile(byName["again"]), "");
    EXPECT_EQ(bodies(parseRecords(run.err)), std::vector<std::string>{"[warning] [main] before shutdown"});

    const std::string paths = "app=" + byName["app"].string() + "\nagain=" + byName["again"].string() + "\nnever=[]\n";
    EXPECT_EQ(run.out, paths);
}

TEST_F(Logging, NothingIsWrittenBeforeInit)
{
    const DriverRun run = runDriver("beforeInit");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(bodies(parseRecords(run.err)), std::vector<std::string>{"[warning] [main] after init"});
    EXPECT_EQ(bodies(parseRecords(readFile(onlyLogFile()))), std::vector<std::string>{"[warning] [main] after init"});
}

// The name a run started at the given time gets when nothing clashes.
std::string logFileName(std::time_t when)
{
    std::tm local{};
    localtime_r(&when, &local);
    char text[64];
    std::strftime(text, sizeof(text), "app_%Y_%m_%d__%H_%M_%S%z.log", &local);
    return text;
}

TEST_F(Logging, StartsInTheSameSecondKeepSeparateFiles)
{
    // Earlier runs own every name the next two minutes could produce, so the
    // driver's start always falls into a second that already has a log.
    const std::time_t now = std::time(nullptr);
    std::vector<fs::path> earlier;
    // That is 123 names, from two seconds back to two minutes ahead, so both driver starts must
    // clash with an existing file.
    for (std::time_t t = now - 2; t <= now + 120; ++t) {
        earlier.push_back(folder_ / logFileName(t));
        std::ofstream(earlier.back().string()) << "earlier run\n";
    }

    const DriverRun first = runDriver("plain");
    ASSERT_EQ(first.status, 0) << first.err;
    const DriverRun second = runDriver("plain");
    ASSERT_EQ(second.status, 0) << second.err;

    // The clashing files must be left untouched.
    for (const auto& f : earlier)
        EXPECT_EQ(readFile(f), "earlier run\n") << f;

    std::vector<fs::path> added;
    for (const auto& f : logFiles())
        if (std::find(earlier.begin(), earlier.end(), f) == earlier.end())
            added.push_back(f);
    ASSERT_EQ(added.size(), 2u);
    // A clashing start gets an extra "_N" before ".log" instead of overwriting the existing file.
    static const std::regex suffixed(R"(app_\d{4}_\d{2}_\d{2}__\d{2}_\d{2}_\d{2}[+-]\d{4}_\d+\.log)");
    for (const auto& f : added) {
        EXPECT_TRUE(std::regex_match(f.filename().string(), suffixed)) << f;
        EXPECT_EQ(bodies(parseRecords(readFile(f))), std::vector<std::string>{"[info] [main] this run"});
    }
}

// Static destruction once took the library's state from under the sinks'
// threads: most such runs crashed.
TEST_F(Logging, ProgramLeavingWithoutShutdownExitsCleanlyWithEveryRecordWritten)
{
    // The exit-time fault was intermittent, so the scenario is run 50 times to catch it.
    for (int run = 0; run < 50; ++run) {
        SCOPED_TRACE(run);
        const DriverRun result = runDriver("noShutdown");
        ASSERT_EQ(result.status, 0) << result.err;
        const auto files = logFiles();
        ASSERT_EQ(files.size(), 1u);
        const auto records = bodies(parseRecords(readFile(files.front())));
        // 801 records: 4 writers × 200 records, plus the last record written from main.
        ASSERT_EQ(records.size(), 801u);
        EXPECT_EQ(records.back(), "[info] [main] last record");
        // Removed so that the next run again finds exactly one file.
        fs::remove(files.front());
    }
}

TEST_F(Logging, MissingFolderLeavesConsoleLogging)
{
    // A folder that does not exist is neither created nor used; info records still go to stdout.
    const DriverRun run = runDriver("plain", {}, root_ / "absent");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(fs::exists(root_ / "absent"));
    EXPECT_EQ(bodies(parseRecords(run.out)), std::vector<std::string>{"[info] [main] this run"});
}

// A locale the machine has not generated: the log file (in a folder whose
// name is not ASCII) and a file saved beside it are named by their UTF-8
// bytes, whatever the environment's locale.
TEST_F(Logging, ALocaleThatIsNotInstalledChangesNothing)
{
    const char* const missing = "fi_FI.UTF-8";
    // newlocale returns 0 when the locale is not available. The test needs a missing locale, so it
    // skips if this one is installed.
    if (const locale_t installed = newlocale(LC_ALL_MASK, missing, static_cast<locale_t>(0))) {
        freelocale(installed);
        GTEST_SKIP() << missing << " is installed here";
    }
    // A folder name that is not ASCII, given as UTF-8 bytes, which the log file must be created
    // in.
    folder_ = root_ / "lokit \xC3\xA4";
    fs::create_directories(folder_);

    const DriverRun run = runDriver("save", {std::string("LANG=") + missing, std::string("LC_ALL=") + missing});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto files = logFiles();
    // One log and one saved file. "app_" sorts first, so files[0] is the log.
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[1].filename().string(), "tiedosto \xC3\xA4.txt");
    EXPECT_EQ(readFile(files[1]), "saved");
    EXPECT_EQ(bodies(parseRecords(readFile(files[0]))), std::vector<std::string>{"[info] [main] this run"});
}

TEST_F(Logging, CopiedMovedAndStoredLoggersKeepTheirAttributes)
{
    const DriverRun run = runDriver("copies");
    ASSERT_EQ(run.status, 0) << run.err;

    // The second Tag added to "original" was ignored: the first one stays.
    const std::vector<std::string> expected = {
        "[info] [net] [Http_0xabc123] moved-from",
        "[info] [net] [Http_0xabc123] copy",
        "[info] [net] [Http_0xabc123] moved",
        "[info] [net] [Step_0xabc123] held",
        "[info] [net] [Step_0xabc123] held",
        "[info] [net] [Step_0xabc123] held",
        "[info] [net] [Http_0xabc123] assigned",
    };
    EXPECT_EQ(bodies(parseRecords(readFile(onlyLogFile()))), expected);
}

}  // namespace
