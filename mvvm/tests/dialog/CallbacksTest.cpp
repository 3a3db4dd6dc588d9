/*
 * Drives the dialog manager from the fixture through QML pages and checks how its windows answer.
 * Each test shows a page, takes the newest view with lastView, and sends events to it directly:
 * close requests, key presses and state changes. It then checks visibility and, after
 * processEvents, whether the view was destroyed. Pages record their callbacks in the root's
 * "calls" property. Quitting runs a real event loop through runUntilQuit. The last test covers the
 * native filter and the icon converter.
 */
#include "DialogFixture.h"

#include <mvvm/DialogCallbacks.h>
#include <mvvm/DialogNativeEventFilter.h>
#include <mvvm/FilenameToIconConverter.h>

#include <QtCore/QDir>
#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtGui/QIcon>
#include <QtGui/QKeyEvent>
#include <QtGui/QKeySequence>
#include <QtTest/QTest>

namespace {

using Mvvm::Qml::Dialog;

class CallbacksTest : public marlo::test::DialogFixture
{
protected:
    // Sends a close request as a window manager would; true when accepted.
    static bool requestClose(QWindow* window)
    {
        // sendEvent delivers at once, so the event's accepted flag is the window's answer by the
        // time it returns.
        QCloseEvent event;
        QCoreApplication::sendEvent(window, &event);
        return event.isAccepted();
    }

