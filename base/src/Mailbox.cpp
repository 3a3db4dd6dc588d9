/*
 * Implements the per-user single-instance mailbox. create makes a private System V segment, writes
 * the slot's state byte and the key's mark into it, and records the segment's id and nonce in a
 * file in the private runtime folder. open reads that record and keeps the segment only after
 * checking its owner, mode, size and mark. A flock on a separate .slot file, taken through
 * tryLock, keeps access to the slot to one holder at a time. withdraw removes the record only
 * while it still names this mailbox.
 */
#include "Mailbox.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QFile>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStandardPaths>

namespace Base {

namespace {

constexpr int digestSize = 20;
constexpr int nonceSize = 16;
// 1024 + 36 = 1060 bytes: the slot, then the mark, which is a SHA-1 digest followed by the nonce.
constexpr int segmentSize = Mailbox::slotSize + Mailbox::markSize;
static_assert(Mailbox::markSize == digestSize + nonceSize);

QByteArray digestOf(const QString& key)
{
    return QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1);
}

// Only a segment this user made, that no one else may open, is ours: another
// user could otherwise read what our starts hand over, or write to us.
bool isOurs(int id)
{
    shmid_ds info{};
    if (::shmctl(id, IPC_STAT, &info) != 0)
        return false;
    const uid_t self = ::geteuid();
    // The owner and the creator must both be the effective user, the group and other bits must be
    // clear, and the size must match exactly.
    return info.shm_perm.uid == self && info.shm_perm.cuid == self && (info.shm_perm.mode & 077) == 0
        && info.shm_segsz == static_cast<size_t>(segmentSize);
}

int openNoFollow(const QString& path, int flags)
{
    // O_NOFOLLOW refuses a symlink as the last part of the path; the 0600 mode applies only when
    // O_CREAT makes the file.
    return ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC | O_NOFOLLOW, 0600);
}

// The record: the segment's id and the number drawn for it.
struct Record {
    int id = -1;
    QByteArray nonce;
};

Record readRecord(const QString& path)
{
    const int fd = openNoFollow(path, O_RDONLY);
    if (fd < 0)
        return {};
    char buffer[128];
    // There is one read of at most 128 bytes, so a record is taken from its first 128 bytes.
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    if (got <= 0)
        return {};
    // Example: "4128 <32 hex digits>\n" trims to two fields, an id and a nonce that must decode to
    // 16 bytes. Any other shape gives the empty record, whose id is -1.
    const QList<QByteArray> fields = QByteArray(buffer, static_cast<int>(got)).trimmed().split(' ');
    if (fields.size() != 2)
        return {};
    bool ok = false;
    Record record{fields[0].toInt(&ok), QByteArray::fromHex(fields[1])};
    if (!ok || record.id < 0 || record.nonce.size() != nonceSize)
        return {};
    return record;
}

}  // namespace

QString Mailbox::privateFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        return {};
    struct stat info {};
    // lstat does not follow a symlink, so a symlink in place of the folder is not a directory and
    // is refused. The folder must also belong to the effective user and have no group or other
    // bits.
    if (::lstat(QFile::encodeName(folder).constData(), &info) != 0 || !S_ISDIR(info.st_mode)
        || info.st_uid != ::geteuid() || (info.st_mode & 077) != 0)
        return {};
    return folder;
}

QString Mailbox::filePath(const QString& key, const QString& suffix)
{
    const QString folder = privateFolder();
    if (folder.isEmpty())
        return {};
    // The name carries the key's SHA-1 as 40 hex characters, so every key gives a name of the same
    // length.
    return folder + QStringLiteral("/marlo-instance-") + QString::fromLatin1(digestOf(key).toHex()) + suffix;
}

Mailbox::Mailbox(const QString& key, int id, char* segment, QByteArray mark)
    : m_key(key)
    , m_id(id)
    , m_slot(segment)
    , m_mark(std::move(mark))
{
    const QString lock = filePath(key, QStringLiteral(".slot"));
    // If the file can't be opened, m_lockFd stays -1, and create and open turn that into a null
    // result.
    if (!lock.isEmpty())
        m_lockFd = openNoFollow(lock, O_RDWR | O_CREAT);
}

