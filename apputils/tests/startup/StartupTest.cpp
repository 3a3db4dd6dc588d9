// The start-up chain: its options, the order of its steps and services, the
// feed addresses it hands on, the second instance's hand-over and a main
// window that cannot be shown. Every case runs in a process of its own (the
// chain makes the application object); the hand-over starts this program
// again as the first instance.

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>
#include <QTest>
#include <QTextStream>
#include <QUrl>

#include <agreement/Manager.h>
#include <apputils/AppInitializer.h>
#include <apputils/MainViewModelWithDefaultAppDb.h>
#include <apputils/QmlAppInitializer.h>
#include <base/Log.h>
#include <feedback/ABTesting.h>
#include <feedback/Analytics.h>
#include <feedback/Links.h>
#include <feedback/MessageCenter.h>
#include <feedback/NewsCenter.h>
#include <feedback/UrlParams.h>
#include <gui/Translator.h>
#include <SoftwareUpdate/InstallerTesting.h>
#include <SoftwareUpdate/Launcher.h>
#include <SoftwareUpdate/Manager.h>
#include <SoftwareUpdate/Parameters.h>
#include <SoftwareUpdate/Testing.h>

#include "HttpRuntime.h"
#include "TestEnvironment.h"
#include "support/HangGuard.h"
#include "support/TestLinks.h"

namespace {

// main() checks argv[1] for these flags to run the process as a child instance instead of the test
// suite.
const char* const firstInstanceFlag = "--start-test-first-instance";
const char* const filesInstanceFlag = "--start-test-files";

// Fixed names and version so the logging step records a predictable string.
AppUtils::ApplicationDesc testDesc()
{
    AppUtils::ApplicationDesc desc;
    desc.organizationName = QStringLiteral("marlo-tests");
    desc.applicationName = QStringLiteral("Startup Test");
    desc.applicationVersion = QStringLiteral("1.5.0.0280");
    desc.applicationId = QStringLiteral("startuptest");
    desc.shortApplicationId = QStringLiteral("startup");
    desc.translationName = QStringLiteral("Base");
    desc.urlSource = QStringLiteral("startup");
    // The hand-over cases give each of their instances its own.
    desc.singleInstanceKey = qEnvironmentVariableIsSet("START_TEST_KEY") ? qEnvironmentVariable("START_TEST_KEY")
                                                                         : QStringLiteral("MARLO_STARTUP_TEST");
    // Used as given; only passed through to the initializer.
    desc.installerId = QStringLiteral("00000000-0000-4000-8000-000000000001");
    return desc;
}

// Keeps every usage event on loopback, where nobody listens.
void redirectCollectors()
{
    // A default-constructed QSettings uses the application's organization and name, so this runs
    // only once the application exists. Port 1 on loopback gives the events nowhere to arrive.
    QSettings settings;
    settings.setValue(QStringLiteral("Analytics/marloUrl"), QStringLiteral("http://127.0.0.1:1/collect"));
    settings.setValue(QStringLiteral("Analytics/googleUrl"), QStringLiteral("http://127.0.0.1:1/collect"));
}

// argv for run(): the strings stay alive with the object.
class Arguments {
public:
    // Every string is stored before any pointer is taken. The vector is not resized afterwards, so
    // the pointers into it stay valid for the object's lifetime.
    explicit Arguments(std::vector<std::string> arguments)
        : m_strings(std::move(arguments))
    {
        for (std::string& text : m_strings)
            m_pointers.push_back(text.data());
        // argv ends with a null pointer, as C requires; argc counts only the strings.
        m_pointers.push_back(nullptr);
        m_count = static_cast<int>(m_strings.size());
    }

    // Returned by reference because an application object keeps the reference to argc it is given;
    // it must outlive that object.
    int& argc() { return m_count; }
    char** argv() { return m_pointers.data(); }

private:
    std::vector<std::string> m_strings;
    std::vector<char*> m_pointers;
    int m_count = 0;
};

// The root of the chain with every hook recording what it finds.
class RecordingInitializer : public AppUtils::AppInitializer {
public:
    RecordingInitializer(marlo::http::HttpApplicationContext& context,
                         const std::shared_ptr<marlo::http::HttpRequestsPool>& pool)
        : AppUtils::AppInitializer(testDesc(), context, pool)
    {
    }

    using AppUtils::AppInitializer::isInstallMode;

    // Mutable because specificCmdOptions is a const hook that still records a step.
    mutable std::vector<std::string> steps;
    QString appcast;
    QString messagesUrl;
    QString logFile;
    bool runAppHadMessageCenter = false;
    // Runs inside runApp, while the application object and its services still exist.
    std::function<void()> duringRunApp;

protected:
    QList<QCommandLineOption> specificCmdOptions() const override
    {
        steps.push_back("options");
        // This is the product option that cmdOptions lists first.
        return {QCommandLineOption(QStringLiteral("product-option"), QString(), QStringLiteral("value"))};
    }

    void beforeSpecificApplicationCreated() override
    {
        // Shows whether the hook runs before the application object is made; the expected order
        // has it running before.
        steps.push_back(QCoreApplication::instance() ? "before application: application exists"
                                                     : "before application");
    }

    void initSpecificLogging() override
    {
        // Names and version read back from QCoreApplication, showing the description has been
        // applied by this step.
        steps.push_back("logging " + QCoreApplication::organizationName().toStdString() + "/" +
                        QCoreApplication::applicationName().toStdString() + " " +
                        QCoreApplication::applicationVersion().toStdString());
        logFile = Base::Log::logFile();
        // Done here because logging comes before the services step in the chain, so the collectors
        // are redirected before analytics starts.
        redirectCollectors();
    }

