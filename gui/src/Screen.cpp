/*
 * Gives process-wide access to screen geometry and DPI through a replaceable implementation. The
 * default implementation reads Qt's primary screen. replaceImpl swaps in another implementation
 * and hands back the previous one; passing null restores the default.
 */
#include <gui/Screen.h>

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>

namespace Gui {
namespace {

class DefaultScreenImpl : public Screen::Impl
{
public:
    QRect geometry() const override { return QGuiApplication::primaryScreen()->geometry(); }
    int dpi() const override
    {
        // Logical DPI truncated to an int, e.g. 96.0 -> 96.
        return static_cast<int>(QGuiApplication::primaryScreen()->logicalDotsPerInch());
    }
};

}  // namespace

Screen::Screen()
    : m_impl(std::make_unique<DefaultScreenImpl>())
{
}

Screen::~Screen() = default;

Screen& Screen::instance()
{
    // Built on first call; C++ guarantees this local static is initialised once, even across
    // threads.
    static Screen screen;
    return screen;
}

QRect Screen::geometry() const
{
    return m_impl->geometry();
}

int Screen::dpi() const
{
    return m_impl->dpi();
}

std::unique_ptr<Screen::Impl> Screen::replaceImpl(std::unique_ptr<Impl> impl)
{
    if (!impl)
        impl = std::make_unique<DefaultScreenImpl>();
    // The replaced implementation goes back to the caller, who may restore it later.
    m_impl.swap(impl);
    return impl;
}

}  // namespace Gui
