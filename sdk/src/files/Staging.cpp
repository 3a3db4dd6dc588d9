#include <marlo/Staging.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <mutex>
#include <random>
#include <set>
#include <tuple>

namespace marlo::staging {

namespace {

constexpr char Prefix[] = ".marlo-";
// machine-boot-namespace-pid-start-random, all lower-case hex.
constexpr std::size_t FieldWidths[] = {8, 8, 8, 8, 16, 16};
constexpr const char* Kinds[] = {"part", "job"};

struct Identity {
    std::uint32_t machine = 0;
    std::uint32_t boot = 0;
    std::uint32_t pidNamespace = 0;
    std::uint32_t pid = 0;
    std::uint64_t start = 0;
};

// The first eight hex digits of a file's first line; 0 when there are none.
std::uint32_t hexPrefixOf(const char* path)
{
    std::ifstream in(path);
    std::string line;
    if (!std::getline(in, line) || line.size() < 8)
        return 0;
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        const char c = line[i];
        const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (digit < 0)
            return 0;
        value = value << 4 | static_cast<std::uint32_t>(digit);
    }
    return value;
}

std::uint32_t machineId()
{
    static const std::uint32_t id = [] {
        const std::uint32_t etc = hexPrefixOf("/etc/machine-id");
        return etc != 0 ? etc : hexPrefixOf("/var/lib/dbus/machine-id");
    }();
    return id;
}

std::uint32_t bootId()
{
    static const std::uint32_t id = hexPrefixOf("/proc/sys/kernel/random/boot_id");
    return id;
}

std::uint32_t ownPidNamespace()
{
    struct stat info {};
    if (::stat("/proc/self/ns/pid", &info) != 0)
        return 0;
    return static_cast<std::uint32_t>(info.st_ino);
}

// Whether /proc shows this process's own PID namespace, so that the PIDs
// found there are the ones this process knows.
bool procIsOurs()
{
    char target[32] = {};
    const ssize_t length = ::readlink("/proc/self", target, sizeof(target) - 1);
    return length > 0 && std::to_string(::getpid()) == std::string(target, static_cast<std::size_t>(length));
}

// The start time (clock ticks after boot) of the process with that PID:
// 0 with ENOENT in errno when there is none, 0 with another errno when it
// cannot be read.
std::uint64_t startTimeOf(const std::string& pid)
{
    const std::string path = "/proc/" + pid + "/stat";
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    char buffer[1024];
    const ssize_t length = ::read(fd, buffer, sizeof(buffer) - 1);
    ::close(fd);
    errno = EIO;
    if (length <= 0)
        return 0;
    const std::string stat(buffer, static_cast<std::size_t>(length));
    // The command name in parentheses may itself hold blanks and parentheses.
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos)
        return 0;
    std::size_t position = close + 1;
    // After the name come the fields from the third on; the start time is the 22nd.
    for (int field = 3; field <= 22; ++field) {
        position = stat.find(' ', position);
        if (position == std::string::npos)
            return 0;
        ++position;
    }
    return std::strtoull(stat.c_str() + position, nullptr, 10);
}

Identity ownIdentity()
{
    Identity identity;
    identity.machine = machineId();
    identity.boot = bootId();
    identity.pidNamespace = ownPidNamespace();
    identity.pid = static_cast<std::uint32_t>(::getpid());
    identity.start = procIsOurs() ? startTimeOf("self") : 0;
    return identity;
}

bool parse(const std::string& name, Identity& identity)
{
    if (name.compare(0, sizeof(Prefix) - 1, Prefix) != 0)
        return false;
    std::size_t position = sizeof(Prefix) - 1;
    std::uint64_t values[std::size(FieldWidths)] = {};
    for (std::size_t field = 0; field < std::size(FieldWidths); ++field) {
        if (field > 0) {
            if (position >= name.size() || name[position] != '-')
                return false;
            ++position;
        }
        for (std::size_t i = 0; i < FieldWidths[field]; ++i, ++position) {
            if (position >= name.size())
                return false;
            const char c = name[position];
            const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
            if (digit < 0)
                return false;
            values[field] = values[field] << 4 | static_cast<std::uint64_t>(digit);
        }
    }
    bool knownKind = false;
    for (const char* kind : Kinds)
        knownKind = knownKind || name.compare(position, std::string::npos, std::string(".") + kind) == 0;
    if (!knownKind)
        return false;
    identity.machine = static_cast<std::uint32_t>(values[0]);
    identity.boot = static_cast<std::uint32_t>(values[1]);
    identity.pidNamespace = static_cast<std::uint32_t>(values[2]);
    identity.pid = static_cast<std::uint32_t>(values[3]);
    identity.start = values[4];
    return true;
}

