// The program driven with the keyboard and the clipboard as a user does, on
// Xvfb with an empty home: two pictures pasted as a file list (Ctrl+V), one
// chosen in the open dialog by typing its path (Ctrl+O), a second start
// bringing the window up from under another one, Ctrl+Q once all is done.
// There is no window manager: the test gives the focus itself.

#include <set>
#include <string>

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>

#include "EndToEnd.h"
#include "FixtureServer.h"
#include "XServerView.h"

namespace {

using namespace marlo::test::e2e;

testing::AssertionResult xdotool(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    if (process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "xdotool " << arguments.join(' ').toStdString() << " failed";
}

// Keys go to the window with the keyboard focus, as typed.
testing::AssertionResult focusAndPress(const QString& window, const QString& keys)
{
    if (auto focused = xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window}); !focused)
        return focused;
    return xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), keys});
}

// A picture with detail and transparency, so there is something to save.
QImage picture(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgba((x * 7 + y * 3) % 256, (x * x + y) % 256, (y * 5) % 256, 128 + (x + y) % 128));
    }
    return image;
}

// The compressions the program reported as finished, one query each (both
// collectors get the same one): the usage event is sent once the row has
// settled, so the program is idle when all have come.
std::set<std::string> finishedEvents(const marlo::test::FixtureServer& collector)
{
    std::set<std::string> events;
    for (const auto& request : collector.requests()) {
        if (request.query.find("ec=Compression&ea=Finish") != std::string::npos)
            events.insert(request.query);
    }
    return events;
}

class UserActions : public EndToEnd {
protected:
    void SetUp() override
    {
        EndToEnd::SetUp();
        // The usage events go to a collector of the test, which tells when a
        // compression has finished.
        collector.script("/collect", marlo::test::FixtureReply::withStatus(200));
        QSettings settings(organization, application);
        settings.setValue(QStringLiteral("Analytics/marloUrl"), QString::fromStdString(collector.url("/collect")));
        settings.setValue(QStringLiteral("Analytics/googleUrl"), QString::fromStdString(collector.url("/collect")));
        settings.sync();

        ASSERT_TRUE(QDir().mkpath(inputs()));
        ASSERT_TRUE(picture(96, 64).save(pasted(), "PNG"));
        ASSERT_TRUE(picture(72, 40).convertToFormat(QImage::Format_Grayscale8).save(grey(), "PNG"));
        ASSERT_TRUE(picture(120, 80).convertToFormat(QImage::Format_RGB32).save(opened(), "JPEG", 100));
        pastedBytes = readBytes(pasted());
        greyBytes = readBytes(grey());
        openedBytes = readBytes(opened());
    }

    void TearDown() override
    {
        if (clipboardOwner.state() != QProcess::NotRunning) {
            clipboardOwner.kill();
            clipboardOwner.waitForFinished();
        }
    }

    QString inputs() const { return bin.filePath(QStringLiteral("pictures to send")); }
    QString pasted() const { return inputs() + QStringLiteral("/pasted.png"); }
    QString grey() const { return inputs() + QStringLiteral("/grey.png"); }
    QString opened() const { return inputs() + QStringLiteral("/opened.jpg"); }
    // A new user's outputs go to a folder named after the program in the
    // pictures folder of the home.
    static QString output(const QString& name)
    {
        return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation) + QLatin1Char('/') + application +
               QLatin1Char('/') + name;
    }

    // Holds the clipboard as a file manager does after "Copy": a list of file
    // addresses, offered only as text/uri-list.
    void copyToClipboard(const QStringList& paths)
    {
        clipboardOwner.start(QStringLiteral("xclip"), {QStringLiteral("-quiet"), QStringLiteral("-selection"),
                                                       QStringLiteral("clipboard"), QStringLiteral("-t"),
                                                       QStringLiteral("text/uri-list")});
        ASSERT_TRUE(clipboardOwner.waitForStarted());
        QByteArray list;
        for (const QString& path : paths)
            list += QUrl::fromLocalFile(path).toEncoded() + "\r\n";
        clipboardOwner.write(list);
        // No event loop here: the bytes must be pushed out before the end.
        ASSERT_TRUE(clipboardOwner.waitForBytesWritten(5000));
        clipboardOwner.closeWriteChannel();
        ASSERT_TRUE(waitFor([&] {
            return run(QStringLiteral("xclip"), {QStringLiteral("-o"), QStringLiteral("-selection"),
                                                 QStringLiteral("clipboard"), QStringLiteral("-t"),
                                                 QStringLiteral("text/uri-list")})
                .contains(QString::fromLatin1(list.trimmed()));
        }, 10000)) << "the clipboard was never taken";
    }

    marlo::test::FixtureServer collector;
    QProcess clipboardOwner;
    QByteArray pastedBytes;
    QByteArray greyBytes;
    QByteArray openedBytes;
};

