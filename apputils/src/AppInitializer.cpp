/*
 * Drives an application's start-up from argument parsing to the event loop, and tears it down
 * again. run() parses the command line and lets derived classes act before and after the
 * Base::Application is created. It then sets up logging, crash dumps, translation and URL
 * parameters, and ends in one of three ways: handing the start over to an already running
 * instance, running the updater's install mode, or building the update manager and message center
 * and passing them to the derived runApp(). The analytics, A/B testing, agreement and news
 * services are created only when no instance exists yet, so one installed earlier is kept. The
 * destructor undoes all this in a fixed order that ends with the application object.
 */
#include <apputils/AppInitializer.h>

#include <cstdio>
#include <exception>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLoggingCategory>
#include <QPalette>
#include <QStyleFactory>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <agreement/Manager.h>
#include <apputils/ApplicationFinder.h>
#include <apputils/HandOver.h>
#include <base/Application.h>
#include <base/CrashDump.h>
#include <base/FileSystem.h>
#include <base/LateWork.h>
#include <base/Log.h>
#include <base/Platform.h>
#include <feedback/ABTesting.h>
#include <feedback/Analytics.h>
#include <feedback/Identifiers.h>
#include <feedback/Links.h>
#include <feedback/MessageCenter.h>
#include <feedback/NewsCenter.h>
#include <feedback/RunLogger.h>
#include <feedback/UrlParams.h>
#include <gui/SystemNotificationCenter.h>
#include <gui/SystemTheme.h>
#include <gui/Translator.h>
#include <marlo/http/HttpRequestsPool.h>
#include <SoftwareUpdate/Installer.h>
#include <SoftwareUpdate/InstallerController.h>
#include <SoftwareUpdate/Manager.h>
#include <SoftwareUpdate/ManagerController.h>
#include <SoftwareUpdate/Parameters.h>

