/*
 * Exercises the QML window manager Dialog through DialogFixture, which supplies m_dialog, page()
 * for naming test QML files, lastView() for the view opened last and rootValue() for reading root
 * properties. The tests cover where main windows and dialogs are placed on an 800x600 offscreen
 * screen and how a stored main-window rectangle travels through QSettings. They also cover window
 * flags derived from a view model, modal result loops, context properties, image-provider proxies,
 * load errors and calls made from QML. Several tests recreate the manager with Dialog::initialize
 * after writing settings, because settings are read when the manager is created and written when
 * it is destroyed.
 */
#include "DialogFixture.h"
#include "WindowPlacement.h"
#include "support/HangGuard.h"

#include <base/QmlImageProvider.h>

#include <QtCore/QDir>
#include <QtCore/QStandardPaths>
#include <QtCore/QTimer>
#include <QtGui/QFont>
#include <QtGui/QFontMetrics>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExpression>
#include <QtQml/QQmlPropertyMap>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>
#include <QtTest/QTest>

#include <stdexcept>

namespace {

using Mvvm::Qml::Dialog;

// Empty subclass that gives these tests their own suite name; they use only what DialogFixture
// provides.
class DialogTest : public marlo::test::DialogFixture
{
};

TEST_F(DialogTest, MainWindowWithoutStoredRectangleIsCentredAndNothingIsSaved)
{
    // The expected geometries below are worked out for this 800x600 primary screen, so the test
    // stops if the platform gives another one.
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 800, 600));
    // A plain page shown as the main window answers 0.
    EXPECT_EQ(m_dialog->showDialog(page("Plain.qml"), QVariant(), Dialog::MainWindow), 0);
    // The null rectangle, moved into the desktop, stays not valid.
    EXPECT_EQ(Dialog::mainWindowRect(), QRect(QPoint(5, 5), QPoint(4, 4)));
    QQuickView* view = lastView();
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(view->property("dialogType"), QVariant(int(Dialog::MainWindow)));
    // Centred on the screen: the screen's centre is (399, 299) and a 300x200 window's centre lies
    // (149, 99) from its corner, so the window opens at (250, 200).
    EXPECT_EQ(view->geometry(), QRect(399 - 149, 299 - 99, 300, 200));
    EXPECT_EQ(m_dialog->viewCount(), 1);

    // Destroying the manager is when the rectangle gets written; a rectangle that is not valid
    // leaves the key absent.
    m_dialog.reset();
    EXPECT_FALSE(QSettings().contains("Dialog/mainWindowRect"));
}

