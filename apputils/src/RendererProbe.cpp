/*
 * Finds the OpenGL renderer name on a worker thread while start-up continues; renderer() and the
 * destructor join that thread before its result is read or the surface is freed.
 */
#include "RendererProbe.h"

#include <system_error>

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>

namespace AppUtils::Qml {

namespace {

QString probe(QOffscreenSurface& surface)
{
    QOpenGLContext context;
    // Any failure gives an empty name, which callers read as no OpenGL context being possible.
    if (!context.create() || !context.makeCurrent(&surface))
        return {};
    const auto* name = reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
    QString renderer = QString::fromLatin1(name ? name : "");
    context.doneCurrent();
    return renderer;
}

}  // namespace

RendererProbe::RendererProbe() : m_surface(std::make_unique<QOffscreenSurface>())
{
    // The surface belongs to the GUI thread; the context to the probe's.
    m_surface->create();
    try {
        m_thread = std::thread([this] { m_renderer = probe(*m_surface); });
    } catch (const std::system_error&) {
        m_renderer = probe(*m_surface);
    }
}

RendererProbe::~RendererProbe()
{
    if (m_thread.joinable())
        m_thread.join();
}

QString RendererProbe::renderer()
{
    if (m_thread.joinable())
        m_thread.join();
    return m_renderer;
}

}  // namespace AppUtils::Qml