Mailbox::~Mailbox()
{
    // The lock is released before its file is closed, and then the segment is detached. Because
    // create marked the segment for removal, it goes once no process has it attached.
    if (m_locked)
        unlock();
    if (m_lockFd >= 0)
        ::close(m_lockFd);
    ::shmdt(m_slot);
}

std::unique_ptr<Mailbox> Mailbox::create(const QString& key)
{
    const QString record = filePath(key, QStringLiteral(".mailbox"));
    if (record.isEmpty())
        return nullptr;
    // IPC_PRIVATE always makes a new segment, which can be reached only through its id.
    const int id = ::shmget(IPC_PRIVATE, segmentSize, IPC_CREAT | IPC_EXCL | 0600);
    if (id < 0)
        return nullptr;
    void* at = ::shmat(id, nullptr, 0);
    // Gone with its last user, also one that was killed.
    ::shmctl(id, IPC_RMID, nullptr);
    // The segment is already marked for removal, so a failed attach leaves nothing behind.
    if (at == reinterpret_cast<void*>(-1))
        return nullptr;
    char* segment = static_cast<char*>(at);

    QByteArray nonce(nonceSize, '\0');
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(nonce.data()), nonceSize / 4);
    const QByteArray mark = digestOf(key) + nonce;
    std::memset(segment, 0, segmentSize);
    // The slot gets state byte '0' and is otherwise zeroed, and the mark sits right after it. From
    // here on, an early return destroys the mailbox, which detaches the segment.
    segment[0] = '0';
    std::memcpy(segment + slotSize, mark.constData(), static_cast<size_t>(mark.size()));
    std::unique_ptr<Mailbox> mailbox(new Mailbox(key, id, segment, mark));
    if (mailbox->m_lockFd < 0)
        return nullptr;

    // Written whole or not at all: a later start never reads half an id.
    QSaveFile file(record);
    if (!file.open(QIODevice::WriteOnly))
        return nullptr;
    file.write(QByteArray::number(id) + ' ' + nonce.toHex() + '\n');
    if (!file.commit())
        return nullptr;
    return mailbox;
}

std::unique_ptr<Mailbox> Mailbox::open(const QString& key)
{
    const QString path = filePath(key, QStringLiteral(".mailbox"));
    if (path.isEmpty())
        return nullptr;
    const Record record = readRecord(path);
    // This check runs before attaching, so a segment that isn't ours is never mapped.
    if (record.id < 0 || !isOurs(record.id))
        return nullptr;
    void* at = ::shmat(record.id, nullptr, 0);
    if (at == reinterpret_cast<void*>(-1))
        return nullptr;
    char* segment = static_cast<char*>(at);
    const QByteArray mark = digestOf(key) + record.nonce;
    // Asked again once attached: the id may have gone to another segment in
    // between, and a record left by an ended instance may name one of ours
    // made for something else.
    if (!isOurs(record.id) || std::memcmp(segment + slotSize, mark.constData(), static_cast<size_t>(mark.size())) != 0) {
        ::shmdt(segment);
        return nullptr;
    }
    std::unique_ptr<Mailbox> mailbox(new Mailbox(key, record.id, segment, mark));
    if (mailbox->m_lockFd < 0)
        return nullptr;
    return mailbox;
}

bool Mailbox::tryLock()
{
    if (m_locked || m_lockFd < 0)
        return false;
    int result;
    // The call is retried when a signal interrupts it. With LOCK_NB, a lock held through another
    // open of the file gives false at once; a mailbox that already holds the lock also gets false.
    do
        result = ::flock(m_lockFd, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    m_locked = result == 0;
    return m_locked;
}

void Mailbox::unlock()
{
    if (!m_locked)
        return;
    ::flock(m_lockFd, LOCK_UN);
    m_locked = false;
}

void Mailbox::withdraw()
{
    const QString path = filePath(m_key, QStringLiteral(".mailbox"));
    if (path.isEmpty())
        return;
    const Record record = readRecord(path);
    // Both the id and the nonce must match, so a record that a newer create wrote over this one is
    // left in place.
    if (record.id == m_id && digestOf(m_key) + record.nonce == m_mark)
        QFile::remove(path);
}

}  // namespace Base