// A small screen shows the top-left corner of a window larger than itself,
// where the title bar and the menu bar are; a window that fits stays
// centred, below a panel at the top and above one at the bottom.
TEST(WindowPlacement, FirstPlacementKeepsTheTopLeftOnTheScreen)
{
    // Each case gives the screen, the part of it not covered by panels, the window size and the
    // top-left corner expected from centredOnScreen.
    struct Case {
        const char* name;
        QRect screen, available;
        QSize window;
        QPoint expected;
    };
    // The least sizes of the window in Polish and in English, and smaller ones.
    const QSize polish(951, 620), english(900, 620);
    const QRect small(0, 0, 800, 600), netbook(0, 0, 1024, 600), laptop(0, 0, 1366, 768);
    const QRect belowTopPanel(0, 27, 800, 573), aboveBottomPanel(0, 0, 1024, 560);
    const QRect laptopBelowTopPanel(0, 27, 1366, 741);
    // The window is centred on the whole screen and its corner is then moved into the available
    // area. On 1366x768 with an area 741 high starting at y 27, a 900x740 window would sit at y
    // 14, so it is pulled down to 27 while x stays at (1366 - 900) / 2 = 233. A window wider or
    // taller than the area starts at that area's left or top edge, as in the 800x600 rows.
    const Case cases[] = {
        {"800x600, Polish", small, belowTopPanel, polish, {0, 27}},
        {"800x600, English", small, belowTopPanel, english, {0, 27}},
        {"800x600, no panel", small, small, polish, {0, 0}},
        {"800x600, fits", small, belowTopPanel, {640, 480}, {80, 60}},
        {"1024x600, Polish", netbook, aboveBottomPanel, polish, {36, 0}},
        {"1024x600, English", netbook, aboveBottomPanel, english, {62, 0}},
        {"1366x768, Polish", laptop, laptopBelowTopPanel, polish, {207, 74}},
        {"1366x768, English", laptop, laptopBelowTopPanel, english, {233, 74}},
        {"1366x768, tall", laptop, laptopBelowTopPanel, {900, 740}, {233, 27}},
        {"second screen", {1366, 0, 1024, 600}, {1366, 0, 1024, 600}, polish, {1366 + 36, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The window is given as a rectangle at the origin, and the result is in absolute
        // coordinates, as the second-screen case with its 1366 offset shows.
        const QPoint placed = Mvvm::Qml::detail::centredOnScreen(QRect(QPoint(), c.window), c.screen, c.available);
        EXPECT_EQ(placed, c.expected);
        EXPECT_TRUE(c.available.contains(placed));
    }
}

TEST_F(DialogTest, MainWindowLargerThanTheScreenOpensAtItsTopLeft)
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(available, QRect(0, 0, 800, 600));
    // Large.qml asks for 951x620, more than the 800x600 screen, and the view keeps that size
    // instead of shrinking to fit.
    m_dialog->showDialog(page("Large.qml"), QVariant(), Dialog::MainWindow);
    QQuickView* view = lastView();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->size(), QSize(951, 620));
    // The offscreen platform draws a frame of its own around the window.
    EXPECT_TRUE(available.contains(view->frameGeometry().topLeft()))
        << view->frameGeometry().x() << "," << view->frameGeometry().y();
}

