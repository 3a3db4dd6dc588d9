/*
 * Finds, in a window's coordinates, the part of the window the screen's available area shows, and
 * places pop-ups inside it: margins that keep them there, a rectangle beside an item that goes
 * below or above and slides sideways, and a drop-down's room in global coordinates.
 */
#include <gui/QmlScreenArea.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>

#include <algorithm>

namespace Gui::Qml {

ScreenArea::ScreenArea(QObject* parent)
    : QObject(parent)
{
}

QRectF ScreenArea::visibleArea(QQuickItem* item) const
{
    const QQuickWindow* window = item ? item->window() : nullptr;
    if (!window)
        return {};
    const QRectF whole(QPointF(0, 0), QSizeF(window->size()));
    const QScreen* screen = window->screen();
    if (!screen)
        return whole;
    const QRect available = screen->availableGeometry();
    const QRectF mapped(QPointF(window->mapFromGlobal(available.topLeft())), QSizeF(available.size()));
    const QRectF shown = whole.intersected(mapped);
    // A window lying wholly outside the available area counts as all shown rather than none.
    return shown.isEmpty() ? whole : shown;
}

void ScreenArea::fitMargins(QObject* popup, QQuickItem* item, qreal margin) const
{
    const QQuickWindow* window = item ? item->window() : nullptr;
    if (!popup || !window)
        return;
    const QRectF area = visibleArea(item);
    popup->setProperty("leftMargin", area.left() + margin);
    popup->setProperty("topMargin", area.top() + margin);
    // Right and bottom margins run from the window's edges in to the shown area's, so a fully
    // shown window gets just the margin on every side.
    popup->setProperty("rightMargin", window->width() - area.right() + margin);
    popup->setProperty("bottomMargin", window->height() - area.bottom() + margin);
}

QRectF ScreenArea::besideRect(QQuickItem* item, qreal x, qreal below, qreal above, qreal width, qreal height,
                              bool preferAbove, qreal margin) const
{
    if (!item || !item->window())
        return {x, below, width, height};
    const QRectF area = visibleArea(item).adjusted(margin, margin, -margin, -margin);
    const qreal roomBelow = area.bottom() - item->mapToScene(QPointF(0, below)).y();
    const qreal roomAbove = item->mapToScene(QPointF(0, above)).y() - area.top();
    // With preferAbove it goes below only when above is too short and below has more room;
    // otherwise below whenever the height fits or below has at least as much room.
    const bool placeBelow = preferAbove ? roomAbove < height && roomBelow > roomAbove
                                        : roomBelow >= height || roomBelow >= roomAbove;
    // The height shrinks to the chosen side's room, never below zero.
    const qreal shownHeight = std::min(height, std::max<qreal>(0, placeBelow ? roomBelow : roomAbove));
    const qreal sceneLeft = item->mapToScene(QPointF(x, 0)).x();
    // E.g. sceneLeft 790, area right 800, width 100: fitted is 700, so x moves left by 90.
    const qreal fitted = std::max(area.left(), std::min(sceneLeft, area.right() - width));
    return {x + fitted - sceneLeft, placeBelow ? below : above - shownHeight, width, shownHeight};
}

QRectF ScreenArea::dropDownArea(QQuickItem* title, qreal height) const
{
    const QQuickWindow* window = title ? title->window() : nullptr;
    const QScreen* screen = window ? window->screen() : nullptr;
    if (!screen)
        return {};
    const QRectF available(screen->availableGeometry());
    const QPointF top = title->mapToGlobal(QPointF(0, 0));
    const qreal bottom = title->mapToGlobal(QPointF(0, title->height())).y();
    const qreal roomBelow = std::max<qreal>(0, available.bottom() - bottom);
    const qreal roomAbove = std::max<qreal>(0, top.y() - available.top());
    // The width stays 0; the height is the room on that side, not the height asked for.
    if (height <= roomBelow || roomBelow >= roomAbove)
        return {top.x(), bottom, 0, roomBelow};
    return {top.x(), top.y() - std::min(height, roomAbove), 0, roomAbove};
}

}  // namespace Gui::Qml
