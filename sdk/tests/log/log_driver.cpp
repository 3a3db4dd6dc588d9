// Runs one logging scenario in a process of its own (shutdown is final for
// the process): log_driver <scenario> <folder>. The test reads back the log
// file and the captured standard output and error.

#include <marlo/DTError.h>
#include <marlo/Log2.h>
#include <marlo/Logger.h>
#include <marlo/SaveFile.h>

#include <pthread.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include <boost/format.hpp>
#include <boost/log/utility/manipulators/dump.hpp>
#include <boost/system/error_code.hpp>

namespace {

using marlo::Log2;
namespace trivial = boost::log::trivial;

// All six severities in rising order. Cast to int they are 0 to 5, the numbers the messages print.
const trivial::severity_level kLevels[] = {
    trivial::trace, trivial::debug, trivial::info, trivial::warning, trivial::error, trivial::fatal};

// Prints pthread_self() as 0x followed by 16 zero-padded hex digits, the same form as the thread
// field of a record. This lets the test compare the message text with the field.
std::string selfId()
{
    char buffer[32];
    std::snprintf(buffer, sizeof(buffer), "0x%016jx", static_cast<std::uintmax_t>(pthread_self()));
    return buffer;
}

// Logs every level with and without a channel after an init at info. trace and debug must be
// dropped, and the rest split between the file, stdout and stderr.
void routing(const std::string& folder)
{
    Log2::init(folder, "app", trivial::info);
    for (const auto level : kLevels)
        Log2::write_impl(level, "main", boost::format("level %1%") % static_cast<int>(level));
    for (const auto level : kLevels)
        Log2::write_impl(level, "no channel " + std::to_string(static_cast<int>(level)));
}

void layout(const std::string& folder)
{
    Log2::init(folder, "app", trivial::info);
    Log2::write_impl(trivial::warning, "async", "self " + selfId());
    // The record from a second thread must carry a different thread field than the one from main.
    std::thread([] { Log2::write_impl(trivial::info, "async", "self " + selfId()); }).join();
    Log2::write_impl(trivial::info, "without channel");
    Log2::write_impl(trivial::info, "", "empty channel");
    // A level outside the enumeration is printed by its number, as "[9]".
    Log2::write_impl(static_cast<trivial::severity_level>(9), "odd", "odd level");

    // A logger with a class name and a tag prints "[Class_0x...]". The small tag 0x1a shows that
    // the pointer is printed without zero padding.
    marlo::logger_t<true> full("async", "AsyncContext", reinterpret_cast<void const*>(0x7f12ab34cd50));
    full.write(trivial::warning, "sample");
    marlo::logger_t<true> smallTag("http", "Transfer", reinterpret_cast<void const*>(0x1a));
    smallTag.write(trivial::info, "small tag");
    marlo::logger_t<false> classOnly("ui", "Translator");
    classOnly.write(trivial::info, "class only");
    marlo::logger_t<true> tagOnly("net");
    // A tag with no class name adds no bracketed part to the record.
    tagOnly.addAttribute<void const*>(marlo::log::names::tag, &tagOnly);
    tagOnly.write(trivial::info, "tag without class");

    marlo::logger_t<false> pieces("db");
    // Several pieces are written one after another with no separator, giving "abc". A dump prints
    // the bytes as space-separated hex.
    pieces.write(trivial::info, "a", std::string("b"), "c");
    const unsigned char bytes[] = {0x0a, 0x0b, 0xff};
    pieces.write(trivial::info, "bytes ", boost::log::dump(bytes, sizeof(bytes)));
    pieces.write(trivial::info, "code ", boost::system::error_code(1, marlo::errors::dt_category()));
    pieces.write(trivial::fatal, "fatal via write");

    // Line-ending cases: an inner CRLF becomes a continuation line, a lone CR is kept, trailing
    // line ends are dropped, and no argument gives an empty message.
    pieces.write(trivial::info, "first\r\nsecond");
    pieces.write(trivial::info, "lone\rcr");
    pieces.write(trivial::info, "ends crlf\r\n");
    pieces.write(trivial::info, "ends lf\n");
    pieces.write(trivial::info);
}

// Each time a Counted is streamed, its counter goes up. This shows whether a filtered record's
// arguments were ever formatted.
struct Counted {
    int* count;
};
std::ostream& operator<<(std::ostream& os, const Counted& c)
{
    ++*c.count;
    return os << "counted";
}

void channels(const std::string& folder)
{
    // Thresholds are set both before and after init. The second setting for "twice" replaces the
    // first. "Verbose" written below does not match "verbose" and so falls under the info default.
    Log2::setChannelFilterLevel("verbose", trivial::debug);
    Log2::setChannelFilterLevel("quiet", trivial::error);
    Log2::setChannelFilterLevel("twice", trivial::trace);
    Log2::setChannelFilterLevel("twice", trivial::warning);
    Log2::init(folder, "app", trivial::info);
    Log2::setChannelFilterLevel("late", trivial::error);

    const struct {
        const char* channel;
        trivial::severity_level level;
    } writes[] = {
        {"verbose", trivial::trace}, {"verbose", trivial::debug}, {"quiet", trivial::warning},
        {"quiet", trivial::error}, {"other", trivial::debug}, {"other", trivial::info},
        {"twice", trivial::info}, {"twice", trivial::warning}, {"late", trivial::warning},
        {"late", trivial::error}, {"Verbose", trivial::debug},
    };
    for (const auto& w : writes)
        Log2::write_impl(w.level, w.channel, std::string(w.channel) + " " + std::to_string(static_cast<int>(w.level)));

    int formatted = 0;
    const marlo::logger_t<true> other("other", "Worker");
    // debug is below the default info threshold for "other", so this call must not stream its
    // argument.
    other.debug_f("hidden %1%", Counted{&formatted});
    other.info_f("shown %1% %2%", 42, "x");
    // Two directives but one argument: the failure text is logged at warning in place of the
    // message.
    other.warning_f("%1% %2%", 1);
    const marlo::logger_t<false> verbose("verbose", "Worker");
    verbose.debug_f("verbose debug_f %1%", Counted{&formatted});
    verbose.trace_f("verbose trace_f");
    const marlo::logger_t<true> quiet("quiet");
    quiet.error_f("quiet error_f");
    // Reports how often Counted was streamed. Only the verbose debug_f passes its threshold, so
    // the test expects 1.
    Log2::write_impl(trivial::info, "other", boost::format("formatted %1% times") % formatted);
}

// After shutdown nothing is logged, not even after a second init. That init still creates the
// "again" file, which stays empty. logFile gives the path for each name and an empty path for a
// name never passed to init.
void shutdown(const std::string& folder)
{
    Log2::init(folder, "app", trivial::info);
    Log2::write_impl(trivial::warning, "main", "before shutdown");
    Log2::shutdown();
    Log2::write_impl(trivial::warning, "main", "after shutdown");
    Log2::init(folder, "again", trivial::info);
    Log2::write_impl(trivial::warning, "main", "after second init");
    marlo::logger_t<true>("main").write(trivial::error, "logger after second init");
    std::cout << "app=" << Log2::logFile("app").string() << "\n"
              << "again=" << Log2::logFile("again").string() << "\n"
              << "never=[" << Log2::logFile("never").string() << "]" << std::endl;
}

void copies(const std::string& folder)
{
    Log2::init(folder, "app", trivial::info);
    const void* tag = reinterpret_cast<void const*>(0xabc123);
    marlo::logger_t<true> original("net", "Http", tag);
    // Tag was already set by the constructor. The test expects this second value to be ignored.
    original.addAttribute<void const*>(marlo::log::names::tag, reinterpret_cast<void const*>(0x999999));
    marlo::logger_t<true> copy = original;
    marlo::logger_t<true> moved = std::move(original);
    // The moved-from logger still writes, with the same attributes as before the move.
    original.write(trivial::info, "moved-from");
    copy.write(trivial::info, "copy");
    moved.write(trivial::info, "moved");

    // Copies held in a vector must keep their attributes through copying and reallocation.
    std::vector<marlo::logger_t<false>> held;
    held.emplace_back("net", "Step", tag);
    held.push_back(held.front());
    held.emplace_back("net", "Step", tag);  // forces reallocation
    for (const auto& logger : held)
        logger.write(trivial::info, "held");

    marlo::logger_t<true> assigned("other");
    // Assignment replaces the "other" logger's channel and attributes with those of copy.
    assigned = copy;
    assigned.write(trivial::info, "assigned");
}

// Records written before init reach neither the console nor the file.
void beforeInit(const std::string& folder)
{
    Log2::write_impl(trivial::error, "main", "channel record before init");
    Log2::write_impl(trivial::warning, "plain record before init");
    // A logger built before init must also stay silent, not just the static write calls.
    marlo::logger_t<true>("main", "Early").write(trivial::error, "logger record before init");
    Log2::init(folder, "app", trivial::info);
    Log2::write_impl(trivial::warning, "main", "after init");
}

// Returns from main without shutdown while the sinks still have records
// queued.
void noShutdown(const std::string& folder)
{
    Log2::init(folder, "app", trivial::info);
    // Four writers with 200 records each, plus the last record, make the 801 records the test
    // counts.
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t)
        writers.emplace_back([t] {
            const marlo::logger_t<true> logger("busy", "Writer", reinterpret_cast<void const*>(0x1000 + t));
            for (int i = 0; i < 200; ++i)
                logger.info_f("record %1% of writer %2%", i, t);
        });
    for (auto& writer : writers)
        writer.join();
    Log2::write_impl(trivial::info, "main", "last record");
}

