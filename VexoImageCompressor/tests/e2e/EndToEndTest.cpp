// The program as a user starts it, on a real X display with an empty home:
// the main window comes up, its files land where they belong, the browser
// gets the thanks page only once an installed agreement is accepted (and
// without a sandbox switch), a second start hands over and leaves, closing
// the window ends the program.

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>

#include "EndToEnd.h"
#include "TestEnvironment.h"

namespace {

using namespace marlo::test::e2e;

// How often the program's logs so far note that the browser was asked for
// the thanks page. The page's delay is none here, so it would be noted before
// the first window shows.
int thanksPagesLogged()
{
    const QString local = qEnvironmentVariable("XDG_DATA_HOME") + QLatin1Char('/') + organization +
                          QLatin1Char('/') + application + QLatin1Char('/') + application;
    int count = 0;
    for (const QString& name : QDir(local).entryList({QStringLiteral("*.log")}, QDir::Files))
        count += readAll(local + QLatin1Char('/') + name).count(QLatin1String("Opening the thanks page"));
    return count;
}

TEST_F(EndToEnd, StartHandOverAndClose)
{
    QProcess first;
    start(first);
    QString window;
    ASSERT_TRUE(waitFor([&] { return !(window = findWindow(application)).isEmpty(); }, 60000))
        << "no window named \"" << application.toStdString() << "\"";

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

    // A second start hands its arguments over and leaves at once.
    QProcess second;
    QElapsedTimer timer;
    timer.start();
    start(second, {QStringLiteral("photo.png")});
    ASSERT_TRUE(second.waitForFinished(15000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_LT(timer.elapsed(), 15000);
    EXPECT_EQ(first.state(), QProcess::Running);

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

    EXPECT_TRUE(waitFor([&] { return !readAll(record).isEmpty(); }, 10000)) << "the browser was never asked";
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
    ASSERT_TRUE(waitFor([&] { return !(window = findWindow(application)).isEmpty(); }, 60000));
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
