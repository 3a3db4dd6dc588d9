/*
 * Tests Screen from C++. Signals records windowChanged and devicePixelRatioChanged as "window" and
 * "ratio" in the order heard, and take() hands the log over and empties it, so each check sees
 * only what the last steps emitted. The cases cover no window, a new window, the same window
 * again, a destroyed window, switching windows, and access through the property system.
 */
#include <base/QmlScreen.h>

#include <QtGui/QGuiApplication>
#include <QtGui/QWindow>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Base::Qml::Screen;

struct Signals {
    explicit Signals(Screen& screen)
    {
        QObject::connect(&screen, &Screen::windowChanged, [this] { log.push_back("window"); });
        QObject::connect(&screen, &Screen::devicePixelRatioChanged, [this] { log.push_back("ratio"); });
    }

    std::vector<std::string> take() { return std::exchange(log, {}); }

    std::vector<std::string> log;
};

TEST(ScreenTest, FollowsTheGivenWindow)
{
    Screen screen;
    Signals heard(screen);
    // Without a window the ratio is the application's.
    EXPECT_EQ(screen.devicePixelRatio(), qApp->devicePixelRatio());

    screen.setWindow(nullptr);
    EXPECT_TRUE(heard.take().empty());

    auto window = std::make_unique<QWindow>();
    // Setting a window emits the window change before the ratio change; setting the same one again
    // emits nothing.
    screen.setWindow(window.get());
    EXPECT_EQ(heard.take(), (std::vector<std::string>{"window", "ratio"}));
    screen.setWindow(window.get());
    EXPECT_TRUE(heard.take().empty());
    EXPECT_EQ(screen.window(), window.get());
    EXPECT_EQ(screen.devicePixelRatio(), window->screen()->devicePixelRatio());

    // A destroyed window reads as none, so clearing it afterwards is no change.
    window.reset();
    EXPECT_EQ(screen.window(), nullptr);
    screen.setWindow(nullptr);
    EXPECT_TRUE(heard.take().empty());

    QWindow other;
    screen.setWindow(&other);
    screen.setWindow(nullptr);
    EXPECT_EQ(heard.take(), (std::vector<std::string>{"window", "ratio", "window", "ratio"}));
    EXPECT_EQ(screen.devicePixelRatio(), qApp->devicePixelRatio());
}

TEST(ScreenTest, QmlSeesWindowAndRatioAsProperties)
{
    Screen screen;
    QWindow window;
    EXPECT_TRUE(screen.setProperty("window", QVariant::fromValue(&window)));
    EXPECT_EQ(screen.property("window").value<QWindow*>(), &window);
    EXPECT_EQ(screen.property("devicePixelRatio").toDouble(), window.screen()->devicePixelRatio());
}

}  // namespace