TEST_F(DialogTest, StoredRectangleIsPlacedInsideTheDesktopUnlessTooSmall)
{
    // MainWindow.qml is 500x400 and wants at least 400x300.
    const QRect centred(399 - 249, 299 - 199, 500, 400);
    // Each case writes a rectangle to the settings and gives the geometry the main window must
    // actually get.
    struct Case {
        const char* name;
        QRect stored;
        QRect expected;
    };
    // A rectangle smaller than 400x300 in either direction falls back to the centred default at
    // (150, 100). A larger one is moved to keep a 5-pixel margin inside the desktop: x 600 with
    // width 400 becomes 800 - 400 - 5 = 395, and a 1000-wide rectangle that cannot fit starts at x
    // 5.
    const Case cases[] = {
        {"narrower than the minimum", {50, 60, 399, 350}, centred},
        {"lower than the minimum", {50, 60, 400, 299}, centred},
        {"exactly the minimum", {50, 60, 400, 300}, {50, 60, 400, 300}},
        {"beyond the right edge", {600, 100, 400, 300}, {395, 100, 400, 300}},
        {"beyond the bottom edge", {10, 500, 400, 300}, {10, 295, 400, 300}},
        {"wider than the desktop", {100, 100, 1000, 300}, {5, 100, 1000, 300}},
        {"beyond the top left", {-50, -20, 400, 300}, {5, 5, 400, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The manager reads the rectangle only when it is created, so it is destroyed before the
        // setting is written and recreated afterwards.
        m_dialog.reset();
        QSettings().setValue("Dialog/mainWindowRect", c.stored);
        m_dialog = Dialog::initialize(QString(), QString());
        // Before any window opens, mainWindowRect reports the stored rectangle as it is, even one
        // that will be rejected or moved.
        EXPECT_EQ(Dialog::mainWindowRect(), c.stored);
        m_dialog->showDialog(page("MainWindow.qml"), QVariant(), Dialog::MainWindow);
        QQuickView* view = lastView();
        ASSERT_TRUE(view);
        EXPECT_EQ(view->geometry(), c.expected);
        // The root's minimum size becomes the window's minimum in every case.
        EXPECT_EQ(view->minimumSize(), QSize(400, 300));
        const QRect moved = Dialog::mainWindowRect();
        // After showing, the remembered rectangle keeps the stored size even when the window fell
        // back to the centred default; only its position may change.
        EXPECT_EQ(moved.size(), c.stored.size());
    }
}

TEST_F(DialogTest, WindowTypesAndFlags)
{
    // Flags.qml reads the title, resizable and flags entries of this map, and the view's title and
    // flags follow them.
    QQmlPropertyMap model;
    model.insert("title", "Flags");
    model.insert("resizable", true);
    struct Case {
        const char* name;
        const char* flags;
        int type;
        bool tool;
    };
    // A flags text containing Qt::Tool gives a Tool window, even when it is only the start of
    // Qt::ToolTip. The match is case-sensitive, so qt::tool does not count, and type numbers
    // outside the known ones still open a view.
    const Case cases[] = {
        {"tool inside a longer word", "Qt::FramelessWindowHint|Qt::ToolTip", Dialog::FloatingDialog, true},
        {"tool in another letter case", "qt::tool", Dialog::FloatingDialog, false},
        {"no flags", "", Dialog::FloatingDialog, false},
        {"unknown type 7", "", 7, false},
        {"unknown type -1", "", -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // insert overwrites the previous case's flags on the same map.
        model.insert("flags", c.flags);
        const int before = m_dialog->viewCount();
        // Non-modal: returns at once with the initial result.
        EXPECT_EQ(m_dialog->showDialog(page("Flags.qml"), &model, c.type), 7);
        EXPECT_EQ(m_dialog->viewCount(), before + 1);
        QQuickView* view = lastView();
        ASSERT_TRUE(view);
        EXPECT_EQ(view->title(), "Flags");
        // Floating and unknown types leave dialogType unset, unlike the main window and the modal
        // dialogs elsewhere in this file.
        EXPECT_FALSE(view->property("dialogType").isValid());
        EXPECT_EQ(view->modality(), Qt::NonModal);
        EXPECT_TRUE(view->isVisible());
        const Qt::WindowFlags flags = view->flags();
        // Only the type bits are compared here; the hint bits are checked below.
        EXPECT_EQ((flags & Qt::WindowType_Mask) == Qt::Tool, c.tool);
        // A resizable window keeps every one of these title-bar hints and gets neither the help
        // button nor the fixed-size hint.
        const Qt::WindowFlags hints = Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::CustomizeWindowHint
            | Qt::WindowCloseButtonHint | Qt::WindowFullscreenButtonHint;
        EXPECT_EQ(flags & hints, hints);
        EXPECT_FALSE(flags & Qt::WindowContextHelpButtonHint);
        EXPECT_FALSE(flags & Qt::MSWindowsFixedSizeDialogHint);
    }

    // A fixed-size root makes a fixed-size window of its own size.
    model.insert("flags", "");
    model.insert("resizable", false);
    m_dialog->showDialog(page("Flags.qml"), &model, Dialog::FloatingDialog);
    QQuickView* fixed = lastView();
    // Minimum and maximum both equal Flags.qml's 320x240, so the window cannot be resized.
    EXPECT_EQ(fixed->minimumSize(), QSize(320, 240));
    EXPECT_EQ(fixed->maximumSize(), QSize(320, 240));
    EXPECT_TRUE(fixed->flags() & Qt::MSWindowsFixedSizeDialogHint);
    // A fixed-size window loses its fullscreen button as well.
    EXPECT_FALSE(fixed->flags() & Qt::WindowFullscreenButtonHint);
}

// A title bar is as wide as its window: a fixed-size window is widened until
// its title, bold in the application's font as title bars draw it, shows
// whole beside the window manager's icon and buttons, also when the title
// changes; a short title leaves the window as wide as its content.
TEST_F(DialogTest, FixedSizeWindowsShowTheirTitleWhole)
{
    // What an icon and three buttons take in a title bar at least.
    constexpr int decorations = 100;
    QFont bold = QGuiApplication::font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    QQmlPropertyMap model;
    model.insert("flags", "");
    model.insert("resizable", false);
    model.insert("title", "Flags");
    m_dialog->showDialog(page("Flags.qml"), &model, Dialog::FloatingDialog);
    QQuickView* view = lastView();
    EXPECT_EQ(view->size(), QSize(320, 240));

    // Each long title is tried twice: once set before the page opens, and once changed afterwards
    // on a fresh view that opened with the short title.
    for (const QString& title : {QStringLiteral("О программе Vexo Image Compressor"),
                                QStringLiteral("Tietoja sovelluksesta Vexo Image Compressor")}) {
        SCOPED_TRACE(title.toStdString());
        for (const bool changed : {false, true}) {
            if (changed) {
                model.insert("title", "Flags");
                m_dialog->showDialog(page("Flags.qml"), &model, Dialog::FloatingDialog);
                view = lastView();
                model.insert("title", title);
                // QQmlPropertyMap::insert called from C++ does not emit valueChanged, so the
                // signal is emitted by hand for the view to see the new title.
                emit model.valueChanged("title", title);
            } else {
                model.insert("title", title);
                m_dialog->showDialog(page("Flags.qml"), &model, Dialog::FloatingDialog);
                view = lastView();
            }
            EXPECT_EQ(view->title(), title);
            EXPECT_GE(view->width(), metrics.horizontalAdvance(title) + decorations);
            // Widening moves the minimum and maximum along with it, so the window stays fixed-size
            // at its new width while its height of 240 is untouched.
            EXPECT_EQ(view->minimumSize(), view->size());
            EXPECT_EQ(view->maximumSize(), view->size());
            EXPECT_EQ(view->height(), 240);
            // The content spans the window once it has taken the new size.
            QQuickItem* root = view->rootObject();
            // The root item takes its new width after the window does, so the test waits for it,
            // bounded by the hang guard.
            EXPECT_TRUE(QTest::qWaitFor([&] { return root->width() == view->width(); }, marlo::test::hangGuardMs));
        }
    }
}

// A window of one size offers neither minimise nor maximise and is a
// dialog of the window that opened it, so that window managers keep it above
// that window; a resizable one keeps its buttons and its kind.
TEST_F(DialogTest, FixedSizeWindowsAreDialogsOfTheirOpener)
{
    QWindow opener;
    opener.setGeometry(60, 40, 500, 300);
    opener.show();
    struct Case {
        const char* name;
        int type;
        bool resizable;
    };
    // Only fixed-size windows lose minimise and maximise and become Qt::Dialog. A dialog gets the
    // opener as its transient parent when it is fixed-size or modal; a resizable floating one gets
    // none.
    const Case cases[] = {
        {"fixed, floating", Dialog::FloatingDialog, false},
        {"fixed, modal", Dialog::ApplicationModalDialog, false},
        {"resizable, floating", Dialog::FloatingDialog, true},
        {"resizable, modal", Dialog::ApplicationModalDialog, true},
    };
    QQmlPropertyMap model;
    model.insert("flags", "");
    model.insert("title", "Flags");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model.insert("resizable", c.resizable);
        const bool modal = c.type == Dialog::ApplicationModalDialog;
        bool seen = false;
        const auto inspect = [&](QQuickView* view) {
            seen = true;
            const Qt::WindowFlags flags = view->flags();
            EXPECT_EQ(bool(flags & Qt::WindowMinimizeButtonHint), c.resizable);
            EXPECT_EQ(bool(flags & Qt::WindowMaximizeButtonHint), c.resizable);
            EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
            EXPECT_EQ((flags & Qt::WindowType_Mask) == Qt::Dialog, !c.resizable);
            EXPECT_EQ(view->transientParent(), c.resizable && !modal ? nullptr : &opener);
        };
        // A modal showDialog does not return until its view closes, so the check is queued on a
        // zero timer, which fires inside that call's event loop.
        if (modal) {
            QTimer::singleShot(0, [&] {
                inspect(lastView());
                lastView()->close();
            });
            // Closing without setting dialogResult returns Flags.qml's initial result of 7.
            EXPECT_EQ(m_dialog->showDialog(page("Flags.qml"), &model, c.type, &opener), 7);
        } else {
            m_dialog->showDialog(page("Flags.qml"), &model, c.type, &opener);
            inspect(lastView());
        }
        // Fails if the queued check never ran, which would leave the flags untested.
        EXPECT_TRUE(seen);
    }
}

TEST_F(DialogTest, ModalDialogsRunUntilHiddenAndReturnTheirResult)
{
    QWindow parent;
    parent.setGeometry(60, 40, 500, 300);
    parent.show();
    // The window-modal type is also run as an application-modal window, so both types face the
    // same expectations.
    for (int type : {int(Dialog::ApplicationModalDialog), int(Dialog::WindowModalDialog)}) {
        SCOPED_TRACE(type);
        QPointer<QQuickView> seen;
        bool visible = false;
        // Runs inside showDialog's loop while the dialog is the modal window. The parent at (60,
        // 40) sized 500x300 has its centre at (309, 189), and a 200x100 window's centre lies (99,
        // 49) from its corner, which gives (210, 140).
        QTimer::singleShot(0, [&] {
            seen = lastView();
            visible = seen->isVisible();
            // Both modal types set dialogType to 0.
            EXPECT_EQ(seen->property("dialogType"), QVariant(0));
            EXPECT_EQ(seen->modality(), Qt::ApplicationModal);
            EXPECT_EQ(seen->transientParent(), &parent);
            EXPECT_EQ(QGuiApplication::modalWindow(), seen.data());
            // Over the middle of its parent, not at the screen's corner.
            EXPECT_EQ(seen->geometry(), QRect(QPoint(210, 140), QSize(200, 100)));
            // Setting dialogResult on the root and then closing is how a page ends a modal run
            // with a result.
            seen->rootObject()->setProperty("dialogResult", 3);
            seen->close();
        });
        // hideView does not apply to modal dialogs.
        EXPECT_EQ(m_dialog->showDialog(page("Modal.qml"), QVariant(), type, &parent, true), 3);
        EXPECT_TRUE(visible);
        // The closed modal view is gone by the time showDialog returns, so the guarded pointer is
        // null and no view is counted.
        EXPECT_TRUE(seen.isNull());
        EXPECT_EQ(m_dialog->viewCount(), 0);
        QCoreApplication::processEvents();
    }

    // Without a parent the focus window is taken.
    parent.requestActivate();
    // Activation is asynchronous, so the test waits for the focus change before making the
    // parentless call.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == &parent; }, marlo::test::hangGuardMs));
    QTimer::singleShot(0, [&] {
        EXPECT_EQ(lastView()->transientParent(), &parent);
        lastView()->close();
    });
    // Modal.qml is closed without setting a result, so its initial -1 is returned.
    EXPECT_EQ(m_dialog->showDialog(page("Modal.qml"), Dialog::ApplicationModalDialog), -1);
}

TEST_F(DialogTest, NonModalResultIsTheInitialOneOrZero)
{
    // A non-modal call returns at once with the page's initial result: -1 for Modal.qml, and 0 for
    // Plain.qml.
    EXPECT_EQ(m_dialog->showDialog(page("Modal.qml"), Dialog::FloatingDialog), -1);
    EXPECT_EQ(m_dialog->showDialog(page("Plain.qml"), Dialog::FloatingDialog), 0);
    // Both non-modal views stay open after their calls return.
    EXPECT_EQ(m_dialog->viewCount(), 2);
}

TEST_F(DialogTest, ContextPropertiesInOrderLaterWins)
{
    // Context properties registered on the manager reach every view. Values the view sets itself
    // and later registrations under the same name take precedence over earlier ones.
    Dialog::addContextProperty("orderContext", "from the manager");
    Dialog::addContextProperty("windowContext", "replaced by the view");
    Dialog::addContextProperty("dataContext", "replaced by a view model");
    Dialog::addContextProperty("themeContext", "replaced by the component");
    // A QML component registered under a name replaces the plain value, and of two components for
    // one name the later one, ThemeB, wins.
    Dialog::addQmlComponentContextProperty("themeContext", page("ThemeA.qml"));
    Dialog::addQmlComponentContextProperty("themeContext", page("ThemeB.qml"));

    QObject model;
    m_dialog->showDialog(page("Contexts.qml"), &model, Dialog::FloatingDialog);
    QQuickView* view = lastView();
    EXPECT_EQ(rootValue(view, "seenOrder").toString(), "from the manager");
    // windowContext is replaced by the view itself and dataContext by the view model.
    EXPECT_EQ(rootValue(view, "seenWindow").value<QObject*>(), view);
    EXPECT_EQ(rootValue(view, "seenData").value<QObject*>(), &model);
    // Guarded so that the test can see the theme object deleted along with its view.
    QPointer<QObject> theme = rootValue(view, "seenTheme").value<QObject*>();
    ASSERT_TRUE(theme);
    EXPECT_EQ(theme->property("name").toString(), "B");

    // No view model: the plain context property stays. The component's
    // object lives as long as its view.
    m_dialog->showDialog(page("Contexts.qml"), Dialog::FloatingDialog);
    EXPECT_EQ(rootValue(lastView(), "seenData").toString(), "replaced by a view model");
    lastView()->hide();
    view->hide();
    // Processing events lets the hidden views be destroyed before they are counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(m_dialog->viewCount(), 0);
    EXPECT_TRUE(theme.isNull());

    // A view model that is no object is the data context all the same.
    m_dialog->showDialog(page("Contexts.qml"), QVariant(42), Dialog::FloatingDialog);
    EXPECT_EQ(rootValue(lastView(), "seenData").toInt(), 42);
    // Clearing the plain value and registering a page that cannot load leaves themeContext null
    // instead of failing the view.
    Dialog::addContextProperty("themeContext", QVariant());
    Dialog::addQmlComponentContextProperty("themeContext", page("Missing.qml"));
    m_dialog->showDialog(page("Contexts.qml"), Dialog::FloatingDialog);
    EXPECT_EQ(rootValue(lastView(), "seenTheme").value<QObject*>(), nullptr);
}

// A view model whose QQuickImageProvider-typed properties become image providers of the view's
// engine, each registered under its property name.
class ImageModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QQuickImageProvider* thumbnails READ thumbnails CONSTANT)
    Q_PROPERTY(QQuickImageProvider* empty READ empty CONSTANT)

public:
    QQuickImageProvider* thumbnails() { return &provider; }
    // A null provider property, used to check that nothing gets registered for it.
    QQuickImageProvider* empty() { return nullptr; }

    // Owned by the model, so it outlives the engine that held its proxy.
    Base::Qml::ImageProvider provider{Qt::IgnoreAspectRatio};
};

