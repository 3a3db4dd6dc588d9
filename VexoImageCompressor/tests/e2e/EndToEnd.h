#pragma once

// The program as a user starts it, on a real X display with an empty home.
// Every web service points at a closed loopback port; the browser is a
// recording "xdg-open" on PATH; the feeds are local files that do not exist.

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include "LoopbackSettings.h"
#include "XServerView.h"

namespace marlo::test::e2e {

inline const QString organization = QStringLiteral("vexoapps.com");
inline const QString application = QStringLiteral("Vexo Image Compressor");

// The standard output of a helper program, empty when it did not finish.
inline QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(10000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// The mapped X windows of the given name, oldest first. The program also owns
// an unmapped window of its name, which no test wants.
inline QStringList findWindows(const QString& name)
{
    return run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                           QStringLiteral("--name"), QLatin1Char('^') + name + QLatin1Char('$')})
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The first of them, empty while there is none.
inline QString findWindow(const QString& name)
{
    return findWindows(name).value(0);
}

inline testing::AssertionResult xdotool(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    if (process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "xdotool " << arguments.join(' ').toStdString() << " failed";
}

// Keys go to the window with the keyboard focus, as typed.
inline testing::AssertionResult focusAndPress(const QString& window, const QString& keys)
{
    if (auto focused = xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window}); !focused)
        return focused;
    return xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), keys});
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

inline QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QString readAll(const QString& path)
{
    return QString::fromUtf8(readBytes(path));
}

// A picture the X server holds, as a file a person can look at.
inline bool savePicture(const marlo::test::XServerView::Picture& picture, const QString& name)
{
    QImage image(picture.width, picture.height, QImage::Format_RGB32);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x)
            image.setPixel(x, y, 0xff000000u | picture.at(x, y));
    }
    return QDir().mkpath(QStringLiteral(MARLO_SCREENSHOTS)) &&
           image.save(QStringLiteral(MARLO_SCREENSHOTS "/") + name);
}

// The folder of the program's log files: one file per start, later starts
// that hand over included.
inline QString logFolder()
{
    return qEnvironmentVariable("XDG_DATA_HOME") + QLatin1Char('/') + organization + QLatin1Char('/') + application +
           QLatin1Char('/') + application;
}

// All that the program's starts have logged so far.
inline QString logged()
{
    QString all;
    const QDir folder(logFolder());
    for (const QString& name : folder.entryList({QStringLiteral("*.log")}, QDir::Files, QDir::Name))
        all += readAll(folder.filePath(name));
    return all;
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

        writeLoopbackSettings(organization, application);

        environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PATH"), bin.path() + QLatin1Char(':') + environment.value("PATH"));
        environment.insert(QStringLiteral("XDG_OPEN_RECORD"), record);
        environment.insert(QStringLiteral("RECO_TEST_SERVER"), QStringLiteral("http://127.0.0.1:1"));
        environment.insert(QStringLiteral("LIBGL_ALWAYS_SOFTWARE"), QStringLiteral("1"));
        // A thanks page opens at once, before the window shows, so a check that
        // none opened needs no waiting.
        environment.insert(QStringLiteral("MARLO_THANKS_PAGE_DELAY_MS"), QStringLiteral("0"));
        arguments = QStringList{QStringLiteral("--appcast=") + bin.filePath(QStringLiteral("appcast.xml")),
                                QStringLiteral("--messages=") + bin.filePath(QStringLiteral("messages.xml")),
                                QStringLiteral("--news=") + bin.filePath(QStringLiteral("news.json"))};
    }

    // The main window once it shows; a fatal failure when it never does.
    static void waitForMainWindow(QString& window)
    {
        ASSERT_TRUE(waitFor([&] { return !(window = findWindow(application)).isEmpty(); }, 60000))
            << "no window named \"" << application.toStdString() << "\"";
    }

    // A small picture beside the test's programs, for a start to name.
    QString writePhoto() const
    {
        const QString path = bin.filePath(QStringLiteral("photo.png"));
        QImage image(64, 48, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgb(x * 4, y * 5, (x ^ y) * 3));
        return image.save(path, "PNG") ? path : QString();
    }

    // Where a new user's outputs go: a folder named after the program in the
    // pictures folder of the home.
    static QString output(const QString& name)
    {
        return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation) + QLatin1Char('/') + application +
               QLatin1Char('/') + name;
    }

    void start(QProcess& process, const QStringList& extra = {})
    {
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(program, arguments + extra);
        ASSERT_TRUE(process.waitForStarted());
    }

    // Waits for the process to end; kills it when it does not.
    static bool ends(QProcess& process, int milliseconds)
    {
        if (process.waitForFinished(milliseconds))
            return true;
        process.kill();
        process.waitForFinished();
        return false;
    }

    QTemporaryDir bin;
    // The program started; a copy elsewhere finds its documents beside it.
    QString program = QStringLiteral(MARLO_APP_BINARY);
    QString record;
    QProcessEnvironment environment;
    QStringList arguments;
};

}  // namespace marlo::test::e2e
