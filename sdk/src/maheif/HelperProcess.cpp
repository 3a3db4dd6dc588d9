#include "HelperProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/eventfd.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <system_error>
#include <thread>
#include <vector>

#include <marlo/LateWork.h>
#include <marlo/Log2.h>
#include <marlo/image/Limits.h>
#include "Probe.h"
#include "decoder/Wire.h"

extern char** environ;

namespace marlo::image::maheif {

namespace {

constexpr const char* HelperName = "marlo-heif-decoder";

// Besides the pixels: the library, its plug-ins' working memory and a few
// decoding threads.
constexpr std::uint64_t FixedMemory = std::uint64_t{64} << 20;
// At least a minute of processor time, the decoding threads' together.
constexpr std::uint32_t MinCpuSeconds = 60;
// No processor time at all for two minutes: not a busy machine.
constexpr std::chrono::minutes StallTime{2};
// How often a helper on a picture is looked at.
constexpr std::chrono::milliseconds LookInterval{1000};
// Idle helpers kept for the next picture of a batch.
constexpr std::size_t MaxIdleHelpers = 2;

using wire::Fd;

bool isExecutableFile(const std::string& path)
{
    struct stat info {};
    return !path.empty() && path.front() == '/' && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)
        && ::access(path.c_str(), X_OK) == 0;
}

std::string folderOfProgram()
{
    std::vector<char> buffer(4096);
    const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (n <= 0)
        return {};
    std::string path(buffer.data(), static_cast<std::size_t>(n));
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string errnoText(const std::string& what, int error)
{
    return what + ": " + std::strerror(error);
}

std::string describeEnd(int status)
{
    if (WIFSIGNALED(status)) {
        const int signal = WTERMSIG(status);
        const char* name = sigabbrev_np(signal);
        return "decoder ended by signal " + std::to_string(signal) + " (SIG" + (name ? name : "?") + ")";
    }
    return "decoder failed with exit status " + std::to_string(WEXITSTATUS(status));
}

void logHelper(marlo::Log2::severity_level severity, const std::string& message)
{
    marlo::Log2::write_impl(severity, "maheif::Helper", message);
}

// One running helper, ours alone while it decodes.
class Helper {
public:
    static std::unique_ptr<Helper> start(const std::string& path, std::string& error)
    {
        int ends[2];
        if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0) {
            error = errnoText("socketpair", errno);
            return nullptr;
        }
        auto helper = std::unique_ptr<Helper>(new Helper(path, ends[0]));
        const Fd theirs(ends[1]);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, theirs.get(), wire::SocketFd);
        // Nothing else of ours stays open in a helper that may outlive a batch.
        posix_spawn_file_actions_addclosefrom_np(&actions, wire::SocketFd + 1);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        // The caller's blocked or ignored signals (SIGPIPE, say) are not the helper's.
        sigset_t none;
        sigset_t all;
        sigemptyset(&none);
        sigfillset(&all);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setsigdefault(&attributes, &all);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

        char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
        const int spawned = ::posix_spawn(&helper->m_pid, path.c_str(), &actions, &attributes, argv, environ);
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            helper->m_pid = -1;
            error = errnoText("can't start " + path, spawned);
            return nullptr;
        }
        // Tells the pool when an idle helper ends; without one (a kernel
        // before 5.3) an idle helper is reaped when the next picture comes.
        // (glibc 2.36 declares pidfd_open without C linkage, hence the call.)
        helper->m_exits.reset(static_cast<int>(::syscall(SYS_pidfd_open, helper->m_pid, 0)));
        return helper;
    }

    ~Helper() { end(); }
    Helper(const Helper&) = delete;
    Helper& operator=(const Helper&) = delete;

    const std::string& path() const { return m_path; }
    pid_t pid() const { return m_pid; }
    int socket() const { return m_socket.get(); }
    // Readable once the helper has ended; -1 when there is none.
    int exits() const { return m_exits.get(); }

    // Ends it (it may have ended already) and tells how; 0 for a helper
    // that left by itself without an error.
    int end()
    {
        m_socket.reset();
        if (m_pid >= 0) {
            ::kill(m_pid, SIGKILL);
            while (::waitpid(m_pid, &m_status, 0) < 0 && errno == EINTR) {
            }
            m_pid = -1;
        }
        m_exits.reset();
        return m_status;
    }

    // Whether it has ended by itself; reaps it then.
    bool ended()
    {
        if (m_pid >= 0 && ::waitpid(m_pid, &m_status, WNOHANG) == m_pid) {
            m_pid = -1;
            m_exits.reset();
        }
        return m_pid < 0;
    }

    // Stopped (a signal, a debugger): it would never answer.
    bool stopped() const
    {
        const std::string fields = statFields();
        const char state = fields.empty() ? '?' : fields.front();
        return state == 'T' || state == 't';
    }

    // The processor time all its threads have used so far; none once it is
    // gone.
    std::optional<std::chrono::milliseconds> processorTime() const
    {
        std::istringstream fields(statFields());
        // state ppid pgrp session tty_nr tpgid flags minflt cminflt majflt
        // cmajflt utime stime
        std::string skipped;
        for (int field = 3; field < 14 && fields >> skipped; ++field) {
        }
        unsigned long long user = 0;
        unsigned long long system = 0;
        if (!(fields >> user >> system))
            return std::nullopt;
        static const long ticks = ::sysconf(_SC_CLK_TCK);
        return std::chrono::milliseconds((user + system) * 1000 / static_cast<unsigned long long>(ticks));
    }

