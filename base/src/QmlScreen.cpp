/*
 * Tracks the screen of a chosen window and emits devicePixelRatioChanged when the window, its
 * screen or that screen's geometry changes. setWindow calls resetScreen, which reconnects to the
 * current screen and then calls updateProperties. devicePixelRatio falls back to the application's
 * ratio, and then to 1.0.
 */
#include <base/QmlScreen.h>

#include <QtGui/QGuiApplication>

namespace Base::Qml {

Screen::Screen(QObject* parent)
    : QObject(parent)
{
}

QWindow* Screen::window() const
{
    return m_window.data();
}

void Screen::setWindow(QWindow* window)
{
    // Setting the same window again emits nothing.
    if (window == m_window.data())
        return;
    if (m_window)
        disconnect(m_window, &QWindow::screenChanged, this, &Screen::resetScreen);
    m_window = window;
    if (window)
        connect(window, &QWindow::screenChanged, this, &Screen::resetScreen);
    emit windowChanged();
    resetScreen();
}

double Screen::devicePixelRatio() const
{
    if (m_screen)
        return m_screen->devicePixelRatio();
    // Without a window or screen, the application's ratio is used; without a GUI application, 1.0.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return app->devicePixelRatio();
    return 1.0;
}

void Screen::resetScreen()
{
    // The old screen's signals are cut first, so its changes stop arriving once the window has
    // moved.
    if (m_screen) {
        disconnect(m_screen, &QScreen::geometryChanged, this, &Screen::updateProperties);
        disconnect(m_screen, &QScreen::virtualGeometryChanged, this, &Screen::updateProperties);
    }
    m_screen.clear();
    if (m_window) {
        m_screen = m_window->screen();
        if (m_screen) {
            connect(m_screen, &QScreen::geometryChanged, this, &Screen::updateProperties);
            connect(m_screen, &QScreen::virtualGeometryChanged, this, &Screen::updateProperties);
        }
    }
    updateProperties();
}

void Screen::updateProperties()
{
    emit devicePixelRatioChanged();
}

}  // namespace Base::Qml
