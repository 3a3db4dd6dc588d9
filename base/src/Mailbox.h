#pragma once

#include <memory>

#include <QByteArray>
#include <QString>

namespace Base {

// The single-instance mailbox: a System V segment that only this user can
// open, found through a record in the user's own runtime folder. It has no
// key: a segment at a key can be made first by anyone who can guess the key,
// and two instances whose keys meet would share one.
//
// The segment holds the slot (a state byte, then the text) and, after it, a
// mark: the digest of the instance key and a number drawn for this mailbox,
// which the record repeats.
class Mailbox {
public:
    static constexpr int slotSize = 1024;
    // The mark's size; the segment is the slot and the mark.
    static constexpr int markSize = 36;

    // The user's own folder for the instance lock and the mailbox's record:
    // the runtime folder when it is a folder of this user that no one else
    // may enter; empty otherwise.
    static QString privateFolder();
    // A file of key's in the private folder; empty without one.
    static QString filePath(const QString& key, const QString& suffix);

    // A new, empty mailbox for key, recorded for later starts; null when none
    // can be made.
    static std::unique_ptr<Mailbox> create(const QString& key);
    // The mailbox recorded for key, when its segment is this user's alone and
    // bears key's mark; null otherwise (none recorded, gone, or not ours).
    static std::unique_ptr<Mailbox> open(const QString& key);

    ~Mailbox();
    Mailbox(const Mailbox&) = delete;
    Mailbox& operator=(const Mailbox&) = delete;

    // The slot's slotSize bytes; read and write them only while locked.
    char* slot() const { return m_slot; }
    // Takes the slot's lock if no other holds it; never waits.
    bool tryLock();
    void unlock();
    // Takes back the record if it still names this mailbox.
    void withdraw();
    int id() const { return m_id; }

private:
    Mailbox(const QString& key, int id, char* segment, QByteArray mark);

    QString m_key;
    int m_id = -1;
    char* m_slot = nullptr;
    QByteArray m_mark;
    int m_lockFd = -1;
    bool m_locked = false;
};

}  // namespace Base
