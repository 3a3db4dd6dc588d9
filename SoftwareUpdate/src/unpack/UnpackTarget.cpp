/*
 * Implements the shared unpack rules and the destination they protect. Entry names and Unix types
 * become refusal texts, archive names become UTF-8, and Budget caps the bytes written.
 * Destination::open must succeed first, because openParent dup()s the held folder descriptor and
 * walks each folder element with openat and O_NOFOLLOW. makeFolder, makeParents and createFile all
 * go through openParent and then act on the last element alone. lastError is called straight after
 * a failing call, before any close can overwrite errno.
 */
#include "UnpackTarget.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <vector>

#include <boost/locale/encoding_utf.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace marlo::unpack {

namespace {

// Reads errno at the moment of the call, so every caller takes it before ::close or any other call
// that may change errno.
std::error_code lastError()
{
    return {errno, std::generic_category()};
}

// Splits at any of the separator characters and drops empty and "." elements: "a//./b/" gives
// {"a","b"} and "" gives an empty vector. The views point into path, which must outlive them.
std::vector<std::string_view> elements(std::string_view path, const char* separators)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // The <= bound takes the element after the last separator; the npos break below ends the loop.
    while (start <= path.size()) {
        const std::size_t end = path.find_first_of(separators, start);
        const std::string_view part = path.substr(start, end == std::string_view::npos ? end : end - start);
        if (!part.empty() && part != ".")
            parts.push_back(part);
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return parts;
}

}  // namespace

// The rules run in order and the first one that fails names the problem. The longest accepted name
// is 1023 bytes, since maxNameBytes itself fails.
std::string nameProblem(std::string_view name)
{
    if (name.empty())
        return "empty name";
    if (name.size() >= maxNameBytes)
        return "name too long";
    if (name.find('\0') != std::string_view::npos)
        return "name with a zero byte";
    // Only the first character is tested here. A ".." anywhere is caught by the split below;
    // "a\..\b" splits into a, .., b.
    if (name.front() == '/' || name.front() == '\\')
        return "absolute name";
    for (const auto element : elements(name, "/\\")) {
        if (element == "..")
            return "name leaves the destination";
    }
    return {};
}

std::string typeProblem(mode_t type)
{
    // S_IFMT keeps only the type bits. A type of 0 comes from an archive that records no Unix type
    // and is handled like a regular file.
    switch (type & S_IFMT) {
    case 0:
    case S_IFREG:
    case S_IFDIR:
        return {};
    case S_IFLNK:
        return "link";
    case S_IFCHR:
    case S_IFBLK:
        return "device";
    case S_IFIFO:
        return "FIFO";
    case S_IFSOCK:
        return "socket";
    default:
        return "unknown entry type";
    }
}

std::string refusal(std::string_view name, std::string_view problem)
{
    std::string text = "refused entry '";
    text += name;
    text += "': ";
    text += problem;
    return text;
}

std::string cleanUtf8(std::string_view text)
{
    return boost::locale::conv::utf_to_utf<char>(text.data(), text.data() + text.size(), boost::locale::conv::skip);
}

// Bytes below 0x80 are copied as they are. Each byte from 0x80 to 0xFF becomes two bytes: 0xE9
// gives 0xC3 0xA9, since 0xE9>>6 is 3 and 0xE9&0x3F is 0x29. So n input bytes give between n and
// 2n output bytes.
std::string latin1ToUtf8(std::string_view bytes)
{
    std::string text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            text += c;
        } else {
            text += static_cast<char>(0xC0 | (byte >> 6));
            text += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return text;
}

// Adds "/" only when both parts are non-empty and neither already supplies one. ("/tmp/x", "a/b")
// gives "/tmp/x/a/b", ("/tmp/x/", "a") gives "/tmp/x/a", and an empty destination returns the name
// unchanged.
std::string joinPath(std::string_view destination, std::string_view name)
{
    std::string path(destination);
    if (!path.empty() && path.back() != '/' && !name.empty() && name.front() != '/')
        path += '/';
    path += name;
    return path;
}

bool Budget::admitWritten(std::uint64_t count)
{
    // m_written never exceeds maxTotalBytes, so the subtraction cannot wrap. With 536,870,000 of
    // 536,870,912 written, a count of 1,000 exceeds the 912 left. After a refusal the counter is
    // pinned at the cap, so later admitDeclared admits only size 0.
    if (count > maxTotalBytes - m_written) {
        m_written = maxTotalBytes;
        return false;
    }
    m_written += count;
    return true;
}

