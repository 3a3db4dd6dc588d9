/*
 * Opens every QML window through one path: the static setters gather import paths, plugin paths
 * and context properties in a process-wide DialogState, and showDialog builds a QQuickView from
 * them, loads the page and reads the root's dialog* properties to set title, icon, size limits,
 * window flags and state. A DialogCallbacks on each view reports hides and main-window closes back
 * through queued connections; modal views run a local event loop and die when showDialog returns,
 * while the others stay in m_views until onDialogClosed erases them. The constructor reads the
 * file dialog folders and the main window rectangle from QSettings, and the destructor writes them
 * back. MetaTypeInit arranges the QML module registration for when the application object is made.
 */
#include <mvvm/Dialog.h>

#include <mvvm/DialogCallbacks.h>
#include <mvvm/DialogNativeEventFilter.h>

#include "DialogState.h"
#include "KeyboardWindowKeeper.h"
#include "WindowPlacement.h"

#include <base/FileSystem.h>
#include <base/Log.h>
#include <base/QmlImageProvider.h>
#include <base/QmlProxyImageProvider.h>

#include <marlo/MakeSharedHelper.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtCore/QMetaProperty>
#include <QtCore/QSettings>
#include <QtCore/QStandardPaths>
#include <QtGui/QGuiApplication>
#include <QtGui/QIcon>
#include <QtGui/QScreen>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlError>
#include <QtQuick/QQuickImageProvider>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>

#include <algorithm>
#include <climits>
#include <stdexcept>

namespace Mvvm::Qml {
namespace detail {

// A function-local static, made on first use and shared by every manager and every DialogCallbacks
// in the process.
DialogState& state()
{
    static DialogState s;
    return s;
}

// Windows that never received the dynamic type property, such as floating views or windows made
// elsewhere, never count as main windows.
bool isMainWindow(const QObject* window)
{
    const QVariant type = window->property(dialogTypeProperty);
    return type.isValid() && type.toInt() == Dialog::MainWindow;
}

}  // namespace detail

namespace {

using detail::state;

// The three folder keys get the manager's key suffix appended; the rectangle key does not, so
// every suffix shares one stored main window rectangle.
const QString openDirectoryKey = QStringLiteral("Dialog/openDialogDirectory");
const QString saveDirectoryKey = QStringLiteral("Dialog/saveDialogDirectory");
const QString dirDirectoryKey = QStringLiteral("Dialog/dirDialogDirectory");
const QString mainWindowRectKey = QStringLiteral("Dialog/mainWindowRect");
const QString dataContextProperty = QStringLiteral("dataContext");

// Installs a proxy for every image provider the view model offers, under
// the property's name; a property holding no provider is passed over.
void installImageProviders(QQmlEngine* engine, const QObject* viewModel)
{
    // Only readable properties whose declared type name is exactly "QQuickImageProvider*" are
    // considered; each view's engine gets its own proxy around the same provider.
    const QMetaObject* meta = viewModel->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (!property.isReadable() || qstrcmp(property.typeName(), "QQuickImageProvider*") != 0)
            continue;
        auto* provider = property.read(viewModel).value<QQuickImageProvider*>();
        if (provider)
            engine->addImageProvider(QString::fromLatin1(property.name()),
                                     new Base::Qml::ProxyImageProvider(provider));
    }
}

// Keeps the rectangle's size and moves it so that its right and bottom
// edges end at most 5 pixels inside the desktop; the left and top margin of
// 5 pixels wins when it is too big for that.
QRect moveIntoDesktop(const QRect& rect, const QRect& desktop)
{
    // Example: desktop 0..1919 and a rect at left 1800 whose right minus left is 399 gives
    // min(1800, 1919 - 399 - 5) = 1515, then max(1515, 5) = 1515. A rect at left 0 becomes max(0,
    // 5) = 5.
    const int left = std::max(std::min(rect.left(), desktop.right() - (rect.right() - rect.left()) - 5),
                              desktop.left() + 5);
    const int top = std::max(std::min(rect.top(), desktop.bottom() - (rect.bottom() - rect.top()) - 5),
                             desktop.top() + 5);
    QRect moved = rect;
    moved.moveTo(left, top);
    return moved;
}

// Where a window of this size stands centred over the area, kept on the
// area's screen.
QPoint centredOver(const QSize& size, const QRect& area, const QScreen* screen)
{
    QRect placed(QPoint(), size);
    placed.moveCenter(area.center());
    // With a screen, the centred rectangle goes through detail::keptInside with that screen's
    // available geometry; without one, the bare centred corner is used.
    return screen ? detail::keptInside(placed, screen->availableGeometry()) : placed.topLeft();
}

// A root without the property leaves the flag as it is, so buttons are on unless QML turns them
// off.
void setButtonHint(Qt::WindowFlags& flags, const QQuickItem* root, const char* property, Qt::WindowType hint)
{
    const QVariant value = root->property(property);
    if (value.isValid())
        flags.setFlag(hint, value.toBool());
}

}  // namespace

