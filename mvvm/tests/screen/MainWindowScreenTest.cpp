#include <mvvm/Dialog.h>

#include <QtCore/QDir>
#include <QtCore/QSettings>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtQuick/QQuickView>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>

#include <functional>

#include <gtest/gtest.h>

#include "XServerView.h"
#include "support/HangGuard.h"

namespace {

using Mvvm::Qml::Dialog;

QQuickView* mainView()
{
    for (QWindow* window : QGuiApplication::allWindows()) {
        if (window->property("dialogType").toInt() == Dialog::MainWindow)
            return qobject_cast<QQuickView*>(window);
    }
    return nullptr;
}

// The whole screen, which shows where the window stands.
void grabScreen(const QString& name)
{
    QDir().mkpath(MARLO_SCREENSHOTS);
    QCoreApplication::processEvents();
    EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(QStringLiteral(MARLO_SCREENSHOTS "/") + name));
}

// Runs on an X server with one 1280x1024 screen; the settings store lives in
// the test's own HOME across both managers.
TEST(MainWindowScreenTest, OpensCentredThenComesBackWhereItWasClosed)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1280, 1024));
    QGuiApplication::setQuitOnLastWindowClosed(false);
    const QString page = QUrl::fromLocalFile(MARLO_MVVM_TEST_QML "/MainWindow.qml").toString();
    QSettings().clear();

    auto dialog = Dialog::initialize(QString(), QString());
    dialog->showDialog(page, QVariant(), Dialog::MainWindow);
    QQuickView* view = mainView();
    ASSERT_TRUE(view);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view, marlo::test::hangGuardMs));
    EXPECT_EQ(view->geometry(), QRect(639 - 499, 511 - 349, 1000, 700));
    EXPECT_EQ(view->minimumSize(), QSize(900, 620));
    grabScreen("mvvm-main-window-centred.png");

    const QRect moved(60, 40, 950, 660);
    view->setGeometry(moved);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->geometry() == moved; }, marlo::test::hangGuardMs));
    QTimer::singleShot(0, view, &QWindow::close);
    QTimer fallback;
    QObject::connect(&fallback, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
    fallback.start(5000);
    EXPECT_EQ(QCoreApplication::exec(), 0);
    fallback.stop();
    EXPECT_EQ(Dialog::mainWindowRect(), moved);
    dialog.reset();
    EXPECT_EQ(QSettings().value("Dialog/mainWindowRect").toRect(), moved);

    dialog = Dialog::initialize(QString(), QString());
    dialog->showDialog(page, QVariant(), Dialog::MainWindow);
    view = mainView();
    ASSERT_TRUE(view);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view, marlo::test::hangGuardMs));
    EXPECT_EQ(view->geometry(), moved);
    grabScreen("mvvm-main-window-restored.png");

    // A message box over the main window.
    view->requestActivate();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == view; }, marlo::test::hangGuardMs));
    // Runs inside the box's own loop, once the box is on the screen.
    QTimer::singleShot(0, [] {
        QWidget* box = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                box = QApplication::activeModalWidget();
                return box && box->windowHandle() && box->windowHandle()->isExposed();
            },
            marlo::test::hangGuardMs));
        grabScreen("mvvm-message-box.png");
        box->findChildren<QAbstractButton*>().value(0)->click();
    });
    const QVariantList buttons{QVariantMap{{"text", "Keep"}, {"role", Dialog::AcceptButton}},
                               QVariantMap{{"text", "Discard"}, {"role", Dialog::RejectButton}}};
    EXPECT_GE(dialog->showMessageDialog("Discard the changes to 3 files?", Dialog::QuestionIcon, {}, buttons, 0,
                                        1, "The originals are kept."),
              0);
}

// A manager that shows the test's main window.
std::unique_ptr<Dialog> openMainWindow()
{
    QGuiApplication::setQuitOnLastWindowClosed(false);
    auto dialog = Dialog::initialize(QString(), QString());
    dialog->showDialog(QUrl::fromLocalFile(MARLO_MVVM_TEST_QML "/MainWindow.qml").toString(), QVariant(),
                       Dialog::MainWindow);
    return dialog;
}

// Once the window that find() names has the keyboard, as the X server holds
// it, close() closes it; runs inside the window's own loop.
void closeOnceItHasTheKeyboard(marlo::test::XServerView& server, std::function<QWindow*()> find,
                               std::function<void(QWindow*)> close)
{
    QTimer::singleShot(0, [&server, find = std::move(find), close = std::move(close)] {
        QWindow* window = nullptr;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                window = find();
                return window && window->isExposed() && server.focus() == window->winId();
            },
            marlo::test::hangGuardMs))
            << "the window never had the keyboard";
        if (window)
            close(window);
    });
}

QMessageBox* shownMessageBox()
{
    return qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
}

void clickFirstButton(QWindow*)
{
    shownMessageBox()->buttons().value(0)->click();
}

