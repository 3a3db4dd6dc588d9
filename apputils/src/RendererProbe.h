#pragma once

#include <memory>
#include <thread>

#include <QString>

class QOffscreenSurface;

namespace AppUtils::Qml {

// Names the OpenGL renderer (GL_RENDERER) from a context made on a thread of
// its own: loading a driver takes a few hundred milliseconds, which start-up
// spends on other work meanwhile. Made on the GUI thread.
class RendererProbe {
public:
    RendererProbe();
    ~RendererProbe();
    RendererProbe(const RendererProbe&) = delete;
    RendererProbe& operator=(const RendererProbe&) = delete;

    // Waits for the probe. Empty when no OpenGL context can be made.
    QString renderer();

private:
    std::unique_ptr<QOffscreenSurface> m_surface;
    QString m_renderer;
    std::thread m_thread;
};

}  // namespace AppUtils::Qml
