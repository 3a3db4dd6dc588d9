#pragma once

// Turning an input into an engine task: its pixels and thumbnail, made on the
// engine's decoding threads from copies (touching no view model), and the
// task's settings, read on the GUI thread.

#include <optional>

#include <QImage>
#include <QString>

#include <VexoImageCompressor/FileFormat.h>
#include <VexoImageCompressor/MediaItem.h>
#include <marlo/compressor/ImageCompressor.h>
#include <marlo/image/Image.h>

namespace ViewModel::detail {

// The engine's settings for an image task. Qualities and the percentage are
// taken as 0..100 whatever is stored: the engine drops a task with a quality
// above 100 without answering.
marlo::imagecompressor::CompressionSettings compressionSettings(const TaskChoice& choice, FileFormat outputFormat,
                                                                 quint64 inputSize);
int clampedQuality(int value);

// The side of a row's thumbnail on the screen, in the window's units.
inline constexpr int thumbnailSide = 40;
// Its side in pixels on a screen of that ratio: sharp, and still small.
int thumbnailPixels(qreal devicePixelRatio);

struct DecodedImage {
    // False when the input could not be decoded; nothing else is set then.
    bool decoded = false;
    // Not decoded because the file, or the memory it needed, was too large.
    bool tooLarge = false;
    // Not decoded because the decoder was ended at a limit of its time.
    bool stopped = false;
    // Already scaled, so the GUI thread only stores it.
    QImage thumbnail;
    marlo::image::Image engineImage;
};

// The pixels in the layout the output format's encoder takes. pngLossless is
// set only for a lossless PNG task: a grey picture then keeps one channel, or
// two with its alpha.
marlo::image::Image asSdkImage(const QImage& image, FileFormat outputFormat, std::optional<bool> pngLossless);

// The middle of the picture, scaled smoothly to fill a square of that side.
QImage makeThumbnail(const QImage& image, int side);

// Reads the input through the engine's decoders (JPEG, PNG and HEIF by their
// first bytes, whatever the file's name; only such a file is read whole),
// which refuse damaged files and pictures over the engine's
// size limit before allocating for them; other formats through Qt's reader,
// once their declared size is within that limit. The orientation stored in
// the file is applied. Animations (APNG, animated WebP or GIF) are not
// decoded: a single frame would stand for them. Then makes the thumbnail,
// thumbnailPixels square, and the engine's pixels. A file larger than any
// picture the engine decodes is refused unread.
DecodedImage decodeFile(const QString& path, FileFormat outputFormat,
                        std::optional<bool> pngLossless, int thumbnailPixels);
DecodedImage prepareImage(const QImage& image, FileFormat outputFormat, std::optional<bool> pngLossless,
                          int thumbnailPixels);

// Whether a file of that many bytes could hold a picture the engine decodes;
// documents are held to the same bound.
bool fileSizeAllowed(qint64 bytes);

}  // namespace ViewModel::detail