    // Runs the event loop until the application quits, or gives -1 after a
    // second.
    static int runUntilQuit(std::function<void()> action)
    {
        // A zero timeout runs the action only once exec below has started the loop.
        QTimer::singleShot(0, action);
        // Goes with this call, so it cannot end a later loop.
        QTimer fallback;
        fallback.setSingleShot(true);
        // An exit code of -1 tells the fallback from a real quit, which gives 0.
        QObject::connect(&fallback, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
        fallback.start(1000);
        return QCoreApplication::exec();
    }
};

// A close request closes the dialog only when the page's own answer allows it. A page with no
// close question always closes.
TEST_F(CallbacksTest, CanCloseAnswersFromMethodOrFunctionProperty)
{
    struct Case {
        const char* page;
        bool allowed;
        bool closes;
        // Left invalid, the page's dialogCanClose is not touched.
        QVariant replaced = {};
    };
    const Case cases[] = {
        {"CanCloseMethod.qml", false, false},
        {"CanCloseMethod.qml", true, true},
        {"CanCloseFunction.qml", false, false},
        {"CanCloseFunction.qml", true, true},
        // A property that holds no function is a no.
        {"CanCloseFunction.qml", true, false, true},
        {"CanCloseSilent.qml", true, false},
        {"Plain.qml", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.page) + (c.allowed ? " allowing" : " refusing"));
        m_dialog->showDialog(page(c.page), Dialog::FloatingDialog);
        QPointer<QQuickView> view = lastView();
        view->rootObject()->setProperty("allow", c.allowed);
        // Replacing the function with a plain value checks what the manager does with a property
        // that cannot be called.
        if (c.replaced.isValid())
            view->rootObject()->setProperty("dialogCanClose", c.replaced);
        EXPECT_EQ(requestClose(view), c.closes);
        EXPECT_EQ(view->isVisible(), !c.closes);
        // A closed view is destroyed only after the queued work runs, so it is still alive before
        // this point.
        QCoreApplication::processEvents();
        EXPECT_EQ(view.isNull(), c.closes);
        // A refused view is hidden, which makes the manager destroy it, so the next case's
        // lastView finds only its own window.
        if (view)
            view->hide();
        QCoreApplication::processEvents();
    }
}

TEST_F(CallbacksTest, RefusalShowsTheMainWindowAndEveryWayOfClosingAsks)
{
    // The last argument shows the main window hidden, so the refusal below is what brings it up.
    m_dialog->showDialog(page("Plain.qml"), QVariant(), Dialog::MainWindow, nullptr, true);
    QQuickView* main = lastView();
    ASSERT_FALSE(main->isVisible());
    m_dialog->showDialog(page("CanCloseFunction.qml"), Dialog::FloatingDialog);
    QPointer<QQuickView> dialog = lastView();

    EXPECT_FALSE(requestClose(dialog));
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(dialog->isVisible());

    // Hidden again so the close signal can show that it asks as well and brings the main window
    // back.
    main->hide();
    QMetaObject::invokeMethod(dialog->rootObject(), "dialogCloseRequested");
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(main->isVisible());

    const QList<QKeySequence> close = QKeySequence::keyBindings(QKeySequence::Close);
    ASSERT_FALSE(close.isEmpty());
    // The first binding's first key, split into its key and its modifier bits, as a key event
    // wants them.
    QKeyEvent key(QEvent::KeyPress, close.first()[0] & ~Qt::KeyboardModifierMask,
                  Qt::KeyboardModifiers(close.first()[0] & Qt::KeyboardModifierMask));
    QCoreApplication::sendEvent(dialog, &key);
    // The shortcut is taken even when the close is refused, so it goes no further.
    EXPECT_TRUE(key.isAccepted());
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(CallbacksTest, CloseShortcutAndCloseSignalClose)
{
    const QList<QKeySequence> close = QKeySequence::keyBindings(QKeySequence::Close);
    ASSERT_FALSE(close.isEmpty());
    m_dialog->showDialog(page("Callbacks.qml"), Dialog::FloatingDialog);
    QPointer<QQuickView> byKey = lastView();
    QKeyEvent key(QEvent::KeyPress, close.first()[0] & ~Qt::KeyboardModifierMask,
                  Qt::KeyboardModifiers(close.first()[0] & Qt::KeyboardModifierMask));
    QCoreApplication::sendEvent(byKey, &key);
    EXPECT_FALSE(byKey->isVisible());
    // The close callback runs before the view goes: "closed;" follows "showed;".
    EXPECT_EQ(byKey->rootObject()->property("calls").toString(), "showed;closed;");

    // Another key passes on.
    QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    m_dialog->showDialog(page("Callbacks.qml"), Dialog::FloatingDialog);
    QPointer<QQuickView> bySignal = lastView();
    // A key that is not the close shortcut leaves the dialog open.
    QCoreApplication::sendEvent(bySignal, &other);
    EXPECT_TRUE(bySignal->isVisible());
    QMetaObject::invokeMethod(bySignal->rootObject(), "dialogCloseRequested");
    EXPECT_FALSE(bySignal->isVisible());

    // Both views are deleted only once queued events run, and the manager then counts none.
    QCoreApplication::processEvents();
    EXPECT_TRUE(byKey.isNull());
    EXPECT_TRUE(bySignal.isNull());
    EXPECT_EQ(m_dialog->viewCount(), 0);
}

TEST_F(CallbacksTest, ClosingTheMainWindowKeepsItsRectangleAndQuits)
{
    struct Case {
        const char* page;
        bool resizable;
    };
    for (const Case& c : {Case{"Plain.qml", true}, Case{"FixedMainWindow.qml", false}}) {
        SCOPED_TRACE(c.page);
        // The old manager goes first, so the rectangle written next is the one the new manager
        // starts from.
        m_dialog.reset();
        QSettings().setValue("Dialog/mainWindowRect", QRect(40, 30, 320, 240));
        m_dialog = Dialog::initialize(QString(), QString());
        m_dialog->showDialog(page(c.page), QVariant(), Dialog::MainWindow);
        QPointer<QQuickView> view = lastView();
        // Moved, so the geometry kept on close differs from the stored (40, 30, 320, 240).
        view->setPosition(60, 70);
        const QRect geometry = view->geometry();
        // Exit code 0: the close quit the application rather than the fallback timer ending the
        // loop.
        EXPECT_EQ(runUntilQuit([&] { requestClose(view); }), 0);
        // A fixed-size main window reports no rectangle of its own.
        EXPECT_EQ(Dialog::mainWindowRect(), c.resizable ? geometry : QRect());
        QCoreApplication::processEvents();
        EXPECT_TRUE(view.isNull());

        // The rectangle reaches the settings once the manager is gone. A fixed-size window leaves
        // the stored one as it was.
        m_dialog.reset();
        const QSettings settings;
        EXPECT_EQ(settings.contains("Dialog/mainWindowRect"), true);
        EXPECT_EQ(settings.value("Dialog/mainWindowRect").toRect(),
                  c.resizable ? geometry : QRect(40, 30, 320, 240));
        QSettings().clear();
    }
}

TEST_F(CallbacksTest, MainWindowThatMayNotQuitOnlyReportsAndSurvivesHiding)
{
    Dialog::setQuitOnMainWindowClosed(false);
    m_dialog->showDialog(page("CanCloseMethod.qml"), QVariant(), Dialog::MainWindow);
    QPointer<QQuickView> main = lastView();
    int reported = 0;
    QObject::connect(m_dialog.get(), &Dialog::mainWindowClosed, [&] { ++reported; });
    // The close question is not asked at all.
    EXPECT_TRUE(requestClose(main));
    EXPECT_FALSE(main->isVisible());
    // The report is queued: nothing before the events run, one after.
    EXPECT_EQ(reported, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(reported, 1);
    ASSERT_FALSE(main.isNull());
    // Hidden, not destroyed, so showMainWindow can bring the same view back.
    EXPECT_EQ(m_dialog->viewCount(), 1);
    Dialog::showMainWindow();
    EXPECT_TRUE(main->isVisible());

    // quitApplication asks only when the main window may quit.
    Dialog::setQuitOnMainWindowClosed(true);
    // The page refuses until allow is set, so only the fallback ends this loop, with -1.
    EXPECT_EQ(runUntilQuit([] { Dialog::quitApplication(); }), -1);
    main->rootObject()->setProperty("allow", true);
    EXPECT_EQ(runUntilQuit([] { Dialog::quitApplication(); }), 0);
}

TEST_F(CallbacksTest, HidingAFloatingDialogReportsItAndTheManagerDestroysIt)
{
    m_dialog->showDialog(page("Callbacks.qml"), Dialog::FloatingDialog);
    QPointer<QQuickView> view = lastView();
    EXPECT_EQ(view->rootObject()->property("calls").toString(), "showed;");
    view->hide();
    // Reported queued, never inside the window's own event.
    ASSERT_FALSE(view.isNull());
    // The close callback has already run, although the view is destroyed only later.
    EXPECT_EQ(view->rootObject()->property("calls").toString(), "showed;closed;");
    QCoreApplication::processEvents();
    EXPECT_TRUE(view.isNull());
}

TEST_F(CallbacksTest, WindowStatesReachTheRoot)
{
    // Hidden, so that only the events sent here arrive.
    m_dialog->showDialog(page("Callbacks.qml"), QVariant(), Dialog::FloatingDialog, nullptr, true);
    QQuickView* view = lastView();
    QQuickItem* root = view->rootObject();
    struct Step {
        Qt::WindowStates now;
        Qt::WindowStates before;
        const char* call;
    };
    // Minimizing and maximizing, and the way back from each, reach the root; full screen and its
    // way back report nothing.
    const Step steps[] = {
        {Qt::WindowMinimized, Qt::WindowNoState, "minimized;"},
        {Qt::WindowNoState, Qt::WindowMinimized, "restored;"},
        {Qt::WindowMaximized, Qt::WindowNoState, "maximized;"},
        {Qt::WindowNoState, Qt::WindowMaximized, "restored;"},
        {Qt::WindowFullScreen, Qt::WindowNoState, ""},
        {Qt::WindowNoState, Qt::WindowFullScreen, ""},
    };
    for (const Step& step : steps) {
        // Cleared each step so only that step's call shows.
        root->setProperty("calls", QString());
        view->setWindowStates(step.now);
        // The event carries the old state and the window the new one; the callback compares the
        // two.
        QWindowStateChangeEvent event(step.before);
        QCoreApplication::sendEvent(view, &event);
        EXPECT_EQ(root->property("calls").toString(), step.call);
    }
}

TEST_F(CallbacksTest, RootPropertiesAreFollowed)
{
    m_dialog->showDialog(page("Callbacks.qml"), Dialog::FloatingDialog);
    QQuickView* view = lastView();
    QQuickItem* root = view->rootObject();
    EXPECT_EQ(view->title(), "First");
    root->setProperty("dialogTitle", "Second");
    EXPECT_EQ(view->title(), "Second");

    root->setProperty("dialogFullScreen", true);
    // The root's dialogFullScreen drives the window state both ways.
    EXPECT_EQ(view->windowStates(), Qt::WindowFullScreen);
    root->setProperty("dialogFullScreen", false);
    EXPECT_EQ(view->windowStates(), Qt::WindowNoState);

    m_dialog->showDialog(page("FixedSize.qml"), Dialog::FloatingDialog);
    QQuickView* fixed = lastView();
    // The page starts fixed at 300 by 200; the minimum and maximum size follow the root's size
    // when it changes.
    ASSERT_EQ(fixed->maximumSize(), QSize(300, 200));
    fixed->rootObject()->setProperty("width", 350);
    EXPECT_EQ(fixed->size(), QSize(350, 200));
    EXPECT_EQ(fixed->minimumSize(), QSize(350, 200));
    EXPECT_EQ(fixed->maximumSize(), QSize(350, 200));
    fixed->rootObject()->setProperty("height", 150);
    EXPECT_EQ(fixed->minimumSize(), QSize(350, 150));
    EXPECT_EQ(fixed->maximumSize(), QSize(350, 150));
}

TEST_F(CallbacksTest, InertOnceTheViewIsGone)
{
    auto view = std::make_unique<QQuickView>(QUrl(page("Callbacks.qml")));
    // Made with the view as parent, then detached, so the callbacks outlive the view.
    auto* callbacks = new Mvvm::Qml::DialogCallbacks(view.get());
    callbacks->setParent(nullptr);
    std::unique_ptr<Mvvm::Qml::DialogCallbacks> owned(callbacks);
    int reported = 0;
    QObject::connect(callbacks, &Mvvm::Qml::DialogCallbacks::dialogClosed, [&] { ++reported; });
    view.reset();

    // Events of a living view reach the filter; its own view is gone.
    QQuickView other;
    QCloseEvent close;
    QHideEvent hide;
    QKeyEvent closeKey(QEvent::KeyPress, Qt::Key_W, Qt::ControlModifier);
    ASSERT_TRUE(closeKey.matches(QKeySequence::Close));
    // Every event is passed on once the callbacks' own view is gone.
    EXPECT_FALSE(callbacks->eventFilter(&other, &close));
    EXPECT_FALSE(callbacks->eventFilter(&other, &hide));
    EXPECT_FALSE(callbacks->eventFilter(&other, &closeKey));
    // Each slot exists and runs without a view; none of them reports a close.
    for (const char* slot : {"onTitleChanged", "onViewFullScreenChanged", "onWidthChanged",
                             "onHeightChanged", "onDockIconClicked"})
        EXPECT_TRUE(QMetaObject::invokeMethod(callbacks, slot));
    EXPECT_EQ(reported, 0);
}

TEST(CompanionsTest, NativeFilterPassesAndConverterLoadsResourceIcons)
{
    Mvvm::Qml::DialogNativeEventFilter filter;
    long result = 0;
    // False means the event goes on to Qt.
    EXPECT_FALSE(filter.nativeEventFilter("xcb_generic_event_t", nullptr, &result));

    Mvvm::Qml::FilenameToIconConverter converter;
    QPixmap pixmap(4, 4);
    pixmap.fill(Qt::red);
    ASSERT_TRUE(pixmap.save(QDir::temp().filePath("icon.png")));
    // A plain file path loads as a non-null icon.
    const QVariant icon = converter.convert(nullptr, "icon", QDir::temp().filePath("icon.png"));
    ASSERT_EQ(icon.userType(), qMetaTypeId<QIcon>());
    EXPECT_FALSE(icon.value<QIcon>().isNull());
    // "qrc:/" names a resource; QIcon only knows ":/".
    EXPECT_FALSE(converter.convert(nullptr, "icon", "qrc:/qt-project.org/styles/commonstyle/images/up-16.png")
                     .value<QIcon>().isNull());
    // Converting back hands the value back unchanged.
    EXPECT_EQ(converter.convertBack(nullptr, "icon", 5), QVariant(5));
}

}  // namespace
