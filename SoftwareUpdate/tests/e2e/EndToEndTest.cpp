// The whole road over HTTPS on loopback: the appcast offers a newer version
// packaged around a harness program and its launcher script, the user
// installs it through the dialogs, the manager hands over to the script,
// and the harness, as installer, copies itself over the installed folder
// and records its relaunch. Hostile packages end in the failure box with
// the installed folder untouched and no hand-over.

#include <filesystem>
#include <map>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTimer>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSharedPointer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <SoftwareUpdate/DownloadView.h>
#include <SoftwareUpdate/Launcher.h>
#include <SoftwareUpdate/ManagerController.h>
#include <SoftwareUpdate/Testing.h>
#include <SoftwareUpdate/UpdateView.h>

#include "HttpRuntime.h"
#include "ModalBox.h"
#include "PackageWriter.h"
#include "TestEnvironment.h"
#include "TestServer.h"
#include "TlsTestKit.h"
#include "UpdateTestKit.h"
#include "support/EnvironmentChange.h"

namespace fs = std::filesystem;
using SoftwareUpdate::DownloadView;
using SoftwareUpdate::Manager;
using SoftwareUpdate::ManagerController;
using namespace SoftwareUpdate::Test;
namespace tls = marlo::http::test;

namespace {

// Maps each path under root, relative to it, to the file's content, or to "/" for a folder.
// Comparing two such maps catches any file added, removed or changed.
std::map<std::string, std::string> tree(const fs::path& root)
{
    std::map<std::string, std::string> entries;
    for (const auto& item : fs::recursive_directory_iterator(root)) {
        const std::string name = fs::relative(item.path(), root).string();
        entries[name] = item.is_directory() ? "/" : readFile(item.path().string());
    }
    return entries;
}

// Unlike the dialog tests' helper, this one accepts a null parent and records no failure,
// returning null instead.
template <class T>
T* child(QObject* parent, const char* name)
{
    return parent ? parent->findChild<T*>(QString::fromLatin1(name)) : nullptr;
}

class EndToEndTest : public testing::Test {
protected:
    EndToEndTest()
        : server(tls::localhostAndLoopback())
    {
        // A record left by an earlier test would be taken for this test's relaunch.
        QFile::remove(record());
        // The installed version, which the update replaces.
        QDir().mkpath(installed());
        // Old contents that differ from the package, so the tree after installing shows each file
        // was replaced.
        writeFile((installed() + "/vexo").toStdString(), "old program");
        writeFile((installed() + "/vexo.sh").toStdString(), "old script");
        // Registers this temporary folder with replaceProgramFolder; it is the installed folder
        // that the tests later check.
        SoftwareUpdate::Testing::replaceProgramFolder(installed());
    }

    // The harness writes its record where the environment says, which is set
    // before the servers' and the runtime's threads start: one file for the
    // process, removed before each test.
    static void SetUpTestSuite() { marlo::test::setEnvironment("MARLO_HARNESS_RECORD", record().toStdString()); }
    // The record lives under the isolated root and keeps the same path for the whole process,
    // matching the variable set once in SetUpTestSuite.
    static QString record() { return QString::fromStdString(marlo::test::isolatedRoot()) + "/relaunch.txt"; }

    // Lies inside the per-test temporary folder, so it goes away with m_work.
    QString installed() const { return m_work.path() + "/installed"; }

    // The new version: the harness as "vexo" and its launcher script.
    std::vector<PackageEntry> harnessPackage() const
    {
        // 0100755 is a regular executable file in stat mode bits. The script, package[2], runs the
        // harness on the offscreen platform so no display is needed.
        return {folder("vexo/"),
                file("vexo/vexo", readFile(MARLO_HARNESS_PATH), 0100755),
                file("vexo/vexo.sh", "#!/bin/sh\nQT_QPA_PLATFORM=offscreen exec \"$(dirname \"$0\")/vexo\" \"$@\"\n",
                     0100755),
                file("vexo/lib/readme.txt", "new files")};
    }

