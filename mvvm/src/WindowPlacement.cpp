#include "WindowPlacement.h"

#include <algorithm>

namespace Mvvm::Qml::detail {

namespace {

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

}  // namespace Mvvm::Qml::detail
