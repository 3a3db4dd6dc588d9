// The program as a user starts it, on a real X display with an empty home:
// the main window comes up, its files land where they belong, the browser
// gets the thanks page without a sandbox switch, a second start hands over
// and leaves, closing the window ends the program.

#include <QDir>
#include <QStandardPaths>

#include "EndToEnd.h"
#include "TestEnvironment.h"

namespace {

using namespace marlo::test::e2e;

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
    // The window drew its first frame.
    EXPECT_TRUE(waitFor([&] { return readAll(local + QLatin1Char('/') + logs.first()).contains(
                                  QLatin1String("Main window: first frame")); }, 60000));

    // The thanks page of a first launch, one second after the start (that
    // it came once is known when the program has ended).
    EXPECT_TRUE(waitFor([&] { return !readAll(record).isEmpty(); }, 60000)) << "the browser was never asked";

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

    const QStringList opened = readAll(record).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(opened.size(), 1) << readAll(record).toStdString();
    EXPECT_TRUE(opened.first().contains(QLatin1String("/thanks-for-installing"))) << opened.first().toStdString();
    EXPECT_TRUE(opened.first().endsWith(QLatin1String(" sandbox=no"))) << opened.first().toStdString();
}

}  // namespace

int main(int argc, char** argv)
{
    marlo::test::isolateEnvironment();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
