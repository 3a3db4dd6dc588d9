#include "ButtonKeys.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace Gui {

namespace {

bool isReturn(const QEvent* event)
{
    const auto* key = static_cast<const QKeyEvent*>(event);
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

}  // namespace

ButtonKeys::ButtonKeys(QObject* parent)
    : QObject(parent)
{
}

QQuickItem* ButtonKeys::target() const
{
    return m_target;
}

void ButtonKeys::setTarget(QQuickItem* target)
{
    if (m_target == target)
        return;
    if (m_target)
        m_target->removeEventFilter(this);
    m_target = target;
    if (m_target)
        m_target->installEventFilter(this);
    emit targetChanged();
}

bool ButtonKeys::isEnabled() const
{
    return m_enabled;
}

void ButtonKeys::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    emit enabledChanged();
}

bool ButtonKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_target)
        return false;
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // A shortcut of the window on Return must not take the key from the
        // focused button.
        if (!m_enabled || !isReturn(event))
            return false;
        event->accept();
        return true;
    case QEvent::KeyPress: {
        if (!m_enabled || !isReturn(event))
            return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        // A held key clicks once.
        if (key->isAutoRepeat()) {
            event->setAccepted(m_taken);
            return m_taken;
        }
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, modifiers, QStringLiteral(" "));
        press.setAccepted(false);
        QCoreApplication::sendEvent(watched, &press);
        m_taken = press.isAccepted();
        if (!m_taken)
            return false;
        event->accept();
        // The click may open a dialog, or end the button and this with it.
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, modifiers, QStringLiteral(" "));
        QCoreApplication::sendEvent(watched, &release);
        return true;
    }
    case QEvent::KeyRelease:
        // Also when the press turned this off (opened a combo box's list).
        if (!isReturn(event) || !m_taken)
            return false;
        if (!static_cast<const QKeyEvent*>(event)->isAutoRepeat())
            m_taken = false;
        event->accept();
        return true;
    default:
        return false;
    }
}

}  // namespace Gui
