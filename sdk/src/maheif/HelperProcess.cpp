#include "HelperProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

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
constexpr std::uint32_t CpuSeconds = 60;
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
        return helper;
    }

    ~Helper() { end(); }
    Helper(const Helper&) = delete;
    Helper& operator=(const Helper&) = delete;

    const std::string& path() const { return m_path; }
    int socket() const { return m_socket.get(); }
    bool served() const { return m_served; }
    void setServed() { m_served = true; }

    // Ends it (it may have ended already) and tells how; 0 for a helper
    // that left by itself without an error.
    int end()
    {
        m_socket.reset();
        if (m_pid < 0)
            return m_status;
        ::kill(m_pid, SIGKILL);
        while (::waitpid(m_pid, &m_status, 0) < 0 && errno == EINTR) {
        }
        m_pid = -1;
        return m_status;
    }

    // Whether an idle helper has left (after its idle time); reaps it.
    bool gone()
    {
        if (m_pid < 0)
            return true;
        if (::waitpid(m_pid, &m_status, WNOHANG) != m_pid)
            return false;
        m_pid = -1;
        return true;
    }

private:
    Helper(std::string path, int socket) : m_path(std::move(path)), m_socket(socket) {}

    std::string m_path;
    Fd m_socket;
    pid_t m_pid = -1;
    int m_status = 0;
    bool m_served = false;
};

// Idle helpers between the pictures of a batch. Never destroyed: at exit the
// helpers see their socket close and leave.
class Pool {
public:
    static Pool& instance()
    {
        static Pool* pool = new Pool;
        return *pool;
    }

    std::unique_ptr<Helper> take(const std::string& path, std::string& error)
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            for (auto it = m_idle.begin(); it != m_idle.end();) {
                if ((*it)->gone()) {
                    it = m_idle.erase(it);
                } else if ((*it)->path() == path) {
                    auto helper = std::move(*it);
                    m_idle.erase(it);
                    return helper;
                } else {
                    ++it;
                }
            }
        }
        return Helper::start(path, error);
    }

    void give(std::unique_ptr<Helper> helper)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_idle.size() < MaxIdleHelpers)
            m_idle.push_back(std::move(helper));
    }

private:
    std::mutex m_mutex;
    std::vector<std::unique_ptr<Helper>> m_idle;
};

bool fail(DecodeFailure& failure, std::string message)
{
    failure = DecodeFailure{false, 0, 0, "maheif::Codec::decode: " + std::move(message)};
    return false;
}

enum class Outcome {
    Decoded,
    Failed,    // the helper answered with a failure, or answered nonsense
    NoAnswer,  // the helper ended, or was ended at its time limit
};

// The picture's pixels where the helper wrote them, mapped for as long as the
// image lives. Only a file sealed against shrinking and writing is taken, so
// the helper can neither pull pages from under the image nor change them.
std::shared_ptr<const uint8_t> mapPixels(int file, std::size_t bytes, std::string& error)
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
        error = errnoText("mapping the pixels", errno);
        return nullptr;
    }
    return std::shared_ptr<const uint8_t>(static_cast<const uint8_t*>(mapped),
        [bytes](const uint8_t* pixels) { ::munmap(const_cast<uint8_t*>(pixels), bytes); });
}

bool takePixels(const wire::Answer& answer, int file, Image& result, DecodeFailure& failure)
{
    const std::int64_t row = std::int64_t{answer.width} * answer.channels;
    if (answer.width <= 0 || answer.height <= 0 || answer.channels < 1 || answer.channels > 4
        || answer.stride < row || !pictureSizeAllowed(answer.width, answer.height) || answer.stride > row + 4096)
        return fail(failure, "damaged answer from the decoder");
    const std::size_t bytes = static_cast<std::size_t>(answer.height) * static_cast<std::size_t>(answer.stride);
    std::string error;
    auto pixels = mapPixels(file, bytes, error);
    if (!pixels)
        return fail(failure, error);
    result = Image(std::move(pixels), bytes, answer.width, answer.height, answer.stride, answer.channels);
    return true;
}

Outcome ask(Helper& helper, int input, const HelperLimits& limits, Image& result, DecodeFailure& failure)
{
    const auto deadline = std::chrono::steady_clock::now() + limits.wallClock;
    wire::Request request;
    request.memory = limits.memory;
    request.cpuSeconds = limits.cpuSeconds;
    if (!wire::send(helper.socket(), &request, sizeof request, input))
        return Outcome::NoAnswer;

    pollfd waiting{helper.socket(), POLLIN, 0};
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            helper.end();
            const auto seconds = std::chrono::duration<double>(limits.wallClock).count();
            char text[96];
            std::snprintf(text, sizeof text, "decoder stopped at its time limit of %.1f s", seconds);
            fail(failure, text);
            return Outcome::NoAnswer;
        }
        const int ready = ::poll(&waiting, 1, static_cast<int>(std::min<std::int64_t>(left.count(), 60000)));
        if (ready > 0)
            break;
        if (ready < 0 && errno != EINTR) {
            fail(failure, errnoText("waiting for the decoder", errno));
            return Outcome::Failed;
        }
    }

    std::vector<char> packet(sizeof(wire::Answer) + wire::MaxMessage);
    int received = -1;
    const ssize_t n = wire::receive(helper.socket(), packet.data(), packet.size(), received);
    const Fd pixels(received);
    // A helper that left with the request unread resets the connection.
    if (n == 0 || (n < 0 && errno == ECONNRESET))
        return Outcome::NoAnswer;
    wire::Answer answer;
    if (n >= static_cast<ssize_t>(sizeof answer))
        std::memcpy(&answer, packet.data(), sizeof answer);
    if (n < static_cast<ssize_t>(sizeof answer) || answer.magic != wire::AnswerMagic
        || answer.messageLength != static_cast<std::size_t>(n) - sizeof answer) {
        fail(failure, "damaged answer from the decoder");
        return Outcome::Failed;
    }
    if (answer.status != wire::Status::Decoded) {
        failure = DecodeFailure{answer.status == wire::Status::LibraryError, answer.code, answer.subcode,
            std::string(packet.data() + sizeof answer, answer.messageLength)};
        return Outcome::Failed;
    }
    return takePixels(answer, pixels.get(), result, failure) ? Outcome::Decoded : Outcome::Failed;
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
    limits.cpuSeconds = CpuSeconds;
    // Ten seconds, and two more a megapixel: many times what a loaded machine
    // takes.
    limits.wallClock = std::chrono::milliseconds(10000 + 2 * pixels / 1000);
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

        for (int attempt = 0;; ++attempt) {
            std::string error;
            std::unique_ptr<Helper> helper = Pool::instance().take(path, error);
            if (!helper)
                return fail(failure, error);
            failure = DecodeFailure{};
            switch (ask(*helper, input.get(), limits, result, failure)) {
            case Outcome::Decoded:
                helper->setServed();
                Pool::instance().give(std::move(helper));
                return true;
            case Outcome::Failed:
                return false;  // the helper is ended with it
            case Outcome::NoAnswer:
                break;
            }
            if (!failure.message.empty())
                return false;  // ended at its time limit
            const bool served = helper->served();
            const int status = helper->end();
            // A helper that had served a picture may have left at its idle
            // time just as this one came: a fresh one gets it.
            if (served && attempt == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0)
                continue;
            return fail(failure, describeEnd(status));
        }
    } catch (const std::exception& error) {
        return fail(failure, error.what());
    } catch (...) {
        return fail(failure, "unknown exception");
    }
}

}  // namespace marlo::image::maheif