    // Serves the package and an appcast offering it with its digest.
    void offer(const std::string& name, const std::string& bytes, const std::string& digest = {})
    {
        // A ".7z" name selects the LZMA enclosure attributes, and any other name the plain url and
        // md5 ones.
        const bool lzma = name.size() > 3 && name.substr(name.size() - 3) == ".7z";
        // An explicit digest overrides the package's true MD5, which is how the wrong-digest row
        // is made.
        const std::string md5 = digest.empty()
                                    ? QCryptographicHash::hash(QByteArray::fromStdString(bytes), QCryptographicHash::Md5)
                                          .toHex()
                                          .toStdString()
                                    : digest;
        const std::string url = server.url("/" + name);
        const std::string enclosure = lzma ? "<enclosure sparkle:urlLzma=\"" + url + "\" sparkle:md5Lzma=\"" + md5 + "\"/>"
                                           : "<enclosure url=\"" + url + "\" md5=\"" + md5 + "\"/>";
        const std::string appcast = "<rss><channel><item><title>Vexo 1.7</title><sparkle:version>1.7.0</sparkle:version>"
                                    "<description>Faster.</description>" + enclosure + "</item></channel></rss>";
        server.backend().route("/appcast.xml", [appcast](const tls::RecordedRequest&) {
            return tls::response(200, {{"Content-Type", "application/xml"}}, appcast);
        });
        server.backend().route("/" + name, [bytes](const tls::RecordedRequest&) {
            return tls::response(200, {{"Content-Type", "application/octet-stream"}}, bytes);
        });
    }

    std::string packageBytes(const std::string& name, const std::vector<PackageEntry>& entries, bool deflate = false)
    {
        // The package is written to disk, read back and deleted again, so it never shows up in the
        // trees compared around an install.
        const std::string path = (m_work.path() + "/" + QString::fromStdString(name)).toStdString();
        if (name.size() > 3 && name.substr(name.size() - 3) == ".7z")
            write7z(path, entries);
        else
            writeZip(path, entries, deflate);
        std::string bytes = readFile(path);
        fs::remove(path);
        return bytes;
    }

    // Check, offer, "Install Update", the download and unpacking; returns
    // the titles the progress dialog showed, in order, without repeats.
    QStringList installThroughTheDialogs(ManagerController& controller, Manager& manager)
    {
        QStringList titles;
        // A title is recorded only when it differs from the last one, so many progress signals
        // collapse into one entry per state.
        const auto noteTitle = [&] {
            if (DownloadView* view = controller.downloadView()) {
                const QString title = child<QLabel>(view, "titleLabel")->text();
                if (titles.isEmpty() || titles.last() != title)
                    titles << title;
            }
        };
        QObject::connect(&manager, &Manager::downloadProgress, noteTitle);
        QObject::connect(&manager, &Manager::extractProgress, noteTitle);
        manager.check(false);
        // Without the offer dialog there is no button to click, so the titles gathered so far are
        // returned.
        EXPECT_TRUE(waitUntil([&] { return controller.updateView() != nullptr; }));
        if (!controller.updateView())
            return titles;
        child<QPushButton>(controller.updateView(), "actionButton")->click();
        // A finished download ends in ReadyState and any failure in NoUpdateState, so the wait
        // ends either way.
        waitUntil([&] {
            return manager.state() == Manager::ReadyState || manager.state() == Manager::NoUpdateState;
        });
        // Lets the view apply its last state, then records "Ready to Install", which no progress
        // signal reports.
        QCoreApplication::processEvents();
        noteTitle();
        return titles;
    }

    // Members are built in this order and destroyed in reverse: the runtime and the server go
    // before the work folder.
    QTemporaryDir m_work;
    UpdateEnvironment environment;
    tls::TlsServer server;
    marlo::test::HttpRuntime runtime;
};

TEST_F(EndToEndTest, ANewerVersionIsDownloadedUnpackedAndInstalledByItsOwnInstaller)
{
    for (const std::string name : {"vexo-1.7.zip", "vexo-1.7.7z"}) {
        SCOPED_TRACE(name);
        QFile::remove(record());
        const std::vector<PackageEntry> package = harnessPackage();
        offer(name, packageBytes(name, package));

        auto manager = QSharedPointer<Manager>::create("vexo", "Vexo Image Compressor", "1.5.0.0",
                                                       QString::fromStdString(server.url("/appcast.xml")),
                                                       runtime.context(), runtime.pool());
        auto controller = std::make_unique<ManagerController>(manager, "https://127.0.0.1/vexo", "support@vexo.test");
        bool quit = false;
        // The click on "Install and Relaunch" is expected to end in quitRequested.
        QObject::connect(manager.data(), &Manager::quitRequested, [&quit] { quit = true; });

        const QStringList titles = installThroughTheDialogs(*controller, *manager);
        ASSERT_EQ(manager->state(), Manager::ReadyState);
        EXPECT_EQ(titles, (QStringList{"Downloading update...", "Extracting...", "Ready to Install"}));

        DownloadView* ready = controller->downloadView();
        ASSERT_NE(ready, nullptr);
        QPushButton* action = child<QPushButton>(ready, "actionButton");
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), "Install and Relaunch");
        action->click();
        ASSERT_TRUE(waitUntil([&] { return quit; }));

