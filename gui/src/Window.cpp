/*
 * Places top-level widgets: centerInActiveWindow centres a widget over a reference window and
 * reports whether one was found, and centerInDesktop centres it on the primary screen unless it
 * already lies wholly inside one screen and force is false.
 */
#include <gui/Window.h>

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QWidget>

#include <optional>

namespace Gui {
namespace {

// Takes the first of: the active widget window, the focus window unless it is a popup, the modal
// window, the first main window, then the first visible top-level window; with none of these it
// returns nullopt.
std::optional<QRect> referenceFrame()
{
    if (QWidget* active = QApplication::activeWindow())
        return active->frameGeometry();
    QWindow* focus = QGuiApplication::focusWindow();
    if (focus && focus->type() != Qt::Popup)
        return focus->frameGeometry();
    if (QWindow* modal = QGuiApplication::modalWindow())
        return modal->frameGeometry();
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(widget))
            return widget->frameGeometry();
    }
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->isVisible())
            return window->frameGeometry();
    }
    return std::nullopt;
}

}  // namespace

bool Window::centerInActiveWindow(QWidget* widget, bool useSizeHint)
{
    const std::optional<QRect> target = referenceFrame();
    if (!target)
        return false;
    const QSize size = useSizeHint ? widget->sizeHint() : widget->frameGeometry().size();
    // QRect right() is left + width - 1, so a frame at x 0 and 100 wide gives centre 49.
    const QPoint centre((target->left() + target->right()) / 2,
                        (target->top() + target->bottom()) / 2);
    widget->move(centre.x() - size.width() / 2, centre.y() - size.height() / 2);
    return true;
}

void Window::centerInDesktop(QWidget* widget, bool force)
{
    const QRect frame = widget->frameGeometry();
    if (!force) {
        for (const QScreen* screen : QGuiApplication::screens()) {
            if (screen->geometry().contains(frame))
                return;
        }
    }
    const QRect desktop = QGuiApplication::primaryScreen()->geometry();
    widget->move(desktop.left() + (desktop.width() - frame.width()) / 2,
                 desktop.top() + (desktop.height() - frame.height()) / 2);
}

}  // namespace Gui
