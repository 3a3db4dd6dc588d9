// The program driven with the keyboard and the clipboard as a user does, on
// Xvfb with an empty home: two pictures pasted as a file list (Ctrl+V), one
// chosen in the open dialog by typing its path (Ctrl+O), a second start
// bringing the window up from under another one, Ctrl+Q once all is done;
// and Ctrl+Q while large pictures are compressing, answered from the
// keyboard, and a start made while the program ends after that Quit. There
// is no window manager: the test gives the focus itself, except where the
// program is to take it on its own.

#include <locale.h>
#include <sys/types.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <iostream>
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

// A large photo-like picture: smooth colours with a little grain, which
// takes the engine a while and still leaves room to save.
QImage grainy(int width, int height, std::uint32_t seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    std::uint32_t state = seed;
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            state = state * 1664525u + 1013904223u;
            const int grain = static_cast<int>(state >> 29);
            line[x] = qRgb((x * 255 / width + grain) % 256, (y * 255 / height + grain) % 256,
                           ((x + y) * 127 / (width + height) + grain + static_cast<int>(seed) * 40) % 256);
        }
    }
    return image;
}

// The usage events of one kind the program sent, one query each (both
// collectors get the same one).
std::set<std::string> events(const marlo::test::FixtureServer& collector, const std::string& kind)
{
    std::set<std::string> events;
    for (const auto& request : collector.requests()) {
        if (request.query.find(kind) != std::string::npos)
            events.insert(request.query);
    }
    return events;
}

// The compressions the program reported as finished: the event is sent once
// the row has settled, so the program is idle when all have come.
std::set<std::string> finishedEvents(const marlo::test::FixtureServer& collector)
{
    return events(collector, "ec=Compression&ea=Finish");
}

// Whether the window shows its quit question: an in-window box, not a window
// of its own, so it is seen in the window's pixels. The box is modal and dims
// everything around it, and its filled "Quit" button is the one large patch
// of the accent colour in the middle of the window.
bool showsQuitQuestion(const marlo::test::XServerView::Picture& picture,
                       const marlo::test::XServerView::Picture& before)
{
    if (picture.pixels.empty() || picture.width != before.width || picture.height != before.height)
        return false;
    const auto inMiddle = [&](int x, int y) {
        return x >= picture.width / 3 && x < picture.width * 2 / 3 && y >= picture.height / 3 &&
               y < picture.height * 2 / 3;
    };
    const auto brightness = [](std::uint32_t rgb) { return ((rgb >> 16) & 0xff) + ((rgb >> 8) & 0xff) + (rgb & 0xff); };
    long long around = 0;
    long long aroundBefore = 0;
    int accent = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const std::uint32_t rgb = picture.at(x, y);
            if (!inMiddle(x, y)) {
                around += brightness(rgb);
                aroundBefore += brightness(before.at(x, y));
            } else if ((rgb & 0xff) > 0xe0 && ((rgb >> 16) & 0xff) < 0x80 && ((rgb >> 8) & 0xff) < 0xa0) {
                ++accent;
            }
        }
    }
    return around * 10 < aroundBefore * 8 && accent > 3000;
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
        }, 60000)) << "the clipboard was never taken";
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
    ASSERT_NO_FATAL_FAILURE(waitForMainWindow(window));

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
    }, 60000)) << "no open dialog";
    // The dialog takes a typed path only once it has listed the path's
    // folder, which a busy machine may finish after the typing: as a user
    // would, the path is typed again while the dialog stays.
    QElapsedTimer sinceTyped;
    const auto typeAndOpen = [&] {
        sinceTyped.start();
        return focusAndPress(dialog, QStringLiteral("ctrl+a")) &&
               xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("5"), opened()}) &&
               xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    };
    ASSERT_TRUE(typeAndOpen());
    EXPECT_TRUE(waitFor([&] {
        if (findWindows(application) == QStringList{window})
            return true;
        if (sinceTyped.elapsed() > 2000)
            typeAndOpen();
        return false;
    }, 60000)) << "the open dialog stayed";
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
    ASSERT_TRUE(ends(second, 60000)) << "the second start did not leave";
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(waitFor([&] { return server.isAbove(main, cover); }, 60000))
        << "the main window stayed under the other window";
    EXPECT_EQ(findWindows(application).join(' ').toStdString(), window.toStdString())
        << "the second start left a window";

    // Ctrl+Q with nothing left to do ends the program at once.
    ASSERT_TRUE(focusAndPress(window, QStringLiteral("ctrl+q")));
    ASSERT_TRUE(ends(program, 60000)) << "Ctrl+Q did not end the program";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

