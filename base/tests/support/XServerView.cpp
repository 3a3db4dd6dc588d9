#include "XServerView.h"

#include <X11/Xlib.h>

namespace marlo::test {

XServerView::XServerView()
    : m_display(XOpenDisplay(nullptr))
{
}

XServerView::~XServerView()
{
    if (m_display)
        XCloseDisplay(m_display);
}

XServerView::Geometry XServerView::geometry(unsigned long window)
{
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(m_display, window, &attributes))
        return {};
    int x = 0;
    int y = 0;
    Window child = 0;
    XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), 0, 0, &x, &y, &child);
    return {x, y, attributes.width, attributes.height};
}

unsigned long XServerView::cover(const Geometry& area)
{
    const Window window = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), area.x, area.y,
                                              static_cast<unsigned>(area.width),
                                              static_cast<unsigned>(area.height), 0, 0, 0);
    XMapRaised(m_display, window);
    XSync(m_display, False);
    return window;
}

bool XServerView::isAbove(unsigned long upper, unsigned long lower)
{
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count))
        return false;
    // Bottom to top.
    int upperIndex = -1;
    int lowerIndex = -1;
    for (unsigned i = 0; i < count; ++i) {
        if (children[i] == upper)
            upperIndex = static_cast<int>(i);
        if (children[i] == lower)
            lowerIndex = static_cast<int>(i);
    }
    if (children)
        XFree(children);
    return upperIndex >= 0 && lowerIndex >= 0 && upperIndex > lowerIndex;
}

}  // namespace marlo::test
