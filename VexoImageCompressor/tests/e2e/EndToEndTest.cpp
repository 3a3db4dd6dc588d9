// The program as a user starts it, on a real X display with an empty home:
// the main window comes up, its files land where they belong, the browser
// gets the thanks page only once an installed agreement is accepted (and
// without a sandbox switch), a second start hands over and leaves once its
// arguments were read, a start while the program hangs opens its own window,
// closing the window ends the program.

#include <csignal>

#include <sys/types.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>

#include "EndToEnd.h"
#include "TestEnvironment.h"

namespace {

using namespace marlo::test::e2e;

// Whether the running program logged reading a later start's message with
// the given file among those it names (quoted, as the message's JSON holds
// them).
bool readArgument(const QString& log, const QString& file)
{
    for (const QString& line : readAll(log).split(QLatin1Char('\n'))) {
        if (line.contains(QLatin1String("A later start handed over: ")) &&
            line.contains(QLatin1Char('"') + file + QLatin1Char('"')))
            return true;
    }
    return false;
}

// How often the program's logs so far note that the browser was asked for
// the thanks page. The page's delay is none here, so it would be noted before
// the first window shows.
int thanksPagesLogged()
{
    return static_cast<int>(logged().count(QLatin1String("Opening the thanks page")));
}

TEST_F(EndToEnd, StartHandOverAndClose)
{
    QProcess first;
    start(first);
    QString window;
    ASSERT_NO_FATAL_FAILURE(waitForMainWindow(window));

    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    const QString data = qEnvironmentVariable("XDG_DATA_HOME");
    // The application-local folder repeats the application's name.
    const QString local = data + QLatin1Char('/') + organization + QLatin1Char('/') + application +
                          QLatin1Char('/') + application;
    EXPECT_TRUE(QFile::exists(config + QLatin1Char('/') + organization + QLatin1Char('/') + application +
                              QStringLiteral(".conf")));
    EXPECT_TRUE(QFile::exists(config + QLatin1Char('/') + organization + QStringLiteral("/ApplicationDirectories.conf")));
    EXPECT_TRUE(QFile::exists(local + QStringLiteral("/app.db")));
    const QStringList logs = QDir(local).entryList({QStringLiteral("*.log")}, QDir::Files);
    ASSERT_FALSE(logs.isEmpty()) << local.toStdString();
    // The window drew its first frame, with QPainter: OpenGL here is Mesa's
    // rasterizer on the CPU, which the settings remember for the next start.
    const QString log = local + QLatin1Char('/') + logs.first();
    EXPECT_TRUE(waitFor([&] { return readAll(log).contains(QLatin1String("Main window: first frame")); }, 60000));
    EXPECT_TRUE(readAll(log).contains(QLatin1String("OpenGL runs on the CPU (llvmpipe")));
    const QSettings settings(config + QLatin1Char('/') + organization + QLatin1Char('/') + application +
                                 QStringLiteral(".conf"),
                             QSettings::IniFormat);
    EXPECT_TRUE(settings.value(QStringLiteral("Graphics/renderer")).toString().startsWith(QLatin1String("llvmpipe")));

    // No agreement text is installed, so none is accepted: no thanks page.
    EXPECT_EQ(thanksPagesLogged(), 0);

    // A second start, in another folder, hands its arguments over and leaves
    // once the running program has read them; the running program lists the
    // file it named and compresses it.
    const QString photo = writePhoto();
    QProcess second;
    second.setWorkingDirectory(bin.path());
    start(second, {QStringLiteral("photo.png")});
    ASSERT_TRUE(ends(second, 60000)) << "the second start did not leave";
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(waitFor([&] { return readArgument(log, photo); }, 60000))
        << "the running program never read the second start's arguments";
    EXPECT_TRUE(waitFor([&] { return QFile::exists(output(QStringLiteral("photo.png"))); }, 60000))
        << "the handed-over file was not compressed";
    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_EQ(findWindows(application), QStringList{window}) << "the second start left a window";

    // Closing the window ends the program.
    QProcess close;
    close.start(QStringLiteral(MARLO_CLOSE_WINDOW), {window});
    ASSERT_TRUE(close.waitForFinished(10000));
    ASSERT_EQ(close.exitCode(), 0);
    ASSERT_TRUE(ends(first, 60000)) << "the program did not end when its window was closed";
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0);
    EXPECT_EQ(thanksPagesLogged(), 0) << "a thanks page without an agreement";
    EXPECT_EQ(readAll(record), QString()) << "a thanks page without an agreement";
}

