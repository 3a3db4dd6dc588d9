#pragma once

class QWidget;

namespace Gui {

// Placing top-level widgets before they are shown.
class Window
{
public:
    // Centres the widget over the active window, else the focus window (not a
    // popup), the modal window, the first main window or the first visible
    // top-level window. The widget is assumed to stand at the origin; with
    // useSizeHint its size hint stands for its not yet settled size. False,
    // and nothing moves, when there is no such window.
    static bool centerInActiveWindow(QWidget* widget, bool useSizeHint);

    // Centres the widget on the primary screen unless it already lies wholly
    // on one screen; force centres it regardless.
    static void centerInDesktop(QWidget* widget, bool force);
};

}  // namespace Gui
