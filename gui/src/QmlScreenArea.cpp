#include <gui/QmlScreenArea.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>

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
    return shown.isEmpty() ? whole : shown;
}

}  // namespace Gui::Qml
