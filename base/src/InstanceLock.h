#pragma once

#include <QString>

namespace Base {

// Whether another process runs as the first instance for a key, decided by an
// flock on a file named from the key in the user's runtime folder. Unlike a
// shared-memory segment the lock cannot outlive its holder. Locks of two
// objects exclude each other even within one process.
class InstanceLock {
public:
    enum class State { Acquired, HeldElsewhere, Unavailable };

    explicit InstanceLock(const QString& key);
    ~InstanceLock();

    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    State state() const { return m_state; }

private:
    int m_fd = -1;
    State m_state = State::Unavailable;
};

}  // namespace Base
