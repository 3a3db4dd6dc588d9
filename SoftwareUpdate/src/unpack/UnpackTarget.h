#pragma once

// What both package extractors share: the rules an entry must pass before
// anything is written (its name, its kind, the sizes and counts an update
// package may reach) and a destination that creates folders and files only
// below itself, never through a link.

#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>

#include <sys/types.h>

namespace marlo::unpack {

// Far above any real package of ours; a package beyond either is hostile.
inline constexpr std::uint64_t maxTotalBytes = 512ull << 20;
inline constexpr std::uint64_t maxEntries = 10000;
inline constexpr std::size_t maxNameBytes = 1024;

// Why the entry name may not be written below the destination: empty,
// too long, absolute, or with a ".." element ("/" and "\" both separate).
// Empty when the name is acceptable.
std::string nameProblem(std::string_view name);

// Why an entry of this Unix file type (the bits under 0170000) may not be
// unpacked: links, devices, FIFOs and sockets. A type of 0 counts as a file.
std::string typeProblem(mode_t type);

// The text of every refusal; it names the entry.
std::string refusal(std::string_view name, std::string_view problem);

// The destination path from UTF-8, invalid sequences dropped.
std::string cleanUtf8(std::string_view text);
// Bytes without the UTF-8 flag: each byte one character (Latin-1).
std::string latin1ToUtf8(std::string_view bytes);

// "destination/name", with one "/" between them.
std::string joinPath(std::string_view destination, std::string_view name);

// Counts what an archive may still unpack.
class Budget {
public:
    // False when an entry of this declared size would pass the byte cap.
    bool admitDeclared(std::uint64_t size) const { return size <= maxTotalBytes - m_written; }
    // Counts written bytes; false once the cap is passed.
    bool admitWritten(std::uint64_t count);
    // Counts one more entry; false past the entry cap.
    bool admitEntry() { return ++m_entries <= maxEntries; }

private:
    std::uint64_t m_written = 0;
    std::uint64_t m_entries = 0;
};

// A folder held open; every path below it is walked one element at a time
// with O_NOFOLLOW, so a link, wherever it sits, stops the walk, and a ".."
// element is refused (EPERM) before anything is made.
class Destination {
public:
    Destination() = default;
    ~Destination();
    Destination(const Destination&) = delete;
    Destination& operator=(const Destination&) = delete;

    // Opens the folder, creating it with its parents when missing.
    std::error_code open(const std::string& path);

    // Creates the folder `relative` and the missing folders above it.
    std::error_code makeFolder(std::string_view relative) const;
    // Creates the folders above `relative`; `failedAt` gets the folder that
    // could not be made.
    std::error_code makeParents(std::string_view relative, std::string& failedAt) const;
    // Replaces the file `relative` with a new empty one, mode 0600, and
    // returns its descriptor. With `parents` false a missing folder above it
    // fails with ENOENT.
    int createFile(std::string_view relative, bool parents, std::error_code& ec) const;

private:
    // Opens the folder that holds the last element; `leaf` gets that element.
    int openParent(std::string_view relative, bool create, std::string& leaf, std::error_code& ec,
                   std::string* failedAt = nullptr) const;

    int m_fd = -1;
    std::string m_path;
};

// A file descriptor closed with its owner; -1 holds none.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor();
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// Writes all bytes to the descriptor; false on a short or failed write.
bool writeAll(int fd, const char* data, std::size_t size);

}  // namespace marlo::unpack
