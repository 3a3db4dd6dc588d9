#include "KeyboardWindowKeeper.h"

#include "DialogState.h"

#include <QtCore/QEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QWindow>

namespace Mvvm::Qml::detail {
namespace {

bool canTakeKeyboard(const QWindow* window)
{
    return window && window->isVisible() && !(window->windowStates() & Qt::WindowMinimized)
        && !(window->flags() & Qt::WindowDoesNotAcceptFocus);
}

QWindow* shownMainWindow()
{
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (isMainWindow(window) && canTakeKeyboard(window))
            return window;
    }
    return nullptr;
}

}  // namespace

KeyboardWindowKeeper::KeyboardWindowKeeper(QObject* parent)
    : QObject(parent)
{
}

bool KeyboardWindowKeeper::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Show && event->type() != QEvent::Hide)
        return false;
    auto* window = qobject_cast<QWindow*>(watched);
    // Menus and tooltips come and go beside the window in use.
    if (!window || !window->isTopLevel() || window->type() == Qt::Popup || window->type() == Qt::ToolTip)
        return false;

    if (event->type() == QEvent::Show) {
        ++m_shows;
        if (isMainWindow(window)) {
            // Asked before the window is on the screen, it takes the
            // keyboard once it is.
            window->requestActivate();
            return false;
        }
        QWindow* focus = QGuiApplication::focusWindow();
        m_before.insert(window, focus != window ? focus : nullptr);
        return false;
    }

    const QPointer<QWindow> before = m_before.take(window);
    // A window that did not have the keyboard (one shown beside the window
    // in use) takes it from nobody. A modal one did, whether or not Qt has
    // heard so yet.
    if (QGuiApplication::focusWindow() != window && !window->isModal())
        return false;
    // Once the window is gone: a modal dialog returns from its loop first,
    // and what comes next may show a window that takes the keyboard itself.
    QMetaObject::invokeMethod(
        this,
        [this, closed = QPointer<QWindow>(window), before, owner = QPointer<QWindow>(window->transientParent()),
         shows = m_shows] {
            if (m_shows == shows)
                giveBack(closed, before, owner);
        },
        Qt::QueuedConnection);
    return false;
}

void KeyboardWindowKeeper::giveBack(QWindow* closed, QWindow* before, QWindow* owner) const
{
    // A modal window that is still up holds the keyboard for the windows it
    // blocks. Asking the window that has the keyboard again does no harm: a
    // window manager may have handed it over already, or Qt may not have
    // heard yet that it went.
    for (QWindow* candidate : {QGuiApplication::modalWindow(), before, owner, shownMainWindow()}) {
        if (candidate != closed && canTakeKeyboard(candidate)) {
            candidate->requestActivate();
            return;
        }
    }
}

}  // namespace Mvvm::Qml::detail