// Without a window manager (the test's X server has none) the keyboard stays
// in the program's windows: the main window takes it when it shows, and gets
// it back when a window that took it closes: one the manager opens (as the
// About window), the manager's message box, and a message box of Qt Widgets
// of its own (as the update box).
TEST(MainWindowScreenTest, MainWindowHasTheKeyboardAtStartAndAfterItsWindowsClose)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    const auto dialog = openMainWindow();
    QQuickView* main = mainView();
    ASSERT_TRUE(main);
    const auto mainId = static_cast<unsigned long>(main->winId());
    marlo::test::XServerView server;
    ASSERT_TRUE(server.isOpen());
    const auto mainHasTheKeyboard = [&] {
        return QTest::qWaitFor(
            [&] { return server.focus() == mainId && QGuiApplication::focusWindow() == main; },
            marlo::test::hangGuardMs);
    };
    EXPECT_TRUE(mainHasTheKeyboard()) << "at start the keyboard is on " << server.focus();

    struct Case {
        const char* name;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"a window of the manager",
         [&] {
             closeOnceItHasTheKeyboard(server, [] { return QGuiApplication::modalWindow(); },
                                       [](QWindow* window) { window->close(); });
             dialog->showDialog(QUrl::fromLocalFile(MARLO_MVVM_TEST_QML "/FixedSize.qml").toString(), QVariant(),
                                Dialog::ApplicationModalDialog, main);
         }},
        {"the manager's message box",
         [&] {
             closeOnceItHasTheKeyboard(
                 server, [] { return shownMessageBox() ? shownMessageBox()->windowHandle() : nullptr; },
                 clickFirstButton);
             dialog->showMessageDialog("Discard the changes to 3 files?", Dialog::QuestionIcon, {},
                                       {QVariantMap{{"text", "Keep"}, {"role", Dialog::AcceptButton}}});
         }},
        {"a message box of Qt Widgets",
         [&] {
             closeOnceItHasTheKeyboard(
                 server, [] { return shownMessageBox() ? shownMessageBox()->windowHandle() : nullptr; },
                 clickFirstButton);
             QMessageBox box(QMessageBox::Information, "Software Update", "You're up-to-date!", QMessageBox::Ok,
                             QApplication::activeWindow());
             box.exec();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        EXPECT_TRUE(mainHasTheKeyboard()) << "the keyboard is on " << server.focus();
    }
}

// A second start of the program asks for the main window: it comes above a
// window of another program covering it, without waiting for any further
// event to reach the program (none comes while nothing is done with it).
TEST(MainWindowScreenTest, ShownMainWindowComesAboveACoveringWindow)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    const auto dialog = openMainWindow();
    QQuickView* view = mainView();
    ASSERT_TRUE(view);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view, marlo::test::hangGuardMs));
    const auto main = static_cast<unsigned long>(view->winId());

    marlo::test::XServerView server;
    ASSERT_TRUE(server.isOpen());
    const unsigned long cover = server.cover(server.geometry(main));
    ASSERT_TRUE(server.isAbove(cover, main));

    Dialog::showMainWindow();
    EXPECT_TRUE(server.waitUntil([&] { return server.isAbove(main, cover); }))
        << "the main window stayed below the covering window";
}

// A window of one size opened over the main window, as the X server holds
// it for a window manager: a dialog for the main window, which is kept
// below it, and without the functions to minimise or maximise it.
TEST(MainWindowScreenTest, FixedSizeWindowBelongsToTheWindowThatOpenedIt)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    const auto dialog = openMainWindow();
    QQuickView* main = mainView();
    ASSERT_TRUE(main);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main, marlo::test::hangGuardMs));

    marlo::test::XServerView server;
    ASSERT_TRUE(server.isOpen());
    bool seen = false;
    QTimer::singleShot(0, [&] {
        QWindow* fixed = QGuiApplication::modalWindow();
        ASSERT_TRUE(fixed);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(fixed, marlo::test::hangGuardMs));
        const auto id = static_cast<unsigned long>(fixed->winId());
        seen = true;
        EXPECT_EQ(server.property(id, "WM_TRANSIENT_FOR"), std::vector<long>{static_cast<long>(main->winId())});
        // Flags, functions, decorations: the functions are told, and hold
        // close (32) but not minimise (8) or maximise (16); nor do the
        // decorations show their buttons (32, 64).
        const std::vector<long> hints = server.property(id, "_MOTIF_WM_HINTS");
        ASSERT_GE(hints.size(), 3U);
        EXPECT_TRUE(hints[0] & 1);
        EXPECT_FALSE(hints[1] & (8 | 16)) << hints[1];
        EXPECT_TRUE(hints[1] & 32) << hints[1];
        EXPECT_FALSE(hints[2] & (32 | 64)) << hints[2];
        fixed->close();
    });
    dialog->showDialog(QUrl::fromLocalFile(MARLO_MVVM_TEST_QML "/FixedSize.qml").toString(), QVariant(),
                       Dialog::ApplicationModalDialog, main);
    EXPECT_TRUE(seen);
}

}  // namespace
