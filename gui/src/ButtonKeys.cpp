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
    if (!m_enabled || watched != m_target)
        return false;
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // A shortcut of the window on Return must not take the key from the
        // focused button.
        if (!isReturn(event))
            return false;
        event->accept();
        return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        if (!isReturn(event))
            return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        QKeyEvent space(key->type(), Qt::Key_Space, key->modifiers() & ~Qt::KeypadModifier, QStringLiteral(" "),
                        key->isAutoRepeat(), static_cast<ushort>(key->count()));
        space.setAccepted(false);
        QCoreApplication::sendEvent(watched, &space);
        event->setAccepted(space.isAccepted());
        return space.isAccepted();
    }
    default:
        return false;
    }
}

}  // namespace Gui