namespace AppUtils {

namespace {

// Builds an option that answers to both a short and a long name and takes one value; all strings
// are read as Latin-1.
QCommandLineOption makeOption(const char* shortName, const char* longName, const char* description,
                              const char* valueName)
{
    return QCommandLineOption({QString::fromLatin1(shortName), QString::fromLatin1(longName)},
                              QString::fromLatin1(description), QString::fromLatin1(valueName));
}

// Getters of the links table; empty while none is installed.
template <class Getter>
QString link(Getter getter)
{
    Feedback::Links* links = Feedback::Links::instance();
    // The getter is a pointer to a Links member function, e.g. &Feedback::Links::webUrl, applied
    // to the installed table.
    return links ? (links->*getter)() : QString();
}

}  // namespace

// The framework's own options; each takes a value, e.g. "-l de" or "--locale de", and cmdOptions()
// puts them after the derived class's options.
const QCommandLineOption AppInitializer::messagesOption =
    makeOption("m", "messages", "Path to messages xml.", "path");
const QCommandLineOption AppInitializer::appcastOption = makeOption("a", "appcast", "Path to appcast xml.", "path");
const QCommandLineOption AppInitializer::localeOption =
    makeOption("l", "locale", "Change app locale: 'en', 'de', 'fr' etc.", "locale");
// Its value is a ';'-separated list, e.g. "net;db" for two sources; logSources() splits it.
const QCommandLineOption AppInitializer::logOption =
    makeOption("lg", "log", "Enable additional logging sources", "log sources");
const QCommandLineOption AppInitializer::newsUrlOption = makeOption("n", "news", "Path to news json.", "path");

// Only stores the descriptor's fields and the HTTP objects; nothing is set up until run().
AppInitializer::AppInitializer(const ApplicationDesc& desc, marlo::http::HttpApplicationContext& httpContext,
                               const std::shared_ptr<marlo::http::HttpRequestsPool>& requestsPool)
    : m_organizationName(desc.organizationName)
    , m_applicationName(desc.applicationName)
    , m_applicationVersion(desc.applicationVersion)
    , m_applicationId(desc.applicationId)
    , m_shortApplicationId(desc.shortApplicationId)
    , m_translationName(desc.translationName)
    , m_urlSource(desc.urlSource)
    , m_singleInstanceKey(desc.singleInstanceKey)
    , m_versionSuffix(desc.versionSuffix)
    , m_windowIcon(desc.windowIcon)
    , m_agreementVersion(desc.agreementVersion)
    , m_installerId(desc.installerId)
    , m_httpContext(httpContext)
    , m_requestsPool(requestsPool)
{
}

// Deletes QML items that sit directly under the application while it still exists, then stops the
// requests pool and shuts down late work and logging before the application object, which is
// released last.
AppInitializer::~AppInitializer()
{
    if (m_application) {
        // The child list is a copy, so deleting a child, which removes it from the application's
        // children, does not disturb the loop; only direct children are looked at.
        const QObjectList children = m_application->children();
        for (QObject* child : children) {
            // inherits() compares class names, so this needs no QtQuick headers.
            if (child->inherits("QQuickItem"))
                delete child;
        }
    }
    if (m_requestsPool)
        m_requestsPool->stop();
    // Late work and the log end while the application still exists; the update parameters, crash
    // attachment list and pool reference are dropped after them.
    Base::endLateWork();
    Base::Log::shutdown();
    m_updateParameters.reset();
    m_crashAttachments.clear();
    m_requestsPool.reset();
    // Its post routines delete the process-wide services, newest first.
    m_application.reset();
}

// Derived options come first, then the framework's five; the static list is built on the first
// call only.
QList<QCommandLineOption> AppInitializer::cmdOptions() const
{
    static const QList<QCommandLineOption> frameworkOptions{messagesOption, appcastOption, localeOption, logOption,
                                                            newsUrlOption};
    return specificCmdOptions() + frameworkOptions;
}

void AppInitializer::parseArgs(const QStringList& arguments)
{
    m_parser.addHelpOption();
    m_parser.addVersionOption();
    // The result of parse() is ignored, so an unknown option or a missing value leaves the parser
    // with whatever it did recognise.
    m_parser.addOptions(cmdOptions());
    // Never process(): help and version must not end the program, and
    // options of others (the updater's) are no error.
    (void)m_parser.parse(arguments);
    // The update parameters read the raw argument list themselves, not the parser; isInstallMode()
    // and isUpdatedRun() return false until this has run.
    m_updateParameters = QSharedPointer<SoftwareUpdate::Parameters>::create(arguments);
}

// Keeps only the positional arguments that name an existing file or directory, made absolute:
// "notes.txt" started in /home/u becomes /home/u/notes.txt, and a name that does not exist is
// dropped. Absolute paths are what HandOver::decode() accepts.
QStringList AppInitializer::startedFiles() const
{
    QStringList files;
    for (const QString& argument : m_parser.positionalArguments()) {
        const QFileInfo info(argument);
        if (info.exists())
            files << info.absoluteFilePath();
    }
    return files;
}

QStringList AppInitializer::logSources() const
{
    if (!m_parser.isSet(logOption))
        return {};
    // Empty entries are dropped, so "a;;b;" yields a and b.
    return m_parser.value(logOption).split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

// Chooses the feed that a command-line value points to. An empty value gives the fallback link, a
// value with a scheme is used as it is, and anything else is taken as a local path:
// "feeds/news.json" becomes a file: URL of its absolute path. With an empty value and no Links
// table installed, the result is empty.
QString AppInitializer::feedAddress(const QString& value, const QString& fallback)
{
    if (value.isEmpty())
        return fallback;
    // A drive-less path has no scheme; "C:" style names do not occur here.
    if (!QUrl(value).scheme().isEmpty())
        return value;
    return QUrl::fromLocalFile(QFileInfo(value).absoluteFilePath()).toString();
}

bool AppInitializer::isInstallMode() const
{
    return m_updateParameters && m_updateParameters->isInstall();
}

bool AppInitializer::isUpdatedRun() const
{
    return m_updateParameters && m_updateParameters->isUpdated();
}

QString AppInitializer::appVersionWithSuffix() const
{
    // A suffix is joined with a slash, giving "<version>/<suffix>"; with no suffix the version
    // stands alone.
    return m_versionSuffix.isEmpty() ? m_applicationVersion : m_applicationVersion + QLatin1Char('/') + m_versionSuffix;
}

// The order of steps matters. Qt attributes are set before the application object exists, and
// setApplicationParams() runs before applicationCreated() and logging, so both see the names. The
// single-instance check comes before singletons, resources and styles, so a start that hands over
// creates none of them.
int AppInitializer::run(int& argc, char** argv)
{
    const QStringList arguments = Base::Application::argumentList(argc, argv);
    parseArgs(arguments);
    beforeApplicationCreated();

    m_application = std::make_unique<Base::Application>(argc, argv);
    setApplicationParams();
    applicationCreated();
    initLogging();

    // Crash dumps go to a crashdb folder beside the app-local data folder. The log file that
    // initLogging() collected is attached. The crash server and settings URLs are empty while no
    // Links table is installed.
    Base::CrashDump::init(
        Base::FileSystem::location(QStandardPaths::AppLocalDataLocation, true, true) + QStringLiteral("/../crashdb"),
        link(&Feedback::Links::crashServerUrl), m_crashAttachments);
    Base::CrashDump::updateSettings(m_requestsPool, link(&Feedback::Links::crashSettingsUrl));

    Gui::Translator::initialize(m_translationName, m_parser.value(localeOption));

    const QString affiliate = Feedback::Affiliate::identifier();
    // The language the translator settled on, not the raw -l value, goes into the URL parameters;
    // an existing URL parameter object is kept.
    const QString language = Gui::Translator::instance() ? Gui::Translator::instance()->currentLanguage() : QString();
    if (!Feedback::UrlParams::instance())
        Feedback::UrlParams::create(m_urlSource, language, affiliate);

    if (isUpdatedRun())
        QThread::sleep(2);

    m_application->initialize(m_singleInstanceKey, true);
    // The running instance opens what this start would have opened. One that
    // does not read the message (it hangs or is ending) leaves this one to
    // run as the first.
    if (!isInstallMode() && m_application->isRunning() &&
        m_application->sendMessage(HandOver::encode(startedFiles())))
        return 0;

    // Queued for the first turn of the event loop, so the notification permission request happens
    // once runApp() or runUpdate() starts the loop.
    QTimer::singleShot(0, m_application.get(), [] { Gui::SystemNotificationCenter::authorize(); });

    // These also run in install mode; initSingletons() then skips only recording the launch
    // directory.
    initSingletons();
    initResources();
    initStyles(m_application.get());

    if (isInstallMode())
        return runUpdate();

    // The -a value overrides the appcast link. The manager, message center and controller are
    // created without a parent and are owned by this method.
    const QString appcast = feedAddress(m_parser.value(appcastOption), link(&Feedback::Links::downloadXmlUrl));
    QSharedPointer<SoftwareUpdate::Manager> updateManager = QSharedPointer<SoftwareUpdate::Manager>::create(
        m_applicationId, QCoreApplication::applicationName(), QCoreApplication::applicationVersion(), appcast,
        m_httpContext, m_requestsPool, nullptr);

    Feedback::MessageCenterLaunchParams launch;
    launch.url = feedAddress(m_parser.value(messagesOption), link(&Feedback::Links::webMessagesUrl));
    launch.applicationId = m_shortApplicationId;
    launch.version = m_applicationVersion;
    launch.platform = Base::Platform::buildPlatform();
    // RunLogger::initialize() ran in initSingletons(), before this count is read.
    launch.runCount = Feedback::RunLogger::runCount();
    auto messageCenter = std::make_unique<Feedback::MessageCenter>(m_requestsPool, std::move(launch), nullptr);

    auto controller = std::make_unique<SoftwareUpdate::ManagerController>(
        updateManager, link(&Feedback::Links::webUrl), link(&Feedback::Links::mailSupport), nullptr);

    // The message center passes into runApp(). The controller and manager are released only after
    // runApp() has returned, the controller first, since it was built on the manager.
    const int result = runApp(updateManager, std::move(messageCenter));

    controller.reset();
    updateManager.reset();
    return result;
}

void AppInitializer::beforeApplicationCreated()
{
    // No web engine runs here; a sandbox switch in our environment would only
    // reach the browsers and scripts we start.
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    // Both high-DPI attributes take effect only when they are set before the application object is
    // constructed, which is why this runs before run() creates it.
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    // Silences the qt.gui.icc logging category.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.icc=false"));
    beforeSpecificApplicationCreated();
}

void AppInitializer::setApplicationParams()
{
    QCoreApplication::setOrganizationName(m_organizationName);
    QCoreApplication::setApplicationName(m_applicationName);
    QCoreApplication::setApplicationVersion(m_applicationVersion);
    // An empty icon path leaves the platform's default icon in place.
    if (!m_windowIcon.isEmpty())
        QApplication::setWindowIcon(QIcon(m_windowIcon));
}

// A log file, if logging writes one, joins the crash attachments; run() calls this before
// CrashDump::init(), which receives that list.
void AppInitializer::initLogging()
{
    Base::Log::initialize(logSources());
    const QString logFile = Base::Log::logFile();
    if (!logFile.isEmpty())
        m_crashAttachments.push_back(logFile);
    initSpecificLogging();
}

void AppInitializer::initSingletons()
{
    // Analytics reports the version with its suffix, through the analytics backend only.
    if (!Feedback::Analytics::instance())
        Feedback::Analytics::create(m_requestsPool, QString(), Feedback::User::identifier(), m_applicationName,
                                    appVersionWithSuffix(),
                                    Feedback::Analytics::Backends(Feedback::Analytics::MarloBackend));
    if (!Feedback::ABTesting::instance())
        Feedback::ABTesting::create(std::optional<std::uint32_t>());
    if (!Agreement::Manager::instance())
        Agreement::Manager::create(m_applicationId, QStringLiteral("eula"),
                                   static_cast<unsigned int>(m_agreementVersion));
    Feedback::RunLogger::initialize(!isUpdatedRun(), true);
    // Install-mode runs are not recorded in the directory store that ApplicationFinder::find()
    // reads.
    if (!isInstallMode())
        ApplicationFinder::commitAppLaunch();
    if (!Feedback::NewsCenter::instance())
        Feedback::NewsCenter::create(m_requestsPool,
                                     feedAddress(m_parser.value(newsUrlOption), link(&Feedback::Links::webNewsUrl)));
    initSpecificSingletons();
}

void AppInitializer::initResources()
{
    // Adds the executable's folder to Qt's plugin search path before the derived resources load.
    QCoreApplication::addLibraryPath(QDir(QCoreApplication::applicationDirPath()).absolutePath());
    initSpecificResources();
}

void AppInitializer::initStyles(QApplication* application)
{
    // Outside dark mode the platform style and palette stay untouched.
    if (!Gui::SystemTheme::isDarkMode())
        return;
    application->setStyle(QStyleFactory::create(QStringLiteral("fusion")));
    // setColor() without a group sets the colour for every group; the Disabled lines then override
    // text, button text and highlight with grey or darker tones.
    QPalette palette = application->palette();
    const QColor grey(127, 127, 127);
    const QColor blue(42, 130, 218);
    palette.setColor(QPalette::Window, QColor(53, 53, 53));
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, grey);
    palette.setColor(QPalette::Base, QColor(42, 42, 42));
    palette.setColor(QPalette::AlternateBase, QColor(66, 66, 66));
    palette.setColor(QPalette::ToolTipBase, QColor(53, 53, 53));
    palette.setColor(QPalette::ToolTipText, Qt::white);
    palette.setColor(QPalette::Text, Qt::white);
    palette.setColor(QPalette::Disabled, QPalette::Text, grey);
    palette.setColor(QPalette::Dark, QColor(35, 35, 35));
    palette.setColor(QPalette::Shadow, QColor(20, 20, 20));
    palette.setColor(QPalette::Button, QColor(53, 53, 53));
    palette.setColor(QPalette::ButtonText, Qt::white);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, grey);
    palette.setColor(QPalette::BrightText, Qt::red);
    palette.setColor(QPalette::Link, blue);
    palette.setColor(QPalette::Highlight, blue);
    palette.setColor(QPalette::Disabled, QPalette::Highlight, QColor(80, 80, 80));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Disabled, QPalette::HighlightedText, grey);
    // The palette is set application-wide so widgets created later pick it up; tooltips also get a
    // stylesheet, white on the window colour.
    QApplication::setPalette(palette);
    application->setStyleSheet(
        QStringLiteral("QToolTip {color: #ffffff;background-color: #353535;border: 1px solid #353535;}"));
}