    void initSpecificSingletons() override
    {
        std::string services = "services:";
        // Each service found is appended in a fixed order, so the recorded string names exactly
        // the services that exist.
        if (Feedback::UrlParams::instance())
            services += " url-params";
        if (Gui::Translator::instance())
            services += " translator";
        if (Feedback::Analytics::instance())
            services += " analytics";
        if (Feedback::ABTesting::instance())
            services += " ab-testing";
        if (Agreement::Manager::instance())
            services += " agreement";
        if (Feedback::NewsCenter::instance())
            services += " news";
        steps.push_back(services);
        // The parent process reads stdout until it sees this marker, and it is only printed once
        // the services exist.
        if (std::getenv("START_TEST_ANNOUNCE_READY")) {
            QTextStream(stdout) << "ready" << Qt::endl;
        }
    }

    void initSpecificResources() override { steps.push_back("resources"); }

    // Returns 7 so the tests can tell that run() handed back runApp's result, as opposed to the 0
    // of a hand-over or an install.
    int runApp(const QSharedPointer<SoftwareUpdate::Manager>& updateManager,
               std::unique_ptr<Feedback::MessageCenter> messageCenter) override
    {
        steps.push_back("run application");
        // Empty when no update manager is passed.
        appcast = updateManager ? updateManager->appCast() : QString();
        runAppHadMessageCenter = messageCenter != nullptr;
        messagesUrl = messageCenter ? messageCenter->launchParams().url : QString();
        if (duringRunApp)
            duringRunApp();
        return 7;
    }
};

// A view model that reports what a second instance handed over.
class AlertViewModel : public AppUtils::Qml::MainViewModelWithDefaultAppDb {
public:
    using MainViewModelWithDefaultAppDb::MainViewModelWithDefaultAppDb;

protected:
    // Prints what the second instance sent and ends the event loop with 3, the exit code the
    // hand-over test expects.
    void processAlert(const QString& message) override
    {
        QTextStream(stdout) << "alert: " << message << Qt::endl;
        QCoreApplication::exit(3);
    }
};

// The QML layer over a main document given as a file.
class QmlInitializer : public AppUtils::Qml::AppInitializer {
public:
    QmlInitializer(const QString& mainQml, marlo::http::HttpApplicationContext& context,
                   const std::shared_ptr<marlo::http::HttpRequestsPool>& pool)
        : AppUtils::Qml::AppInitializer(mainQml, testDesc(), context, pool, QString())
    {
    }

    QString logFile;
    bool ready = false;

protected:
    void initSpecificLogging() override
    {
        logFile = Base::Log::logFile();
        redirectCollectors();
    }

    void initSpecificSingletons() override
    {
        if (std::getenv("START_TEST_ANNOUNCE_READY"))
            QTextStream(stdout) << "ready" << Qt::endl;
    }

    // Left empty: the main document is given as a file.
    void initSpecificQmlResources() override {}

    std::unique_ptr<AppUtils::Qml::MainViewModel> initMainViewModel(
        const QSharedPointer<SoftwareUpdate::Manager>& updateManager,
        std::unique_ptr<Feedback::MessageCenter> messageCenter) override
    {
        return loadedViewModel<AlertViewModel>(updateManager, std::move(messageCenter));
    }

    // A view model of the given class over the default database, opened.
    template <class ViewModel>
    std::unique_ptr<AppUtils::Qml::MainViewModel> loadedViewModel(
        const QSharedPointer<SoftwareUpdate::Manager>& updateManager,
        std::unique_ptr<Feedback::MessageCenter> messageCenter)
    {
        // The database is loaded before the view model is handed back to the chain.
        auto viewModel = std::make_unique<ViewModel>(updateManager, requestsPool(), std::move(messageCenter), QString());
        viewModel->loadAppDb();
        return viewModel;
    }
};

// A view model that reports every list of files it is asked to open, and
// the end of every hand-over it reads.
class FilesViewModel : public AppUtils::Qml::MainViewModelWithDefaultAppDb {
public:
    using MainViewModelWithDefaultAppDb::MainViewModelWithDefaultAppDb;

    // One compact JSON line per call, which openedIn reads back.
    void openFiles(const QStringList& paths) override
    {
        QTextStream(stdout) << "opened: " << QJsonDocument(QJsonArray::fromStringList(paths)).toJson(QJsonDocument::Compact)
                            << Qt::endl;
    }

protected:
    void processAlert(const QString& message) override
    {
        // The base handling runs first, so any "opened:" lines printed while it runs come before
        // the "hand-over read" marker that readUntil waits for.
        MainViewModelWithDefaultAppDb::processAlert(message);
        QTextStream(stdout) << "hand-over read" << Qt::endl;
    }
};

// The QML layer as the program runs it, with that view model; with
// START_TEST_QUIT_AT_ONCE it ends on the event loop's first turn, after
// opening what it was started with.
class FilesInitializer : public QmlInitializer {
public:
    using QmlInitializer::QmlInitializer;

protected:
    std::unique_ptr<AppUtils::Qml::MainViewModel> initMainViewModel(
        const QSharedPointer<SoftwareUpdate::Manager>& updateManager,
        std::unique_ptr<Feedback::MessageCenter> messageCenter) override
    {
        // A zero-time single shot fires on the event loop's first turn. The files named at
        // start-up are opened and reported before the quit.
        if (qEnvironmentVariableIsSet("START_TEST_QUIT_AT_ONCE"))
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return loadedViewModel<FilesViewModel>(updateManager, std::move(messageCenter));
    }
};

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& content)
{
    QFile file(dir.filePath(name));
    // Fails unless the whole content is written, so a short write cannot go unnoticed. The
    // returned value is the file's full path.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        throw std::runtime_error("cannot write " + name.toStdString());
    return file.fileName();
}

