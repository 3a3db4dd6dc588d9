#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

namespace Base {

// Blocks an object's signals for a scope. It unblocks on destruction rather
// than restoring the earlier state, so the first of nested blockers on one
// object to end unblocks it.
class SignalBlocker {
public:
    explicit SignalBlocker(QObject* object);
    virtual ~SignalBlocker();

    SignalBlocker(const SignalBlocker&) = delete;
    SignalBlocker& operator=(const SignalBlocker&) = delete;

private:
    QPointer<QObject> m_object;
};

}  // namespace Base