TEST_F(DialogTest, ImageProvidersAreReachedThroughProxies)
{
    ImageModel model;
    model.provider.updatePixmap("first", QPixmap(8, 6));
    m_dialog->showDialog(page("Images.qml"), &model, Dialog::FloatingDialog);
    QQuickView* view = lastView();
    // The engine holds a proxy registered under the property name, not the model's provider
    // itself.
    auto* proxy = static_cast<QQuickImageProvider*>(view->engine()->imageProvider("thumbnails"));
    ASSERT_TRUE(proxy);
    EXPECT_NE(proxy, &model.provider);
    QSize size;
    // The proxy forwards requests: the 8x6 pixmap stored under "first" comes back through it.
    EXPECT_EQ(proxy->requestPixmap("first", &size, {}).size(), QSize(8, 6));
    EXPECT_EQ(view->engine()->imageProvider("empty"), nullptr);

    // The engine deletes its proxy, never the provider.
    view->hide();
    QCoreApplication::processEvents();
    ASSERT_EQ(m_dialog->viewCount(), 0);
    EXPECT_EQ(model.provider.requestPixmap("first", &size, {}).size(), QSize(8, 6));
}

TEST_F(DialogTest, LoadFailureThrowsTheEngineErrorsAndLeavesNoView)
{
    // The expected message is built by a separate engine loading the same broken page: the text of
    // each error, each followed by a newline.
    QQmlEngine engine;
    QQmlComponent component(&engine, QUrl(page("Broken.qml")));
    ASSERT_TRUE(component.isError());
    std::string expected;
    for (const QQmlError& error : component.errors())
        expected += error.toString().toStdString() + "\n";

    ImageModel model;
    // Counts taken before the call show that a failed load leaves no window behind and no change
    // to the stored rectangle, even for a main window.
    const int windows = QGuiApplication::allWindows().size();
    const QRect rect = Dialog::mainWindowRect();
    try {
        m_dialog->showDialog(page("Broken.qml"), &model, Dialog::MainWindow);
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(error.what(), expected);
    }
    EXPECT_EQ(QGuiApplication::allWindows().size(), windows);
    EXPECT_EQ(m_dialog->viewCount(), 0);
    EXPECT_EQ(Dialog::mainWindowRect(), rect);
}