TEST_F(UserActions, PasteOpenBringForwardAndQuit)
{
    QProcess program;
    start(program);
    QString window;
    ASSERT_TRUE(waitFor([&] { return !(window = findWindow(application)).isEmpty(); }, 60000))
        << "no window named \"" << application.toStdString() << "\"";

    // Ctrl+V with two copied files.
    ASSERT_NO_FATAL_FAILURE(copyToClipboard({pasted(), grey()}));
    ASSERT_TRUE(focusAndPress(window, QStringLiteral("ctrl+v")));
    EXPECT_TRUE(waitFor([&] {
        return QFile::exists(output(QStringLiteral("pasted.png"))) && QFile::exists(output(QStringLiteral("grey.png")));
    }, 60000)) << "nothing written for the pasted files";

    // Ctrl+O opens the file dialog as a window of its own; the path typed
    // into its name field and Return choose the file.
    ASSERT_TRUE(focusAndPress(window, QStringLiteral("ctrl+o")));
    QString dialog;
    ASSERT_TRUE(waitFor([&] {
        const QStringList windows = findWindows(application);
        dialog = windows.size() == 2 ? windows.value(windows.indexOf(window) == 0 ? 1 : 0) : QString();
        return !dialog.isEmpty();
    }, 15000)) << "no open dialog";
    ASSERT_TRUE(focusAndPress(dialog, QStringLiteral("ctrl+a")));
    ASSERT_TRUE(xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("5"), opened()}));
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    EXPECT_TRUE(waitFor([&] { return findWindows(application) == QStringList{window}; }, 15000))
        << "the open dialog stayed";
    EXPECT_TRUE(waitFor([&] { return QFile::exists(output(QStringLiteral("opened.jpg"))); }, 60000))
        << "nothing written for the opened file";

    // All settle; the outputs decode as what went in, beside nothing else,
    // and the inputs are untouched.
    EXPECT_TRUE(waitFor([&] { return finishedEvents(collector).size() == 3; }, 60000))
        << finishedEvents(collector).size() << " compressions reported finished";
    for (const std::string& event : finishedEvents(collector))
        EXPECT_NE(event.find("el=success"), std::string::npos) << event;
    struct Expected {
        QString output;
        QByteArray format;
        QSize size;
    };
    for (const Expected& expected : {Expected{QStringLiteral("pasted.png"), "png", QSize(96, 64)},
                                     Expected{QStringLiteral("grey.png"), "png", QSize(72, 40)},
                                     Expected{QStringLiteral("opened.jpg"), "jpeg", QSize(120, 80)}}) {
        QImageReader reader(output(expected.output));
        EXPECT_EQ(reader.format(), expected.format) << expected.output.toStdString();
        const QImage image = reader.read();
        EXPECT_EQ(image.size(), expected.size)
            << expected.output.toStdString() << ": " << reader.errorString().toStdString();
    }
    EXPECT_EQ(QDir(output({})).entryList(QDir::Files | QDir::Hidden).join(' ').toStdString(),
              "grey.png opened.jpg pasted.png");
    EXPECT_EQ(readBytes(pasted()), pastedBytes);
    EXPECT_EQ(readBytes(grey()), greyBytes);
    EXPECT_EQ(readBytes(opened()), openedBytes);

    // Another program's window over the main window; starting the program
    // again brings the main window above it and leaves with 0.
    marlo::test::XServerView server;
    ASSERT_TRUE(server.isOpen());
    const unsigned long main = window.toULong();
    const unsigned long cover = server.cover(server.geometry(main));
    ASSERT_TRUE(server.isAbove(cover, main));
    QProcess second;
    start(second);
    ASSERT_TRUE(ends(second, 15000)) << "the second start did not leave";
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(waitFor([&] { return server.isAbove(main, cover); }, 10000))
        << "the main window stayed under the other window";
    EXPECT_EQ(findWindows(application).join(' ').toStdString(), window.toStdString())
        << "the second start left a window";

    // Ctrl+Q with nothing left to do ends the program at once.
    ASSERT_TRUE(focusAndPress(window, QStringLiteral("ctrl+q")));
    ASSERT_TRUE(ends(program, 15000)) << "Ctrl+Q did not end the program";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

}  // namespace
