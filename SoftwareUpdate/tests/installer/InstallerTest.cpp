// Installer mode: the update options, the copy of the program folder over
// the installed one, the relaunch it prepares, and what its controller shows.

#include <filesystem>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QSharedPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <SoftwareUpdate/DownloadView.h>
#include <SoftwareUpdate/Installer.h>
#include <SoftwareUpdate/InstallerController.h>
#include <SoftwareUpdate/Launcher.h>
#include <SoftwareUpdate/Parameters.h>
#include <SoftwareUpdate/InstallerTesting.h>
#include <SoftwareUpdate/Testing.h>

#include "ModalBox.h"
#include "PackageWriter.h"
#include "UpdateTestKit.h"

using SoftwareUpdate::Installer;
using SoftwareUpdate::InstallerController;
using SoftwareUpdate::Parameters;
using namespace SoftwareUpdate::Test;

namespace {

// Each row gives an argument list and the four values Parameters should report. The rows show that
// --sunolaunch counts as set whatever its value, and that --suinstall takes its path either after
// an equals sign or as the next argument. With --suupdated present, --suinstall reports neither
// install nor a path, and a single leading dash is not recognised.
TEST(UpdateParameters, OptionsAreReadAsGivenWhateverTheirValue)
{
    struct Row {
        QStringList arguments;
        bool install, noLaunch, updated;
        QString installPath;
    };
    const std::vector<Row> rows{
        {{"app", "--suinstall=/opt/app", "--sunolaunch=true"}, true, true, false, "/opt/app"},
        {{"app", "--suinstall", "/opt/my app"}, true, false, false, "/opt/my app"},
        {{"app", "--sunolaunch=false"}, false, true, false, ""},
        {{"app", "--suupdated"}, false, false, true, ""},
        {{"app", "--suupdated", "--suinstall=/x"}, false, false, true, ""},
        {{"app", "-suinstall=/opt/app"}, false, false, false, ""},
        {{"app", "--other", "file.png"}, false, false, false, ""},
    };
    for (const auto& row : rows) {
        // All rows share one loop, so any failing expectation is labelled with the joined
        // arguments of its row.
        SCOPED_TRACE(row.arguments.join(' ').toStdString());
        const Parameters parameters(row.arguments);
        EXPECT_EQ(parameters.isInstall(), row.install);
        EXPECT_EQ(parameters.isNoLaunch(), row.noLaunch);
        EXPECT_EQ(parameters.isUpdated(), row.updated);
        EXPECT_EQ(parameters.installPath(), row.installPath);
    }
}

// One call received by the Launcher replacement, kept in the order the calls arrive.
struct Launch {
    QString program;
    QStringList arguments;
};

class InstallerTest : public testing::Test {
protected:
    // Each test starts with a package folder that serves as the running program's folder and holds
    // app and lib/core.so, and an installed folder holding only an older app. Contents therefore
    // tell which version each file came from. Launches are recorded instead of started, and the
    // installer delay is zero.
    InstallerTest()
    {
        SoftwareUpdate::Testing::replaceInstallerDelay(0);
        // The lambda captures this, so the launches and launchStarts it uses are those of the
        // current test; the destructor replaces it before the fixture goes away.
        SoftwareUpdate::Launcher::replace([this](const QString& program, const QStringList& arguments) {
            launches.push_back({program, arguments});
            return launchStarts;
        });
        // The running program's folder is the new version.
        QDir().mkpath(package() + "/lib");
        writeFile((package() + "/app").toStdString(), "new app");
        writeFile((package() + "/lib/core.so").toStdString(), "new core");
        SoftwareUpdate::Testing::replaceProgramFolder(package());
        QDir().mkpath(installed());
        writeFile((installed() + "/app").toStdString(), "old app");
    }
    ~InstallerTest() override
    {
        // Puts back an empty launcher function and clears the delay override, so no lambda holding
        // this fixture's pointer stays installed.
        SoftwareUpdate::Launcher::replace({});
        SoftwareUpdate::Testing::replaceInstallerDelay(std::nullopt);
    }