// A running program that reads no more (it hangs, or it is ending after its
// window went) must not swallow a start: the start runs on its own and opens
// its window.
TEST_F(EndToEnd, AStartWhileTheRunningProgramHangsOpensItsOwnWindow)
{
    QProcess first;
    start(first);
    QString window;
    ASSERT_NO_FATAL_FAILURE(waitForMainWindow(window));
    ASSERT_EQ(::kill(static_cast<pid_t>(first.processId()), SIGSTOP), 0);

    const QString photo = writePhoto();
    QProcess second;
    // The stopped holder never answers: no use waiting the full patience.
    environment.insert(QStringLiteral("MARLO_START_PATIENCE_MS"), QStringLiteral("1000"));
    start(second, {photo});
    QStringList windows;
    EXPECT_TRUE(waitFor([&] {
        windows = findWindows(application);
        return windows.size() == 2 || second.waitForFinished(0);
    }, 60000));
    EXPECT_EQ(windows.size(), 2) << "the second start opened no window";
    EXPECT_EQ(second.state(), QProcess::Running);
    EXPECT_TRUE(waitFor([&] { return QFile::exists(output(QStringLiteral("photo.png"))); }, 60000))
        << "the second start's window did not compress the file it was given";

    ::kill(static_cast<pid_t>(first.processId()), SIGCONT);
    first.kill();
    first.waitForFinished();
    second.kill();
    second.waitForFinished();
}

TEST_F(EndToEnd, TheThanksPageFollowsTheAcceptanceOfAnInstalledAgreement)
{
    // A copy of the program with its agreement text beside it.
    QTemporaryDir installed;
    ASSERT_TRUE(installed.isValid());
    program = installed.filePath(QStringLiteral("VexoImageCompressor"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(MARLO_APP_BINARY), program));
    ASSERT_TRUE(QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    ASSERT_TRUE(QDir().mkpath(installed.filePath(QStringLiteral("doc/vexoimagecompressor"))));
    QFile text(installed.filePath(QStringLiteral("doc/vexoimagecompressor/eula.txt")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("The terms of use.");
    text.close();

    QProcess first;
    start(first);
    QString dialog;
    ASSERT_TRUE(waitFor([&] { return !(dialog = findWindow(QStringLiteral("Agreement"))).isEmpty(); }, 60000))
        << "the agreement was never asked for";
    EXPECT_EQ(thanksPagesLogged(), 0) << "a page before the acceptance";
    // Accept is the dialog's default button.
    ASSERT_TRUE(focusAndPress(dialog, QStringLiteral("Return")));

    EXPECT_TRUE(waitFor([&] { return !readAll(record).isEmpty(); }, 60000)) << "the browser was never asked";
    const QStringList opened = readAll(record).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(opened.size(), 1) << readAll(record).toStdString();
    EXPECT_TRUE(opened.first().contains(QLatin1String("/thanks-for-installing"))) << opened.first().toStdString();
    EXPECT_TRUE(opened.first().contains(QLatin1String("&install=first"))) << opened.first().toStdString();
    EXPECT_TRUE(opened.first().endsWith(QLatin1String(" sandbox=no"))) << opened.first().toStdString();
    QProcess close;
    close.start(QStringLiteral(MARLO_CLOSE_WINDOW), {findWindow(application)});
    ASSERT_TRUE(close.waitForFinished(10000));
    ASSERT_TRUE(ends(first, 60000));
    EXPECT_EQ(thanksPagesLogged(), 1);

    // The next start finds the agreement accepted and the version known.
    QProcess second;
    start(second);
    QString window;
    ASSERT_NO_FATAL_FAILURE(waitForMainWindow(window));
    EXPECT_TRUE(findWindow(QStringLiteral("Agreement")).isEmpty());
    QProcess secondClose;
    secondClose.start(QStringLiteral(MARLO_CLOSE_WINDOW), {window});
    ASSERT_TRUE(secondClose.waitForFinished(10000));
    ASSERT_TRUE(ends(second, 60000));
    EXPECT_EQ(thanksPagesLogged(), 1);
    EXPECT_EQ(readAll(record).split(QLatin1Char('\n'), Qt::SkipEmptyParts).size(), 1);
}

}  // namespace

int main(int argc, char** argv)
{
    marlo::test::isolateEnvironment();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
