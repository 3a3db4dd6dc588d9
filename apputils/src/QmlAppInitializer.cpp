#include <apputils/QmlAppInitializer.h>

#include <exception>

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QSettings>
#include <QSGRendererInterface>
#include <QQuickWindow>
#include <QWindow>

#include <atomic>
#include <functional>
#include <memory>

#include <apputils/MainViewModel.h>
#include <apputils/QmlMetaTypeInit.h>
#include <base/Application.h>
#include <base/Log.h>
#include <base/QmlMetaTypeInit.h>
#include <feedback/Analytics.h>
#include <feedback/MessageCenter.h>
#include <gui/QmlMetaTypeInit.h>
#include <gui/SoftwareWindowEdges.h>
#include <mvvm/Dialog.h>
#include <SoftwareUpdate/Manager.h>

#include "RendererProbe.h"

static void initFrameworkQmlResources()
{
    Q_INIT_RESOURCE(BaseQml);
    Q_INIT_RESOURCE(GuiQml);
}

namespace AppUtils::Qml {

namespace {

const Base::Qml::MetaTypeInit s_baseQml;
const Gui::Qml::MetaTypeInit s_guiQml;
const Mvvm::Qml::MetaTypeInit s_mvvmQml;
const AppUtils::Qml::MetaTypeInit s_appUtilsQml;

// Notes the main window's first frame in the log: how long start-up takes
// as the user sees it (bench/startup reads it). Then runs `afterwards` on
// the GUI thread.
void logFirstFrame(std::function<void()> afterwards)
{
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        auto* quickWindow = qobject_cast<QQuickWindow*>(window);
        if (!quickWindow || !quickWindow->isVisible())
            continue;
        auto logged = std::make_shared<std::atomic<bool>>(false);
        // The render thread may swap; the log takes records from any thread.
        QObject::connect(quickWindow, &QQuickWindow::frameSwapped, quickWindow, [logged, quickWindow, afterwards] {
            if (logged->exchange(true))
                return;
            Base::Log::info(QStringLiteral("AppInitializer"), QStringLiteral("Main window: first frame"));
            if (afterwards)
                QMetaObject::invokeMethod(quickWindow, afterwards, Qt::QueuedConnection);
        }, Qt::DirectConnection);
        return;
    }
}

bool backendRequested()
{
    return qEnvironmentVariableIsSet("QT_QUICK_BACKEND") || qEnvironmentVariableIsSet("QMLSCENE_DEVICE");
}

// The renderer the last check found: "" when no OpenGL context could be made.
const QString rendererKey = QStringLiteral("Graphics/renderer");

bool drawsInSoftware(const QString& renderer)
{
    return renderer.isEmpty() || isSoftwareRasterizer(renderer);
}

// Once the event loop has ended nothing draws the windows any more, while
// the running compressions are still waited for: they leave the screen now
// instead of standing there frozen.
void hideWindows()
{
    for (QWindow* window : QGuiApplication::topLevelWindows())
        window->hide();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace

bool isSoftwareRasterizer(const QString& renderer)
{
    // Mesa's CPU drivers, also under a layer such as zink.
    for (const char* name : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"}) {
        if (renderer.contains(QLatin1String(name), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

AppInitializer::AppInitializer(const QString& mainQml, const ApplicationDesc& desc,
                               marlo::http::HttpApplicationContext& httpContext,
                               const std::shared_ptr<marlo::http::HttpRequestsPool>& requestsPool,
                               const QString& defaultDialogFolder)
    : AppUtils::AppInitializer(desc, httpContext, requestsPool)
    , m_mainQml(mainQml)
    , m_defaultDialogFolder(defaultDialogFolder)
{
}

AppInitializer::~AppInitializer()
{
    // Saves the window settings while the application object exists.
    m_dialog.reset();
    if (m_rendererProbe)
        QSettings().setValue(rendererKey, m_rendererProbe->renderer());
}

QList<QCommandLineOption> AppInitializer::specificCmdOptions() const
{
    return specificQmlAppCmdOptions();
}

// Qt Quick ends the program when it cannot make an OpenGL context (the
// offscreen platform, an X server without GLX): then the software scene
// graph draws instead. It draws instead of a rasterizer that runs OpenGL on
// the CPU too (Mesa's llvmpipe in a virtual machine or a remote session):
// that compiles every shader before the first frame, half a second or more,
// to draw what QPainter draws at once. Finding the renderer means loading
// its driver, so it runs beside start-up. Where the last check found
// software drawing, it draws in software at once (that always works) and
// checks again after the first frame, for the next start. A backend the
// user asked for is left alone.
void AppInitializer::applicationCreated()
{
    if (backendRequested())
        return;
    const QVariant last = QSettings().value(rendererKey);
    if (!last.isValid() || !drawsInSoftware(last.toString()))
        m_rendererProbe = std::make_unique<RendererProbe>();
}

void AppInitializer::chooseSceneGraph()
{
    if (backendRequested())
        return;
    QString renderer;
    if (m_rendererProbe) {
        renderer = m_rendererProbe->renderer();
        m_rendererProbe.reset();
        QSettings().setValue(rendererKey, renderer);
    } else {
        renderer = QSettings().value(rendererKey).toString();
        m_probeAgain = true;
    }
    if (!drawsInSoftware(renderer))
        return;
    QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    const QString reason = renderer.isEmpty() ? QStringLiteral("No OpenGL context can be made")
                                              : QStringLiteral("OpenGL runs on the CPU (%1)").arg(renderer);
    Base::Log::warning(QStringLiteral("AppInitializer"), reason + QStringLiteral(": drawing with the software scene graph"));
}

void AppInitializer::beforeSpecificApplicationCreated()
{
    QLoggingCategory::setFilterRules(QStringLiteral("qt.scenegraph.general=true\nqt.gui.icc=false"));
    QGuiApplication::setQuitOnLastWindowClosed(false);
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    beforeSpecificQmlApplicationCreated();
}

void AppInitializer::initBaseResources()
{
    initFrameworkQmlResources();
}

void AppInitializer::initBaseDialog()
{
    Mvvm::Qml::Dialog::addImportPath(QString::fromLatin1(Base::Qml::MetaTypeInit::importPath));
    Mvvm::Qml::Dialog::addImportPath(QString::fromLatin1(Gui::Qml::MetaTypeInit::importPath));
}

void AppInitializer::initSpecificResources()
{
    chooseSceneGraph();
    Gui::SoftwareWindowEdges::install();
    initBaseResources();
    initBaseDialog();
    initSpecificQmlResources();
    m_dialog = Mvvm::Qml::Dialog::initialize(m_defaultDialogFolder, QString());
}

int AppInitializer::runApp(const QSharedPointer<SoftwareUpdate::Manager>& updateManager,
                           std::unique_ptr<Feedback::MessageCenter> messageCenter)
{
    std::unique_ptr<MainViewModel> viewModel = initMainViewModel(updateManager, std::move(messageCenter));
    try {
        Mvvm::Qml::Dialog::instance()->showDialog(m_mainQml, viewModel.get(), Mvvm::Qml::Dialog::MainWindow, nullptr,
                                                  hideMainWindow());
    } catch (const std::exception& error) {
        Feedback::Analytics::addEvent(QStringLiteral("Dialog"), QStringLiteral("ShowFailed"),
                                      QString::fromUtf8(error.what()), std::nullopt, QVariantMap(), true);
        throw std::exception();
    }
    logFirstFrame([this] {
        if (m_probeAgain)
            m_rendererProbe = std::make_unique<RendererProbe>();
    });
    if (viewModel) {
        QObject::connect(application(), &Base::Application::messageAvailable, viewModel.get(),
                         &MainViewModel::receiveAlert);
        if (const QStringList files = startedFiles(); !files.isEmpty())
            viewModel->openFiles(files);
    }
    checkAgreement();
    const int result = QApplication::exec();
    hideWindows();
    viewModel.reset();
    return result;
}

}  // namespace AppUtils::Qml
