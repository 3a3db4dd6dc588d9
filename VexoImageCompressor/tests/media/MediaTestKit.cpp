/*
 * Builds the fixtures the media item suites share. choose, fileSize and manual fill a Choice.
 * start writes that Choice to the settings store and then makes the settings, toolbar and
 * thumbnail view models from it. add and paste wrap a file or an image in a MediaItem over those
 * three shared objects, so start must run first; before it the items get null pointers. pumpUntil
 * and settle drive the Qt event loop until a condition holds or the hang guard runs out, and
 * finishLabels reads the Finish event labels back out of the captured analytics log.
 */
#include "MediaTestKit.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QUrl>

#include <feedback/Analytics.h>

#include "SettingsTestKit.h"

namespace marlo::test::media {

Choice choose(int format, int mode, int preset)
{
    Choice choice;
    choice.format = format;
    choice.mode = mode;
    choice.preset = preset;
    return choice;
}

Choice fileSize(int format, int unit, double size, int percent)
{
    // Only format and mode are passed, so the preset keeps the default Soft while the unit, size
    // and percent come from the arguments.
    Choice choice = choose(format, FileSize);
    choice.unit = unit;
    choice.size = size;
    choice.percent = percent;
    return choice;
}

Choice manual(int format, const QVariantMap& stored)
{
    // Mode stays Auto; the preset index alone selects Manual, and the stored map supplies the
    // manual quality keys.
    Choice choice = choose(format, Auto, ViewModel::Settings::Manual);
    choice.stored = stored;
    return choice;
}

MediaKit::MediaKit(bool captureLog)
{
    // Without the capture, finishLabels returns an empty list whatever was logged.
    if (captureLog)
        m_capture.emplace();
    marlo::test::useApplicationNames(QStringLiteral("Marlo Test"), QStringLiteral("Media Test"));
    // The analytics singleton lives as long as the kit: Analytics::deleter in the destructor frees
    // it.
    Feedback::Analytics::create(std::shared_ptr<marlo::http::HttpRequestsPool>(), QString(), QStringLiteral("client"),
                                QStringLiteral("Media Test"), QStringLiteral("1.0"), Feedback::Analytics::Backends());
}

MediaKit::~MediaKit()
{
    // The kit drops its view models before the analytics singleton goes. Items still held
    // elsewhere keep their own references.
    thumbnails.reset();
    toolbar.reset();
    settings.reset();
    Feedback::Analytics::deleter();
}

void MediaKit::start(const Choice& choice, const QString& outputFolder)
{
    // The stored map is copied first, so each insert below overwrites a key of the same name; a
    // Choice's own fields win over a clash in stored.
    QVariantMap values = choice.stored;
    values.insert(QStringLiteral("ToolBarSettings/extensionType"), choice.format);
    values.insert(QStringLiteral("ToolBarSettings/optimization"), choice.mode);
    values.insert(QStringLiteral("ToolBarSettings/unitSize"), choice.unit);
    values.insert(QStringLiteral("ToolBarSettings/fileSize"), choice.size);
    values.insert(QStringLiteral("ToolBarSettings/fileSizePercent"), choice.percent);
    values.insert(QStringLiteral("Settings/qualityPresetIndex"), choice.preset);
    values.insert(QStringLiteral("Settings/path"), outputFolder);
    // This happens before the view models are made, because restore reads these keys back from the
    // store.
    marlo::test::storeSettings(values);

    // The settings are built over a null update manager.
    settings = QSharedPointer<ViewModel::Settings>::create(QSharedPointer<SoftwareUpdate::Manager>());
    settings->restore();
    toolbar = QSharedPointer<ViewModel::AdvancedCompressingSettings>::create();
    thumbnails = QSharedPointer<Base::Qml::ImageProvider>::create(Qt::IgnoreAspectRatio);
}

QSharedPointer<ViewModel::MediaItem> MediaKit::add(const QString& path)
{
    return QSharedPointer<ViewModel::MediaItem>::create(path, settings, toolbar, thumbnails);
}

QSharedPointer<ViewModel::MediaItem> MediaKit::paste(const QImage& image)
{
    return QSharedPointer<ViewModel::MediaItem>::create(image, settings, toolbar, thumbnails);
}

bool MediaKit::pumpUntil(const std::function<bool()>& condition)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        // The condition is tested before the clock. A condition that already holds returns true at
        // once without pumping any events.
        if (clock.elapsed() > std::chrono::milliseconds(marlo::test::hangGuard).count())
            return false;
        // Each round processes events for at most 20 ms, then checks the condition and the guard
        // again.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

bool MediaKit::settle(const QSharedPointer<ViewModel::MediaItem>& item)
{
    return pumpUntil([&item] {
        // Any state other than these two counts as settled, whether the item finished or failed.
        return item->state() != ViewModel::MediaItem::InitState && item->state() != ViewModel::MediaItem::CompressState;
    });
}

QStringList MediaKit::finishLabels() const
{
    QStringList labels;
    if (!m_capture)
        return labels;
    // Only records whose message contains this Compression/Finish query are read, in log order.
    for (const auto& record : m_capture->containing("&ec=Compression&ea=Finish")) {
        const QString query = QString::fromStdString(record.message);
        const int start = query.indexOf(QStringLiteral("&el="));
        // A record without an el parameter still adds an empty label, so list positions match the
        // events.
        if (start < 0) {
            labels << QString();
            continue;
        }
        const int end = query.indexOf(QLatin1Char('&'), start + 4);
        // For "...&el=a%20b&ev=1", the value runs from start+4 to the next '&' and decodes to "a
        // b". With no later '&', mid(-1) takes the rest of the query.
        labels << QUrl::fromPercentEncoding(query.mid(start + 4, end < 0 ? -1 : end - start - 4).toUtf8());
    }
    return labels;
}

}  // namespace marlo::test::media
