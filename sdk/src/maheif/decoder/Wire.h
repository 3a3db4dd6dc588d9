#pragma once

// What the decoder helper hands back to the engine: this header, the
// failure's message, then height * stride pixel bytes. Both ends are the same
// build on the same machine, so the layout is native.

#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>

namespace marlo::image::maheif::wire {

// Descriptors the helper finds open: the file's bytes and its answer.
constexpr int InputFd = 3;
constexpr int OutputFd = 4;

constexpr std::uint32_t Magic = 0x4D484431;  // "MHD1"

enum class Status : std::int32_t {
    Decoded = 0,
    LibraryError = 1,
    OtherError = 2,
};

struct Header {
    std::uint32_t magic = Magic;
    Status status = Status::OtherError;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t stride = 0;
    std::int32_t channels = 0;
    std::int32_t code = 0;
    std::int32_t subcode = 0;
    std::uint32_t messageLength = 0;
};

// Whole writes and positioned reads, through interruptions and short counts.
inline bool writeAll(int fd, const void* data, std::size_t size)
{
    const auto* p = static_cast<const std::uint8_t*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

inline bool readAt(int fd, void* data, std::size_t size, off_t offset)
{
    auto* p = static_cast<std::uint8_t*>(data);
    while (size > 0) {
        const ssize_t n = ::pread(fd, p, size, offset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        size -= static_cast<std::size_t>(n);
        offset += n;
    }
    return true;
}

}  // namespace marlo::image::maheif::wire