private:
    Helper(std::string path, int socket) : m_path(std::move(path)), m_socket(socket) {}

    // Its /proc stat line from the state on (after "pid (name) "); empty
    // when it cannot be read.
    std::string statFields() const
    {
        std::ifstream stat("/proc/" + std::to_string(m_pid) + "/stat");
        std::string line;
        if (m_pid < 0 || !std::getline(stat, line))
            return {};
        const auto close = line.rfind(')');
        return close == std::string::npos || close + 2 >= line.size() ? std::string() : line.substr(close + 2);
    }

    std::string m_path;
    Fd m_socket;
    Fd m_exits;
    pid_t m_pid = -1;
    int m_status = 0;
};

void logIdleEnd(pid_t pid, int status)
{
    const std::string name = "decoder helper " + std::to_string(pid);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        logHelper(marlo::Log2::severity_level::info, name + " left after its idle time");
    else
        logHelper(marlo::Log2::severity_level::warning, name + " ended while idle: " + describeEnd(status));
}

// Idle helpers between the pictures of a batch, each reaped as soon as it
// ends. Never destroyed: at exit the helpers see their socket close and leave.
class Pool {
public:
    static Pool& instance()
    {
        static Pool* pool = new Pool;
        return *pool;
    }

    // An idle helper for path that is still there and running, else a fresh one.
    std::unique_ptr<Helper> take(const std::string& path, std::string& error)
    {
        std::unique_ptr<Helper> found;
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            for (auto it = m_idle.begin(); it != m_idle.end();) {
                Helper& helper = **it;
                const pid_t pid = helper.pid();
                if (helper.ended()) {
                    logIdleEnd(pid, helper.end());
                    it = m_idle.erase(it);
                } else if (helper.stopped()) {
                    helper.end();
                    logHelper(marlo::Log2::severity_level::warning,
                        "decoder helper " + std::to_string(pid) + " was stopped while idle: ended");
                    it = m_idle.erase(it);
                } else if (!found && helper.path() == path) {
                    found = std::move(*it);
                    it = m_idle.erase(it);
                } else {
                    ++it;
                }
            }
        }
        wake();
        return found ? std::move(found) : Helper::start(path, error);
    }

    void give(std::unique_ptr<Helper> helper)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_idle.size() >= MaxIdleHelpers || !watching()) {
            const pid_t pid = helper->pid();
            helper->end();
            logHelper(marlo::Log2::severity_level::info,
                "decoder helper " + std::to_string(pid) + " ended: no room among the idle helpers");
            return;
        }
        m_idle.push_back(std::move(helper));
        wake();
    }