void plain(const std::string& folder)
{
    Log2::init(folder, "app", trivial::info);
    Log2::write_impl(trivial::info, "main", "this run");
}

// A log and a saved file, their names taken as UTF-8 bytes.
void save(const std::string& folder)
{
    // The folder and the saved file have non-ASCII names, passed as UTF-8 bytes. Exit status 3
    // marks a failed open, write or commit.
    plain(folder);
    marlo::SaveFile file(folder + "/tiedosto \xC3\xA4.txt");
    if (!file.isOpen() || std::fputs("saved", file.get()) < 0 || !file.commit())
        std::exit(3);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: log_driver <scenario> <folder>\n";
        return 2;
    }
    const std::string scenario = argv[1];
    const std::string folder = argv[2];
    // An unknown scenario returns 2 without calling shutdown.
    if (scenario == "routing")
        routing(folder);
    else if (scenario == "layout")
        layout(folder);
    else if (scenario == "channels")
        channels(folder);
    else if (scenario == "shutdown")
        shutdown(folder);
    else if (scenario == "copies")
        copies(folder);
    else if (scenario == "plain")
        plain(folder);
    else if (scenario == "save")
        save(folder);
    else if (scenario == "beforeInit")
        beforeInit(folder);
    else if (scenario == "noShutdown") {
        // Returns without Log2::shutdown, so the records still queued must be written during
        // process exit.
        noShutdown(folder);
        return 0;
    }
    else
        return 2;
    // Every other scenario ends with shutdown, which is final for the process.
    Log2::shutdown();
    return 0;
}