// Records the new manager in the shared state, where instance() finds it; the returned owner
// decides how long it lives.
std::unique_ptr<Dialog> Dialog::initialize(const QString& startFolder, const QString& keySuffix)
{
    std::unique_ptr<Dialog> dialog(new MakeSharedHelper<Dialog>(startFolder, keySuffix));
    state().instance = dialog.get();
    return dialog;
}

Dialog* Dialog::instance()
{
    return state().instance.data();
}

void Dialog::addImportPath(const QString& path)
{
    state().importPaths.append(path);
}

void Dialog::addPluginPath(const QString& path)
{
    state().pluginPaths.append(path);
}

void Dialog::addContextProperty(const QString& name, const QVariant& value)
{
    state().contextProperties.insert(name, value);
}

void Dialog::addQmlComponentContextProperty(const QString& name, const QString& url)
{
    state().qmlComponentsContextProperties.insert(name, url);
}

void Dialog::setQuitOnMainWindowClosed(bool quit)
{
    state().quitOnMainWindowClosed = quit;
}

bool Dialog::quitOnMainWindowClosed()
{
    return state().quitOnMainWindowClosed;
}

void Dialog::setDebugMainPrefix(const QString&) {}

void Dialog::setDebugQmlComponentPrefix(const QString&) {}

QRect Dialog::mainWindowRect()
{
    return state().mainWindowRect;
}

// Parsed in tolerant mode; used for both the view pages and the extra component addresses.
QUrl Dialog::getQmlUrl(const QString& url)
{
    return QUrl(url, QUrl::TolerantMode);
}

Dialog::Dialog(const QString& startFolder, const QString& keySuffix)
    : m_keySuffix(keySuffix)
{
    // An empty start folder falls back to the Documents location; the stored value wins over
    // either.
    const QString start =
        startFolder.isEmpty() ? Base::FileSystem::location(QStandardPaths::DocumentsLocation) : startFolder;
    const QSettings settings;
    m_openDialogDirectory = settings.value(openDirectoryKey + m_keySuffix, start).toString();
    m_saveDialogDirectory = settings.value(saveDirectoryKey + m_keySuffix, start).toString();
    m_dirDialogDirectory = settings.value(dirDirectoryKey + m_keySuffix, start).toString();
    // The shared state's current rectangle is the default when nothing is stored.
    state().mainWindowRect = settings.value(mainWindowRectKey, state().mainWindowRect).toRect();
    // Every window of the program, also those that do not open through the
    // manager; goes with the manager.
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installEventFilter(new detail::KeyboardWindowKeeper(this));
}

// Empty folders are not written, so an earlier stored folder survives. An invalid rectangle, such
// as the empty one a fixed-size main window leaves on close, is likewise not saved.
Dialog::~Dialog()
{
    QSettings settings;
    const std::pair<const QString&, const QString&> folders[] = {
        {openDirectoryKey, m_openDialogDirectory},
        {saveDirectoryKey, m_saveDialogDirectory},
        {dirDirectoryKey, m_dirDialogDirectory},
    };
    for (const auto& [key, folder] : folders) {
        if (!folder.isEmpty())
            settings.setValue(key + m_keySuffix, folder);
    }
    if (state().mainWindowRect.isValid())
        settings.setValue(mainWindowRectKey, state().mainWindowRect);
    // The native filter is released first, then every kept view is destroyed while the manager is
    // still whole.
    m_nativeEventFilter.reset();
    m_views.clear();
}