// In a locale the machine has not generated (common in containers and fresh
// installs) the program starts, draws its window, compresses a pasted file
// whose name is not ASCII and quits with 0.
TEST_F(UserActions, ALocaleThatIsNotInstalledChangesNothing)
{
    const char* const missing = "fi_FI.UTF-8";
    if (const locale_t installed = newlocale(LC_ALL_MASK, missing, static_cast<locale_t>(0))) {
        freelocale(installed);
        GTEST_SKIP() << missing << " is installed here";
    }
    environment.insert(QStringLiteral("LANG"), QLatin1String(missing));
    environment.insert(QStringLiteral("LC_ALL"), QLatin1String(missing));
    const QString summer = inputs() + QStringLiteral("/kes\u00e4 \u00e5.png");
    ASSERT_TRUE(QFile::copy(pasted(), summer));

    QProcess program;
    start(program);
    QString window;
    ASSERT_NO_FATAL_FAILURE(waitForMainWindow(window));
    const QString local = qEnvironmentVariable("XDG_DATA_HOME") + QLatin1Char('/') + organization + QLatin1Char('/') +
                          application + QLatin1Char('/') + application;
    EXPECT_TRUE(waitFor([&] {
        const QStringList logs = QDir(local).entryList({QStringLiteral("*.log")}, QDir::Files);
        return !logs.isEmpty() &&
               readAll(local + QLatin1Char('/') + logs.first()).contains(QLatin1String("Main window: first frame"));
    }, 60000)) << "the window was never drawn";

    ASSERT_NO_FATAL_FAILURE(copyToClipboard({summer}));
    ASSERT_TRUE(focusAndPress(window, QStringLiteral("ctrl+v")));
    EXPECT_TRUE(waitFor([&] { return finishedEvents(collector).size() == 1; }, 60000)) << "never finished";
    for (const std::string& event : finishedEvents(collector))
        EXPECT_NE(event.find("el=success"), std::string::npos) << event;
    EXPECT_EQ(QImageReader(output(QStringLiteral("kes\u00e4 \u00e5.png"))).read().size(), QSize(96, 64));

    ASSERT_TRUE(focusAndPress(window, QStringLiteral("ctrl+q")));
    ASSERT_TRUE(ends(program, 60000)) << "Ctrl+Q did not end the program";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

// Ctrl+Q while compressions run asks first, inside the main window. "Cancel"
// keeps the program, which then finishes its work; "Quit" the next time takes
// the question (and the window) off the screen at once, ends the program
// with 0 and leaves only whole outputs behind. Both answers come from the
// keyboard: Tab and Space for "Cancel", Space alone for the default "Quit".
TEST_F(UserActions, QuitWhileCompressingAsksFirst)
{
    QProcess program;
    start(program);

    // Large enough that the engine is still at work when the key arrives.
    QStringList bigs;
    std::vector<QByteArray> bigBytes;
    const QSize size(1600, 1000);
    for (int i = 0; i < 4; ++i) {
        bigs << inputs() + QStringLiteral("/big %1.png").arg(i);
        ASSERT_TRUE(grainy(size.width(), size.height(), static_cast<std::uint32_t>(i + 1)).save(bigs.last(), "PNG", 100));
        bigBytes.push_back(readBytes(bigs.last()));
    }

    QString window;
    ASSERT_NO_FATAL_FAILURE(waitForMainWindow(window));
    marlo::test::XServerView server;
    ASSERT_TRUE(server.isOpen());
    const unsigned long main = window.toULong();
    ASSERT_NO_FATAL_FAILURE(copyToClipboard(bigs));

    const auto addedBatches = [&] { return events(collector, "ec=Compression&ea=Add").size(); };
    // The window as it looks without the question.
    marlo::test::XServerView::Picture before;
    const auto pasteAndAsk = [&](std::size_t batch) {
        ASSERT_TRUE(focusAndPress(window, QStringLiteral("ctrl+v")));
        // The program reports a batch once its rows are made and compressing.
        ASSERT_TRUE(waitFor([&] { return addedBatches() == batch; }, 60000)) << "batch " << batch << " never added";
        // A window not drawn yet is black.
        ASSERT_TRUE(waitFor([&] {
            before = server.picture(main);
            return std::any_of(before.pixels.begin(), before.pixels.end(), [](std::uint32_t rgb) { return rgb != 0; });
        }, 60000)) << "the window was never drawn";
        ASSERT_TRUE(focusAndPress(window, QStringLiteral("ctrl+q")));
        ASSERT_TRUE(waitFor([&] { return showsQuitQuestion(server.picture(main), before); }, 60000))
            << "no quit question in the window";
        EXPECT_EQ(program.state(), QProcess::Running);
        EXPECT_EQ(findWindows(application).join(' ').toStdString(), window.toStdString())
            << "the question is not in the main window";
    };

    // "Cancel": the question goes, the program stays and finishes.
    ASSERT_NO_FATAL_FAILURE(pasteAndAsk(1));
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("Tab"), QStringLiteral("space")}));
    EXPECT_TRUE(waitFor([&] {
        const marlo::test::XServerView::Picture now = server.picture(main);
        return !now.pixels.empty() && !showsQuitQuestion(now, before);
    }, 60000)) << "the question stayed";
    EXPECT_TRUE(waitFor([&] { return finishedEvents(collector).size() == 4; }, 120000))
        << finishedEvents(collector).size() << " compressions reported finished";
    for (const std::string& event : finishedEvents(collector))
        EXPECT_NE(event.find("el=success"), std::string::npos) << event;
    EXPECT_EQ(program.state(), QProcess::Running) << "Cancel ended the program";
    QStringList firstOutputs;
    for (int i = 0; i < 4; ++i)
        firstOutputs << QStringLiteral("big %1.png").arg(i);
    EXPECT_EQ(QDir(output({})).entryList(QDir::Files | QDir::Hidden, QDir::Name), firstOutputs);

    // "Quit" the second time, with the same files compressing again. The
    // question goes at once, while the running compressions are still being
    // waited for: it leaves the screen before the program ends, and nothing
    // is left standing frozen there. The program's state is read before each
    // look at the window, so a question seen gone went while the program ran.
    ASSERT_NO_FATAL_FAILURE(pasteAndAsk(2));
    const bool compressing = finishedEvents(collector).size() < 8;
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("space")}));
    bool running = true;
    ASSERT_TRUE(marlo::test::XServerView::waitUntil([&] {
        running = program.state() == QProcess::Running && !program.waitForFinished(0);
        const marlo::test::XServerView::Picture now = server.picture(main);
        return !running || now.pixels.empty() || !showsQuitQuestion(now, before);
    })) << "the question stayed on the screen";
    // With nothing left to compress at the answer the program may end at
    // once; that case tells nothing, and is noted.
    RecordProperty("compressingAtQuit", compressing ? "yes" : "no");
    if (compressing) {
        EXPECT_TRUE(running) << "the question stayed on the screen until the program ended";
    }
    ASSERT_TRUE(ends(program, 60000)) << "Quit did not end the program";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);

    // Whole outputs only: the first batch's and whatever of the second was
    // done, each decoding to the full picture; nothing half written.
    const QStringList left = QDir(output({})).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& name : left) {
        const bool expected = firstOutputs.contains(name) ||
                              firstOutputs.contains(QString(name).replace(QStringLiteral(" (1)."), QStringLiteral(".")));
        EXPECT_TRUE(expected) << "left behind: " << name.toStdString();
        QImageReader reader(output(name));
        EXPECT_EQ(reader.read().size(), size) << name.toStdString() << ": " << reader.errorString().toStdString();
    }
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(left.contains(firstOutputs[i]));
        EXPECT_EQ(readBytes(bigs[i]), bigBytes[static_cast<std::size_t>(i)]) << bigs[i].toStdString();
    }
}