TEST_F(DialogTest, FoldersAndRectangleRoundTripThroughTheSettings)
{
    // The manager is destroyed first so that the settings it will read are in place before it
    // exists.
    m_dialog.reset();
    {
        QSettings settings;
        settings.clear();
        settings.setValue("Dialog/openDialogDirectory-x", "/open");
        settings.setValue("Dialog/saveDialogDirectory-x", "/save");
        settings.setValue("Dialog/mainWindowRect", QRect(10, 20, 300, 200));
    }
    // The second argument is a suffix appended to the folder keys; the main-window rectangle key
    // has none.
    m_dialog = Dialog::initialize("/start", "-x");
    EXPECT_EQ(m_dialog->openDialogDirectory(), "/open");
    EXPECT_EQ(m_dialog->saveDialogDirectory(), "/save");
    // No dirDialogDirectory-x is stored, so the given start folder is used.
    EXPECT_EQ(m_dialog->dirDialogDirectory(), "/start");
    EXPECT_EQ(Dialog::mainWindowRect(), QRect(10, 20, 300, 200));
    // Destroying the manager writes the folders under the suffixed keys, including the start
    // folder it fell back to.
    m_dialog.reset();
    {
        const QSettings settings;
        EXPECT_EQ(settings.value("Dialog/openDialogDirectory-x"), "/open");
        EXPECT_EQ(settings.value("Dialog/dirDialogDirectory-x"), "/start");
        EXPECT_FALSE(settings.contains("Dialog/dirDialogDirectory"));
        EXPECT_EQ(settings.value("Dialog/mainWindowRect").toRect(), QRect(10, 20, 300, 200));
    }

    // No start folder: the Documents folder, not created.
    QSettings().clear();
    m_dialog = Dialog::initialize(QString(), QString());
    // The first listed Documents location, or empty if there is none; both the open and folder
    // choosers start there.
    const QString documents = QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation).value(0);
    EXPECT_EQ(m_dialog->openDialogDirectory(), documents);
    EXPECT_EQ(m_dialog->dirDialogDirectory(), documents);
    EXPECT_FALSE(QDir(documents).exists());
}

