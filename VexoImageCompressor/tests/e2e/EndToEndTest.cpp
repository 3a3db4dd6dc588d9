// The program as a user starts it, on a real X display with an empty home:
// the main window comes up, its files land where they belong, the browser
// gets the thanks page without a sandbox switch, a second start hands over
// and leaves, closing the window ends the program. Every web service points
// at a closed loopback port; the browser is a recording "xdg-open".

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include "LoopbackSettings.h"
#include "TestEnvironment.h"

namespace {

const QString organization = QStringLiteral("vexoapps.com");
const QString application = QStringLiteral("Vexo Image Compressor");

QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(10000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// The X window of the given name, empty while there is none.
QString findWindow(const QString& name)
{
    return run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--name"),
                                           QLatin1Char('^') + name + QLatin1Char('$')})
        .section(QLatin1Char('\n'), 0, 0);
}

template <class Condition>
bool waitFor(Condition condition, int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > milliseconds)
            return false;
        QThread::msleep(100);
    }
    return true;
}

QString readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

class EndToEnd : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(bin.isValid());
        record = bin.filePath(QStringLiteral("opened.txt"));
        QFile opener(bin.filePath(QStringLiteral("xdg-open")));
        ASSERT_TRUE(opener.open(QIODevice::WriteOnly));
        opener.write("#!/bin/sh\n"
                     "sandbox=no\n"
                     "env | grep -q '^QTWEBENGINE_DISABLE_SANDBOX=' && sandbox=yes\n"
                     "printf '%s sandbox=%s\\n' \"$1\" \"$sandbox\" >> \"$XDG_OPEN_RECORD\"\n");
        opener.close();
        opener.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

        marlo::test::writeLoopbackSettings(organization, application);

        environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PATH"), bin.path() + QLatin1Char(':') + environment.value("PATH"));
        environment.insert(QStringLiteral("XDG_OPEN_RECORD"), record);
        environment.insert(QStringLiteral("RECO_TEST_SERVER"), QStringLiteral("http://127.0.0.1:1"));
        environment.insert(QStringLiteral("LIBGL_ALWAYS_SOFTWARE"), QStringLiteral("1"));
        // Offline: the feeds are local files that do not exist.
        arguments = QStringList{QStringLiteral("--appcast=") + bin.filePath(QStringLiteral("appcast.xml")),
                                QStringLiteral("--messages=") + bin.filePath(QStringLiteral("messages.xml")),
                                QStringLiteral("--news=") + bin.filePath(QStringLiteral("news.json"))};
    }

    void start(QProcess& process, const QStringList& extra = {})
    {
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QStringLiteral(MARLO_APP_BINARY), arguments + extra);
        ASSERT_TRUE(process.waitForStarted());
    }

    QTemporaryDir bin;
    QString record;
    QProcessEnvironment environment;
    QStringList arguments;
};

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
                                  QLatin1String("Main window: first frame")); }, 10000));

    // The thanks page of a first launch, once, one second after the start.
    EXPECT_TRUE(waitFor([&] { return !readAll(record).isEmpty(); }, 10000)) << "the browser was never asked";
    QThread::msleep(1500);
    const QStringList opened = readAll(record).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(opened.size(), 1) << readAll(record).toStdString();
    EXPECT_TRUE(opened.first().contains(QLatin1String("/thanks-for-installing"))) << opened.first().toStdString();
    EXPECT_TRUE(opened.first().endsWith(QLatin1String(" sandbox=no"))) << opened.first().toStdString();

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
    if (!first.waitForFinished(15000)) {
        first.kill();
        first.waitForFinished();
        FAIL() << "the program did not end when its window was closed";
    }
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0);
}

}  // namespace

int main(int argc, char** argv)
{
    marlo::test::isolateEnvironment();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
