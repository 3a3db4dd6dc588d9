#pragma once

#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QSize>
#include <QtCore/QString>

namespace Mvvm::Qml::detail {

// Where a window of this size stands once moved into the area: where it
// fits, wholly inside; where it does not, its top-left corner (the title bar
// and the menu bar) stays on the area.
QPoint keptInside(const QRect& placed, const QRect& area);

// The first place of a main window: centred on the screen, then kept inside
// the part of the screen that panels leave free.
QPoint centredOnScreen(const QRect& window, const QRect& screen, const QRect& available);

// How wide a window must be for its title bar to show the title whole: the
// title bold in the application's font, as title bars draw it, beside the
// window manager's icon and buttons. A fixed-size window is no narrower.
int titleBarWidth(const QString& title);

}  // namespace Mvvm::Qml::detail
