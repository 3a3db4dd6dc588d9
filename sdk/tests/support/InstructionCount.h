#pragma once

// Work as the number of instructions run, for tests that judge how work
// grows with its input. Processor time is no such measure on a shared
// machine: load and the caches stretch a large run more than a small one.
// The processors here give a process no counter of its own (perf_event_open
// has no hardware events), so valgrind's callgrind counts: every instruction
// of every thread, in Qt and the C library too, the same at any load, so a
// shape shows at small sizes and its bound can be tight. Counts our own code
// could keep (tokens, bytes, allocations) would miss the work inside Qt's
// XML reader, where the quadratic faults lie (its check of each attribute
// against the earlier ones, its handling of attribute-list defaults); nor is
// a plain Qt reader a baseline there, being quadratic itself.
//
// A test that judges by it runs its program again under callgrind
// (runUnderCallgrind) and passes when that run does; in that run
// countingInstructions() is true and instructions() counts. Valgrind 3.19
// cannot read the build's split DWARF 5, so it runs a copy without debug
// information; the counts need none.

#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include <valgrind/callgrind.h>

#include "support/RunProgram.h"

extern char** environ;

namespace marlo::test {

// Where the counting run's callgrind writes its counts.
inline constexpr const char* callgrindFolderVariable = "MARLO_CALLGRIND_DIR";

// Valgrind cannot run a program built with a sanitizer.
inline constexpr bool instructionsCountable =
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
    false;
#else
    true;
#endif
#else
    true;
#endif

inline bool countingInstructions()
{
    return RUNNING_ON_VALGRIND && std::getenv(callgrindFolderVariable);
}

namespace detail {

// The total of the latest dump of this process, which is then removed.
inline std::uint64_t takeLatestDump()
{
    const std::filesystem::path folder = std::getenv(callgrindFolderVariable);
    const std::string prefix = "callgrind." + std::to_string(getpid()) + ".";
    std::filesystem::path latest;
    long latestPart = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0)
            continue;
        if (const long part = std::strtol(name.c_str() + prefix.size(), nullptr, 10); part > latestPart) {
            latestPart = part;
            latest = entry.path();
        }
    }
    std::ifstream dump(latest);
    std::string line;
    std::uint64_t total = 0;
    while (std::getline(dump, line)) {
        if (line.rfind("totals:", 0) == 0)
            total = std::strtoull(line.c_str() + 7, nullptr, 10);
    }
    std::filesystem::remove(latest);
    return total;
}

}  // namespace detail

// A new folder only this process uses; empty when none could be made.
inline std::string temporaryFolder()
{
    std::error_code error;
    std::string folder = (std::filesystem::temp_directory_path(error) / "marlo-callgrind-XXXXXX").string();
    return mkdtemp(folder.data()) ? folder : std::string();
}

// The instructions work runs, in every thread; only in the counting run.
template <typename Work>
std::uint64_t instructions(const Work& work)
{
    // Started once: each start and stop discards all the code valgrind has
    // translated, and translating it again took most of the run.
    static const bool started = [] {
        CALLGRIND_START_INSTRUMENTATION;
        return true;
    }();
    (void)started;
    CALLGRIND_ZERO_STATS;
    work();
    CALLGRIND_DUMP_STATS;
    return detail::takeLatestDump();
}

// The work of reading texts of one shape at two sizes, each less that of
// its empty form (what every read of it costs: setting up, the document's
// frame).
struct ShapeWork {
    double empty = 0;
    double small = 0;
    double large = 0;
    std::size_t smallBytes = 0;
    std::size_t largeBytes = 0;

    // A linear reader's work per byte varies by a few tenths (numbers in the
    // text grow longer, containers grow by steps); a quadratic one's grows
    // with the size, here dozens of times. A read that adds less than 16
    // instructions per byte has at most copied and scanned the text (parsing
    // takes hundreds) and refused it: its work at the small size is too
    // little to compare with, next to the tens of thousands that threads
    // handing work over add or save from one read to the next.
    bool linear() const
    {
        constexpr double limit = 2;
        constexpr double unreadPerByte = 16;
        return large <= unreadPerByte * static_cast<double>(largeBytes)
               || large * static_cast<double>(smallBytes) <= limit * small * static_cast<double>(largeBytes);
    }

    // How many times the small text's work per byte the large one's is.
    double growth() const
    {
        return large * static_cast<double>(smallBytes) / (small * static_cast<double>(largeBytes));
    }
};

// read takes each text; only in the counting run.
template <typename Text, typename Read>
ShapeWork shapeWork(const Text& empty, const Text& small, const Text& large, const Read& read)
{
    // What the first read sets up (codecs, tables, pools) later ones reuse.
    read(empty);
    read(small);
    ShapeWork work;
    work.empty = static_cast<double>(instructions([&] { read(empty); }));
    work.small = static_cast<double>(instructions([&] { read(small); })) - work.empty;
    work.large = static_cast<double>(instructions([&] { read(large); })) - work.empty;
    work.smallBytes = static_cast<std::size_t>(small.size());
    work.largeBytes = static_cast<std::size_t>(large.size());
    return work;
}

// Runs this program again with these arguments under callgrind, its output
// going where this one's goes; its exit status as runProgram gives it.
inline int runUnderCallgrind(const std::vector<std::string>& arguments)
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::string folder = temporaryFolder();
    if (self.empty() || folder.empty()) {
        std::fprintf(stderr, "cannot make a copy of this program to count its instructions\n");
        return -1;
    }
    const std::string copy = folder + "/program";
    int status = detail::runProgram({"objcopy", "--strip-debug", self.string(), copy}, environ);
    if (status == 0) {
        std::vector<std::string> command = {"valgrind", "--quiet", "--tool=callgrind", "--instr-atstart=no",
                                            "--callgrind-out-file=" + folder + "/callgrind.%p", copy};
        command.insert(command.end(), arguments.begin(), arguments.end());
        std::vector<std::string> variables = {std::string(callgrindFolderVariable) + "=" + folder};
        for (char** variable = environ; *variable; ++variable)
            variables.emplace_back(*variable);
        std::vector<char*> environment;
        for (std::string& variable : variables)
            environment.push_back(variable.data());
        environment.push_back(nullptr);
        status = detail::runProgram(command, environment.data());
        if (status < 0)
            std::fprintf(stderr, "counting instructions needs valgrind (scripts/bootstrap installs it)\n");
    }
    std::filesystem::remove_all(folder, error);
    return status;
}

}  // namespace marlo::test
