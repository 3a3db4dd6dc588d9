// Later starts handing their files to the running program, on Xvfb with an
// empty home: another user's segment where the mailbox used to be is never
// used; two thousand files handed over are listed while the window answers;
// and a hand-over gives the rows a first start gives.
//
// When all is done is read from the usage events the program logs (the
// Feedback channel at trace): each batch of files added tells how many rows
// it made, each row tells when it has finished. Every hand-over ends with a
// small PNG (the other files are JPEGs), so that once its row has finished
// every batch before it is in the log.

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <utility>

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>

#include "EndToEnd.h"

namespace {

using namespace marlo::test::e2e;

QString savedPicture(const QString& path, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(x * 9, y * 11, (x + y) * 5));
    return image.save(path) ? path : QString();
}

// What the program's usage events say so far.
struct Usage {
    int added = 0;
    int finished = 0;
    bool pngFinished = false;
};

Usage usage()
{
    static const QRegularExpression filesNumber(QStringLiteral("files-number%20(\\d+)"));
    Usage usage;
    for (const QString& line : logged().split(QLatin1Char('\n'))) {
        if (line.contains(QLatin1String("ec=Compression&ea=Add"))) {
            usage.added += filesNumber.match(line).captured(1).toInt();
        } else if (line.contains(QLatin1String("ec=Compression&ea=Finish"))) {
            ++usage.finished;
            usage.pngFinished = usage.pngFinished || line.contains(QLatin1String("input-format%20png"));
        }
    }
    return usage;
}

class HandOver : public EndToEnd {
protected:
    void SetUp() override
    {
        EndToEnd::SetUp();
        arguments << QStringLiteral("--log=Feedback=trace");
        ASSERT_FALSE((marker = savedPicture(bin.filePath(QStringLiteral("last.png")), QSize(8, 8))).isEmpty());
    }

    // A later start hands the marker over; then every row listed before it
    // and the marker's own have finished. Fatal when that start opens a
    // window of its own or the rows never finish.
    void settle()
    {
        QProcess last;
        start(last, {marker});
        ASSERT_TRUE(ends(last, 120000)) << "the start handing the marker over did not leave";
        ASSERT_EQ(last.exitCode(), 0);
        Usage now;
        ASSERT_TRUE(waitFor([&] {
            now = usage();
            return now.pngFinished && now.finished == now.added;
        }, 900000)) << now.finished << " of " << now.added << " rows finished";
    }

    // The outputs written, by name, with the size of the picture each holds.
    static std::string outputs()
    {
        QStringList outputs;
        for (const QString& name : QDir(output({})).entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
            const QSize size = QImageReader(output(name)).size();
            outputs << QStringLiteral("%1 %2x%3").arg(name).arg(size.width()).arg(size.height());
        }
        return outputs.join(QStringLiteral(", ")).toStdString();
    }

    // Ctrl+Q with nothing left to do ends the program; its outputs and logs
    // go, for the next run.
    void quit(QProcess& program, const QString& window)
    {
        ASSERT_TRUE(focusAndPress(window, QStringLiteral("ctrl+q")));
        ASSERT_TRUE(ends(program, 60000)) << "Ctrl+Q did not end the program";
        ASSERT_TRUE(QDir(output({})).removeRecursively());
        for (const QString& name : QDir(logFolder()).entryList({QStringLiteral("*.log")}, QDir::Files))
            ASSERT_TRUE(QFile::remove(QDir(logFolder()).filePath(name)));
    }

    QString marker;
};

