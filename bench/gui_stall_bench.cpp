// How long the GUI thread stalls while media items decode and compress a
// batch of pictures: a 10 ms timer runs on the GUI thread throughout, and the
// lateness of each tick is the stall it saw. No assertions; prints a report.
//
//   marlo_gui_stall_bench [--count N] [--format same|png|jpeg|webp|heic] PICTURE...
//
// The pictures are used in turn until N items (50 by default) are made, each
// from its own copy of the file, all added at once as a drop does.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <VexoImageCompressor/AdvancedCompressingSettings.h>
#include <VexoImageCompressor/MediaItem.h>
#include <VexoImageCompressor/Settings.h>
#include <base/QmlImageProvider.h>

namespace {

using Clock = std::chrono::steady_clock;

// Converts a clock duration to milliseconds as a double, keeping fractions.
double ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// Maps the --format name to the value stored as the output extension type; "same" and any unknown
// name give 0.
int formatIndex(const std::string& name)
{
    if (name == "png")
        return 1;
    if (name == "jpeg")
        return 2;
    if (name == "webp")
        return 3;
    if (name == "heic")
        return 4;
    return 0;
}

// Times every event the GUI thread handles (the outermost dispatch only), so
// the report can tell our own work on the GUI thread from the machine
// keeping the thread waiting.
class TimedApplication : public QApplication {
public:
    using QApplication::QApplication;

    // One outermost event that took at least 1 ms: its time, its receiver's class name and its
    // event type number.
    struct Slow {
        double ms;
        QString receiver;
        int type;
    };

    // Times only the outermost dispatch. Events dispatched while another is being handled pass
    // straight through, so their time is counted once, within the outer event.
    bool notify(QObject* receiver, QEvent* event) override
    {
        // The post-increment sees 0 only when no dispatch is in progress; every path decrements
        // again before returning.
        if (m_depth++ > 0) {
            const bool result = QApplication::notify(receiver, event);
            --m_depth;
            return result;
        }
        // Class name and type are read before dispatch, since handling may delete the receiver, as
        // a deferred delete does.
        const QString name = QString::fromLatin1(receiver->metaObject()->className());
        const int type = event->type();
        const auto begin = Clock::now();
        const bool result = QApplication::notify(receiver, event);
        const double took = ms(Clock::now() - begin);
        --m_depth;
        handled.push_back(took);
        // Events under 1 ms are kept only as durations in handled.
        if (took >= 1.0)
            slow.push_back({took, name, type});
        return result;
    }

    std::vector<double> handled;
    std::vector<Slow> slow;

private:
    int m_depth = 0;
};

// Returns the value at rank share × (n − 1), rounded to nearest, of a sorted copy. With 200 values
// and share 0.99 that is 197.01 + 0.5, truncated to index 197. Empty input gives 0.
double percentile(std::vector<double> values, double share)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

}  // namespace

