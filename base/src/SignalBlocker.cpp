/*
 * Blocks an object's signals while the guard lives and unblocks them when it is destroyed; with a
 * null object both steps do nothing.
 */
#include <base/SignalBlocker.h>

namespace Base {

SignalBlocker::SignalBlocker(QObject* object)
    : m_object(object)
{
    if (m_object)
        m_object->blockSignals(true);
}

SignalBlocker::~SignalBlocker()
{
    if (m_object)
        m_object->blockSignals(false);
}

}  // namespace Base
