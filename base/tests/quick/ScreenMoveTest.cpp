/*
 * Runs only under the xcb platform with exactly two screens. For a window both hidden and shown, a
 * Screen following it must announce devicePixelRatioChanged exactly once when the window moves to
 * the second screen, take that screen's ratio, and afterwards react to the new screen's signals
 * while ignoring the old one's; the geometry signals are emitted by hand to stand for real
 * changes.
 */
#include <base/QmlScreen.h>

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtGui/QWindow>

#include <gtest/gtest.h>

namespace {

using Base::Qml::Screen;

// Runs on an X server with two separate screens.
TEST(ScreenMoveTest, MovingTheWindowToAnotherScreenAnnouncesItsRatio)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    const QList<QScreen*> screens = QGuiApplication::screens();
    ASSERT_EQ(screens.size(), 2);

    for (bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "shown" : "not shown");
        QWindow window(screens[0]);
        window.resize(200, 100);
        if (shown)
            window.show();
        Screen screen;
        screen.setWindow(&window);

        int announced = 0;
        QObject::connect(&screen, &Screen::devicePixelRatioChanged, [&] { ++announced; });
        window.setScreen(screens[1]);
        EXPECT_EQ(window.screen(), screens[1]);
        EXPECT_EQ(announced, 1);
        EXPECT_EQ(screen.devicePixelRatio(), screens[1]->devicePixelRatio());

        // The old screen is no longer followed.
        announced = 0;
        emit screens[0]->geometryChanged(screens[0]->geometry());
        EXPECT_EQ(announced, 0);
        emit screens[1]->virtualGeometryChanged(screens[1]->virtualGeometry());
        EXPECT_EQ(announced, 1);
    }
}

}  // namespace