// A value record as QML reads it from a view model's property.
class Record
{
    // Q_GADGET lets QML read name from a Record that is held by value.
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name)

public:
    QString name;
};

// Offers the same property name on itself and inside its record, so the page shows which of the
// two it was given as view model.
class RecordHolder : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Record record READ record CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)

public:
    Record record() const { return {QStringLiteral("from the record")}; }
    QString name() const { return QStringLiteral("from the object"); }
};

// From QML, a page that does not load is logged and answered with 0, and
// the caller's script goes on; objects and value records both reach the
// page they open as its view model.
TEST_F(DialogTest, QmlCallsOpenWhatTheyAreGivenAndSurviveAPageThatDoesNotLoad)
{
    // Registers Record so that a property of that type can be carried in a QVariant to QML.
    qRegisterMetaType<Record>();
    m_dialog->showDialog(page("Opener.qml"), Dialog::FloatingDialog);
    QQuickView* opener = lastView();
    QObject* root = opener->rootObject();
    RecordHolder holder;

    // Opening a page that fails to load from QML returns instead of throwing, so both calls
    // succeed and no view is added.
    ASSERT_TRUE(QMetaObject::invokeMethod(root, "open", Q_ARG(QVariant, page("Broken.qml")),
                                          Q_ARG(QVariant, QVariant::fromValue<QObject*>(&holder))));
    ASSERT_TRUE(QMetaObject::invokeMethod(root, "openWithoutViewModel", Q_ARG(QVariant, page("Broken.qml"))));
    EXPECT_EQ(m_dialog->viewCount(), 1);

    // Exposes the holder so the expressions can pass either the object or its record to open from
    // script.
    opener->engine()->rootContext()->setContextProperty(QStringLiteral("holder"), &holder);
    QQmlExpression byRecord(opener->engine()->rootContext(), root,
                            QStringLiteral("open(\"%1\", holder.record)").arg(page("Record.qml")));
    byRecord.evaluate();
    ASSERT_FALSE(byRecord.hasError()) << byRecord.error().toString().toStdString();
    EXPECT_EQ(rootValue(lastView(), "seenName").toString(), "from the record");
    QQmlExpression byObject(opener->engine()->rootContext(), root,
                            QStringLiteral("open(\"%1\", holder)").arg(page("Record.qml")));
    byObject.evaluate();
    ASSERT_FALSE(byObject.hasError()) << byObject.error().toString().toStdString();
    EXPECT_EQ(rootValue(lastView(), "seenName").toString(), "from the object");

    // Each of the four open calls recorded 0: the two failed loads and the two non-modal
    // Record.qml pages.
    EXPECT_EQ(rootValue(opener, "results").toList(), QVariantList({0, 0, 0, 0}));
    // The opener plus the two Record.qml views.
    EXPECT_EQ(m_dialog->viewCount(), 3);
}

