#pragma once

// How the engine and its decoder helper talk. The helper finds a sequenced
// packet socket on descriptor 3 and serves one request after another until
// the engine closes the socket or none comes for the idle time the last
// request gave (IdleSeconds before the first).
// A request is a Request with the file, in a memory file of its own,
// attached; the answer is an Answer with the failure's message after it.
// A decoded picture's answer carries a fresh memory file holding its
// height * stride pixel bytes, sealed against writing and shrinking, which
// the engine keeps mapped as the picture's pixels. Both ends are the same
// build on the same machine, so the layout is native.

#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace marlo::image::maheif::wire {

constexpr int SocketFd = 3;

// A helper nobody asks for TrimSeconds gives back its free memory; after
// IdleSeconds it ends, and the next picture starts another.
constexpr int TrimSeconds = 15;
constexpr int IdleSeconds = 45;

constexpr std::uint32_t RequestMagic = 0x4D485131;  // "MHQ1"
constexpr std::uint32_t AnswerMagic = 0x4D484131;   // "MHA1"

// The longest failure message an answer carries.
constexpr std::size_t MaxMessage = 4096;

struct Request {
    std::uint32_t magic = RequestMagic;
    // Memory the picture may take above what the helper holds when it starts
    // on it, and the processor time it may use.
    std::uint64_t memory = 0;
    std::uint32_t cpuSeconds = 0;
    // How long the helper then waits for the next request before it leaves.
    std::uint32_t idleMilliseconds = IdleSeconds * 1000;
};

enum class Status : std::int32_t {
    Decoded = 0,
    LibraryError = 1,
    OtherError = 2,
};

struct Answer {
    std::uint32_t magic = AnswerMagic;
    Status status = Status::OtherError;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t stride = 0;
    std::int32_t channels = 0;
    std::int32_t code = 0;
    std::int32_t subcode = 0;
    std::uint32_t messageLength = 0;
};

// Closes the descriptor it holds.
class Fd {
public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    ~Fd() { reset(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return m_fd; }
    int release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }
    void reset(int fd = -1)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd;
};

// One packet with an optional descriptor attached; false when the peer is
// gone. Never raises SIGPIPE.
inline bool send(int socket, const void* data, std::size_t size, int fd)
{
    iovec part{const_cast<void*>(data), size};
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    if (fd >= 0) {
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        cmsghdr* header = CMSG_FIRSTHDR(&message);
        header->cmsg_level = SOL_SOCKET;
        header->cmsg_type = SCM_RIGHTS;
        header->cmsg_len = CMSG_LEN(sizeof(int));
        std::memcpy(CMSG_DATA(header), &fd, sizeof fd);
    }
    for (;;) {
        const ssize_t n = ::sendmsg(socket, &message, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        return n == static_cast<ssize_t>(size);
    }
}

// One packet of at most capacity bytes; its length, 0 when the peer is gone,
// -1 on an error. A descriptor that came with it lands in fd (close-on-exec),
// else fd is -1.
inline ssize_t receive(int socket, void* data, std::size_t capacity, int& fd)
{
    fd = -1;
    iovec part{data, capacity};
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    ssize_t n = 0;
    do {
        n = ::recvmsg(socket, &message, MSG_CMSG_CLOEXEC);
    } while (n < 0 && errno == EINTR);
    for (cmsghdr* header = CMSG_FIRSTHDR(&message); header != nullptr; header = CMSG_NXTHDR(&message, header)) {
        if (header->cmsg_level == SOL_SOCKET && header->cmsg_type == SCM_RIGHTS
            && header->cmsg_len >= CMSG_LEN(sizeof(int))) {
            // Only one is ever sent; any more would stay open unseen.
            const std::size_t count = (header->cmsg_len - CMSG_LEN(0)) / sizeof(int);
            for (std::size_t i = 0; i < count; ++i) {
                int received = -1;
                std::memcpy(&received, CMSG_DATA(header) + i * sizeof(int), sizeof received);
                if (fd < 0)
                    fd = received;
                else
                    ::close(received);
            }
        }
    }
    if (n >= 0 && (message.msg_flags & (MSG_TRUNC | MSG_CTRUNC)) != 0) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
        return -1;
    }
    return n;
}

// Whole writes (at offset, or at the file position when it is negative)
// through interruptions and short counts.
inline bool writeAll(int fd, const void* data, std::size_t size, off_t offset = -1)
{
    const auto* p = static_cast<const std::uint8_t*>(data);
    while (size > 0) {
        const ssize_t n = offset < 0 ? ::write(fd, p, size) : ::pwrite(fd, p, size, offset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        size -= static_cast<std::size_t>(n);
        if (offset >= 0)
            offset += n;
    }
    return true;
}

}  // namespace marlo::image::maheif::wire