// A folder itself, whatever path names it; its birth time tells it from a
// later folder that got the inode of a removed one.
using FolderIdentity = std::tuple<dev_t, ino_t, std::int64_t, std::uint32_t>;

FolderIdentity identityOf(const std::string& folder, const struct stat& info)
{
    struct statx extended {};
    if (::statx(AT_FDCWD, folder.c_str(), 0, STATX_INO | STATX_BTIME, &extended) == 0
        && (extended.stx_mask & STATX_BTIME) != 0)
        return {info.st_dev, info.st_ino, extended.stx_btime.tv_sec, extended.stx_btime.tv_nsec};
    return {info.st_dev, info.st_ino, 0, 0};
}

}  // namespace

std::string path(const std::string& folder, const char* kind)
{
    thread_local std::mt19937_64 generator{std::random_device{}()};
    const Identity self = ownIdentity();
    char name[96];
    std::snprintf(name, sizeof(name), "%s%08x-%08x-%08x-%08x-%016llx-%016llx.%s", Prefix, self.machine, self.boot,
        self.pidNamespace, self.pid, static_cast<unsigned long long>(self.start),
        static_cast<unsigned long long>(generator()), kind);
    return folder + name;
}

Writer writerOf(const std::string& fileName)
{
    Identity writer;
    if (!parse(fileName, writer))
        return Writer::NotStaging;
    const Identity self = ownIdentity();
    // Made where its writer could not be named: nothing can be told of it.
    if (writer.start == 0 || writer.boot == 0 || self.boot == 0)
        return Writer::Alive;
    if (self.machine != 0 && writer.machine != 0 && writer.machine != self.machine)
        return Writer::Alive;
    if (writer.boot != self.boot) {
        // Every process of an earlier boot of this machine has ended; a
        // writer on another machine sharing this folder may still run.
        const bool thisMachine = self.machine != 0 && writer.machine == self.machine;
        return thisMachine ? Writer::Dead : Writer::Alive;
    }
    // The boot's random id names this very system: its PIDs are ours to ask
    // about when they are counted in our namespace.
    if (writer.pidNamespace != self.pidNamespace || self.pidNamespace == 0 || self.start == 0)
        return Writer::Alive;
    const std::uint64_t start = startTimeOf(std::to_string(writer.pid));
    if (start == 0)
        return errno == ENOENT ? Writer::Dead : Writer::Alive;
    // The PID now belongs to a later process.
    return start == writer.start ? Writer::Alive : Writer::Dead;
}

int removeLeftovers(const std::string& folder)
{
    const std::string where = folder.empty() ? std::string(".") : folder;
    struct stat info {};
    if (::stat(where.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return 0;
    // Listing a folder of a few hundred thousand files takes tens of
    // milliseconds: each folder is cleared at its first write of this run.
    static std::mutex mutex;
    static std::set<FolderIdentity> cleared;
    const FolderIdentity identity = identityOf(where, info);
    {
        const std::lock_guard<std::mutex> lock(mutex);
        if (!cleared.insert(identity).second)
            return 0;
    }
    DIR* directory = ::opendir(where.c_str());
    if (directory == nullptr) {
        const std::lock_guard<std::mutex> lock(mutex);
        cleared.erase(identity);
        return 0;
    }
    const std::string base = where.back() == '/' ? where : where + '/';
    int removed = 0;
    while (const dirent* entry = ::readdir(directory)) {
        const std::string name = entry->d_name;
        if (writerOf(name) != Writer::Dead)
            continue;
        struct stat file {};
        const std::string path = base + name;
        if (::lstat(path.c_str(), &file) == 0 && S_ISREG(file.st_mode) && file.st_uid == ::geteuid() &&
            ::unlink(path.c_str()) == 0)
            ++removed;
    }
    ::closedir(directory);
    return removed;
}

}  // namespace marlo::staging
