#pragma once

// Turning an input into an engine task: its pixels and thumbnail, made on the
// engine's decoding threads from copies (touching no view model), and the
// task's settings, read on the GUI thread.

#include <optional>

#include <QImage>
#include <QString>

#include <VexoImageCompressor/FileFormat.h>
#include <marlo/compressor/ImageCompressor.h>
#include <marlo/image/Image.h>

namespace ViewModel {
class Settings;
}

namespace ViewModel::detail {

// The toolbar's choice as an item keeps it from its creation on.
struct TaskChoice {
    enum Optimization { Auto = 0, Lossless = 1, FileSize = 2, None = -1 };
    int optimization = Auto;
    bool sizeInPercent = false;
    int percent = 0;
    double sizeInBytes = 0;
};

// The engine's settings for an image task. Qualities and the percentage are
// taken as 0..100 whatever is stored: the engine drops a task with a quality
// above 100 without answering.
marlo::imagecompressor::CompressionSettings compressionSettings(const TaskChoice& choice, FileFormat outputFormat,
                                                                 quint64 inputSize, const Settings& settings);
int clampedQuality(int value);

inline constexpr int thumbnailSide = 40;

struct DecodedImage {
    // False when the input could not be decoded; nothing else is set then.
    bool decoded = false;
    // Already scaled, so the GUI thread only stores it.
    QImage thumbnail;
    marlo::image::Image engineImage;
};

// The pixels in the layout the output format's encoder takes. pngLossless is
// set only for a lossless PNG task: a grey picture then keeps one channel, or
// two with its alpha.
marlo::image::Image asSdkImage(const QImage& image, FileFormat outputFormat, std::optional<bool> pngLossless);

// 40 x 40, filling the square (the longer side may overhang), smooth.
QImage makeThumbnail(const QImage& image);

// Reads the input (HEIC through the engine's HEIF codec, everything else
// through Qt's reader with the orientation stored in the file applied), then
// makes the thumbnail and the engine's pixels.
DecodedImage decodeFile(const QString& path, FileFormat inputFormat, FileFormat outputFormat,
                        std::optional<bool> pngLossless);
DecodedImage prepareImage(const QImage& image, FileFormat outputFormat, std::optional<bool> pngLossless);

}  // namespace ViewModel::detail
