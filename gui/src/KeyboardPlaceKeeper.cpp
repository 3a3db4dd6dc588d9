#include "KeyboardPlaceKeeper.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QQuickWindow>

namespace Gui {

namespace {

constexpr const char* reasonProperty = "focusReason";

bool byKeyboard(const QVariant& reason)
{
    const int value = reason.toInt();
    return value == Qt::TabFocusReason || value == Qt::BacktabFocusReason || value == Qt::ShortcutFocusReason;
}

bool canHoldFocus(const QQuickItem* item)
{
    return item && item->isVisible() && item->isEnabled();
}

}  // namespace

KeyboardPlaceKeeper::KeyboardPlaceKeeper(QObject* parent)
    : QObject(parent)
{
}

void KeyboardPlaceKeeper::install()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || app->findChild<KeyboardPlaceKeeper*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    app->installEventFilter(new KeyboardPlaceKeeper(app));
}

bool KeyboardPlaceKeeper::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut)
        return false;
    auto* window = qobject_cast<QQuickWindow*>(watched);
    if (!window)
        return false;
    watch(window);
    if (event->type() == QEvent::FocusIn)
        return false;
    // Before the window takes the focus from the item.
    QQuickItem* item = window->activeFocusItem();
    if (!item || item == window->contentItem())
        m_places.remove(window);
    else
        m_places.insert(window, Place{item, item->property(reasonProperty)});
    return false;
}

void KeyboardPlaceKeeper::watch(QQuickWindow* window)
{
    if (m_watches.contains(window))
        return;
    m_watches.insert(window, Watch{});
    connect(window, &QQuickWindow::activeFocusItemChanged, this, [this, window] { focusChanged(window); });
    // The watched item may outlive its window while the window's items are
    // torn down: its connections go with the window.
    connect(window, &QObject::destroyed, this, [this, window] {
        if (const auto found = m_watches.constFind(window); found != m_watches.constEnd()) {
            for (const QMetaObject::Connection& connection : found->connections)
                disconnect(connection);
        }
        m_watches.remove(window);
        m_places.remove(window);
    });
}

void KeyboardPlaceKeeper::focusChanged(QQuickWindow* window)
{
    QQuickItem* now = window->activeFocusItem();
    Watch& watch = m_watches[window];
    if (now != watch.item) {
        for (const QMetaObject::Connection& connection : qAsConst(watch.connections))
            disconnect(connection);
        watch.connections.clear();
        watch.item = now;
        if (now && now != window->contentItem()) {
            const auto gone = [this, window = QPointer<QQuickWindow>(window), now = QPointer<QQuickItem>(now)] {
                if (window && now)
                    leaveLater(window, now);
            };
            watch.connections = {connect(now, &QQuickItem::visibleChanged, this, gone),
                                 connect(now, &QQuickItem::enabledChanged, this, gone)};
        }
    }
    // The focus went out (a dialog is active, which leaves its parent active
    // too), or it came back.
    if (QGuiApplication::focusWindow() != window || !m_places.contains(window))
        return;
    const Place place = m_places.take(window);
    if (!now)
        return;
    // The item went while the window was not active: Qt left the keyboard
    // with what held it.
    if (now != place.item) {
        if (!canHoldFocus(place.item) && !now->activeFocusOnTab())
            leave(window, now, place.reason);
        return;
    }
    if (!canHoldFocus(now)) {
        leave(window, now, place.reason);
        return;
    }
    if (place.reason.isValid() && now->property(reasonProperty) != place.reason)
        now->setProperty(reasonProperty, place.reason);
}

// Once the events at hand are done: what hid the item may give the keyboard
// a place of its own (a pop-up that closes gives it back to its opener).
void KeyboardPlaceKeeper::leaveLater(QQuickWindow* window, QQuickItem* item)
{
    if (canHoldFocus(item))
        return;
    const QVariant reason = item->property(reasonProperty);
    QMetaObject::invokeMethod(
        this,
        [this, window = QPointer<QQuickWindow>(window), item = QPointer<QQuickItem>(item), reason] {
            if (window && item && QGuiApplication::focusWindow() == window && window->activeFocusItem() == item
                && !canHoldFocus(item))
                leave(window, item, reason);
        },
        Qt::QueuedConnection);
}

void KeyboardPlaceKeeper::leave(QQuickWindow*, QQuickItem* item, const QVariant& reason)
{
    // From a hidden item Qt's chain may first come to a holder that is no
    // stop; the walk ends where it began.
    QQuickItem* next = item;
    for (int step = 0; step < 1000; ++step) {
        next = next->nextItemInFocusChain(true);
        if (!next || next == item)
            return;
        if (next->activeFocusOnTab() && canHoldFocus(next)) {
            next->forceActiveFocus(byKeyboard(reason) ? Qt::TabFocusReason : Qt::OtherFocusReason);
            return;
        }
    }
}

}  // namespace Gui