QString readAll(const QString& path)
{
    QFile file(path);
    // Returns an empty string when the file cannot be opened.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

class StartupTest : public testing::Test {
protected:
    // Runs once before the suite's first test.
    static void SetUpTestSuite() { marlo::test::isolateEnvironment(); }
};

// The five options of the chain as the parser reads a command line.
TEST_F(StartupTest, OptionsAsTheParserReadsThem)
{
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        QStringList expected;  // "option=value" for every option set
        QStringList logSources;
    };
    // "--lg" is the long log option, while "-lg" is read as the short option l with the joined
    // value g. The log value is split on semicolons and empty entries are dropped. Unknown
    // options, help and version leave the other results alone.
    const std::vector<Case> cases{
        {"log sources after two dashes", {"prog", "--lg=all=d;http=t"}, {"log=all=d;http=t"}, {"all=d", "http=t"}},
        {"log by its long name, empty entries dropped", {"prog", "--log", ";Feedback=w;;"}, {"log=;Feedback=w;;"},
         {"Feedback=w"}},
        {"one dash reads lg as l with the value g", {"prog", "-lg"}, {"locale=g"}, {}},
        {"locale as a separate value", {"prog", "-l", "de"}, {"locale=de"}, {}},
        {"locale joined to its short name", {"prog", "-lde"}, {"locale=de"}, {}},
        {"locale joined by =", {"prog", "--locale=de"}, {"locale=de"}, {}},
        {"unknown options and positionals ignored",
         {"prog", "--unknown", "photo.png", "--news=feed.json", "-x", "--suupdated=true"},
         {"news=feed.json"},
         {}},
        {"help and version recognised, nothing else", {"prog", "--help", "--version", "-m", "m.xml", "-a", "a.xml"},
         {"messages=m.xml", "appcast=a.xml"},
         {}},
        {"only the program path", {"prog"}, {}, {}},
    };
    const QList<std::pair<QString, QCommandLineOption>> options{
        {QStringLiteral("messages"), AppUtils::AppInitializer::messagesOption},
        {QStringLiteral("appcast"), AppUtils::AppInitializer::appcastOption},
        {QStringLiteral("locale"), AppUtils::AppInitializer::localeOption},
        {QStringLiteral("log"), AppUtils::AppInitializer::logOption},
        {QStringLiteral("news"), AppUtils::AppInitializer::newsUrlOption},
    };
    marlo::test::HttpRuntime http;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        RecordingInitializer initializer(http.context(), http.pool());
        QStringList arguments;
        for (const std::string& argument : test.arguments)
            arguments << QString::fromStdString(argument);
        initializer.parseArgs(arguments);  // returns: help and version never exit
        QStringList found;
        for (const auto& [name, option] : options)
            if (initializer.parser().isSet(option))
                found << name + QLatin1Char('=') + initializer.parser().value(option);
        EXPECT_EQ(found, test.expected);
        EXPECT_EQ(initializer.logSources(), test.logSources);
        // Parameters exist after every parse, and without --suinstall they are not in install
        // mode.
        ASSERT_TRUE(initializer.updateParameters());
        EXPECT_FALSE(initializer.updateParameters()->isInstall());
    }
}

TEST_F(StartupTest, OptionListPutsTheProductsOptionsFirst)
{
    marlo::test::HttpRuntime http;
    RecordingInitializer initializer(http.context(), http.pool());
    QStringList names;
    for (const QCommandLineOption& option : initializer.cmdOptions())
        names << option.names().join(QLatin1Char('|'));
    // The product's options come first, then the five of the chain, each shown as short|long.
    EXPECT_EQ(names, QStringList({"product-option", "m|messages", "a|appcast", "l|locale", "lg|log", "n|news"}));
    EXPECT_EQ(AppUtils::AppInitializer::newsUrlOption.description(), QStringLiteral("Path to news json."));
    EXPECT_EQ(AppUtils::AppInitializer::logOption.valueName(), QStringLiteral("log sources"));
}

TEST_F(StartupTest, UpdaterOptionsReachTheUpdateParameters)
{
    marlo::test::HttpRuntime http;
    RecordingInitializer initializer(http.context(), http.pool());
    // The updater options accept both the joined value and the separate value forms.
    initializer.parseArgs({"prog", "--suinstall=/opt/vexo", "--suupdated", "true", "--locale=fr"});
    EXPECT_TRUE(initializer.updateParameters()->isInstall());
    EXPECT_EQ(initializer.updateParameters()->installPath(), QStringLiteral("/opt/vexo"));
    EXPECT_TRUE(initializer.updateParameters()->isUpdated());
    EXPECT_FALSE(initializer.updateParameters()->isNoLaunch());
    EXPECT_EQ(initializer.parser().value(AppUtils::AppInitializer::localeOption), QStringLiteral("fr"));
}