private:
    Pool()
    {
        // Nothing is logged once the program's end has begun (logging shuts
        // down then) or once exit has begun (the logging core may be gone by
        // the time an idle helper leaves).
        marlo::LateWork::atEnd([this] { quiet(); });
        std::atexit([] { instance().quiet(); });
    }

    void quiet()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_exiting = true;
    }

    // Starts the watcher on first use; false when it can't run.
    bool watching()
    {
        if (m_wake.get() >= 0)
            return true;
        Fd wake(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
        if (wake.get() < 0)
            return false;
        try {
            std::thread([this] { watch(); }).detach();
        } catch (const std::system_error&) {
            return false;
        }
        m_wake.reset(wake.release());
        return true;
    }

    void wake()
    {
        const std::uint64_t one = 1;
        if (m_wake.get() >= 0 && ::write(m_wake.get(), &one, sizeof one) < 0) {
            // Already woken: the counter is only full after 2^64 - 2 wakes.
        }
    }

    // Reaps each idle helper the moment it ends, so none is left defunct
    // until the next picture. Only our own helpers are waited for: Qt and
    // others reap their own children.
    void watch()
    {
        for (;;) {
            std::vector<pollfd> waiting;
            {
                const std::lock_guard<std::mutex> lock(m_mutex);
                waiting.push_back({m_wake.get(), POLLIN, 0});
                for (const auto& helper : m_idle)
                    if (helper->exits() >= 0)
                        waiting.push_back({helper->exits(), POLLIN, 0});
            }
            if (::poll(waiting.data(), waiting.size(), -1) < 0 && errno != EINTR)
                return;
            std::uint64_t count = 0;
            if (::read(waiting.front().fd, &count, sizeof count) < 0) {
                // Woken by a helper's end, not by the pool.
            }

            const std::lock_guard<std::mutex> lock(m_mutex);
            for (auto it = m_idle.begin(); it != m_idle.end();) {
                const pid_t pid = (*it)->pid();
                if (!(*it)->ended()) {
                    ++it;
                    continue;
                }
                if (!m_exiting)
                    logIdleEnd(pid, (*it)->end());
                it = m_idle.erase(it);
            }
        }
    }

    std::mutex m_mutex;
    std::vector<std::unique_ptr<Helper>> m_idle;
    Fd m_wake;
    bool m_exiting = false;
};

bool fail(DecodeFailure& failure, std::string message)
{
    failure = DecodeFailure{false, 0, 0, "maheif::Codec::decode: " + std::move(message)};
    return false;
}

enum class Outcome {
    Decoded,
    Refused,       // the helper answered that the picture failed
    HelperFailed,  // it ended, stopped answering, passed its time or answered nonsense
    NoRoomHere,    // it answered well, but this process could not take the pixels
};

// The picture's pixels where the helper wrote them, mapped for as long as the
// image lives. Only a file sealed against shrinking and writing is taken, so
// the helper can neither pull pages from under the image nor change them.
std::shared_ptr<const uint8_t> mapPixels(int file, std::size_t bytes, std::string& error, bool& noRoom)
{
    constexpr int Sealed = F_SEAL_SHRINK | F_SEAL_WRITE;
    struct stat info {};
    const int seals = file < 0 ? -1 : ::fcntl(file, F_GET_SEALS);
    // A file of huge pages could not be unmapped by the picture's size.
    if (seals < 0 || (seals & Sealed) != Sealed || ::fstat(file, &info) != 0
        || static_cast<std::uint64_t>(info.st_size) < bytes || info.st_blksize != ::sysconf(_SC_PAGESIZE)) {
        error = "damaged answer from the decoder";
        return nullptr;
    }
    // Every page is read soon; mapping them all at once costs half of
    // faulting them in.
    void* mapped = ::mmap(nullptr, bytes, PROT_READ, MAP_SHARED | MAP_POPULATE, file, 0);
    if (mapped == MAP_FAILED) {
        const int cause = errno;
        error = errnoText("mapping the pixels", cause);
        noRoom = cause == ENOMEM;
        return nullptr;
    }
    return std::shared_ptr<const uint8_t>(static_cast<const uint8_t*>(mapped),
        [bytes](const uint8_t* pixels) { ::munmap(const_cast<uint8_t*>(pixels), bytes); });
}

Outcome takePixels(const wire::Answer& answer, int file, Image& result, DecodeFailure& failure)
{
    const std::int64_t row = std::int64_t{answer.width} * answer.channels;
    if (answer.width <= 0 || answer.height <= 0 || answer.channels < 1 || answer.channels > 4
        || answer.stride < row || !pictureSizeAllowed(answer.width, answer.height) || answer.stride > row + 4096) {
        fail(failure, "damaged answer from the decoder");
        return Outcome::HelperFailed;
    }
    const std::size_t bytes = static_cast<std::size_t>(answer.height) * static_cast<std::size_t>(answer.stride);
    std::string error;
    bool noRoom = false;
    auto pixels = mapPixels(file, bytes, error, noRoom);
    if (!pixels) {
        fail(failure, error);
        failure.outOfMemory = noRoom;
        return noRoom ? Outcome::NoRoomHere : Outcome::HelperFailed;
    }
    result = Image(std::move(pixels), bytes, answer.width, answer.height, answer.stride, answer.channels);
    return Outcome::Decoded;
}

std::string seconds(std::chrono::milliseconds time)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", std::chrono::duration<double>(time).count());
    return text;
}