    QString package() const { return m_root.path() + "/new version"; }
    // The quotes, the space and $HOME in this name let ACompleteCopyRelaunchesTheInstalledScript
    // check that the relaunch receives the installed path verbatim, as one argument.
    QString installed() const { return m_root.path() + "/installed \"app\" $HOME"; }

    // Runs install() to its quit request; the installer is released after.
    QStringList run(const QStringList& arguments, bool withController = false)
    {
        auto installer = QSharedPointer<Installer>::create(QSharedPointer<Parameters>::create(arguments), "vexo");
        std::unique_ptr<InstallerController> controller;
        if (withController)
            controller = std::make_unique<InstallerController>(installer, "https://127.0.0.1/vexo",
                                                               "MAILTO:support@vexo.test");
        // Signal names are collected in the order they arrive; the tests compare the whole list.
        QStringList signalLines;
        QObject::connect(installer.data(), &Installer::started, [&] {
            signalLines << "started";
            // Both the controller and its view are checked, so a run without a controller, or
            // before a view exists, leaves dialogTitle as it was.
            if (controller && controller->downloadView())
                dialogTitle = controller->downloadView()->findChild<QLabel*>("titleLabel")->text();
        });
        QObject::connect(installer.data(), &Installer::completed, [&] { signalLines << "completed"; });
        QObject::connect(installer.data(), &Installer::failed,
                         [&](Installer::Error error) { signalLines << QStringLiteral("failed %1").arg(int(error)); });
        bool quit = false;
        QObject::connect(installer.data(), &Installer::quitRequested, [&] {
            signalLines << "quitRequested";
            quit = true;
        });
        installer->install();
        // The quitRequested handler sets quit through its reference capture, and this waits for
        // it.
        EXPECT_TRUE(waitUntil([&] { return quit; }));
        // No launch may be recorded before the installer is released; the tests check the relaunch
        // only after run returns.
        EXPECT_TRUE(launches.empty()) << "the relaunch waits for the installer's end";
        // The controller, which holds the installer, goes first. Releasing the installer is the
        // point where a relaunch chosen for the end is recorded.
        controller.reset();
        installer.reset();
        return signalLines;
    }

    UpdateEnvironment environment;
    QTemporaryDir m_root;
    std::vector<Launch> launches;
    // What the recorded starts report.
    bool launchStarts = true;
    QString dialogTitle;
};

TEST_F(InstallerTest, ACompleteCopyRelaunchesTheInstalledScript)
{
    EXPECT_EQ(run({"new", "--suinstall=" + installed()}, true), (QStringList{"started", "completed", "quitRequested"}));
    EXPECT_EQ(dialogTitle, "Installing...");
    EXPECT_EQ(readFile((installed() + "/app").toStdString()), "new app");
    EXPECT_EQ(readFile((installed() + "/lib/core.so").toStdString()), "new core");

    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0].program, "sh");
    // The script is named after the running test binary's base name plus .sh, inside the installed
    // folder. It is started through sh with --suupdated=true.
    const QString script = installed() + "/" + QFileInfo(QCoreApplication::applicationFilePath()).baseName() + ".sh";
    EXPECT_EQ(launches[0].arguments, (QStringList{script, "--suupdated=true"}));
}