// Another user of the machine, sharing its temporary folder, made a segment
// where the program's mailbox used to be before the program started: the
// program neither reads a message left there (naming a file only its user
// can read) nor writes a later start's files into it, and its own later
// starts still reach it.
TEST_F(HandOver, AnotherUsersSegmentIsNeitherReadNorWritten)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "acting as another user (uid 65534) takes root";
    QTemporaryDir shared(QStringLiteral("/tmp/marlo-shared-XXXXXX"));
    ASSERT_TRUE(shared.isValid());
    ASSERT_EQ(::chmod(QFile::encodeName(shared.path()).constData(), 01777), 0);
    // Started from a folder the other user can reach.
    const QString helper = shared.filePath(QStringLiteral("other-user"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(MARLO_OTHER_USERS_SEGMENT), helper));
    ASSERT_TRUE(QFile::setPermissions(helper, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                  QFileDevice::ExeOther));
    const QString key = QStringLiteral("VEXOIMAGECOMPRESSOR-uid%1").arg(::getuid());
    QByteArray printed;
    const auto other = [&](const QStringList& command) {
        QProcess process;
        QProcessEnvironment own = QProcessEnvironment::systemEnvironment();
        own.insert(QStringLiteral("TMPDIR"), shared.path());
        process.setProcessEnvironment(own);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QStringLiteral("setpriv"), QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                                             QStringLiteral("--clear-groups"), helper} + command);
        const bool finished = process.waitForFinished(60000);
        printed = process.readAllStandardOutput();
        return finished && process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    };
    ASSERT_EQ(other({QStringLiteral("take"), key}), 0);
    struct Removal {
        std::function<void()> remove;
        ~Removal() { remove(); }
    } removal{[&] { other({QStringLiteral("remove"), key}); }};

    const QString folder = bin.filePath(QStringLiteral("private"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    const QString secret = savedPicture(folder + QStringLiteral("/secret.jpg"), QSize(16, 16));
    ASSERT_FALSE(secret.isEmpty());
    ASSERT_EQ(other({QStringLiteral("read"), secret}), 1) << "the other user can read the secret";

    environment.insert(QStringLiteral("TMPDIR"), shared.path());
    QProcess first;
    start(first);
    QString window;
    ASSERT_NO_FATAL_FAILURE(waitForMainWindow(window));
    ASSERT_EQ(other({QStringLiteral("write"), key, QStringLiteral("/x ") + secret}), 0);

    // A later start of the user's own: once it has been handled, the message
    // left before it would have been read too.
    const QString mine = savedPicture(bin.filePath(QStringLiteral("mine.jpg")), QSize(16, 16));
    QProcess second;
    start(second, {mine});
    ASSERT_TRUE(ends(second, 120000)) << "the later start did not leave";
    EXPECT_EQ(second.exitCode(), 0);
    ASSERT_NO_FATAL_FAILURE(settle());
    EXPECT_EQ(outputs(), "last.png 8x8, mine.jpg 16x16");
    EXPECT_FALSE(logged().contains(secret)) << "the other user's message was read";
    EXPECT_EQ(findWindows(application).join(' ').toStdString(), window.toStdString());

    ASSERT_EQ(other({QStringLiteral("dump"), key}), 0);
    EXPECT_FALSE(printed.contains(QFile::encodeName(mine))) << "a later start wrote into the other user's segment";
    EXPECT_FALSE(printed.contains(QFile::encodeName(marker))) << "a later start wrote into the other user's segment";
    ASSERT_NO_FATAL_FAILURE(quit(first, window));
}

// Two thousand files handed over at once are listed while the window still
// answers: a start made right after hands its file over as well rather than
// opening a window of its own, which a start does when the running program
// does not read its mailbox.
TEST_F(HandOver, TwoThousandFilesAreListedWhileTheWindowAnswers)
{
    const QString folder = bin.filePath(QStringLiteral("many pictures"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString tiny = savedPicture(bin.filePath(QStringLiteral("tiny.jpg")), QSize(16, 16));
    ASSERT_FALSE(tiny.isEmpty());
    QStringList files;
    for (int i = 0; i < 2000; ++i) {
        files << folder + QStringLiteral("/p%1.jpg").arg(i, 4, 10, QLatin1Char('0'));
        ASSERT_TRUE(QFile::copy(tiny, files.last()));
    }

    QProcess first;
    start(first);
    QString window;
    ASSERT_NO_FATAL_FAILURE(waitForMainWindow(window));
    QProcess second;
    start(second, files);
    ASSERT_TRUE(ends(second, 600000)) << "the start handing two thousand files over did not leave";
    EXPECT_EQ(second.exitCode(), 0);

    // Right after: the product's own patience decides whether it hands over.
    QProcess third;
    start(third, {tiny});
    QStringList windows;
    ASSERT_TRUE(waitFor([&] {
        windows = findWindows(application);
        return windows.size() > 1 || third.waitForFinished(0);
    }, 600000));
    ASSERT_EQ(windows.join(' ').toStdString(), window.toStdString()) << "the start after the hand-over opened a window";
    EXPECT_EQ(third.state(), QProcess::NotRunning);
    EXPECT_EQ(third.exitCode(), 0);

    EXPECT_TRUE(waitFor([&] { return logged().contains(QLatin1String("Files listed: 2000\n")); }, 600000))
        << "the two thousand rows were never all listed";
    EXPECT_TRUE(waitFor([&] { return QDir(output({})).entryList({QStringLiteral("p*.jpg")}, QDir::Files).size() > 0; },
                        600000))
        << "nothing written";
    marlo::test::XServerView server;
    ASSERT_TRUE(server.isOpen());
    EXPECT_TRUE(savePicture(server.picture(window.toULong()), QStringLiteral("e2e-2000-files-handed-over.png")));

    ASSERT_NO_FATAL_FAILURE(settle());
    EXPECT_TRUE(savePicture(server.picture(window.toULong()), QStringLiteral("e2e-2000-files-done.png")));
    QStringList expected{QStringLiteral("last.png")};
    for (const QString& file : files)
        expected << QFileInfo(file).fileName();
    expected << QStringLiteral("tiny.jpg");
    EXPECT_EQ(QDir(output({})).entryList(QDir::Files | QDir::Hidden, QDir::Name).join(' ').toStdString(),
              expected.join(' ').toStdString());
    ASSERT_NO_FATAL_FAILURE(quit(first, window));
}

// Options without a value and names that join into another existing path:
// each command line, handed over to a running program, gives the rows it
// gives as the program's first start.
TEST_F(HandOver, AHandOverGivesTheRowsOfAFirstStart)
{
    const QString folder = bin.filePath(QStringLiteral("case"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString x = folder + QStringLiteral("/x.jpg");
    const QString y = folder + QStringLiteral("/y.jpg");
    // "x.jpg " + y, the two paths joined by a space, is a third picture.
    ASSERT_TRUE(QDir().mkpath(x + QLatin1Char(' ') + folder));
    for (const auto& [path, size] : {std::pair{folder + QStringLiteral("/a.jpg"), QSize(16, 16)},
                                     std::pair{folder + QStringLiteral("/b.jpg"), QSize(20, 16)},
                                     std::pair{x, QSize(24, 16)}, std::pair{y, QSize(28, 16)},
                                     std::pair{x + QLatin1Char(' ') + y, QSize(32, 16)}})
        ASSERT_FALSE(savedPicture(path, size).isEmpty());

    const struct {
        const char* name;
        QStringList arguments;
        // The outputs, the handed-over marker's among them.
        std::string outputs;
    } cases[] = {
        {"an option without a value", {QStringLiteral("--autostart"), QStringLiteral("a.jpg")},
         "a.jpg 16x16, last.png 8x8"},
        {"help", {QStringLiteral("-h"), QStringLiteral("b.jpg")}, "b.jpg 20x16, last.png 8x8"},
        {"a folder named as a file and a space", {x, y}, "last.png 8x8, x.jpg 24x16, y.jpg 28x16"},
    };
    for (const auto& tried : cases) {
        SCOPED_TRACE(tried.name);

        QProcess program;
        program.setWorkingDirectory(folder);
        start(program, tried.arguments);
        QString window;
        ASSERT_NO_FATAL_FAILURE(waitForMainWindow(window));
        ASSERT_NO_FATAL_FAILURE(settle());
        EXPECT_EQ(outputs(), tried.outputs) << "first start";
        ASSERT_NO_FATAL_FAILURE(quit(program, window));

        start(program);
        ASSERT_NO_FATAL_FAILURE(waitForMainWindow(window));
        QProcess later;
        later.setWorkingDirectory(folder);
        start(later, tried.arguments);
        ASSERT_TRUE(ends(later, 120000)) << "the later start did not leave";
        EXPECT_EQ(later.exitCode(), 0);
        ASSERT_NO_FATAL_FAILURE(settle());
        EXPECT_EQ(outputs(), tried.outputs) << "hand-over";
        ASSERT_NO_FATAL_FAILURE(quit(program, window));
    }
}

}  // namespace
