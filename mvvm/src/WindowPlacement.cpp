#include "WindowPlacement.h"

#include <algorithm>

#include <QtGui/QFont>
#include <QtGui/QFontMetrics>
#include <QtGui/QGuiApplication>

namespace Mvvm::Qml::detail {

namespace {

// The window manager's icon and buttons beside a title, with room to spare:
// desktops that centre the title keep as much free on its other side.
constexpr int decorationsWidth = 160;

// The integer half of left + right and of top + bottom.
QPoint centreOf(const QRect& rect)
{
    return {(rect.left() + rect.right()) / 2, (rect.top() + rect.bottom()) / 2};
}

}  // namespace

QPoint keptInside(const QRect& placed, const QRect& area)
{
    // The far edge first, the near one last: a window larger than the area
    // ends at the area's top-left corner.
    const int left = std::max(area.left(), std::min(placed.left(), area.right() + 1 - placed.width()));
    const int top = std::max(area.top(), std::min(placed.top(), area.bottom() + 1 - placed.height()));
    return {left, top};
}

QPoint centredOnScreen(const QRect& window, const QRect& screen, const QRect& available)
{
    return keptInside(QRect(centreOf(screen) - centreOf(window), window.size()), available);
}

int titleBarWidth(const QString& title)
{
    if (title.isEmpty())
        return 0;
    QFont font = QGuiApplication::font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(title) + decorationsWidth;
}

}  // namespace Mvvm::Qml::detail
