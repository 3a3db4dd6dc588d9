#pragma once

// The X server's own view of its top-level windows, through a connection of
// the test: what a program under test sent counts, whatever it believes.
// Window ids are the server's numbers (xdotool's, QWindow::winId()).

#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "support/LogCapture.h"

struct _XDisplay;

namespace marlo::test {

class XServerView {
public:
    struct Geometry {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    // Opens $DISPLAY.
    XServerView();
    ~XServerView();
    XServerView(const XServerView&) = delete;
    XServerView& operator=(const XServerView&) = delete;

    bool isOpen() const { return m_display != nullptr; }

    // Where the window is on the root window; all zero when it is unknown.
    Geometry geometry(unsigned long window);

    // A plain window of this connection, mapped on top of the given area and
    // destroyed with the view.
    unsigned long cover(const Geometry& area);

    // Whether both are children of the root and upper is stacked higher.
    bool isAbove(unsigned long upper, unsigned long lower);

    // The window that has the keyboard: a window's id, or the root window's,
    // 1 (the pointer's root) or 0 (none) where no window has it.
    unsigned long focus();

    // Whether another client holds the keyboard to itself, as a pop-up menu
    // does while it is open; asking takes no grab.
    bool keyboardGrabbed();

    // The shown windows that bypass a window manager (menus, tooltips),
    // bottom to top.
    std::vector<unsigned long> shownPopups();

    // The 32-bit values of one of the window's properties (a window for
    // WM_TRANSIENT_FOR, the flags, functions and decorations for
    // _MOTIF_WM_HINTS); empty when it has none.
    std::vector<long> property(unsigned long window, const char* name);

    // What the window shows, as the server holds it: 0xRRGGBB row by row.
    struct Picture {
        int width = 0;
        int height = 0;
        std::vector<std::uint32_t> pixels;

        std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
    };
    // Empty when the window is gone or not viewable.
    Picture picture(unsigned long window);

    // Polls without running any event loop, so only what the other program
    // did on its own can make the condition hold; false on the hang guard.
    template <class Condition>
    static bool waitUntil(Condition condition)
    {
        const auto end = std::chrono::steady_clock::now() + hangGuard;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }

private:
    _XDisplay* m_display;
    // A window of this connection that is never shown.
    unsigned long m_unshown = 0;
};

}  // namespace marlo::test