// Waits for the helper's answer while it works on the picture; false, with
// the failure filled in, when it was ended at a limit of its time.
bool awaitAnswer(Helper& helper, const HelperLimits& limits, DecodeFailure& failure)
{
    using Clock = std::chrono::steady_clock;
    using std::chrono::milliseconds;
    const auto stopAtLimit = [&](std::string why) {
        helper.end();
        fail(failure, std::move(why));
        failure.stoppedAtLimit = true;
        return false;
    };
    const auto start = Clock::now();
    const auto look = std::clamp<milliseconds>(limits.stall / 4, milliseconds(1), LookInterval);
    const milliseconds startTime = helper.processorTime().value_or(milliseconds(0));
    milliseconds lastTime = startTime;
    auto lastProgress = start;
    bool notedSlow = false;
    pollfd waiting{helper.socket(), POLLIN, 0};
    for (;;) {
        auto wait = look;
        if (!notedSlow)
            wait = std::min(wait, std::chrono::ceil<milliseconds>(start + limits.wallClock - Clock::now()));
        const int ready = ::poll(&waiting, 1, static_cast<int>(std::max<std::int64_t>(wait.count(), 0)));
        if (ready > 0)
            return true;
        if (ready < 0 && errno != EINTR) {
            fail(failure, errnoText("waiting for the decoder", errno));
            return false;
        }
        // Gone meanwhile: its end shows on the socket.
        const auto time = helper.processorTime();
        if (!time)
            continue;
        const auto now = Clock::now();
        if (*time - startTime >= std::chrono::seconds(limits.cpuSeconds))
            return stopAtLimit("decoder stopped at its processor time limit of " + std::to_string(limits.cpuSeconds)
                + " s");
        if (*time != lastTime) {
            lastTime = *time;
            lastProgress = now;
        } else if (now - lastProgress >= limits.stall) {
            return stopAtLimit("decoder used no processor time for " + seconds(limits.stall));
        }
        if (!notedSlow && now - start >= limits.wallClock) {
            notedSlow = true;
            logHelper(marlo::Log2::severity_level::info, "decoder helper " + std::to_string(helper.pid())
                + " is still on its picture after " + seconds(limits.wallClock) + ", having used "
                + seconds(*time - startTime) + " of processor time; waiting on");
        }
    }
}

Outcome ask(Helper& helper, int input, const HelperLimits& limits, Image& result, DecodeFailure& failure)
{
    wire::Request request;
    request.memory = limits.memory;
    request.cpuSeconds = limits.cpuSeconds;
    request.idleMilliseconds = static_cast<std::uint32_t>(
        std::clamp<std::int64_t>(limits.idle.count(), 0, std::numeric_limits<std::uint32_t>::max()));
    const auto gone = [&] {
        const int status = helper.end();
        fail(failure, describeEnd(status));
        // Past the processor time the helper limits itself to.
        failure.stoppedAtLimit = WIFSIGNALED(status) && WTERMSIG(status) == SIGXCPU;
        return Outcome::HelperFailed;
    };
    if (!wire::send(helper.socket(), &request, sizeof request, input))
        return gone();
    if (!awaitAnswer(helper, limits, failure))
        return Outcome::HelperFailed;

    std::vector<char> packet(sizeof(wire::Answer) + wire::MaxMessage);
    int received = -1;
    const ssize_t n = wire::receive(helper.socket(), packet.data(), packet.size(), received);
    const Fd pixels(received);
    // A helper that left with the request unread resets the connection.
    if (n == 0 || (n < 0 && errno == ECONNRESET))
        return gone();
    wire::Answer answer;
    if (n >= static_cast<ssize_t>(sizeof answer))
        std::memcpy(&answer, packet.data(), sizeof answer);
    if (n < static_cast<ssize_t>(sizeof answer) || answer.magic != wire::AnswerMagic
        || answer.messageLength != static_cast<std::size_t>(n) - sizeof answer) {
        fail(failure, "damaged answer from the decoder");
        return Outcome::HelperFailed;
    }
    if (answer.status != wire::Status::Decoded) {
        failure = DecodeFailure{answer.status == wire::Status::LibraryError, answer.code, answer.subcode,
            std::string(packet.data() + sizeof answer, answer.messageLength)};
        return Outcome::Refused;
    }
    return takePixels(answer, pixels.get(), result, failure);
}

}  // namespace