// Without a window manager nobody hands the program the keyboard: keys typed
// on the X server reach it all the same. At start Alt+F opens the File menu;
// Help > About by keys (Alt+H, Up, Return) takes the keyboard, and Escape
// closes it and gives the keyboard back to the main window, where Alt+F
// opens the File menu again. Tools > Check For Updates (Alt+T, Return) ends
// in the update box, a Qt Widgets one (the feed cannot be read), which
// Escape closes the same way; then Ctrl+Q ends the program.
TEST_F(UserActions, KeysReachTheWindowWithoutAWindowManagerAtStartAndAfterItsDialogs)
{
    QProcess program;
    start(program);
    QString window;
    ASSERT_NO_FATAL_FAILURE(waitForMainWindow(window));
    const unsigned long main = window.toULong();
    marlo::test::XServerView server;
    ASSERT_TRUE(server.isOpen());

    const auto type = [](const char* keys) { return xdotool({QStringLiteral("key"), QLatin1String(keys)}); };
    const auto hasTheKeyboard = [&](unsigned long shown) {
        return waitFor([&] { return server.focus() == shown; }, 60000);
    };
    // A drop-down of the menu bar shows under the File menu's title (its
    // left edge at the window's) or under another one, and holds the
    // keyboard, so that the next key goes to it.
    const auto dropDownShows = [&](bool file) {
        const marlo::test::XServerView::Geometry bar = server.geometry(main);
        for (const unsigned long popup : server.shownPopups()) {
            const marlo::test::XServerView::Geometry place = server.geometry(popup);
            if (place.y > bar.y && place.y < bar.y + 60 && (std::abs(place.x - bar.x) <= 2) == file)
                return server.keyboardGrabbed();
        }
        return false;
    };
    const auto dropDownGone = [&] {
        return waitFor([&] { return !dropDownShows(true) && !dropDownShows(false); }, 60000);
    };
    // Alt+F opens the File menu; Escape closes it.
    const auto fileMenuOpens = [&](const char* when) {
        ASSERT_TRUE(type("alt+f"));
        EXPECT_TRUE(waitFor([&] { return dropDownShows(true); }, 60000)) << "Alt+F opened no File menu " << when;
        ASSERT_TRUE(type("Escape"));
        ASSERT_TRUE(dropDownGone());
    };
    // The window as it looks before any dialog: once a dialog is gone, it
    // looks so again, with nothing of the dialog left on it.
    marlo::test::XServerView::Picture before;
    ASSERT_TRUE(waitFor([&] {
        before = server.picture(main);
        return std::any_of(before.pixels.begin(), before.pixels.end(), [](std::uint32_t rgb) { return rgb != 0; });
    }, 60000)) << "the window was never drawn";

    EXPECT_TRUE(hasTheKeyboard(main)) << "at start the keyboard is on " << server.focus();
    ASSERT_NO_FATAL_FAILURE(fileMenuOpens("at start"));

    // Help > About, the last entry: Up from the first.
    ASSERT_TRUE(type("alt+h"));
    ASSERT_TRUE(waitFor([&] { return dropDownShows(false); }, 60000)) << "Alt+H opened no Help menu";
    ASSERT_TRUE(type("Up"));
    ASSERT_TRUE(type("Return"));
    QString about;
    ASSERT_TRUE(waitFor([&] {
        about = findWindow(QStringLiteral("About ") + application);
        return !about.isEmpty() && server.focus() == about.toULong();
    }, 60000)) << "no About window with the keyboard";
    ASSERT_TRUE(type("Escape"));
    EXPECT_TRUE(waitFor([&] { return findWindow(QStringLiteral("About ") + application).isEmpty(); }, 60000));
    EXPECT_TRUE(hasTheKeyboard(main)) << "after About the keyboard is on " << server.focus();
    marlo::test::XServerView::Picture after;
    EXPECT_TRUE(waitFor([&] { return (after = server.picture(main)).pixels == before.pixels; }, 60000))
        << "the window does not look as before About";
    EXPECT_TRUE(savePicture(after, QStringLiteral("e2e-main-window-after-about.png")));
    ASSERT_NO_FATAL_FAILURE(fileMenuOpens("after About"));

    // Tools > Check For Updates, the first entry.
    ASSERT_TRUE(type("alt+t"));
    ASSERT_TRUE(waitFor([&] { return dropDownShows(false); }, 60000)) << "Alt+T opened no Tools menu";
    ASSERT_TRUE(type("Return"));
    ASSERT_TRUE(waitFor([&] {
        return findWindows(QStringLiteral("Software Update")).contains(QString::number(server.focus()));
    }, 60000)) << "no update box with the keyboard";
    ASSERT_TRUE(type("Escape"));
    EXPECT_TRUE(hasTheKeyboard(main)) << "after the update box the keyboard is on " << server.focus();

    ASSERT_TRUE(type("ctrl+q"));
    ASSERT_TRUE(ends(program, 60000)) << "Ctrl+Q did not end the program";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

// A start while another program is ending after a confirmed Quit (its window
// gone, its running compressions still being finished) is not handed to a
// mailbox nobody reads: it opens its own window and compresses the file it
// named, and the ending program still ends with 0.
TEST_F(UserActions, AStartWhileTheProgramEndsOpensItsOwnWindowWithItsFile)
{
    // Large enough that the running compressions outlast the window.
    QStringList bigs;
    for (int i = 0; i < 4; ++i) {
        bigs << inputs() + QStringLiteral("/big %1.png").arg(i);
        ASSERT_TRUE(grainy(4000, 3000, static_cast<std::uint32_t>(i + 1)).save(bigs.last(), "PNG", 100));
    }
    QProcess first;
    start(first, bigs);
    QString window;
    ASSERT_NO_FATAL_FAILURE(waitForMainWindow(window));
    marlo::test::XServerView server;
    ASSERT_TRUE(server.isOpen());
    const unsigned long main = window.toULong();
    // The files named at the start are rows and compressing.
    ASSERT_TRUE(waitFor([&] { return !events(collector, "ec=Compression&ea=Add").empty(); }, 60000))
        << "the started files were never added";
    marlo::test::XServerView::Picture before;
    ASSERT_TRUE(waitFor([&] {
        before = server.picture(main);
        return std::any_of(before.pixels.begin(), before.pixels.end(), [](std::uint32_t rgb) { return rgb != 0; });
    }, 60000)) << "the window was never drawn";
    ASSERT_TRUE(focusAndPress(window, QStringLiteral("ctrl+q")));
    // With everything done already the program asks nothing and goes.
    bool asked = false;
    ASSERT_TRUE(waitFor([&] {
        asked = showsQuitQuestion(server.picture(main), before);
        return asked || findWindows(application).isEmpty();
    }, 60000)) << "neither a quit question nor the end";
    // "Quit" is the default answer.
    if (asked) {
        ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("space")}));
    }
    ASSERT_TRUE(waitFor([&] { return findWindows(application).isEmpty(); }, 60000)) << "the window stayed";
    // Held in its end (window gone, work being finished) for as long as the
    // second start takes, however fast the machine. Had it ended already, the
    // case still holds; it is only not the one it is about.
    const bool ending = !first.waitForFinished(0) && ::kill(static_cast<pid_t>(first.processId()), SIGSTOP) == 0;
    RecordProperty("firstStillEnding", ending ? "yes" : "no");
    std::cerr << "The first program was " << (ending ? "still ending" : "gone") << " at the second start\n";

    const QString photo = writePhoto();
    QProcess second;
    // A start that handed its file to the ending program would wait for an
    // answer longer than the test does, rather than open its window anyway.
    environment.insert(QStringLiteral("MARLO_START_PATIENCE_MS"), QStringLiteral("120000"));
    start(second, {photo});
    QString own;
    EXPECT_TRUE(waitFor([&] { return !(own = findWindow(application)).isEmpty() || second.waitForFinished(0); },
                        60000));
    if (ending)
        ::kill(static_cast<pid_t>(first.processId()), SIGCONT);
    EXPECT_FALSE(own.isEmpty()) << "the second start opened no window";
    if (!own.isEmpty()) {
        EXPECT_TRUE(waitFor([&] { return QFile::exists(output(QStringLiteral("photo.png"))); }, 60000))
            << "the second start did not compress the file it named";
    }
    EXPECT_EQ(second.state(), QProcess::Running);

    ASSERT_TRUE(first.state() == QProcess::NotRunning || ends(first, 120000)) << "the first program did not end";
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0);
    second.kill();
    second.waitForFinished();
}

}  // namespace
