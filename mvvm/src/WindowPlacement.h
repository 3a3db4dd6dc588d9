#pragma once

#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QSize>

namespace Mvvm::Qml::detail {

// Where a window of this size stands once moved into the area: where it
// fits, wholly inside; where it does not, its top-left corner (the title bar
// and the menu bar) stays on the area.
QPoint keptInside(const QRect& placed, const QRect& area);

// The first place of a main window: centred on the screen, then kept inside
// the part of the screen that panels leave free.
QPoint centredOnScreen(const QRect& window, const QRect& screen, const QRect& available);

}  // namespace Mvvm::Qml::detail