        // The application quits: the controller goes, then the manager,
        // whose end starts the package's script.
        controller.reset();
        manager.reset();
        // A separate program starting cold (fonts, plugins): more time than
        // the usual wait.
        QDeadlineTimer deadline(60000);
        // The record has to exist and be non-empty, because a file that merely exists may still be
        // half written.
        while (!(QFile::exists(record()) && QFile(record()).size() > 0) && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        ASSERT_TRUE(QFile::exists(record())) << "the installer never recorded its relaunch";

        // The relaunch runs sh on the installed vexo.sh with --suupdated=true.
        EXPECT_EQ(readFile(record().toStdString()),
                  "sh\n" + installed().toStdString() + "/vexo.sh\n--suupdated=true\n");
        // The installed folder holds exactly the package's files, the harness now under the old
        // name, with nothing of the old version left over.
        std::map<std::string, std::string> expected{{"vexo", readFile(MARLO_HARNESS_PATH)},
                                                    {"vexo.sh", package[2].content},
                                                    {"lib", "/"},
                                                    {"lib/readme.txt", "new files"}};
        EXPECT_EQ(tree(installed().toStdString()), expected);

        // Back to the old version for the next format.
        fs::remove_all(installed().toStdString());
        // Restores the old version's folder and files before the next format.
        QDir().mkpath(installed());
        writeFile((installed() + "/vexo").toStdString(), "old program");
        writeFile((installed() + "/vexo.sh").toStdString(), "old script");
    }
}

TEST_F(EndToEndTest, HostilePackagesEndInTheFailureBoxWithNothingInstalled)
{
    // Any hand-over to the launcher fails the test and is refused, since no hostile package may
    // get that far.
    SoftwareUpdate::Launcher::replace([](const QString&, const QStringList&) {
        ADD_FAILURE() << "a hostile package reached the hand-over";
        return false;
    });
    struct Row {
        const char* label;
        std::function<void()> serve;
    };
    // The rows cover a name climbing out with "..", an absolute name, a link (mode 0120777) to the
    // work folder followed by a file under it, a deflated entry declaring 1 GiB, a corrupted
    // payload checksum, and a digest that does not match.
    const std::vector<Row> rows{
        {"climbing name", [&] { offer("p.zip", packageBytes("p.zip", {file("vexo/vexo.sh", "x"), file("../../../escaped.sh", "x")})); }},
        {"absolute name", [&] { offer("p.7z", packageBytes("p.7z", {file(m_work.path().toStdString() + "/escaped.sh", "x")})); }},
        {"link out, then a file under it",
         [&] { offer("p.7z", packageBytes("p.7z", {{"vexo", m_work.path().toStdString(), 0120777, 0}, file("vexo/escaped.sh", "x")})); }},
        {"a gigabyte of zeros",
         [&] { offer("p.zip", packageBytes("p.zip", {{"vexo/zeros.bin", "", 0100644, 1ull << 30}}, true)); }},
        {"bad checksum inside",
         [&] {
             const std::string path = (m_work.path() + "/crc.zip").toStdString();
             writeZip(path, {file("vexo/vexo.sh", "CORRUPTED-PAYLOAD")});
             corrupt(path, "CORRUPTED-PAYLOAD");
             offer("p.zip", readFile(path));
             fs::remove(path);
         }},
        {"wrong digest", [&] { offer("p.zip", packageBytes("p.zip", harnessPackage()), "00000000000000000000000000000000"); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        row.serve();
        // The snapshot is taken after serve(), whose package files are already deleted, so any
        // difference comes from the install attempt.
        const auto before = tree(m_work.path().toStdString());
        auto manager = QSharedPointer<Manager>::create("vexo", "Vexo Image Compressor", "1.5.0.0",
                                                       QString::fromStdString(server.url("/appcast.xml")),
                                                       runtime.context(), runtime.pool());
        auto controller = std::make_unique<ManagerController>(manager, "https://127.0.0.1/vexo", "support@vexo.test");
        // Every failure box is closed as it comes: an unpacking failure is
        // reported twice, the extractor's text and then its result code.
        QStringList boxes;
        // Every 50 ms, each visible message box has its text recorded and its "Close" button
        // clicked, so neither of the two failure boxes blocks the test.
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&boxes] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(widget);
                if (!box || !box->isVisible())
                    continue;
                boxes << box->text();
                for (QAbstractButton* button : box->buttons()) {
                    if (button->text() == "Close")
                        button->click();
                }
            }
        });
        closer.start(50);
        installThroughTheDialogs(*controller, *manager);
        EXPECT_TRUE(waitUntil([&] { return !boxes.isEmpty(); }));
        // A further second of events lets the second box appear and be closed too.
        QDeadlineTimer settle(1000);
        while (!settle.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        closer.stop();
        EXPECT_EQ(boxes.value(0), "Can't automatically update application!");
        EXPECT_EQ(manager->state(), Manager::NoUpdateState);
        // The failed attempt leaves no working folder behind.
        EXPECT_FALSE(QDir(Manager::workingFolder()).exists());
        EXPECT_EQ(tree(m_work.path().toStdString()), before) << "nothing written beside the installed folder";
        controller.reset();
        manager.reset();
        // With the manager gone, no script ran, so the harness wrote no record.
        EXPECT_FALSE(QFile::exists(record()));
    }
    // An empty function restores the launcher's usual behaviour for later tests.
    SoftwareUpdate::Launcher::replace({});
}

