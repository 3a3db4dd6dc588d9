/*
 * Queries and acts on the X server directly through a connection of its own, opened in the
 * constructor and closed in the destructor, so each answer is what the server holds rather than
 * what the program under test believes. Every method uses that one display, and keyboardGrabbed
 * keeps a hidden 1x1 window in m_unshown across calls. picture and shownPopups install noteError
 * around requests that may hit windows destroyed meanwhile, with XSync before the old handler
 * comes back so those requests' errors reach it.
 */
#include "XServerView.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <bit>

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
    // A failed query returns the all-zero Geometry.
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
    // XSync waits until the server has handled the map, so a query made right after already sees
    // the window.
    XSync(m_display, False);
    return window;
}

bool XServerView::isAbove(unsigned long upper, unsigned long lower)
{
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    // XQueryTree lists the root's children bottom first, so a higher index means stacked higher; a
    // window that is not a direct child of the root keeps index -1 and the answer is false.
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

unsigned long XServerView::focus()
{
    Window window = 0;
    int revert = 0;
    XGetInputFocus(m_display, &window, &revert);
    return window;
}

bool XServerView::keyboardGrabbed()
{
    // The server answers that another client holds the grab before it looks
    // at the window: on a window that is not shown, no grab is ever made.
    if (!m_unshown)
        m_unshown = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, 0, 1, 1, 0, 0, 0);
    // The grab succeeds only when no other client holds the keyboard, and it is released at once,
    // so asking leaves no grab behind.
    const int result = XGrabKeyboard(m_display, m_unshown, False, GrabModeAsync, GrabModeAsync, CurrentTime);
    if (result == GrabSuccess)
        XUngrabKeyboard(m_display, CurrentTime);
    return result == AlreadyGrabbed;
}

std::vector<long> XServerView::property(unsigned long window, const char* name)
{
    // With only_if_exists True, a name the server has never interned yields None instead of being
    // created, so the window cannot have that property.
    const Atom atom = XInternAtom(m_display, name, True);
    if (atom == None)
        return {};
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    std::vector<long> values;
    // The length is in 32-bit units, so at most 64 values are read and a longer property is cut
    // off; an 8- or 16-bit property gives an empty result.
    if (XGetWindowProperty(m_display, window, atom, 0, 64, False, AnyPropertyType, &type, &format, &count, &left,
                           &data) == Success
        && format == 32) {
        // Xlib hands 32-bit values out as longs.
        const auto* longs = reinterpret_cast<const long*>(data);
        values.assign(longs, longs + count);
    }
    // The buffer Xlib returned is released even when the format did not match.
    if (data)
        XFree(data);
    return values;
}

namespace {

// A picture of a window that is unmapped meanwhile is an error of the
// request, not of the test.
int requestFailed = 0;

int noteError(Display*, XErrorEvent*)
{
    requestFailed = 1;
    return 0;
}

// The 8-bit value of one colour channel of a pixel, whatever the visual's depth.
std::uint32_t channel(unsigned long pixel, unsigned long mask)
{
    if (!mask)
        return 0;
    // Shifts the field down to bit 0 and scales it to 0-255: with the 5-bit mask 0xF800, a field
    // of 31 gives 31*255/31 = 255 and a field of 16 gives 4080/31 = 131.
    const unsigned long value = (pixel & mask) >> std::countr_zero(mask);
    const unsigned long maximum = mask >> std::countr_zero(mask);
    return static_cast<std::uint32_t>(value * 255 / maximum);
}

}  // namespace

XServerView::Picture XServerView::picture(unsigned long window)
{
    XWindowAttributes attributes{};
    // Only a viewable window has contents to read; anything else returns an empty Picture.
    if (!XGetWindowAttributes(m_display, window, &attributes) || attributes.map_state != IsViewable)
        return {};
    // Flushing earlier requests first keeps their errors from being counted against XGetImage.
    XSync(m_display, False);
    requestFailed = 0;
    const auto previous = XSetErrorHandler(&noteError);
    XImage* image = XGetImage(m_display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    XSync(m_display, False);
    XSetErrorHandler(previous);
    if (!image || requestFailed) {
        if (image)
            XDestroyImage(image);
        return {};
    }
    Picture picture{attributes.width, attributes.height, {}};
    picture.pixels.reserve(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height));
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            // Each pixel is rebuilt as 0xRRGGBB from the image's masks, so the result does not
            // depend on the visual's depth.
            picture.pixels.push_back(channel(pixel, image->red_mask) << 16 | channel(pixel, image->green_mask) << 8 |
                                     channel(pixel, image->blue_mask));
        }
    }
    XDestroyImage(image);
    return picture;
}

std::vector<unsigned long> XServerView::shownPopups()
{
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    std::vector<unsigned long> popups;
    if (!XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count))
        return popups;
    // A window may go between the list and the look at it.
    const auto previous = XSetErrorHandler(&noteError);
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes attributes{};
        // override_redirect marks windows that place themselves without the window manager; the
        // loop keeps XQueryTree's bottom-to-top order.
        if (XGetWindowAttributes(m_display, children[i], &attributes) && attributes.map_state == IsViewable
            && attributes.override_redirect)
            popups.push_back(children[i]);
    }
    XSync(m_display, False);
    XSetErrorHandler(previous);
    if (children)
        XFree(children);
    return popups;
}

}  // namespace marlo::test