Destination::~Destination()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

std::error_code Destination::open(const std::string& path)
{
    std::error_code ec;
    // A path that names an existing non-directory makes either this call or the O_DIRECTORY open
    // fail. m_path is set only on success and only feeds failedAt text.
    std::filesystem::create_directories(path, ec);
    if (ec)
        return ec;
    m_fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_fd < 0)
        return lastError();
    m_path = path;
    return {};
}

// Returns a descriptor the caller must close, or -1 with ec set. Only "/" separates here. For
// "a/b/c.txt" it opens a and then b below the held folder and sets leaf to "c.txt"; the leaf
// itself is not touched.
int Destination::openParent(std::string_view relative, bool create, std::string& leaf, std::error_code& ec,
                            std::string* failedAt) const
{
    auto parts = elements(relative, "/");
    // Whatever the callers checked, no walk leaves the destination.
    const bool climbs = std::find(parts.begin(), parts.end(), std::string_view("..")) != parts.end();
    if (parts.empty() || climbs) {
        ec = std::make_error_code(climbs ? std::errc::operation_not_permitted : std::errc::invalid_argument);
        return -1;
    }
    leaf = std::string(parts.back());
    parts.pop_back();
    // The walk needs a descriptor of its own, so closing the previous level inside the loop never
    // closes m_fd.
    int fd = ::dup(m_fd);
    if (fd < 0) {
        ec = lastError();
        return -1;
    }
    std::string walked = m_path;
    for (const auto part : parts) {
        const std::string name(part);
        walked = joinPath(walked, name);
        int next = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0 && errno == ENOENT && create) {
            // EEXIST is accepted because the name may appear between the two calls. The reopen
            // with O_NOFOLLOW and O_DIRECTORY then refuses it if it is a link or not a folder.
            if (::mkdirat(fd, name.c_str(), 0755) != 0 && errno != EEXIST) {
                ec = lastError();
                ::close(fd);
                // failedAt gets the joined path up to and including the failing element, e.g.
                // "/dest/a/b".
                if (failedAt)
                    *failedAt = walked;
                return -1;
            }
            next = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        }
        if (next < 0) {
            ec = lastError();
            ::close(fd);
            if (failedAt)
                *failedAt = walked;
            return -1;
        }
        ::close(fd);
        fd = next;
    }
    return fd;
}

std::error_code Destination::makeFolder(std::string_view relative) const
{
    std::string leaf;
    std::error_code ec;
    // elements drops a trailing "/", so "x/y/" makes y inside x. Missing folders above it are
    // created on the way down.
    const int parent = openParent(relative, true, leaf, ec);
    if (parent < 0)
        return ec;
    if (::mkdirat(parent, leaf.c_str(), 0755) != 0 && errno != EEXIST)
        ec = lastError();
    if (!ec) {
        // An existing entry of that name must be a real folder, not a link.
        const int check = ::openat(parent, leaf.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (check < 0)
            ec = lastError();
        else
            ::close(check);
    }
    ::close(parent);
    return ec;
}

std::error_code Destination::makeParents(std::string_view relative, std::string& failedAt) const
{
    std::string leaf;
    std::error_code ec;
    // Only the folders above the leaf are made; the leaf is neither created nor checked.
    const int parent = openParent(relative, true, leaf, ec, &failedAt);
    if (parent >= 0)
        ::close(parent);
    return ec;
}

int Destination::createFile(std::string_view relative, bool parents, std::error_code& ec) const
{
    std::string leaf;
    // The 0600 mode below still passes through the process umask; extractFile sets the final
    // permissions with fchmod.
    const int parent = openParent(relative, parents, leaf, ec);
    if (parent < 0)
        return -1;
    // Whatever had the name goes first (a link is removed, not followed), so
    // the file is always new and ours alone.
    if (::unlinkat(parent, leaf.c_str(), 0) != 0 && errno != ENOENT && errno != EISDIR) {
        ec = lastError();
        ::close(parent);
        return -1;
    }
    // If anything takes the name between the unlink and this open, O_EXCL makes the open fail
    // rather than reuse it.
    const int fd = ::openat(parent, leaf.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        ec = lastError();
    ::close(parent);
    return fd;
}

Descriptor::~Descriptor()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

// Loops because write may accept fewer bytes than asked. EINTR retries the same bytes, and a
// return of 0 counts as failure so the loop cannot spin forever.
bool writeAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace marlo::unpack