// The digest comes with the appcast, so a package from an https appcast must
// travel encrypted too, redirects included; and no package comes from
// anywhere but the web.
TEST_F(EndToEndTest, PackagesTravelOverTheWebAndAsEncryptedAsTheAppcast)
{
    const std::string bytes = packageBytes("p.zip", harnessPackage());
    const std::string md5 =
        QCryptographicHash::hash(QByteArray::fromStdString(bytes), QCryptographicHash::Md5).toHex().toStdString();
    server.backend().route("/p.zip", [bytes](const tls::RecordedRequest&) {
        return tls::response(200, {{"Content-Type", "application/octet-stream"}}, bytes);
    });
    // A plain-http address on the test server's own port, used both as a direct enclosure and as a
    // redirect target.
    const std::string plain = "http://127.0.0.1:" + std::to_string(server.port()) + "/p.zip";
    server.backend().route("/to-plain.zip", [plain](const tls::RecordedRequest&) {
        return tls::response(302, {{"Location", plain}});
    });
    // A relative redirect keeps the https scheme and host of the request.
    server.backend().route("/to-https.zip", [](const tls::RecordedRequest&) {
        return tls::response(302, {{"Location", "/p.zip"}});
    });
    struct Row {
        const char* label;
        std::string enclosure;
        QString outcome;
    };
    // Addresses that are not https are refused before any download, with failure 3. A redirect to
    // plain http ends the download with its 302 status, and only the encrypted redirect reaches
    // extraction.
    const std::vector<Row> rows{
        {"a local file", "file:///etc/passwd", "updateFailed 3 package address refused"},
        {"a device", "file:///dev/zero", "updateFailed 3 package address refused"},
        {"another scheme", "ftp://127.0.0.1/p.zip", "updateFailed 3 package address refused"},
        {"plain http", plain, "updateFailed 3 package address refused"},
        {"a redirect to plain http", server.url("/to-plain.zip"), "updateFailed 3 code 302"},
        {"a redirect that stays encrypted", server.url("/to-https.zip"), "extractCompleted"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        const std::string appcast = "<rss><channel><item><title>Vexo 1.7</title><sparkle:version>1.7.0</sparkle:version>"
                                    "<enclosure url=\"" + row.enclosure + "\" md5=\"" + md5 + "\"/></item></channel></rss>";
        server.backend().route("/appcast.xml", [appcast](const tls::RecordedRequest&) {
            return tls::response(200, {{"Content-Type", "application/xml"}}, appcast);
        });
        // A manager without a controller shows no dialogs, and its signals are read from the log.
        Manager manager("vexo", "Vexo Image Compressor", "1.5.0.0", QString::fromStdString(server.url("/appcast.xml")),
                        runtime.context(), runtime.pool());
        SignalLog log(&manager);
        ASSERT_TRUE(checkAndWait(manager, false));
        ASSERT_EQ(manager.state(), Manager::UpdateAvailableState);
        manager.download();
        ASSERT_TRUE(waitUntil([&] {
            return manager.state() == Manager::NoUpdateState || manager.state() == Manager::ReadyState;
        }));
        // Exactly one ending, either a failure or a completed extraction, is expected per row.
        const QStringList ends = log.lines.filter(QRegularExpression("^(updateFailed|extractCompleted)"));
        ASSERT_EQ(ends.size(), 1) << log.lines.join('\n').toStdString();
        EXPECT_TRUE(ends[0].startsWith(row.outcome)) << ends[0].toStdString();
        // Each row starts without the previous row's working folder.
        EXPECT_TRUE(QDir(Manager::workingFolder()).removeRecursively());
    }
}

}  // namespace