int AppInitializer::runUpdate()
{
    // This run was started by an update script: copy this version over the
    // installed one, then leave. No window, manager or hand-over here.
    auto installer = QSharedPointer<SoftwareUpdate::Installer>::create(m_updateParameters, m_installerId);
    // The installer decides when the process ends: its quit request makes exec() return.
    QObject::connect(installer.data(), &SoftwareUpdate::Installer::quitRequested, qApp, &QCoreApplication::quit);
    auto controller = std::make_unique<SoftwareUpdate::InstallerController>(
        installer, link(&Feedback::Links::webUrl), link(&Feedback::Links::mailSupport), nullptr);

    // Started from inside the loop: an installer that gives up at once asks
    // for the quit before exec() would otherwise be listening.
    QMetaObject::invokeMethod(installer.data(), &SoftwareUpdate::Installer::install, Qt::QueuedConnection);
    // The loop's exit code becomes the process result.
    const int result = QCoreApplication::exec();

    controller.reset();
    installer.reset();
    return result;
}

// Catches only std::exception. The message goes to the log and to stderr, and the result is 1:
// runApp() throwing "no window" prints "Start-up failed: no window".
int runReportingFailure(AppInitializer& initializer, int& argc, char** argv)
{
    try {
        return initializer.run(argc, argv);
    } catch (const std::exception& error) {
        const QString text = QStringLiteral("Start-up failed: %1").arg(QString::fromUtf8(error.what()));
        Base::Log::fatal(QStringLiteral("AppInitializer"), text);
        std::fprintf(stderr, "%s\n", qPrintable(text));
        return 1;
    }
}

void AppInitializer::checkAgreement()
{
    // After 100 ms of event loop time, quits when an agreement manager exists and validate()
    // returns false; with no manager nothing happens. The application object is the timer's
    // context, so the check is dropped if the application goes first.
    QTimer::singleShot(100, m_application.get(), [] {
        Agreement::Manager* manager = Agreement::Manager::instance();
        if (manager && !manager->validate())
            QCoreApplication::quit();
    });
}

}  // namespace AppUtils
