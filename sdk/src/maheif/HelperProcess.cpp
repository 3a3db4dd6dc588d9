#include "HelperProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "decoder/Wire.h"

extern char** environ;

namespace marlo::image::maheif {

namespace {

constexpr const char* HelperName = "marlo-heif-decoder";

class Fd {
public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    ~Fd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

bool executable(const std::string& path)
{
    return !path.empty() && ::access(path.c_str(), X_OK) == 0;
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

std::string errnoText(const char* what, int error)
{
    return std::string(what) + ": " + std::strerror(error);
}

// Starts the helper with the two files on its descriptors 3 and 4 and waits
// for it; the text describes why it did not end normally, empty when it did.
std::string runHelper(const std::string& path, int input, int output)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, input, wire::InputFd);
    posix_spawn_file_actions_adddup2(&actions, output, wire::OutputFd);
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
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, path.c_str(), &actions, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return errnoText(("can't start " + path).c_str(), spawned);

    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return errnoText("waiting for the decoder", errno);
    }
    if (WIFSIGNALED(status)) {
        const int signal = WTERMSIG(status);
        const char* name = sigabbrev_np(signal);
        return "decoder ended by signal " + std::to_string(signal) + " (SIG" + (name ? name : "?") + ")";
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "decoder failed with exit status " + std::to_string(WEXITSTATUS(status));
    return {};
}

bool fail(DecodeFailure& failure, std::string message)
{
    failure = DecodeFailure{false, 0, 0, "maheif::Codec::decode: " + std::move(message)};
    return false;
}

}  // namespace

std::string helperPath()
{
    if (const char* configured = std::getenv("MARLO_HEIF_DECODER"); configured != nullptr && *configured != 0)
        return configured;
    const std::string folder = folderOfProgram();
    if (!folder.empty()) {
        for (const std::string& candidate : {folder + "/" + HelperName, folder + "/../libexec/" + HelperName})
            if (executable(candidate))
                return candidate;
    }
#ifdef MARLO_HEIF_DECODER_BUILD_PATH
    if (executable(MARLO_HEIF_DECODER_BUILD_PATH))
        return MARLO_HEIF_DECODER_BUILD_PATH;
#endif
    return HelperName;
}

bool decodeInHelper(const RawData& data, Image& result, DecodeFailure& failure) noexcept
{
    try {
        const std::string path = helperPath();
        if (!executable(path))
            return fail(failure, "decoder helper not found: " + path);

        const Fd input(::memfd_create("heif-input", MFD_CLOEXEC));
        const Fd output(::memfd_create("heif-output", MFD_CLOEXEC));
        if (input.get() < 0 || output.get() < 0)
            return fail(failure, errnoText("memfd_create", errno));
        if (!wire::writeAll(input.get(), data.data(), data.size()))
            return fail(failure, errnoText("passing the file to the decoder", errno));

        const std::string abnormal = runHelper(path, input.get(), output.get());
        if (!abnormal.empty())
            return fail(failure, abnormal);

        struct stat info {};
        wire::Header header;
        if (::fstat(output.get(), &info) != 0 || static_cast<std::uint64_t>(info.st_size) < sizeof header
            || !wire::readAt(output.get(), &header, sizeof header, 0) || header.magic != wire::Magic)
            return fail(failure, "no answer from the decoder");
        const auto answered = static_cast<std::uint64_t>(info.st_size) - sizeof header;
        if (header.messageLength > answered)
            return fail(failure, "damaged answer from the decoder");
        std::string message(header.messageLength, '\0');
        if (!wire::readAt(output.get(), message.data(), message.size(), sizeof header))
            return fail(failure, "damaged answer from the decoder");

        if (header.status != wire::Status::Decoded) {
            failure = DecodeFailure{header.status == wire::Status::LibraryError, header.code, header.subcode,
                                    std::move(message)};
            return false;
        }
        const std::int64_t row = std::int64_t{header.width} * header.channels;
        const std::uint64_t bytes = std::uint64_t(std::max(header.height, 0)) * std::uint64_t(std::max(header.stride, 0));
        if (header.width <= 0 || header.height <= 0 || header.channels <= 0 || header.stride < row
            || bytes != answered - header.messageLength)
            return fail(failure, "damaged answer from the decoder");
        RawData pixels(static_cast<std::size_t>(bytes));
        if (!wire::readAt(output.get(), pixels.data(), pixels.size(), static_cast<off_t>(sizeof header + message.size())))
            return fail(failure, "damaged answer from the decoder");
        result = Image(std::move(pixels), header.width, header.height, header.stride, header.channels);
        return true;
    } catch (const std::exception& error) {
        return fail(failure, error.what());
    } catch (...) {
        return fail(failure, "unknown exception");
    }
}

}  // namespace marlo::image::maheif
