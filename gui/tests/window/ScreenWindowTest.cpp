/*
 * Tests the replaceable screen singleton and the two window placement helpers, centring over a
 * candidate window and centring into the desktop. The window tests expect candidates in this
 * order: the active widget, the focus window unless it is a popup, the modal window, a main window
 * even while hidden, and last the first visible top-level window. Each placement is checked
 * against the candidate's QRect::center minus half of the dialog's 200 by 100 size hint, so a 400
 * by 300 window at the origin gives 199 - 100 and 149 - 50. A fixture clears the active window
 * after each test so that no candidate leaks into the next one.
 */
#include <gui/Screen.h>
#include <gui/Window.h>

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QMainWindow>

#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

#include "support/HangGuard.h"

namespace {

class FakeScreen : public Gui::Screen::Impl
{
public:
    // Fixed answers that cannot match the real primary screen, so the test can tell which
    // implementation is in use.
    QRect geometry() const override { return {10, 20, 1280, 1024}; }
    int dpi() const override { return 144; }
};

TEST(ScreenTest, DefaultAnswersThePrimaryScreenAndIsReplaceable)
{
    Gui::Screen& screen = Gui::Screen::instance();
    EXPECT_EQ(&screen, &Gui::Screen::instance());
    // dpi() must stay an int, because the real answer is compared with the truncated
    // logicalDotsPerInch().
    static_assert(std::is_same_v<decltype(screen.dpi()), int>);
    const QScreen* primary = QGuiApplication::primaryScreen();
    EXPECT_EQ(screen.geometry(), primary->geometry());
    EXPECT_EQ(screen.dpi(), static_cast<int>(primary->logicalDotsPerInch()));

    // replaceImpl hands back the implementation it displaced, here the real one, and the test
    // requires one to exist.
    std::unique_ptr<Gui::Screen::Impl> previous = screen.replaceImpl(std::make_unique<FakeScreen>());
    ASSERT_TRUE(previous);
    EXPECT_EQ(screen.geometry(), QRect(10, 20, 1280, 1024));
    EXPECT_EQ(screen.dpi(), 144);

    // Null goes back to the real screen.
    EXPECT_EQ(screen.replaceImpl(nullptr)->dpi(), 144);
    // Passing null returned the fake, which still answers 144, and geometry() follows the primary
    // screen again.
    EXPECT_EQ(screen.geometry(), primary->geometry());
}

// A dialog not yet shown, at the origin, sized by its hint.
class SizedDialog : public QDialog
{
public:
    QSize sizeHint() const override { return {200, 100}; }
};

class WindowTest : public ::testing::Test
{
protected:
    // Resets the active widget and flushes the queued events, so the next test's assertion that no
    // window is active holds.
    void TearDown() override
    {
        QApplication::setActiveWindow(nullptr);
        QCoreApplication::processEvents();
    }
};

TEST_F(WindowTest, CentresOverTheActiveWindow)
{
    // Frameless, so that the frame is the geometry.
    QWidget active(nullptr, Qt::FramelessWindowHint);
    active.setGeometry(100, 100, 800, 600);
    active.show();
    QApplication::setActiveWindow(&active);
    ASSERT_EQ(QApplication::activeWindow(), &active);
    // The frameless widget's frame covers 100..899 by 100..699, whose centre is (499, 399); the
    // dialog's expected top-left is (499 - 100, 399 - 50).
    ASSERT_EQ(active.frameGeometry(), QRect(QPoint(100, 100), QPoint(899, 699)));

    SizedDialog dialog;
    // An unshown dialog sits at the origin, so a changed position proves that the helper moved it.
    ASSERT_EQ(dialog.frameGeometry().topLeft(), QPoint(0, 0));
    EXPECT_TRUE(Gui::Window::centerInActiveWindow(&dialog, true));
    EXPECT_EQ(dialog.pos(), QPoint(399, 349));

}

TEST_F(WindowTest, NoCandidateLeavesTheWidgetAlone)
{
    // With no active, focus or modal window, only a hidden plain widget exists, and it does not
    // count.
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    ASSERT_EQ(QGuiApplication::focusWindow(), nullptr);
    ASSERT_EQ(QGuiApplication::modalWindow(), nullptr);
    // Hidden windows that are not main windows are no candidates.
    QWidget hidden;
    hidden.setGeometry(50, 50, 100, 100);
    SizedDialog dialog;
    dialog.move(7, 9);
    EXPECT_FALSE(Gui::Window::centerInActiveWindow(&dialog, true));
    // A false result must leave the earlier position untouched.
    EXPECT_EQ(dialog.pos(), QPoint(7, 9));
}

TEST_F(WindowTest, LaterCandidatesInOrder)
{
    // A main window counts even while hidden.
    QMainWindow main;
    main.setGeometry(0, 0, 400, 300);
    SizedDialog dialog;
    EXPECT_TRUE(Gui::Window::centerInActiveWindow(&dialog, true));
    EXPECT_EQ(dialog.pos(), QPoint(199 - 100, 149 - 50));

    // A focused popup is passed over for the modal window.
    QWindow modal;
    modal.setGeometry(200, 200, 100, 100);
    modal.setModality(Qt::ApplicationModal);
    modal.show();
    QWindow popup;
    popup.setFlags(Qt::Popup);
    popup.setGeometry(600, 400, 50, 50);
    popup.show();
    popup.requestActivate();
    // Waits for the platform to give the popup focus, bounded by the hang guard so a missing focus
    // fails instead of blocking the run.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == &popup; }, marlo::test::hangGuardMs));
    // Only QWindows are shown, so no widget is active and the active-window candidate is skipped.
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    ASSERT_EQ(QGuiApplication::modalWindow(), &modal);
    dialog.move(0, 0);
    EXPECT_TRUE(Gui::Window::centerInActiveWindow(&dialog, true));
    // The modal window spans 200..299, so its centre is 249 on both axes and wins over the hidden
    // main window.
    EXPECT_EQ(dialog.pos(), QPoint(249 - 100, 249 - 50));

    // The same window, focused and not a popup, is taken itself.
    QWindow focused;
    focused.setGeometry(300, 300, 20, 20);
    focused.show();
    focused.requestActivate();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == &focused; }, marlo::test::hangGuardMs));
    dialog.move(0, 0);
    EXPECT_TRUE(Gui::Window::centerInActiveWindow(&dialog, true));
    // A 20-pixel window at 300 has its centre at 309.
    EXPECT_EQ(dialog.pos(), QPoint(309 - 100, 309 - 50));
}

