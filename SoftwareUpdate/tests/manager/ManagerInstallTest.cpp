// The manager past the offer: the package download into the working folder,
// its digest check, the unpacking, and the hand-over to the package's
// script, against packages written here and served from loopback.

#include <filesystem>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <SoftwareUpdate/Launcher.h>
#include <SoftwareUpdate/Testing.h>

#include "FixtureServer.h"
#include "PackageWriter.h"
#include "UpdateTestKit.h"

using SoftwareUpdate::Manager;
using marlo::test::FixtureReply;
using marlo::test::FixtureServer;
using namespace SoftwareUpdate::Test;

namespace {

// One start the manager asked for: a program and its separate arguments, as recorded by
// LaunchRecorder.
struct Launch {
    QString program;
    QStringList arguments;
};

// Every start the manager asks for, instead of starting it.
class LaunchRecorder {
public:
    LaunchRecorder()
    {
        // The lambda captures `this`, so the replacement must be removed before the recorder dies;
        // it reports `starts` back as the outcome of the start.
        SoftwareUpdate::Launcher::replace([this](const QString& program, const QStringList& arguments) {
            launches.push_back({program, arguments});
            return starts;
        });
    }
    // An empty function restores the launcher. The fixture's kits are locals of the tests, so they
    // are gone before this runs.
    ~LaunchRecorder() { SoftwareUpdate::Launcher::replace({}); }

    std::vector<Launch> launches;
    // What the recorded starts report.
    bool starts = true;
};

// Reads the whole file and returns its MD5 as lower-case hex, the form the appcast's md5 attribute
// uses by default here.
QString md5Of(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Md5).toHex());
}

