#include "KeyboardPlaceKeeper.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QQuickWindow>

#include <memory>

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

bool isStop(const QQuickItem* item)
{
    return canHoldFocus(item) && item->activeFocusOnTab();
}

// Whether the keyboard is still on from, in the active window, with the
// item stood unable to hold it: the item itself, or the one whose place Qt
// left with from, a holder that is no stop.
bool lost(const QQuickWindow* window, QQuickItem* from, const QQuickItem* stood)
{
    return window && from && QGuiApplication::focusWindow() == window && window->activeFocusItem() == from
           && !canHoldFocus(stood) && (stood == from || !from->activeFocusOnTab());
}

// The stops beside the item, in its parent.
QList<QQuickItem*> stopsBeside(const QQuickItem* item)
{
    QList<QQuickItem*> stops;
    if (QQuickItem* parent = item ? item->parentItem() : nullptr) {
        for (QQuickItem* sibling : parent->childItems()) {
            if (sibling != item && isStop(sibling))
                stops.append(sibling);
        }
    }
    return stops;
}

// The stop beside the item that covers most of where it stands; none where
// none covers any of it.
QQuickItem* inPlaceOf(const QQuickItem* item)
{
    QQuickItem* found = nullptr;
    qreal most = 0;
    const QRectF place(item ? item->position() : QPointF(), item ? item->size() : QSizeF());
    for (QQuickItem* stop : stopsBeside(item)) {
        const QRectF shared = place.intersected(QRectF(stop->position(), stop->size()));
        if (const qreal area = shared.width() * shared.height(); area > most) {
            found = stop;
            most = area;
        }
    }
    return found;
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
                if (window && now && !canHoldFocus(now))
                    leaveLater(window, now, now->property(reasonProperty), now);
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
    if (now == place.item && place.reason.isValid() && now->property(reasonProperty) != place.reason)
        now->setProperty(reasonProperty, place.reason);
    // The item went while the window was not active: Qt left the keyboard
    // with what held it, or with the item, hidden. Qt tells of the item
    // before the items hear of their focus: what shows only while it has
    // the keyboard (a row's buttons) shows once the events at hand are done.
    leaveLater(window, now, place.reason, now == place.item ? now : place.item.data());
}

// Once the events at hand are done: what hid the item may give the keyboard
// a place of its own (a pop-up that closes gives it back to its opener).
void KeyboardPlaceKeeper::leaveLater(QQuickWindow* window, QQuickItem* from, const QVariant& reason, QQuickItem* stood)
{
    QMetaObject::invokeMethod(
        this,
        [this, window = QPointer<QQuickWindow>(window), from = QPointer<QQuickItem>(from),
         stood = QPointer<QQuickItem>(stood), reason] {
            if (lost(window, from, stood))
                leave(window, from, reason, stood);
        },
        Qt::QueuedConnection);
}

// A control that shows where the hidden one stood (the toolbar's Compress
// in place of the empty window's) takes the keyboard; stops beside it stand
// where they will once the window has laid out what changed, on its next
// frame. Without one the keyboard goes on to the next stop.
void KeyboardPlaceKeeper::leave(QQuickWindow* window, QQuickItem* from, const QVariant& reason, QQuickItem* stood)
{
    if (!window->isExposed() || stopsBeside(stood).isEmpty()) {
        moveOn(from, reason, stood);
        return;
    }
    auto once = std::make_shared<QMetaObject::Connection>();
    *once = connect(window, &QQuickWindow::afterAnimating, this,
                    [this, once, window = QPointer<QQuickWindow>(window), from = QPointer<QQuickItem>(from),
                     stood = QPointer<QQuickItem>(stood), reason] {
                        disconnect(*once);
                        if (lost(window, from, stood))
                            moveOn(from, reason, stood);
                    });
    window->update();
}

void KeyboardPlaceKeeper::moveOn(QQuickItem* from, const QVariant& reason, QQuickItem* stood)
{
    const Qt::FocusReason given = byKeyboard(reason) ? Qt::TabFocusReason : Qt::OtherFocusReason;
    if (QQuickItem* successor = inPlaceOf(stood)) {
        successor->forceActiveFocus(given);
        return;
    }
    // From a hidden item Qt's chain may first come to a holder that is no
    // stop; the walk ends where it began.
    QQuickItem* next = from;
    for (int step = 0; step < 1000; ++step) {
        next = next->nextItemInFocusChain(true);
        if (!next || next == from)
            return;
        if (isStop(next)) {
            next->forceActiveFocus(given);
            return;
        }
    }
}

}  // namespace Gui