TEST_F(WindowTest, FirstVisibleTopLevelWindowIsTheLastResort)
{
    QWindow visible;
    visible.setGeometry(10, 10, 100, 60);
    visible.show();
    // The window is shown but never activated, so every earlier candidate is missing.
    ASSERT_EQ(QGuiApplication::focusWindow(), nullptr);
    SizedDialog dialog;
    EXPECT_TRUE(Gui::Window::centerInActiveWindow(&dialog, true));
    // A centre of (59, 39) gives a negative top-left, and the test expects it to be kept as it is.
    EXPECT_EQ(dialog.pos(), QPoint(59 - 100, 39 - 50));
}

TEST_F(WindowTest, CentreInDesktopMovesOnlyWhatLiesOffScreenUnlessForced)
{
    const QRect desktop = QGuiApplication::primaryScreen()->geometry();
    // All expected points rest on an 800 by 600 primary screen at the origin; (300, 250) is (800 -
    // 200) / 2 and (600 - 100) / 2.
    ASSERT_EQ(desktop, QRect(0, 0, 800, 600));
    const QPoint centred(300, 250);
    struct Case {
        const char* name;
        QPoint at;
        bool force;
        QPoint expected;
    };
    const Case cases[] = {
        {"inside stays", {10, 10}, false, {10, 10}},
        {"touching the edges stays", {600, 500}, false, {600, 500}},
        {"inside forced", {10, 10}, true, centred},
        {"one pixel beyond", {601, 500}, false, centred},
        {"off to the left", {-5, 0}, false, centred},
    };
    // Each case uses a fresh 200 by 100 widget; at 600 its right edge is 799, still inside, while
    // at 601 it reaches 800 and is moved.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget widget;
        widget.setGeometry(QRect(c.at, QSize(200, 100)));
        Gui::Window::centerInDesktop(&widget, c.force);
        EXPECT_EQ(widget.pos(), c.expected);
    }
}

}  // namespace