int Dialog::showDialog(const QString& view, QObject* viewModel, int type, QObject* parent, bool hideView)
{
    // Wrapping the pointer in a QVariant lets the common path recognise it as an object for the
    // image providers and the data context.
    return showDialog(view, QVariant::fromValue(viewModel), type, parent, hideView);
}

int Dialog::showDialog(const QString& view, int type)
{
    // An undefined QJSValue converts to an invalid QVariant, so the view gets no dataContext.
    return showDialog(view, QJSValue(), type, nullptr, false);
}

int Dialog::showDialog(const QString& view, const QJSValue& viewModel, int type, QObject* parent, bool hideView)
{
    try {
        // The exception text comes from the QML errors, each followed by a newline, so it is
        // trimmed before logging.
        return showDialog(view, viewModel.toVariant(), type, parent, hideView);
    } catch (const std::exception& error) {
        Base::Log::error(QStringLiteral("Dialog"),
                         QStringLiteral("Cannot show %1: %2").arg(view, QString::fromUtf8(error.what()).trimmed()));
        return 0;
    }
}

int Dialog::showDialog(const QString& viewUrl, const QVariant& viewModel, int type, QObject* parentObject,
                       bool hideView)
{
    // Owned here until it is moved into m_views; a thrown load error or a finished modal run
    // destroys it on return.
    auto view = std::make_unique<QQuickView>();

    auto* parent = qobject_cast<QWindow*>(parentObject);
    if (!parent)
        parent = QGuiApplication::focusWindow() ? QGuiApplication::focusWindow() : QGuiApplication::modalWindow();

    QQmlContext* context = view->rootContext();
    for (auto it = state().contextProperties.cbegin(); it != state().contextProperties.cend(); ++it)
        context->setContextProperty(it.key(), it.value());
    // QML sees its own window as windowContext.
    context->setContextProperty(QStringLiteral("windowContext"), view.get());

    const bool modal = type == ApplicationModalDialog || type == WindowModalDialog;
    if (modal) {
        // Both modal kinds block the whole application.
        view->setProperty(detail::dialogTypeProperty, int(ApplicationModalDialog));
        view->setTransientParent(parent);
        view->setModality(Qt::ApplicationModal);
    } else if (type == MainWindow) {
        // Floating views get no type property, which keeps them out of isMainWindow.
        view->setProperty(detail::dialogTypeProperty, int(MainWindow));
    }

    QQmlEngine* engine = view->engine();
    for (const QString& path : std::as_const(state().importPaths))
        engine->addImportPath(path);
    for (const QString& path : std::as_const(state().pluginPaths))
        engine->addPluginPath(path);

    if (viewModel.isValid()) {
        if (const QObject* object = viewModel.value<QObject*>())
            installImageProviders(engine, object);
        // An invalid view model means no dataContext property at all.
        context->setContextProperty(dataContextProperty, viewModel);
    }

    for (auto it = state().qmlComponentsContextProperties.cbegin();
         it != state().qmlComponentsContextProperties.cend(); ++it) {
        // Each component is created anew for every view in that view's root context; a failed
        // creation leaves the property set to null.
        QQmlComponent component(engine, getQmlUrl(it.value()));
        QObject* object = component.create(context);
        // Lives as long as the view that uses it.
        if (object)
            object->setParent(view.get());
        context->setContextProperty(it.key(), object);
    }

    view->setSource(getQmlUrl(viewUrl));
    view->setResizeMode(QQuickView::SizeRootObjectToView);

    QQuickItem* root = view->rootObject();
    // A missing root object means the page failed; every QML error becomes one line of the thrown
    // message.
    if (!root) {
        QString message;
        for (const QQmlError& error : view->errors())
            message += error.toString() + QLatin1Char('\n');
        throw std::runtime_error(message.toStdString());
    }

    // A reference into the shared state, so the adjustment below is stored for later calls.
    QRect& mainWindowRect = state().mainWindowRect;
    bool tooSmall = false;
    if (const QVariant title = root->property("dialogTitle"); title.isValid())
        view->setTitle(title.toString());
    if (const QVariant icon = root->property("dialogIcon"); icon.isValid())
        view->setIcon(QIcon(icon.toString().replace(QStringLiteral("qrc:/"), QStringLiteral(":/"))));
    if (const QVariant path = root->property("dialogFilePath"); path.isValid())
        view->setFilePath(path.toString());
    if (const QVariant minWidth = root->property("dialogMinWidth"); minWidth.isValid()) {
        view->setMinimumWidth(minWidth.toInt());
        // Example: a stored 800 by 600 rectangle with dialogMinWidth 1024 sets tooSmall, so a main
        // window is centred instead of restored. A null stored rectangle never counts as too
        // small.
        tooSmall = !mainWindowRect.isNull() && minWidth.toInt() > mainWindowRect.width();
    }
    if (const QVariant minHeight = root->property("dialogMinHeight"); minHeight.isValid()) {
        view->setMinimumHeight(minHeight.toInt());
        tooSmall = tooSmall || (!mainWindowRect.isNull() && minHeight.toInt() > mainWindowRect.height());
    }
    if (const QVariant maxWidth = root->property("dialogMaxWidth"); maxWidth.isValid())
        view->setMaximumWidth(maxWidth.toInt());
    if (const QVariant maxHeight = root->property("dialogMaxHeight"); maxHeight.isValid())
        view->setMaximumHeight(maxHeight.toInt());

    Qt::WindowStates windowStates = view->windowStates();
    // Starts with every button enabled; the root's properties below can only narrow this set.
    Qt::WindowFlags flags = view->flags() | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::CustomizeWindowHint
        | Qt::WindowCloseButtonHint | Qt::WindowFullscreenButtonHint;
    // Tool is chosen by a substring match on a string property.
    if (root->property("dialogWindowFlags").toString().contains(QStringLiteral("Qt::Tool")))
        flags |= Qt::Tool;
    const QVariant resizable = root->property("dialogResizable");
    const bool fixedSize = resizable.isValid() && !resizable.toBool();
    // Limits are lifted first so that the width can change, the width is widened to fit the title,
    // and then minimum and maximum are pinned to the resulting size. followRootSize repeats this
    // sequence.
    if (fixedSize) {
        view->setMinimumSize(QSize(-1, -1));
        view->setMaximumSize(QSize(INT_MAX, INT_MAX));
        view->setWidth(std::max(view->width(), detail::titleBarWidth(view->title())));
        view->setMinimumSize(view->size());
        view->setMaximumSize(view->size());
        flags &= ~Qt::WindowFullscreenButtonHint;
        flags |= Qt::MSWindowsFixedSizeDialogHint;
    }
    setButtonHint(flags, root, "dialogMinimizeButton", Qt::WindowMinimizeButtonHint);
    setButtonHint(flags, root, "dialogMaximizeButton", Qt::WindowMaximizeButtonHint);
    setButtonHint(flags, root, "dialogCloseButton", Qt::WindowCloseButtonHint);
    setButtonHint(flags, root, "dialogFullScreenButton", Qt::WindowFullscreenButtonHint);
    if (fixedSize) {
        // A window of one size has nothing to maximise to.
        flags &= ~Qt::WindowMaximizeButtonHint;
    }
    if (fixedSize && type != MainWindow) {
        // Nor anything to minimise: it belongs to the window that opened
        // it. As that window's dialog it is kept above it (X11 tells window
        // managers so only for dialogs and tool windows).
        flags &= ~Qt::WindowMinimizeButtonHint;
        // Only the plain Window type becomes Dialog; a Tool type set above is kept.
        if ((flags & Qt::WindowType_Mask) == Qt::Window)
            flags = (flags & ~Qt::WindowType_Mask) | Qt::Dialog;
        if (parent)
            view->setTransientParent(parent);
    }
    if (root->property("dialogFullScreen").toBool())
        windowStates = Qt::WindowFullScreen;
    view->setFlags(flags & ~Qt::WindowContextHelpButtonHint);
    view->setWindowStates(windowStates);

    // Parented to the view, so it goes away with it. The queued connections let the erase, which
    // destroys the view, run after the view's own hide event has returned.
    auto* callbacks = new DialogCallbacks(view.get());
    connect(callbacks, &DialogCallbacks::dialogClosed, this, &Dialog::onDialogClosed, Qt::QueuedConnection);
    connect(callbacks, &DialogCallbacks::mainWindowClosed, this, &Dialog::mainWindowClosed, Qt::QueuedConnection);

    // Runs on every call, whatever the type, against the virtual geometry spanning all screens.
    mainWindowRect = moveIntoDesktop(mainWindowRect, view->screen()->virtualGeometry());

    if (modal) {
        if (parent)
            view->setPosition(centredOver(view->size(), parent->geometry(), parent->screen()));
        view->show();
        QEventLoop loop;
        // The loop ends at the first visibility change after show, which is the hide; the root is
        // read while the view still lives.
        connect(view.get(), &QWindow::visibleChanged, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::DialogExec);
        return root->property("dialogResult").toInt();
    }

    if (type == MainWindow) {
        // No valid stored rectangle, because none was ever saved or a fixed-size close cleared it,
        // or one too small for the root: centre on the primary screen instead.
        if (!mainWindowRect.isValid() || tooSmall) {
            const QScreen* primary = QGuiApplication::primaryScreen();
            view->setPosition(
                detail::centredOnScreen(view->geometry(), primary->geometry(), primary->availableGeometry()));
        } else {
            view->setGeometry(mainWindowRect);
        }
    }
    // Hidden views are kept in m_views as well, so viewCount includes them.
    if (hideView)
        view->hide();
    else
        view->show();
    QQuickView* shown = view.get();
    m_views.push_back(std::move(view));
    // A non-modal view answers with dialogResult as it stands just after showing.
    return shown->rootObject()->property("dialogResult").toInt();
}