// Feed values without a scheme are local files; the network layer refuses
// an address without one.
TEST_F(StartupTest, FeedValuesBecomeAddresses)
{
    const QString fallback = QStringLiteral("https://download.test/feed.xml");
    const QString relative = QDir::current().absoluteFilePath(QStringLiteral("feeds/news.json"));
    struct Case {
        QString value;
        QString expected;
    };
    // An empty value gives the fallback, and a value with a scheme is kept as it is. An absolute
    // path becomes a file URL, printed with its space unencoded. A relative path is resolved
    // against the current folder first.
    const std::vector<Case> cases{
        {QString(), fallback},
        {QStringLiteral("https://mirror.test/news.json"), QStringLiteral("https://mirror.test/news.json")},
        {QStringLiteral("http://127.0.0.1:8080/a.xml?x=1"), QStringLiteral("http://127.0.0.1:8080/a.xml?x=1")},
        {QStringLiteral("file:///srv/feeds/a.xml"), QStringLiteral("file:///srv/feeds/a.xml")},
        {QStringLiteral("/srv/feeds/a b.xml"), QStringLiteral("file:///srv/feeds/a b.xml")},
        {QStringLiteral("feeds/news.json"), QUrl::fromLocalFile(relative).toString()},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.value.toStdString());
        const QString address = AppUtils::AppInitializer::feedAddress(test.value, fallback);
        EXPECT_EQ(address, test.expected);
        // Every result carries a scheme.
        EXPECT_FALSE(QUrl(address).scheme().isEmpty());
    }
}

TEST_F(StartupTest, StepsHooksAndServicesRunInOrder)
{
    marlo::test::HttpRuntime http;
    QTemporaryDir feeds;
    Arguments arguments({"prog", "--appcast=" + feeds.filePath("appcast.xml").toStdString(),
                         "--messages=" + feeds.filePath("messages.xml").toStdString(), "--log=all=d"});
    std::vector<std::string> steps;
    int result = -1;
    {
        // Kept in an inner block so the initializer, and with it the application object, is
        // destroyed before the checks after the block.
        RecordingInitializer initializer(http.context(), http.pool());
        result = initializer.run(arguments.argc(), arguments.argv());
        steps = initializer.steps;
        EXPECT_TRUE(initializer.runAppHadMessageCenter);
        ASSERT_FALSE(initializer.crashAttachments().empty());
        // The first crash attachment is the log file that the logging step reported.
        EXPECT_EQ(initializer.crashAttachments().front(), initializer.logFile);
    }
    // The 7 returned by runApp has come through run().
    EXPECT_EQ(result, 7);
    const std::vector<std::string> expected{
        "options",
        "before application",
        "logging marlo-tests/Startup Test 1.5.0.0280",
        "services: url-params translator analytics ab-testing agreement news",
        "resources",
        "run application",
    };
    EXPECT_EQ(steps, expected);
    // The application object and its services are gone with the initializer.
    EXPECT_EQ(QCoreApplication::instance(), nullptr);
    EXPECT_EQ(Feedback::Analytics::instance(), nullptr);
}

// Nothing here runs a web engine; a sandbox switch in the program's
// environment would only reach the browsers and scripts it starts.
TEST_F(StartupTest, ChildrenSeeNoSandboxSwitch)
{
    marlo::test::HttpRuntime http;
    QTemporaryDir feeds;
    Arguments arguments({"prog", "--appcast=" + feeds.filePath("a.xml").toStdString()});
    RecordingInitializer initializer(http.context(), http.pool());
    QByteArray childEnvironment;
    bool ownVariable = true;
    initializer.duringRunApp = [&] {
        // Checks this process's own environment, and further below the environment of a child it
        // starts.
        ownVariable = qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX");
        QProcess child;
        // The child's printed environment is captured; finding HOME= in it proves the capture
        // worked before the absence of the switch is trusted.
        child.start(QStringLiteral("env"), QStringList());
        if (child.waitForFinished(10000))
            childEnvironment = child.readAllStandardOutput();
    };
    EXPECT_EQ(initializer.run(arguments.argc(), arguments.argv()), 7);
    EXPECT_FALSE(ownVariable);
    ASSERT_TRUE(childEnvironment.contains("HOME=")) << childEnvironment.toStdString();
    EXPECT_FALSE(childEnvironment.contains("QTWEBENGINE_DISABLE_SANDBOX"));
}

// Each feed option replaces the one address it names; the others stay the
// links table's.
struct FeedCase {
    // The option prefix is joined directly to a path, so "-a" gives the short form with a joined
    // value.
    const char* option;
    bool appcastReplaced;
    bool messagesReplaced;
};

class FeedOptionTest : public testing::TestWithParam<FeedCase> {
protected:
    static void SetUpTestSuite() { marlo::test::isolateEnvironment(); }
};

TEST_P(FeedOptionTest, ReplacesOnlyItsAddress)
{
    const FeedCase& test = GetParam();
    QTemporaryDir feeds;
    const QString path = feeds.filePath(QStringLiteral("feed.xml"));
    // Resets the links table to the test one, so the addresses that are not replaced are that
    // table's.
    Feedback::Links::reset(std::make_unique<marlo::test::TestLinks>());
    marlo::test::HttpRuntime http;
    Arguments arguments({"prog", std::string(test.option) + path.toStdString()});
    RecordingInitializer initializer(http.context(), http.pool());
    EXPECT_EQ(initializer.run(arguments.argc(), arguments.argv()), 7);
    const QString local = QUrl::fromLocalFile(path).toString();
    EXPECT_EQ(initializer.appcast, test.appcastReplaced ? local : QStringLiteral("https://vexo.test/appcast.xml"));
    EXPECT_EQ(initializer.messagesUrl,
              test.messagesReplaced ? local : QStringLiteral("https://vexo.test/messages.xml"));
}