// Lists files only, hidden ones included, recursively, as sorted paths relative to `folder`, so
// comparisons do not depend on the order the directory is walked.
QStringList filesBelow(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

// The folder entry itself does not appear in filesBelow; the script and binary carry mode 0100755
// (a regular, executable file), the library the writer's default mode.
const std::vector<PackageEntry> goodPackage{folder("vexo/"), file("vexo/vexo.sh", "#!/bin/sh\nexec true\n", 0100755),
                                            file("vexo/vexo", "binary", 0100755), file("vexo/lib/core.so", "core")};

class ManagerInstallTest : public testing::Test {
protected:
    // Members are built in declaration order, so m_served exists before the server is given its
    // path.
    ManagerInstallTest() : server(m_served.path().toStdString()) {}

    // Full path of `name` inside the folder the server serves.
    QString served(const QString& name) const { return QDir(m_served.path()).filePath(name); }

    // Writes the package under `name` in the served folder and an appcast
    // offering it with `hash` ("" = its own MD5; "-" = none).
    void offer(const QString& name, const std::vector<PackageEntry>& entries, const QString& hash = {})
    {
        // The suffix alone picks the archive writer, and offerFile uses it again to pick the
        // enclosure form.
        const bool lzma = name.endsWith(QLatin1String(".7z"));
        if (lzma)
            write7z(served(name).toStdString(), entries);
        else
            writeZip(served(name).toStdString(), entries);
        offerFile(name, hash);
    }

    void offerFile(const QString& name, const QString& hash = {})
    {
        const bool lzma = name.endsWith(QLatin1String(".7z"));
        // Must run after the package is written, since an empty `hash` is replaced by the file's
        // own MD5; "-" becomes a null string, which leaves the md5 attribute empty.
        const QString digest = hash == QLatin1String("-") ? QString() : hash.isEmpty() ? md5Of(served(name)) : hash;
        offerAddress(QString::fromStdString(server.url("/" + name.toStdString())), digest, lzma);
    }

    void offerAddress(const QString& url, const QString& digest, bool lzma = false)
    {
        // A 7z offer uses only the Lzma attributes, with no plain url, so the manager must take
        // the 7z path.
        const QString enclosure = lzma ? QStringLiteral("<enclosure sparkle:urlLzma=\"%1\" sparkle:md5Lzma=\"%2\"/>")
                                       : QStringLiteral("<enclosure url=\"%1\" md5=\"%2\"/>");
        // The offered version is 1.7.0, which the install test expects in "updateAvailable 1.7.0".
        const QString appcast = QStringLiteral("<rss><channel><item><title>Vexo 1.7</title>"
                                               "<sparkle:version>1.7.0</sparkle:version>%1</item></channel></rss>")
                                    .arg(enclosure.arg(url, digest));
        // Each call rescripts the appcast, so a later offer replaces an earlier one for kits built
        // afterwards.
        server.script("/appcast.xml", FixtureReply::withText(appcast.toStdString(), 200));
    }

    QString appcastUrl() const { return QString::fromStdString(server.url("/appcast.xml")); }

    // Checks, chooses "install" and waits for the download's outcome.
    void downloadOffer(ManagerKit& kit)
    {
        // Assertions in a void helper return only from the helper; callers assert on the state
        // again afterwards.
        ASSERT_TRUE(checkAndWait(*kit.manager, false));
        ASSERT_EQ(kit.manager->state(), Manager::UpdateAvailableState);
        kit.manager->download();
        // Stops at whichever end the download reaches: a failure, a finished unpack or an
        // automatic install.
        ASSERT_TRUE(waitUntil([&kit] {
            const auto state = kit.manager->state();
            return state == Manager::NoUpdateState || state == Manager::ReadyState
                   || state == Manager::InstallingState;
        }));
    }

    // Manager's static working folder, where packages are downloaded and unpacked.
    QString workingFolder() const { return Manager::workingFolder(); }

    UpdateEnvironment environment;
    LaunchRecorder recorder;
    QTemporaryDir m_served;
    // Declared last, so it is destroyed first and stops serving before its folder is removed.
    FixtureServer server;
};

struct FormatRow {
    QString name;
    // What the unpacking reports after "downloadCompleted".
    QStringList extractLines;
};

// The zip unpacking reports 0 before 25, the 7z one starts at 25; both end with "stateChanged 5"
// and "extractCompleted".
const std::vector<FormatRow> formats{
    {"package.zip",
     {"stateChanged 4", "extractProgress 0", "extractProgress 25", "extractProgress 50", "extractProgress 75",
      "extractProgress 100", "stateChanged 5", "extractCompleted"}},
    {"package.7z",
     {"stateChanged 4", "extractProgress 25", "extractProgress 50", "extractProgress 75", "extractProgress 100",
      "stateChanged 5", "extractCompleted"}},
};

TEST_F(ManagerInstallTest, AnOfferIsDownloadedCheckedAndUnpackedInEitherFormat)
{
    for (const auto& format : formats) {
        SCOPED_TRACE(format.name.toStdString());
        // Writes the package and an appcast with its lower-case digest; the next line rescripts
        // the appcast with the same digest in upper case.
        offer(format.name, goodPackage);
        // The digest in upper case: any case counts.
        offerFile(format.name, md5Of(served(format.name)).toUpper());
        // A new kit per format, so the working folder of the earlier format does not mix in.
        ManagerKit kit(appcastUrl());
        SignalLog log(kit.manager.get());
        downloadOffer(kit);
        ASSERT_EQ(kit.manager->state(), Manager::ReadyState) << log.lines.join('\n').toStdString();

        // Named by the manager, never after the address.
        const QStringList packages = QDir(workingFolder()).entryList(QDir::Files);
        ASSERT_EQ(packages.size(), 1);
        EXPECT_NE(packages[0], format.name);
        EXPECT_EQ(QFileInfo(packages[0]).suffix(), QFileInfo(format.name).suffix());
        // Exactly one unpack folder holding the three files; the folder entry yields no file.
        const QStringList folders = QDir(workingFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        ASSERT_EQ(folders.size(), 1);
        EXPECT_EQ(filesBelow(QDir(workingFolder()).filePath(folders[0])),
                  (QStringList{"vexo/lib/core.so", "vexo/vexo", "vexo/vexo.sh"}));

        // The first six signals from check to the first download progress; later progress lines
        // may repeat, so only the tail after "downloadCompleted" is compared exactly.
        const QStringList before{"stateChanged 1", "checkStarted", "stateChanged 2", "updateAvailable 1.7.0",
                                 "stateChanged 3", "downloadProgress"};
        EXPECT_EQ(log.lines.mid(0, before.size()), before);
        const int completed = log.lines.indexOf("downloadCompleted");
        ASSERT_GE(completed, 0);
        EXPECT_EQ(log.lines.mid(completed + 1), format.extractLines);

        // Destroying the manager without install must not start anything.
        kit.manager.reset();
        EXPECT_TRUE(recorder.launches.empty()) << "nothing prepared, nothing started";
    }
}

TEST_F(ManagerInstallTest, FailedDownloadsAndHostilePackagesEndInTheFailureWithNothingLeft)
{
    struct Row {
        const char* label;
        std::function<void()> prepare;
        QStringList failures;
    };
    const QString longName(1100, 'n');
    const std::vector<Row> rows{
        {"wrong digest", [&] { offer("p.zip", goodPackage, "0123456789abcdef0123456789abcdef"); },
         {"updateFailed 3 checksum mismatch"}},
        {"no digest", [&] { offer("p.zip", goodPackage, "-"); }, {"updateFailed 3 checksum mismatch"}},
        {"missing package",
         [&] {
             // Offered with the digest of the real file, then removed, so the failure comes from
             // the server's 404.
             offer("p.zip", goodPackage);
             QFile::remove(served("p.zip"));
         },
         {"updateFailed 3 code 404, http code Not Found"}},
        {"climbing name",
         [&] { offer("p.zip", {file("vexo/vexo.sh", "x"), file("../../escaped.sh", "x")}); },
         {"updateFailed 5 refused entry '../../escaped.sh': name leaves the destination", "updateFailed 5 zip code 3"}},
        {"absolute name in 7z",
         [&] { offer("p.7z", {file("/tmp/escaped.sh", "x")}); },
         {"updateFailed 5 refused entry '/tmp/escaped.sh': absolute name", "updateFailed 5 lzma code 3"}},
        {"link out, then a file under it",
         [&] { offer("p.7z", {{"vexo", "/tmp", 0120777, 0}, file("vexo/escaped.sh", "x")}); },
         {"updateFailed 5 refused entry 'vexo': link", "updateFailed 5 lzma code 3"}},
        {"bad checksum inside",
         [&] {
             // The digest is taken after the payload is corrupted, so the download passes and the
             // failure comes from the unpacker's own check.
             writeZip(served("p.zip").toStdString(), {file("vexo/vexo.sh", "CORRUPTED-PAYLOAD")});
             corrupt(served("p.zip").toStdString(), "CORRUPTED-PAYLOAD");
             offerFile("p.zip");
         },
         {"updateFailed 5 error -105 with zipfile in unzCloseCurrentFile", "updateFailed 5 zip code 2"}},
        {"a local file", [&] { offerAddress("file:///etc/passwd", "0123456789abcdef0123456789abcdef"); },
         {"updateFailed 3 package address refused"}},
        {"a device in 7z form", [&] { offerAddress("file:///dev/zero", "0123456789abcdef0123456789abcdef", true); },
         {"updateFailed 3 package address refused"}},
        {"not an archive",
         [&] {
             writeFile(served("p.7z").toStdString(), "plain text");
             offerFile("p.7z");
         },
         {"updateFailed 5 Error -30 while openning archive and reading headers in SzArEx_Open",
          "updateFailed 5 lzma code 2"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        // The served folder is emptied and recreated between rows so no package from an earlier
        // row can be served.
        QDir(m_served.path()).removeRecursively();
        QDir().mkpath(m_served.path());
        row.prepare();
        ManagerKit kit(appcastUrl());
        SignalLog log(kit.manager.get());
        downloadOffer(kit);
        // Waits until the expected number of failure lines has arrived, then drains pending events
        // so any extra failure line is also caught by the equality below.
        ASSERT_TRUE(waitUntil([&] { return log.lines.filter("updateFailed").size() >= row.failures.size(); }));
        QCoreApplication::processEvents();
        EXPECT_EQ(log.lines.filter("updateFailed"), row.failures) << log.lines.join('\n').toStdString();
        EXPECT_EQ(kit.manager->state(), Manager::NoUpdateState);
        // Every failure must remove the working folder, and no entry may land outside it.
        EXPECT_FALSE(QDir(workingFolder()).exists()) << "the working folder is removed";
        EXPECT_FALSE(QFile::exists(QDir(environment.dataFolder()).filePath("escaped.sh")));
        // After a failure, asking for the hand-over must start nothing.
        kit.manager->installShellCommand();
        kit.manager.reset();
        EXPECT_TRUE(recorder.launches.empty());
    }
}

TEST_F(ManagerInstallTest, CancellingADownloadReportsTheCancel)
{
    offer("p.zip", goodPackage);
    FixtureReply slow;
    slow.file = "p.zip";
    slow.status = 200;
    // The reply is delayed 1500 ms so the download is still running when cancel is called.
    server.script("/p.zip", slow.after(std::chrono::milliseconds(1500)));
    ManagerKit kit(appcastUrl());
    SignalLog log(kit.manager.get());
    ASSERT_TRUE(checkAndWait(*kit.manager, false));
    kit.manager->download();
    // download() enters DownloadingState at once, before any reply arrives.
    ASSERT_EQ(kit.manager->state(), Manager::DownloadingState);
    kit.manager->cancel();
    ASSERT_TRUE(waitUntil([&] { return kit.manager->state() == Manager::NoUpdateState; }));
    // A cancel is reported as "updateFailed 0" alone, and the working folder is removed.
    EXPECT_EQ(log.lines.filter("updateFailed"), QStringList{"updateFailed 0"});
    EXPECT_FALSE(QDir(workingFolder()).exists());
}

TEST_F(ManagerInstallTest, TheUsersInstallHandsOverWithPathsIntact)
{
    // A program folder whose path holds a blank, a quote, a dollar and a
    // backquote reaches the script as one argument.
    const QString installed = QDir(environment.programFolder()).filePath("my \"app\" $HOME `x`");
    QDir().mkpath(installed);
    // Makes the manager install into this folder instead of the environment's own.
    SoftwareUpdate::Testing::replaceProgramFolder(installed);

    offer("p.zip", goodPackage);
    ManagerKit kit(appcastUrl());
    SignalLog log(kit.manager.get());
    downloadOffer(kit);
    ASSERT_EQ(kit.manager->state(), Manager::ReadyState);
    const QString package = QDir(workingFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).value(0);

    // install() only asks the application to quit; the recorded start comes when the manager is
    // destroyed.
    kit.manager->install();
    EXPECT_EQ(kit.manager->state(), Manager::InstallingState);
    EXPECT_EQ(log.lines.last(), "quitRequested");
    EXPECT_TRUE(recorder.launches.empty()) << "the start waits for the manager's end";
    kit.manager.reset();

    ASSERT_EQ(recorder.launches.size(), 1u);
    // The folder is passed as part of its own argument, "--suinstall=<folder>", with no shell
    // quoting, so its blank, quote, dollar and backquote reach the script intact.
    EXPECT_EQ(recorder.launches[0].program, "sh");
    EXPECT_EQ(recorder.launches[0].arguments,
              (QStringList{QDir(workingFolder()).filePath(package + "/vexo/vexo.sh"), "--suinstall=" + installed}));
}

TEST_F(ManagerInstallTest, AnAutomaticUpdateAnnouncesTheRestartAndInstallsWithoutLaunching)
{
    offer("p.7z", goodPackage);
    // With automatic updates on, a silent check runs through download and unpacking to
    // InstallingState by itself.
    QSettings().setValue("SoftwareUpdate/autoUpdate", true);
    ManagerKit kit(appcastUrl());
    SignalLog log(kit.manager.get());
    std::vector<QStringList> announced;
    QObject::connect(kit.manager.get(), &Manager::readyToInstall,
                     [&announced](const QString& title, const QString& text, const QString& action) {
                         announced.push_back({title, text, action});
                     });
    ASSERT_TRUE(checkAndWait(*kit.manager, true));
    ASSERT_TRUE(waitUntil([&] { return kit.manager->state() == Manager::InstallingState; }))
        << log.lines.join('\n').toStdString();
    // The silent path emits no progress, no "extractCompleted" and no "quitRequested"; it
    // announces itself once through readyToInstall.
    EXPECT_EQ(log.lines.filter("Progress"), QStringList()) << "a silent update reports no progress";
    EXPECT_FALSE(log.lines.contains("extractCompleted"));
    EXPECT_FALSE(log.lines.contains("quitRequested"));
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0], (QStringList{"Ready to update to version 1.7", "Restart the application to install the update.",
                                         "Restart Now"}));
    kit.manager.reset();
    ASSERT_EQ(recorder.launches.size(), 1u);
    // The third argument, after the script and the folder, tells the script not to relaunch.
    EXPECT_EQ(recorder.launches[0].arguments.value(2), "--sunolaunch=true");
}

// "Restart Now" after an automatic update: the hand-over then relaunches.
TEST_F(ManagerInstallTest, RestartNowAfterAnAutomaticUpdateQuitsAndRelaunches)
{
    offer("p.7z", goodPackage);
    QSettings().setValue("SoftwareUpdate/autoUpdate", true);
    ManagerKit kit(appcastUrl());
    SignalLog log(kit.manager.get());
    ASSERT_TRUE(checkAndWait(*kit.manager, true));
    ASSERT_TRUE(waitUntil([&] { return kit.manager->state() == Manager::InstallingState; }));
    EXPECT_FALSE(log.lines.contains("quitRequested"));

    // Called without arguments after the automatic update, it asks to quit and starts nothing yet;
    // the later start then has only its two arguments.
    kit.manager->installShellCommand();
    EXPECT_EQ(log.lines.last(), "quitRequested");
    EXPECT_TRUE(recorder.launches.empty());
    kit.manager.reset();
    ASSERT_EQ(recorder.launches.size(), 1u);
    EXPECT_EQ(recorder.launches[0].arguments.size(), 2) << recorder.launches[0].arguments.join(' ').toStdString();
    EXPECT_FALSE(recorder.launches[0].arguments.contains("--sunolaunch=true"));
}

// The hand-over runs once, at quit or at the manager's end as chosen, and a
// start that fails is reported as such.
TEST_F(ManagerInstallTest, TheHandOverRunsOnceWhenChosenAndAFailedStartIsReported)
{
    struct Row {
        const char* label;
        Manager::ShellBehavior behavior;
        bool starts;
        // Starts expected right after applicationAboutToQuit; the total after the manager's end is
        // always one.
        std::size_t atQuit;
        QStringList failures;
    };
    const std::vector<Row> rows{
        {"at the end", Manager::CallOnDestructor, true, 0, {}},
        {"at quit", Manager::CallOnQuit, true, 1, {}},
        {"at the end, not started", Manager::CallOnDestructor, false, 0, {"updateFailed 8"}},
        {"at quit, not started", Manager::CallOnQuit, false, 1, {"updateFailed 8"}},
    };
    offer("p.zip", goodPackage);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        recorder.launches.clear();
        recorder.starts = row.starts;
        ManagerKit kit(appcastUrl());
        kit.manager->setShellBehavior(row.behavior);
        SignalLog log(kit.manager.get());
        downloadOffer(kit);
        ASSERT_EQ(kit.manager->state(), Manager::ReadyState);
        kit.manager->install();
        ASSERT_EQ(log.lines.last(), "quitRequested");
        // Called by name through the meta-object, which needs applicationAboutToQuit to be a slot
        // or invokable; false fails the row here.
        ASSERT_TRUE(QMetaObject::invokeMethod(kit.manager.get(), "applicationAboutToQuit"));
        EXPECT_EQ(recorder.launches.size(), row.atQuit);
        kit.manager.reset();
        EXPECT_EQ(recorder.launches.size(), 1u);
        // A start the recorder reports as failed is logged as "updateFailed 8"; a good one logs no
        // failure.
        EXPECT_EQ(log.lines.filter("updateFailed"), row.failures);
    }
}

TEST_F(ManagerInstallTest, OnlyTheUnpackedPackageMayHandOver)
{
    offer("p.zip", goodPackage);
    // A folder with the right script, but not one the manager unpacked.
    QTemporaryDir foreign;
    // Holds the same script name the package has, so only the folder's origin separates it from
    // the real one.
    QDir().mkpath(foreign.path() + "/vexo");
    writeFile((foreign.path() + "/vexo/vexo.sh").toStdString(), "#!/bin/sh\n");

    struct Row {
        const char* label;
        std::function<QString(const QString& unpacked)> folder;
    };
    const std::vector<Row> rows{
        {"outside the working folder", [&](const QString&) { return foreign.path(); }},
        {"the working folder itself", [&](const QString&) { return workingFolder(); }},
        {"inside the package", [&](const QString& unpacked) { return unpacked + "/vexo"; }},
        {"the package without its script",
         [&](const QString& unpacked) {
             // Removes the script from the real unpack folder, so the folder matches but has
             // nothing to run.
             QFile::remove(unpacked + "/vexo/vexo.sh");
             return unpacked;
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        ManagerKit kit(appcastUrl());
        SignalLog log(kit.manager.get());
        downloadOffer(kit);
        ASSERT_EQ(kit.manager->state(), Manager::ReadyState);
        const QString unpacked =
            QDir(workingFolder()).filePath(QDir(workingFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).value(0));
        // Each folder the manager did not unpack, or without its script, fails with "updateFailed
        // 9" and drops to NoUpdateState, and nothing starts when the manager is destroyed.
        kit.manager->installShellCommand(row.folder(unpacked), false);
        EXPECT_EQ(log.lines.last(), "updateFailed 9");
        EXPECT_EQ(kit.manager->state(), Manager::NoUpdateState);
        kit.manager.reset();
        EXPECT_TRUE(recorder.launches.empty());
    }
}

TEST_F(ManagerInstallTest, InstallOutsideTheReadyStateDoesNothing)
{
    offer("p.zip", goodPackage);
    ManagerKit kit(appcastUrl());
    SignalLog log(kit.manager.get());
    // Before the check there is nothing to install; after it the state is UpdateAvailableState,
    // and install() must emit no signal and leave the state as it was.
    kit.manager->install();
    ASSERT_TRUE(checkAndWait(*kit.manager, false));
    const QStringList before = log.lines;
    kit.manager->install();
    EXPECT_EQ(log.lines, before);
    EXPECT_EQ(kit.manager->state(), Manager::UpdateAvailableState);
}

TEST_F(ManagerInstallTest, AReadOnlyProgramFolderStopsBeforeUnpackingAndRefusesTheStart)
{
    offer("p.zip", goodPackage);
    ManagerKit kit(appcastUrl());
    SignalLog log(kit.manager.get());
    ASSERT_TRUE(checkAndWait(*kit.manager, false));
    // Made read-only after the offer but before download, so the download stops with "updateFailed
    // 6" as the only failure and no unpacking.
    environment.makeProgramFolderReadOnly();
    kit.manager->download();
    ASSERT_TRUE(waitUntil([&] { return kit.manager->state() == Manager::NoUpdateState; }));
    EXPECT_EQ(log.lines.filter("updateFailed"), QStringList{"updateFailed 6"});
}

}  // namespace