std::string findHelper(const HelperPlaces& places)
{
    if (!places.configured.empty())
        return places.configured.front() == '/' ? places.configured : std::string();
    if (!places.programFolder.empty() && places.programFolder.front() == '/') {
        for (const std::string& candidate :
            {places.programFolder + "/" + HelperName, places.programFolder + "/../libexec/" + HelperName})
            if (isExecutableFile(candidate))
                return candidate;
    }
    return isExecutableFile(places.buildPath) ? places.buildPath : std::string();
}

std::string helperPath()
{
    HelperPlaces places;
    if (const char* configured = std::getenv("MARLO_HEIF_DECODER"))
        places.configured = configured;
    places.programFolder = folderOfProgram();
#ifdef MARLO_HEIF_DECODER_BUILD_PATH
    places.buildPath = MARLO_HEIF_DECODER_BUILD_PATH;
#endif
    return findHelper(places);
}

HelperLimits limitsFor(const RawData& data)
{
    // Pictures declared over the limit never get here.
    const std::uint64_t pixels = std::min(declaredPixels(data.data(), data.size()).value_or(0), MaxPixels);
    HelperLimits limits;
    // The decoder's planes, the interleaved conversion and the copy for us
    // come to well under 32 bytes a pixel.
    limits.memory = FixedMemory + 4 * std::uint64_t{data.size()} + 32 * pixels;
    // Ten seconds, and two more a megapixel: many times what a decode takes.
    limits.wallClock = std::chrono::milliseconds(10000 + 2 * pixels / 1000);
    const auto wallSeconds = std::chrono::ceil<std::chrono::seconds>(limits.wallClock).count();
    limits.cpuSeconds = std::max(MinCpuSeconds, static_cast<std::uint32_t>(wallSeconds));
    limits.stall = StallTime;
    return limits;
}

bool decodeInHelper(const RawData& data, Image& result, DecodeFailure& failure) noexcept
{
    try {
        const std::string refusal = decodeRefusal(data.data(), data.size());
        if (!refusal.empty())
            return fail(failure, refusal);
        return decodeInHelper(data, result, failure, helperPath(), limitsFor(data));
    } catch (const std::exception& error) {
        return fail(failure, error.what());
    } catch (...) {
        return fail(failure, "unknown exception");
    }
}

bool decodeInHelper(const RawData& data, Image& result, DecodeFailure& failure, const std::string& path,
    const HelperLimits& limits) noexcept
{
    try {
        if (!isExecutableFile(path))
            return fail(failure, path.empty() ? "decoder helper not found" : "decoder helper not found: " + path);

        const Fd input(::memfd_create("heif-input", MFD_CLOEXEC));
        if (input.get() < 0)
            return fail(failure, errnoText("memfd_create", errno));
        if (!wire::writeAll(input.get(), data.data(), data.size()))
            return fail(failure, errnoText("passing the file to the decoder", errno));

        // The first try may take an idle helper; the second always starts one.
        for (int attempt = 1;; ++attempt) {
            std::string error;
            std::unique_ptr<Helper> helper =
                attempt == 1 ? Pool::instance().take(path, error) : Helper::start(path, error);
            if (!helper)
                return fail(failure, error);
            const std::string name = "decoder helper " + std::to_string(helper->pid());
            failure = DecodeFailure{};
            switch (ask(*helper, input.get(), limits, result, failure)) {
            case Outcome::Decoded:
                Pool::instance().give(std::move(helper));
                return true;
            case Outcome::Refused:
                helper->end();
                logHelper(marlo::Log2::severity_level::info, name + " ended after a picture it could not decode");
                return false;
            case Outcome::NoRoomHere:
                // The helper did its part: another one would fare no better,
                // and this one serves the next picture.
                logHelper(marlo::Log2::severity_level::warning, name + " decoded its picture, but this process has no "
                    "memory for it (" + failure.message.substr(failure.message.find(": ") + 2) + ")");
                Pool::instance().give(std::move(helper));
                return false;
            case Outcome::HelperFailed:
                helper->end();
                break;
            }
            const std::string why = failure.message.substr(failure.message.find(": ") + 2);
            if (attempt == 2) {
                logHelper(marlo::Log2::severity_level::warning, name + " failed on its picture (" + why
                    + ") and was ended; it was the second helper to fail on it, so the picture fails");
                return false;
            }
            logHelper(marlo::Log2::severity_level::warning, name + " failed on its picture (" + why
                + ") and was ended; the picture is tried once more on a fresh helper");
        }
    } catch (const std::exception& error) {
        return fail(failure, error.what());
    } catch (...) {
        return fail(failure, "unknown exception");
    }
}

}  // namespace marlo::image::maheif
