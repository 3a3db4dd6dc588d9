#pragma once

// What the media item suites share: the view models an item needs, a
// logging capture that sees the analytics queries, and waiting for items.

#include <functional>
#include <optional>

#include <QSharedPointer>
#include <QString>
#include <QStringList>

#include <VexoImageCompressor/AdvancedCompressingSettings.h>
#include <VexoImageCompressor/MediaItem.h>
#include <VexoImageCompressor/Settings.h>
#include <base/QmlImageProvider.h>

#include "support/LogCapture.h"

namespace marlo::test::media {

// Positions in the toolbar's lists and the preset list.
enum ToolbarFormat { SameAsInput = 0, Png = 1, Jpeg = 2, WebP = 3, Heic = 4, Pdf = 5 };
enum ToolbarMode { Auto = 0, Lossless = 1, FileSize = 2 };
enum ToolbarUnit { B = 0, KB = 1, MB = 2, Percent = 3 };

struct Choice {
    int format = SameAsInput;
    int mode = Auto;
    int unit = Percent;
    double size = 1024;
    int percent = 50;
    int preset = ViewModel::Settings::Soft;
    // Further values for the settings store ("Settings/qualityJpeg"...).
    QVariantMap stored;
};

Choice choose(int format, int mode = Auto, int preset = ViewModel::Settings::Soft);
Choice fileSize(int format, int unit, double size, int percent);
// The Manual preset with values for the settings store.
Choice manual(int format, const QVariantMap& stored);

// Analytics sends to no collector here; it only logs each query, which the
// capture keeps. The view models are made by start().
class MediaKit {
public:
    // Without captureLog the finish labels stay empty (for suites that run
    // under ThreadSanitizer, which the capture's sink is not made for).
    explicit MediaKit(bool captureLog = true);
    ~MediaKit();

    // Stores the choice, then makes the settings (writing to outputFolder),
    // the toolbar settings and the thumbnail provider.
    void start(const Choice& choice, const QString& outputFolder);

    QSharedPointer<ViewModel::MediaItem> add(const QString& path);
    QSharedPointer<ViewModel::MediaItem> paste(const QImage& image);

    // Runs the event loop until the condition holds (false on the hang guard).
    static bool pumpUntil(const std::function<bool()>& condition);
    // Until the item has left InitState and CompressState.
    static bool settle(const QSharedPointer<ViewModel::MediaItem>& item);

    // Labels of the "Compression"/"Finish" events logged so far, in order.
    QStringList finishLabels() const;

    QSharedPointer<ViewModel::Settings> settings;
    QSharedPointer<ViewModel::AdvancedCompressingSettings> toolbar;
    QSharedPointer<Base::Qml::ImageProvider> thumbnails;

private:
    std::optional<marlo::test::LogCapture> m_capture;
};

}  // namespace marlo::test::media