TEST_F(DialogTest, QmlReachesTheManagerAsSingleton)
{
    m_dialog->showDialog(page("Singleton.qml"), Dialog::FloatingDialog);
    QQuickView* view = lastView();
    EXPECT_EQ(rootValue(view, "manager").value<QObject*>(), m_dialog.get());
    // Values the page read through the singleton: a type constant and a URL.
    EXPECT_EQ(rootValue(view, "mainType").toInt(), 3);
    EXPECT_EQ(rootValue(view, "url").toUrl(), QUrl("qrc:/qml/Main.qml"));
    // The engine does not own the manager.
    view->hide();
    QCoreApplication::processEvents();
    EXPECT_EQ(m_dialog->viewCount(), 0);
    // Destroying the view and its engine leaves the manager alive and still the instance.
    EXPECT_EQ(Dialog::instance(), m_dialog.get());
}

TEST_F(DialogTest, OnlyOneInstanceIsReachable)
{
    EXPECT_EQ(Dialog::instance(), m_dialog.get());
    m_dialog.reset();
    // Destroying the manager clears the instance.
    EXPECT_EQ(Dialog::instance(), nullptr);
    // getQmlUrl is static and answers even without a manager; a qrc URL comes back unchanged.
    EXPECT_EQ(Dialog::getQmlUrl("qrc:/qml/Main.qml"), QUrl("qrc:/qml/Main.qml"));
}

}  // namespace

#include "DialogTest.moc"