int main(int argc, char** argv)
{
    int count = 50;
    std::string format = "same";
    std::vector<QString> pictures;
    // Any argument that is not a complete flag pair, including a trailing --count with no value,
    // is taken as a picture path.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--count" && i + 1 < argc)
            count = std::atoi(argv[++i]);
        else if (arg == "--format" && i + 1 < argc)
            format = argv[++i];
        else
            pictures.push_back(QString::fromLocal8Bit(argv[i]));
    }
    if (pictures.empty() || count <= 0) {
        std::fprintf(stderr, "usage: %s [--count N] [--format same|png|jpeg|webp|heic] PICTURE...\n", argv[0]);
        return 2;
    }

    // Settings and outputs in a folder of their own, gone afterwards.
    QTemporaryDir work;
    if (!work.isValid())
        return 1;
    // Points the configuration folder into the temporary one before the application exists, so
    // settings written below stay out of the user's own.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(work.filePath(QStringLiteral("config"))));
    // Keeps a platform the caller chose and falls back to offscreen, so no display is needed.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                    : qgetenv("QT_QPA_PLATFORM"));
    TimedApplication app(argc, argv);
    // Organization and application names choose the file that QSettings uses, both here and in
    // Settings::restore.
    QCoreApplication::setOrganizationName(QStringLiteral("Marlo Bench"));
    QCoreApplication::setApplicationName(QStringLiteral("GUI Stall"));

    const QString inputs = work.filePath(QStringLiteral("inputs"));
    const QString outputs = work.filePath(QStringLiteral("outputs"));
    QDir().mkpath(inputs);
    std::vector<QString> paths;
    // Pictures are used in turn: with 3 pictures, copy 10 comes from picture 10 % 3 = 1. The index
    // prefix keeps copies of one picture apart.
    for (int i = 0; i < count; ++i) {
        const QString& source = pictures[static_cast<std::size_t>(i) % pictures.size()];
        const QString copy = QStringLiteral("%1/%2-%3").arg(inputs).arg(i).arg(QFileInfo(source).fileName());
        if (!QFile::copy(source, copy)) {
            std::fprintf(stderr, "cannot copy %s\n", qPrintable(source));
            return 1;
        }
        paths.push_back(copy);
    }

    // What a thumbnail would cost on the GUI thread: one smooth 40 x 40
    // scaling of the first picture at full size.
    const QImage first = QImageReader(paths.front()).read();
    const auto scaleStart = Clock::now();
    // Timed apart from the run to show what one thumbnail scaling would cost if done on the GUI
    // thread.
    const QImage thumb = first.scaled(40, 40, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    const double scaleMs = ms(Clock::now() - scaleStart);

    {
        // The QSettings object is destroyed at the end of this block, which writes the values
        // before restore() reads them.
        QSettings settings;
        settings.setValue(QStringLiteral("Settings/path"), outputs);
        settings.setValue(QStringLiteral("ToolBarSettings/extensionType"), formatIndex(format));
        settings.setValue(QStringLiteral("ToolBarSettings/optimization"), 0);
        settings.setValue(QStringLiteral("Settings/qualityPresetIndex"), 1);
    }
    // Settings gets an empty update manager pointer.
    auto settings = QSharedPointer<ViewModel::Settings>::create(QSharedPointer<SoftwareUpdate::Manager>());
    settings->restore();
    auto toolbar = QSharedPointer<ViewModel::AdvancedCompressingSettings>::create();
    auto thumbnails = QSharedPointer<Base::Qml::ImageProvider>::create(Qt::IgnoreAspectRatio);

    // Drops events handled during setup, so the report covers only the run.
    app.handled.clear();
    app.slow.clear();
    std::vector<double> delays;
    Clock::time_point lastTick = Clock::now();
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(10);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const Clock::time_point now = Clock::now();
        // Lateness beyond the 10 ms interval, clamped at 0 because a tick can come slightly early.
        delays.push_back(std::max(0.0, ms(now - lastTick) - 10.0));
        lastTick = now;
    });

    std::vector<QSharedPointer<ViewModel::MediaItem>> items;
    Clock::time_point start;
    double addMs = 0;
    // Starts after 100 ms so the ticker runs alone first; all items are created in one go, as a
    // drop does, and that loop is timed.
    QTimer::singleShot(100, [&] {
        start = Clock::now();
        for (const QString& path : paths)
            items.push_back(QSharedPointer<ViewModel::MediaItem>::create(path, settings, toolbar, thumbnails));
        addMs = ms(Clock::now() - start);
    });

    QTimer poll;
    // Quits once every item exists and none is still in its initial or compressing state.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (items.size() != paths.size())
            return;
        for (const auto& item : items) {
            const auto state = item->state();
            if (state == ViewModel::MediaItem::InitState || state == ViewModel::MediaItem::CompressState)
                return;
        }
        app.quit();
    });

    // Reset just before start, so the first delay does not include the setup above.
    lastTick = Clock::now();
    ticker.start();
    poll.start(50);
    app.exec();
    // Wall time runs from the creation of the first item to the end of the event loop.
    const double wallMs = ms(Clock::now() - start);
    ticker.stop();

    int done = 0;
    quint64 in = 0;
    quint64 out = 0;
    for (const auto& item : items) {
        // Items that ended in the done or warning state count as written.
        if (item->state() == ViewModel::MediaItem::DoneState || item->state() == ViewModel::MediaItem::WarningState)
            ++done;
        in += item->inputBytes();
        out += item->outputBytes();
    }

    std::printf("pictures            %d (%d written), %dx%d first, output %s\n", count, done, first.width(),
                first.height(), format.c_str());
    std::printf("input MB            %.1f\n", static_cast<double>(in) / 1e6);
    std::printf("output MB           %.1f\n", static_cast<double>(out) / 1e6);
    std::printf("wall s              %.2f\n", wallMs / 1000.0);
    std::printf("adding all ms       %.1f\n", addMs);
    std::printf("timer ticks         %zu\n", delays.size());
    std::printf("largest delay ms    %.1f\n", delays.empty() ? 0.0 : *std::max_element(delays.begin(), delays.end()));
    std::printf("p99 delay ms        %.1f\n", percentile(delays, 0.99));
    std::printf("median delay ms     %.1f\n", percentile(delays, 0.5));
    std::printf("GUI events handled  %zu, longest %.1f ms, p99 %.2f ms\n", app.handled.size(),
                app.handled.empty() ? 0.0 : *std::max_element(app.handled.begin(), app.handled.end()),
                percentile(app.handled, 0.99));
    // Slowest first; at most three are printed.
    std::sort(app.slow.begin(), app.slow.end(), [](const auto& a, const auto& b) { return a.ms > b.ms; });
    for (std::size_t i = 0; i < std::min<std::size_t>(app.slow.size(), 3); ++i)
        std::printf("  slow event         %.1f ms, type %d to %s\n", app.slow[i].ms, app.slow[i].type,
                    qPrintable(app.slow[i].receiver));
    std::printf("one 40x40 scale ms  %.1f (on the GUI thread it would stall that long per picture; %dx%d)\n",
                scaleMs, thumb.width(), thumb.height());

    // Items go before the shared objects they were built with.
    items.clear();
    thumbnails.reset();
    toolbar.reset();
    settings.reset();
    // Exit code 1 unless every picture was written.
    return done == count ? 0 : 1;
}