// The relaunch decides whether the user gets the program back: it runs once,
// at quit or at the installer's end as chosen, and a start that fails is
// reported.
TEST_F(InstallerTest, TheRelaunchRunsOnceWhenChosenAndAFailedStartIsReported)
{
    // atQuit is how many launches are expected right after the simulated quit. failures lists the
    // failed signals expected by the end; the value 3 is what is sent when the start reports
    // false.
    struct Row {
        const char* label;
        Installer::ShellBehavior behavior;
        bool starts;
        std::size_t atQuit;
        QStringList failures;
    };
    const std::vector<Row> rows{
        {"at the end", Installer::CallOnDestructor, true, 0, {}},
        {"at quit", Installer::CallOnQuit, true, 1, {}},
        {"at the end, not started", Installer::CallOnDestructor, false, 0, {"failed 3"}},
        {"at quit, not started", Installer::CallOnQuit, false, 1, {"failed 3"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        launches.clear();
        launchStarts = row.starts;
        // The previous row's install replaced app, so each row restores the old content first.
        writeFile((installed() + "/app").toStdString(), "old app");
        auto installer = QSharedPointer<Installer>::create(
            QSharedPointer<Parameters>::create(QStringList{"new", "--suinstall=" + installed()}), "vexo");
        installer->setShellBehavior(row.behavior);
        QStringList failures;
        QObject::connect(installer.data(), &Installer::failed,
                         [&](Installer::Error error) { failures << QStringLiteral("failed %1").arg(int(error)); });
        bool quit = false;
        QObject::connect(installer.data(), &Installer::quitRequested, [&] { quit = true; });
        installer->install();
        ASSERT_TRUE(waitUntil([&] { return quit; }));
        EXPECT_TRUE(launches.empty());
        // The slot is invoked by name through the meta-object, standing in for the application's
        // about-to-quit notice. The call returns false if no such invokable exists, and that stops
        // the row.
        ASSERT_TRUE(QMetaObject::invokeMethod(installer.data(), "applicationAboutToQuit"));
        EXPECT_EQ(launches.size(), row.atQuit);
        installer.reset();
        // Whatever the behavior, exactly one launch exists after release, so with CallOnQuit the
        // destructor does not launch a second time.
        ASSERT_EQ(launches.size(), 1u);
        EXPECT_EQ(launches[0].arguments.value(1), "--suupdated=true");
        EXPECT_EQ(failures, row.failures);
    }
}

TEST_F(InstallerTest, NoLaunchInstallsWithoutRelaunching)
{
    EXPECT_EQ(run({"new", "--suinstall=" + installed(), "--sunolaunch=true"}),
              (QStringList{"started", "completed", "quitRequested"}));
    EXPECT_EQ(readFile((installed() + "/app").toStdString()), "new app");
    EXPECT_TRUE(launches.empty());
}

TEST_F(InstallerTest, WithoutTheInstallOptionItOnlyQuits)
{
    // Without --suinstall neither started nor completed is emitted, and the installed app keeps
    // its old content.
    EXPECT_EQ(run({"new", "--sunolaunch=true"}), QStringList{"quitRequested"});
    EXPECT_EQ(readFile((installed() + "/app").toStdString()), "old app");
    EXPECT_TRUE(launches.empty());
}

TEST_F(InstallerTest, AFailedCopyShowsErrorTwoKeepsTheOldVersionAndRelaunchesNothing)
{
    // A folder where the new version has a file: the copy cannot finish.
    QDir().mkpath(installed() + "/lib/core.so/inner");
    QString informative;
    // The box is answered with its Close button, and the callback keeps the informative text for
    // the check below.
    auto box = answerNextBox("Close", [&](QMessageBox* shown) { informative = shown->informativeText(); });
    EXPECT_EQ(run({"new", "--suinstall=" + installed()}, true), (QStringList{"started", "failed 2", "quitRequested"}));
    EXPECT_TRUE(box->shown);
    EXPECT_EQ(box->text, "Can't automatically update application!");
    // The controller was given the address as a capitalised MAILTO: link, yet the expected text
    // shows it without the scheme, followed by the error number.
    EXPECT_EQ(informative, "Please download and install it manually from our site or contact us via "
                           "support@vexo.test.\n\nError 2");
    // The old app and the obstructing folder both stay in place.
    EXPECT_EQ(readFile((installed() + "/app").toStdString()), "old app");
    EXPECT_TRUE(QFileInfo(installed() + "/lib/core.so/inner").isDir());
    EXPECT_TRUE(launches.empty());
}

TEST_F(InstallerTest, InstallingOverItselfIsRefused)
{
    auto box = answerNextBox("Close");
    // The target is a folder inside the program folder itself; the install is refused with error
    // 2, and the package's lib keeps exactly its one file.
    EXPECT_EQ(run({"new", "--suinstall=" + package() + "/lib"}, true),
              (QStringList{"started", "failed 2", "quitRequested"}));
    EXPECT_TRUE(box->shown);
    EXPECT_EQ(readFile((package() + "/lib/core.so").toStdString()), "new core");
    EXPECT_EQ(QDir(package() + "/lib").entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"core.so"});
}

}  // namespace
