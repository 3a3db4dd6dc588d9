/*
 * A switchable command: trigger() runs the handler from setHandler() and then emits triggered(),
 * both only while enabled. setEnabled() signals only on a real change.
 */
#include <base/Action.h>

#include <utility>

namespace Base {

Action::Action(QObject* parent)
    : QObject(parent)
{
}

bool Action::isEnabled() const
{
    return m_enabled;
}

void Action::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    emit enabledChanged();
}

void Action::setHandler(std::function<void()> handler)
{
    m_handler = std::move(handler);
}

void Action::trigger()
{
    if (!m_enabled)
        return;
    if (m_handler)
        m_handler();
    emit triggered();
}

}  // namespace Base
