#pragma once

#include <QtCore/QRect>

#include <memory>

namespace Gui {

// The primary screen's geometry and logical DPI, behind a replaceable
// implementation so that code reading them can be tested on any screen.
class Screen
{
public:
    class Impl
    {
    public:
        virtual ~Impl() = default;
        virtual QRect geometry() const = 0;
        virtual int dpi() const = 0;
    };

    Screen();
    ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    // The process-wide facade, made on first use.
    static Screen& instance();

    QRect geometry() const;
    // Logical dots per inch, truncated toward zero.
    int dpi() const;

    // For tests: installs another implementation and hands back the one it
    // replaces, so the caller can put it back. Null restores the default.
    std::unique_ptr<Impl> replaceImpl(std::unique_ptr<Impl> impl);

private:
    std::unique_ptr<Impl> m_impl;
};

}  // namespace Gui