// Cases are named by index, because the option strings hold characters that are not allowed in
// test names.
INSTANTIATE_TEST_SUITE_P(Feeds, FeedOptionTest,
                         testing::Values(FeedCase{"--appcast=", true, false}, FeedCase{"--messages=", false, true},
                                         FeedCase{"--news=", false, false}, FeedCase{"-a", true, false},
                                         FeedCase{"-m", false, true}),
                         [](const testing::TestParamInfo<FeedCase>& info) { return std::to_string(info.index); });

// A news feed given as a plain relative path is read from that file.
TEST_F(StartupTest, NewsGivenAsPlainPathLoads)
{
    QTemporaryDir feeds;
    writeFile(feeds, QStringLiteral("news.json"),
              R"({"news":[{"title":"Local","preview_image":"https://img.test/l.gif","timestamp":1700000000000,)"
              R"("id":"0b9d6c4e-7f21-4c55-9a61-2f0e3d4c5b6a","slides":[{"background":"https://img.test/s.png"}]}]})");
    // Makes the relative "news.json" given with -n resolve into this folder.
    ASSERT_TRUE(QDir::setCurrent(feeds.path()));
    Feedback::Links::reset(std::make_unique<marlo::test::TestLinks>());
    marlo::test::HttpRuntime http;
    Arguments arguments({"prog", "-n", "news.json"});
    RecordingInitializer initializer(http.context(), http.pool());
    int received = -1;
    initializer.duringRunApp = [&received] {
        Feedback::NewsCenter* news = Feedback::NewsCenter::instance();
        // A failing ASSERT here only leaves the lambda, so received stays -1 and the check after
        // run() fails.
        ASSERT_NE(news, nullptr);
        news->update();
        (void)QTest::qWaitFor([news] { return news->receivedCount() > 0; }, marlo::test::hangGuardMs);
        received = news->receivedCount();
    };
    EXPECT_EQ(initializer.run(arguments.argc(), arguments.argv()), 7);
    EXPECT_EQ(received, 1);
}

// Installing copies this version's folder over the installed one and
// relaunches the installed copy: no hand-over, no update manager, no main
// window.
TEST_F(StartupTest, InstallModeCopiesOverTheInstalledVersionAndRelaunchesIt)
{
    QTemporaryDir work;
    const QString source = work.filePath(QStringLiteral("new"));
    const QString installed = work.filePath(QStringLiteral("installed"));
    // The new version holds lib/part.bin and a readme, while the installed one holds an old readme
    // that must be overwritten.
    ASSERT_TRUE(QDir().mkpath(source + QStringLiteral("/lib")));
    ASSERT_TRUE(QDir().mkpath(installed));
    for (const auto& [name, body] : {std::pair{QStringLiteral("lib/part.bin"), QByteArray("new part")},
                                     std::pair{QStringLiteral("readme"), QByteArray("new readme")}}) {
        QFile file(source + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(body);
    }
    {
        QFile old(installed + QStringLiteral("/readme"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old readme");
    }
    // Test hooks set the program folder to the new version, remove the installer's delay and
    // record launches instead of starting them.
    SoftwareUpdate::Testing::replaceProgramFolder(source);
    SoftwareUpdate::Testing::replaceInstallerDelay(0);
    QList<QStringList> launched;
    SoftwareUpdate::Launcher::replace([&launched](const QString& program, const QStringList& arguments) {
        launched.append(QStringList{program} + arguments);
        // Reports the launch as having succeeded.
        return true;
    });

    marlo::test::HttpRuntime http;
    const std::string target = "--suinstall=" + installed.toStdString();
    Arguments arguments({"prog", target.c_str()});
    int result = -1;
    {
        RecordingInitializer initializer(http.context(), http.pool());
        result = initializer.run(arguments.argc(), arguments.argv());
        EXPECT_TRUE(initializer.isInstallMode());
        // Install mode stops after the resources step; runApp is never called.
        EXPECT_EQ(std::count(initializer.steps.begin(), initializer.steps.end(), "run application"), 0);
        EXPECT_EQ(initializer.steps.back(), "resources");
    }
    // The hooks are put back once the initializer is gone.
    SoftwareUpdate::Launcher::replace({});
    SoftwareUpdate::Testing::replaceInstallerDelay(std::nullopt);
    SoftwareUpdate::Testing::replaceProgramFolder(std::nullopt);

    EXPECT_EQ(result, 0);
    auto read = [&installed](const QString& name) {
        QFile file(installed + QLatin1Char('/') + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    };
    EXPECT_EQ(read(QStringLiteral("readme")), QByteArray("new readme"));
    EXPECT_EQ(read(QStringLiteral("lib/part.bin")), QByteArray("new part"));
    // The launched script is named after this executable's base name with .sh, inside the
    // installed folder. It is run through sh with --suupdated=true.
    const QString script = installed + QLatin1Char('/')
                           + QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).baseName()
                           + QStringLiteral(".sh");
    const QList<QStringList> expected{{QStringLiteral("sh"), script, QStringLiteral("--suupdated=true")}};
    EXPECT_EQ(launched, expected);
}

// The first run after an update waits two seconds before the single-instance
// check.
TEST_F(StartupTest, UpdatedRunWaitsTwoSeconds)
{
    marlo::test::HttpRuntime http;
    QTemporaryDir feeds;
    Arguments arguments({"prog", "--suupdated=true", "--appcast=" + feeds.filePath("a.xml").toStdString()});
    QElapsedTimer timer;
    timer.start();
    RecordingInitializer initializer(http.context(), http.pool());
    EXPECT_EQ(initializer.run(arguments.argc(), arguments.argv()), 7);
    // Two seconds at least, measured around the whole run.
    EXPECT_GE(timer.elapsed(), 2000);
    EXPECT_TRUE(initializer.updateParameters()->isUpdated());
}

QString selfPath()
{
    // The running executable itself, symlinks resolved; the child instances are started from it.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

// The first instance for the hand-over test: the QML layer over a tiny main
// document, reporting the alert the second instance sends.
int runFirstInstance(const std::string& mainQml)
{
    marlo::test::HttpRuntime http;
    // A first instance with no files, so the only files it reports come from a hand-over.
    Arguments arguments({"first"});
    QmlInitializer initializer(QString::fromStdString(mainQml), http.context(), http.pool());
    return initializer.run(arguments.argc(), arguments.argv());
}

// A start of the program with the given arguments, the QML layer reporting
// the files it opens.
int runFilesInstance(const std::string& mainQml, const std::vector<std::string>& argumentList)
{
    marlo::test::HttpRuntime http;
    Arguments arguments(argumentList);
    FilesInitializer initializer(QString::fromStdString(mainQml), http.context(), http.pool());
    return initializer.run(arguments.argc(), arguments.argv());
}

TEST_F(StartupTest, SecondInstanceHandsOverAndLeaves)
{
    QTemporaryDir dir;
    // A minimal main document for the first instance to show.
    const QString mainQml = writeFile(dir, QStringLiteral("Main.qml"), "import QtQuick 2.15\nItem { width: 50; height: 50 }\n");

    QProcess first;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("START_TEST_ANNOUNCE_READY"), QStringLiteral("1"));
    environment.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    first.setProcessEnvironment(environment);
    // The child takes the first-instance branch of main() and loads the document given as a file
    // URL.
    first.start(selfPath(), {QString::fromLatin1(firstInstanceFlag), QUrl::fromLocalFile(mainQml).toString()});
    ASSERT_TRUE(first.waitForStarted());
    QByteArray output;
    QElapsedTimer timer;
    timer.start();
    // Reads for up to 30 seconds until "ready" appears, and stops early if the child exits.
    while (!output.contains("ready") && timer.elapsed() < 30000 && first.state() == QProcess::Running) {
        first.waitForReadyRead(500);
        output += first.readAllStandardOutput();
    }
    ASSERT_TRUE(output.contains("ready")) << output.toStdString() << first.readAllStandardError().toStdString();

    // Started in the folder of its file, which it names relative to it.
    writeFile(dir, QStringLiteral("photo one.png"), "");
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    marlo::test::HttpRuntime http;
    // A relative file name and a locale. The second instance should find the first one running,
    // hand its files over and end with 0.
    Arguments arguments({"second", "photo one.png", "--locale=de"});
    std::vector<std::string> steps;
    {
        RecordingInitializer second(http.context(), http.pool());
        EXPECT_EQ(second.run(arguments.argc(), arguments.argv()), 0);
        // Only the steps up to logging ran. The translator and the URL parameters exist; analytics
        // and news were never started.
        steps = second.steps;
        // Its early steps ran: the translator and the URL parameters exist.
        EXPECT_NE(Gui::Translator::instance(), nullptr);
        EXPECT_NE(Feedback::UrlParams::instance(), nullptr);
        EXPECT_EQ(Feedback::Analytics::instance(), nullptr);
        EXPECT_EQ(Feedback::NewsCenter::instance(), nullptr);
    }
    const std::vector<std::string> expected{"options", "before application",
                                            "logging marlo-tests/Startup Test 1.5.0.0280"};
    EXPECT_EQ(steps, expected);

    ASSERT_TRUE(first.waitForFinished(30000)) << "the first instance got no alert";
    output += first.readAllStandardOutput();
    // The alert carries the absolute path, resolved against the second instance's working folder.
    const QString alert = QStringLiteral("alert: {\"files\":[\"%1\"]}").arg(dir.filePath("photo one.png"));
    EXPECT_TRUE(output.contains(alert.toUtf8())) << output.toStdString();
    // Exit code 3 is the one AlertViewModel's processAlert exits with.
    EXPECT_EQ(first.exitCode(), 3);
}

// A start of this program in the given folder, reporting the files it opens.
void startFiles(QProcess& process, const QString& folder, const QString& key, const QString& mainQml,
                const QStringList& arguments, bool quitAtOnce = false)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Instances that share a key meet, and instances with different keys run as separate first
    // instances.
    environment.insert(QStringLiteral("START_TEST_KEY"), key);
    environment.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    // A quitting start ends on its first turn. A lasting one announces "ready" instead, so its
    // parent can wait for it.
    if (quitAtOnce)
        environment.insert(QStringLiteral("START_TEST_QUIT_AT_ONCE"), QStringLiteral("1"));
    else
        environment.insert(QStringLiteral("START_TEST_ANNOUNCE_READY"), QStringLiteral("1"));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    // Arguments are the flag, the main document as a URL, then the case's arguments. main()
    // replaces the first two with "prog".
    process.start(selfPath(),
                  QStringList{QString::fromLatin1(filesInstanceFlag), QUrl::fromLocalFile(mainQml).toString()} + arguments);
}

// Reads the process's output until it holds `line` once more than it held
// at `from`; false when the process ends first.
bool readUntil(QProcess& process, QByteArray& output, const QByteArray& line, qsizetype from)
{
    // Counts the matches only in the part before from. With from at 0 the count is zero, so one
    // occurrence is enough.
    const qsizetype before = output.left(from).count(line);
    while (output.count(line) <= before) {
        // Gives up only when the process has ended and its output has been drained.
        if (process.state() == QProcess::NotRunning && process.bytesAvailable() == 0)
            return false;
        process.waitForReadyRead(marlo::test::hangGuardMs);
        output += process.readAllStandardOutput();
    }
    return true;
}

std::string asJson(const QStringList& files)
{
    return QJsonDocument(QJsonArray::fromStringList(files)).toJson(QJsonDocument::Compact).toStdString();
}

// The lists of files reported opened in text, each as JSON.
std::vector<std::string> openedIn(const QByteArray& text)
{
    std::vector<std::string> opened;
    for (const QByteArray& line : text.split('\n')) {
        if (line.startsWith("opened: "))
            opened.push_back(line.mid(8).toStdString());
    }
    return opened;
}

// A later start hands the running instance exactly the files that a first
// start with the same arguments opens: the same reading of the arguments and
// of the names in the start's own folder, whatever options stand beside
// them, whatever the names hold.
TEST_F(StartupTest, AHandOverOpensWhatAFirstStartOpens)
{
    QTemporaryDir dir;
    const QString root = dir.path();
    const QString starts = root + QStringLiteral("/starts");
    const QString running = root + QStringLiteral("/running");
    // x.jpg and y.jpg, and a folder "x.jpg " that holds y.jpg's path again:
    // the two names joined by a space name a third file.
    const QString x = root + QStringLiteral("/p/x.jpg");
    const QString y = root + QStringLiteral("/p/y.jpg");
    const QString joined = x + QLatin1Char(' ') + y;
    for (const QString& folder : {starts + QStringLiteral("/sub"), running, QFileInfo(joined).path()})
        ASSERT_TRUE(QDir().mkpath(folder));
    // "de" and "file" are named like the values of options before them.
    for (const char* name : {"starts/a.jpg", "starts/ lead.jpg", "starts/trail.jpg ", "starts/dou  ble.jpg",
                             "starts/-dash.jpg", "starts/de", "starts/file", "starts/sub/b.jpg", "running/a.jpg",
                             "p/x.jpg", "p/y.jpg"})
        writeFile(dir, QString::fromUtf8(name), "");
    // The path relative to the temporary folder: root and its separating slash are cut off.
    writeFile(dir, joined.mid(root.size() + 1), "");
    const QString mainQml = writeFile(dir, QStringLiteral("Main.qml"), "import QtQuick 2.15\nItem {}\n");
    const auto inStarts = [&starts](const QStringList& names) {
        QStringList paths;
        for (const QString& name : names)
            paths << starts + QLatin1Char('/') + name;
        return paths;
    };

    struct Case {
        const char* name;
        QStringList arguments;  // %R: the folder above the starts'
        // What the first start opens, where it is plain; a name beginning
        // with a dash is read as the parser reads it, whatever that gives.
        std::optional<QStringList> opened;
    };
    const std::vector<Case> cases{
        {"options with their values apart and joined",
         {"-l", "de", "a.jpg", "--locale=fr", "sub/b.jpg", "-n", "file", "trail.jpg "},
         inStarts({"a.jpg", "sub/b.jpg", "trail.jpg "})},
        {"options without values, before names",
         {"--autostart", "a.jpg", "-h", " lead.jpg", "--help", "trail.jpg ", "-v", "dou  ble.jpg", "--version",
          "sub/b.jpg", "-x", "de"},
         inStarts({"a.jpg", " lead.jpg", "trail.jpg ", "dou  ble.jpg", "sub/b.jpg", "de"})},
        {"after --, options are names", {"--", "-dash.jpg", "-l", "de"}, inStarts({"-dash.jpg", "de"})},
        {"a name beginning with a dash", {"-dash.jpg", "a.jpg"}, std::nullopt},
        {"a folder named as a path and a space", {x, y}, QStringList{x, y}},
        {"names with spaces before, after and twice", {" lead.jpg", "trail.jpg ", "dou  ble.jpg"},
         inStarts({" lead.jpg", "trail.jpg ", "dou  ble.jpg"})},
        {"relative names and a folder", {"sub/b.jpg", "./a.jpg", "sub"}, inStarts({"sub/b.jpg", "a.jpg", "sub"})},
        {"missing names and no names", {"missing.jpg", "-l", "de"}, QStringList{}},
    };

    // The process id in the key keeps separate runs of this suite from meeting each other.
    const QString key = QStringLiteral("MARLO_HAND_OVER_TEST_%1").arg(QCoreApplication::applicationPid());
    QProcess instance;
    // The running instance starts in its own folder, so resolving a name against it instead of the
    // later start's folder would show up as a mismatch.
    startFiles(instance, running, key, mainQml, {});
    QByteArray output;
    ASSERT_TRUE(readUntil(instance, output, "ready", 0)) << instance.readAllStandardError().toStdString();

    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& test = cases[i];
        SCOPED_TRACE(test.name);

        QProcess first;
        // A key of its own makes this start a first instance; it quits at once after reporting
        // what it opened.
        startFiles(first, starts, key + QStringLiteral("_first_%1").arg(i), mainQml, test.arguments, true);
        ASSERT_TRUE(first.waitForFinished(marlo::test::hangGuardMs));
        EXPECT_EQ(first.exitCode(), 0) << first.readAllStandardError().toStdString();
        const std::vector<std::string> firstOpened = openedIn(first.readAllStandardOutput());

        const qsizetype from = output.size();
        QProcess later;
        startFiles(later, starts, key, mainQml, test.arguments, true);
        ASSERT_TRUE(later.waitForFinished(marlo::test::hangGuardMs));
        EXPECT_EQ(later.exitCode(), 0) << later.readAllStandardError().toStdString();
        // A later start that hands over opens nothing itself.
        EXPECT_TRUE(openedIn(later.readAllStandardOutput()).empty()) << "the later start ran as a first one";
        // The instance's output from from onward holds only this case's hand-over.
        ASSERT_TRUE(readUntil(instance, output, "hand-over read", from));
        const std::vector<std::string> handedOver = openedIn(output.mid(from));

        EXPECT_EQ(handedOver, firstOpened);
        if (test.opened) {
            // An expected empty list means no "opened:" line was printed at all, not an empty JSON
            // array.
            EXPECT_EQ(firstOpened, test.opened->isEmpty() ? std::vector<std::string>{}
                                                           : std::vector<std::string>{asJson(*test.opened)});
        }
    }
    // The running instance never quits on its own.
    instance.kill();
    instance.waitForFinished();
}

// Where no OpenGL context can be made (offscreen, no X server) and nobody
// chose a scene graph, the main window draws with the software one: the
// program starts, draws its first frame and ends with 0.
TEST_F(StartupTest, WithoutOpenGlTheSoftwareSceneGraphDraws)
{
    QTemporaryDir dir;
    // The document quits on its first swapped frame, so ending at all shows that a frame was
    // drawn.
    const QString mainQml = writeFile(dir, QStringLiteral("Main.qml"),
                                      "import QtQuick 2.15\nimport marlo.mvvm 1.0\n"
                                      "Rectangle { width: 50; height: 50; color: \"teal\"\n"
                                      "  Connections { target: windowContext\n"
                                      "    function onFrameSwapped() { Dialog.quitApplication() } } }\n");
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // No scene graph is chosen and no display is reachable; the offscreen platform is set in their
    // place.
    for (const char* name : {"QT_QUICK_BACKEND", "QMLSCENE_DEVICE", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(environment);
    program.start(selfPath(), {QString::fromLatin1(firstInstanceFlag), QUrl::fromLocalFile(mainQml).toString()});
    const bool ended = program.waitForFinished(60000);
    // Killed so that reading its error output cannot wait on a hung child.
    if (!ended)
        program.kill();
    const std::string errors = program.readAllStandardError().toStdString();
    ASSERT_TRUE(ended) << "the program never drew a frame: " << errors;
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << errors;
    EXPECT_EQ(program.exitCode(), 0) << errors;
}

// Renderers that run OpenGL on the CPU get the software scene graph;
// hardware drivers, and virtual ones that hand the work to the host's GPU,
// keep OpenGL.
TEST(SoftwareRasterizer, NamesOfCpuRenderersOnly)
{
    // Per the cases, llvmpipe, softpipe, "Software Rasterizer" and zink over llvmpipe count as CPU
    // renderers. Hardware names, virgl, and SVGA3D count as not, even where LLVM appears in the
    // name. An empty name counts as not.
    const std::pair<const char*, bool> cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"zink (llvmpipe (LLVM 15.0.6, 256 bits))", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"virgl (Mesa Intel(R) UHD Graphics 620)", false},
        {"SVGA3D; build: RELEASE;  LLVM;", false},
        {"", false},
    };
    for (const auto& [renderer, software] : cases)
        EXPECT_EQ(AppUtils::Qml::isSoftwareRasterizer(QString::fromLatin1(renderer)), software) << renderer;
}

// A main document that does not load: the analytics event, no event loop,
// and the program's exit code 1.
TEST_F(StartupTest, MainWindowThatFailsToShowEndsStartUp)
{
    QTemporaryDir dir;
    const QString mainQml = writeFile(dir, QStringLiteral("Main.qml"), "import QtQuick 2.15\nItem { broken: }\n");
    marlo::test::HttpRuntime http;
    // Trace-level logging so the analytics event's parameters appear in the log.
    Arguments arguments({"prog", "--log=all=t"});
    int result = -1;
    QString log;
    {
        QmlInitializer initializer(QUrl::fromLocalFile(mainQml).toString(), http.context(), http.pool());
        result = AppUtils::runReportingFailure(initializer, arguments.argc(), arguments.argv());
        // The log path is taken while the initializer still exists.
        log = initializer.logFile;
    }
    EXPECT_EQ(result, 1);
    const QString text = readAll(log);
    // The event's category and action are looked for as URL parameters in the log text.
    EXPECT_TRUE(text.contains(QLatin1String("&ec=Dialog&ea=ShowFailed&"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("Start-up failed"))) << text.toStdString();
}

}  // namespace

int main(int argc, char** argv)
{
    // argv[2] is the main document's URL, and everything from argv[3] on is passed after "prog".
    if (argc >= 3 && std::string(argv[1]) == filesInstanceFlag) {
        std::vector<std::string> arguments{"prog"};
        for (int i = 3; i < argc; ++i)
            arguments.emplace_back(argv[i]);
        return runFilesInstance(QUrl(QString::fromLocal8Bit(argv[2])).toString().toStdString(), arguments);
    }
    // Exactly three arguments: the flag and the main document's URL.
    if (argc == 3 && std::string(argv[1]) == firstInstanceFlag) {
        // The test's own folders, so that both instances meet.
        return runFirstInstance(QUrl(QString::fromLocal8Bit(argv[2])).toString().toStdString());
    }
    // Without a child flag, the process runs the test suite.
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
