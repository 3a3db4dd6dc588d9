// Another user of the machine at the single-instance mailbox of someone
// else's program: run under that user's ids, with the temporary folder both
// share as TMPDIR. The segment is the one Qt's QSharedMemory names for the
// given key there: its key file, and ftok(file, 'Q').
//
//   take KEY         makes the key file and a 1 KiB segment anyone may use
//   write KEY TEXT   leaves TEXT in it as a message of a later start
//   dump KEY         prints the segment's bytes
//   remove KEY       removes the segment
//   read PATH        ends with 0 when PATH can be read
//
// Exit status 0 on success, 1 on a failure (told on standard error), 2 on a
// wrong command line.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>

#include <QFile>
#include <QSharedMemory>
#include <QString>

namespace {

constexpr std::size_t segmentSize = 1024;

int fail(const std::string& what)
{
    std::fprintf(stderr, "%s: %s\n", what.c_str(), std::strerror(errno));
    return 1;
}

std::string keyFile(const char* key)
{
    QSharedMemory memory;
    memory.setKey(QString::fromLocal8Bit(key));
    return QFile::encodeName(memory.nativeKey()).toStdString();
}

key_t systemKey(const std::string& file)
{
    return ::ftok(file.c_str(), 'Q');
}

// The id of the key's segment; -1 when there is none.
int segmentOf(const char* key)
{
    const key_t id = systemKey(keyFile(key));
    return id == -1 ? -1 : ::shmget(id, 0, 0);
}

// The segment of the key, attached; null when there is none.
char* attach(const char* key)
{
    const int segment = segmentOf(key);
    if (segment == -1)
        return nullptr;
    void* data = ::shmat(segment, nullptr, 0);
    return data == reinterpret_cast<void*>(-1) ? nullptr : static_cast<char*>(data);
}

int takeSegment(const char* key)
{
    const std::string file = keyFile(key);
    const int fd = ::open(file.c_str(), O_CREAT | O_EXCL | O_RDWR, 0644);
    if (fd == -1)
        return fail("key file " + file);
    ::close(fd);
    const key_t id = systemKey(file);
    if (id == -1)
        return fail("ftok " + file);
    const int segment = ::shmget(id, segmentSize, IPC_CREAT | IPC_EXCL | 0666);
    if (segment == -1)
        return fail("shmget");
    void* data = ::shmat(segment, nullptr, 0);
    if (data == reinterpret_cast<void*>(-1))
        return fail("shmat");
    static_cast<char*>(data)[0] = '0';
    ::shmdt(data);
    return 0;
}

int writeMessage(const char* key, const char* text)
{
    char* data = attach(key);
    if (!data)
        return fail("attach");
    const std::size_t length = std::strlen(text);
    if (length + 2 > segmentSize) {
        errno = EMSGSIZE;
        return fail("text");
    }
    // The text first and the mark last: a reader never sees the mark before
    // the whole text.
    std::memcpy(data + 1, text, length + 1);
    __atomic_store_n(data, '1', __ATOMIC_SEQ_CST);
    ::shmdt(data);
    return 0;
}

int dumpSegment(const char* key)
{
    char* data = attach(key);
    if (!data)
        return fail("attach");
    std::fwrite(data, 1, segmentSize, stdout);
    ::shmdt(data);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

int removeSegment(const char* key)
{
    const int segment = segmentOf(key);
    if (segment == -1 || ::shmctl(segment, IPC_RMID, nullptr) == -1)
        return fail("remove");
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "take" && argc == 3)
        return takeSegment(argv[2]);
    if (command == "write" && argc == 4)
        return writeMessage(argv[2], argv[3]);
    if (command == "dump" && argc == 3)
        return dumpSegment(argv[2]);
    if (command == "remove" && argc == 3)
        return removeSegment(argv[2]);
    if (command == "read" && argc == 3)
        return ::access(argv[2], R_OK) == 0 ? 0 : fail(argv[2]);
    std::fprintf(stderr, "usage: %s take|dump|remove KEY, write KEY TEXT, read PATH\n", argv[0]);
    return 2;
}