void Dialog::retranslate()
{
    // Only kept views are reached; a modal view is not in m_views.
    for (const auto& view : m_views)
        view->engine()->retranslate();
}

void Dialog::reloadMainDialog() {}

void Dialog::showMainWindow()
{
    // Every window marked MainWindow is shown, raised and asked to activate, not just the first.
    for (QWindow* window : QGuiApplication::allWindows()) {
        if (detail::isMainWindow(window)) {
            window->show();
            window->raise();
            // Whoever asked for the window (a second start of the program)
            // means to work in it; the window manager decides. On X11 this
            // also sends the raise, which would otherwise wait in the
            // connection until some event reaches the program.
            window->requestActivate();
        }
    }
}

void Dialog::quitApplication()
{
    // Only the first main window found is asked. A refusal cancels the quit; a window that is not
    // a QQuickView or has no root quits without asking.
    for (QWindow* window : QGuiApplication::allWindows()) {
        if (!detail::isMainWindow(window))
            continue;
        auto* view = qobject_cast<QQuickView*>(window);
        if (view && view->rootObject() && !DialogCallbacks::dialogCanClose(view->rootObject()))
            return;
        break;
    }
    QCoreApplication::quit();
}

void Dialog::onDialogClosed(QPointer<QQuickView> view)
{
    const auto found = std::find_if(m_views.begin(), m_views.end(),
                                    [&](const auto& entry) { return entry.get() == view.data(); });
    // A modal view was never stored, and by the time the queued call arrives it is already
    // destroyed; the null check and the failed search both leave m_views alone.
    if (view && found != m_views.end())
        m_views.erase(found);
}

namespace {

void registerModule()
{
    // Registered under fully qualified names so that queued and QML uses find the enum types.
    qRegisterMetaType<Dialog::IconType>("Mvvm::Qml::Dialog::IconType");
    qRegisterMetaType<Dialog::DialogType>("Mvvm::Qml::Dialog::DialogType");
    // The engine gets the current manager with C++ ownership, so it never deletes it; when no
    // manager exists, the singleton is null.
    qmlRegisterSingletonType<Dialog>("marlo.mvvm", 1, 0, "Dialog", [](QQmlEngine*, QJSEngine*) -> QObject* {
        Dialog* dialog = Dialog::instance();
        if (dialog)
            QQmlEngine::setObjectOwnership(dialog, QQmlEngine::CppOwnership);
        return dialog;
    });
}

}  // namespace

MetaTypeInit::MetaTypeInit()
{
    // Any number of MetaTypeInit objects may be made; only the first arranges the registration.
    static bool added = false;
    if (added)
        return;
    added = true;
    qAddPreRoutine(registerModule);
}

namespace {
// A file-scope object, so the registration is arranged during static initialisation.
const MetaTypeInit metaTypeInit;
}

}  // namespace Mvvm::Qml
