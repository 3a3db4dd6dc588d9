#include "MediaImages.h"

#include <cstdint>
#include <utility>
#include <vector>

#include <algorithm>
#include <limits>

#include <QImageReader>

#include <VexoImageCompressor/Settings.h>

#include <marlo/DTFOpen.h>
#include <marlo/maheif/Codec.h>

namespace ViewModel::detail {

namespace {

int channelsOf(QImage::Format format)
{
    switch (format) {
    case QImage::Format_Grayscale8:
        return 1;
    case QImage::Format_RGB888:
        return 3;
    default:
        return 4;
    }
}

marlo::image::Image copyPixels(const QImage& image)
{
    return marlo::image::Image(image.constBits(), image.width(), image.height(),
                               static_cast<int>(image.bytesPerLine()), channelsOf(image.format()));
}

// Gray and alpha per pixel, rows without padding.
marlo::image::Image packGrayAlpha(const QImage& image)
{
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    const int width = rgba.width();
    const int height = rgba.height();
    std::vector<uint8_t> data(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 2);
    uint8_t* out = data.data();
    for (int y = 0; y < height; ++y) {
        const uchar* in = rgba.constScanLine(y);
        for (int x = 0; x < width; ++x, in += 4) {
            *out++ = in[0];
            *out++ = in[3];
        }
    }
    return marlo::image::Image(std::move(data), width, height, width * 2, 2);
}

// The JPEG encoder takes no alpha: fully transparent pixels become opaque
// white, every other pixel keeps its colour and loses its alpha.
marlo::image::Image flattenForJpeg(const QImage& image, bool gray)
{
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    const int width = rgba.width();
    const int height = rgba.height();
    const int channels = gray ? 1 : 3;
    std::vector<uint8_t> data(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                              static_cast<std::size_t>(channels));
    uint8_t* out = data.data();
    for (int y = 0; y < height; ++y) {
        const uchar* in = rgba.constScanLine(y);
        for (int x = 0; x < width; ++x, in += 4) {
            const bool clear = in[3] == 0;
            for (int c = 0; c < channels; ++c)
                *out++ = clear ? 255 : in[c];
        }
    }
    return marlo::image::Image(std::move(data), width, height, width * channels, channels);
}

QImage::Format heicViewFormat(int channels)
{
    switch (channels) {
    case 1:
        return QImage::Format_Grayscale8;
    case 3:
        return QImage::Format_RGB888;
    case 4:
        return QImage::Format_RGBA8888;
    default:
        return QImage::Format_Invalid;
    }
}

// A double that may be out of range, as bytes.
std::size_t bytesFrom(double value)
{
    if (!(value > 0))
        return 0;
    constexpr double limit = static_cast<double>(std::numeric_limits<std::size_t>::max());
    if (value >= limit)
        return std::numeric_limits<std::size_t>::max();
    return static_cast<std::size_t>(value);
}

}  // namespace

int clampedQuality(int value)
{
    return std::clamp(value, 0, 100);
}

marlo::imagecompressor::CompressionSettings compressionSettings(const TaskChoice& choice, FileFormat outputFormat,
                                                                 quint64 inputSize, const Settings& settings)
{
    using marlo::imagecompressor::CompressionSettings;
    CompressionSettings result;
    switch (choice.optimization) {
    case TaskChoice::FileSize:
        if (choice.sizeInPercent) {
            const auto keep = static_cast<quint64>(100 - clampedQuality(choice.percent));
            result.desiredWeight = static_cast<std::size_t>(keep * inputSize / 100u);
        } else {
            result.desiredWeight = bytesFrom(choice.sizeInBytes);
        }
        break;
    case TaskChoice::Lossless:
        result.type = CompressionSettings::CompressionType::Lossless;
        break;
    default: {
        // Auto, and also a mode the toolbar does not know, which would leave
        // the engine nothing to go by.
        const bool hasLosslessFlag = outputFormat == WebP || outputFormat == Png || outputFormat == Heic;
        if (hasLosslessFlag && settings.lossless(outputFormat))
            result.type = CompressionSettings::CompressionType::Lossless;
        else if (hasLosslessFlag || outputFormat == Jpeg)
            result.quality = static_cast<std::size_t>(clampedQuality(settings.quality(outputFormat)));
        else
            result.type = CompressionSettings::CompressionType::Lossless;
        break;
    }
    }
    return result;
}

marlo::image::Image asSdkImage(const QImage& image, FileFormat outputFormat, std::optional<bool> pngLossless)
{
    const bool lossless = pngLossless.value_or(false);
    const bool alpha = image.hasAlphaChannel();
    switch (outputFormat) {
    case Png:
        if (alpha && lossless && image.isGrayscale())
            return packGrayAlpha(image);
        if (alpha)
            return copyPixels(image.convertToFormat(QImage::Format_RGBA8888));
        if (lossless && image.isGrayscale())
            return copyPixels(image.convertToFormat(QImage::Format_Grayscale8));
        return copyPixels(image.convertToFormat(QImage::Format_RGB888));
    case Jpeg: {
        const bool gray = image.isGrayscale();
        if (alpha)
            return flattenForJpeg(image, gray);
        return copyPixels(image.convertToFormat(gray ? QImage::Format_Grayscale8 : QImage::Format_RGB888));
    }
    default:
        return copyPixels(image.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888));
    }
}

QImage makeThumbnail(const QImage& image)
{
    return image.scaled(thumbnailSide, thumbnailSide, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
}

DecodedImage prepareImage(const QImage& image, FileFormat outputFormat, std::optional<bool> pngLossless)
{
    DecodedImage result;
    if (image.isNull())
        return result;
    result.decoded = true;
    result.thumbnail = makeThumbnail(image);
    result.engineImage = asSdkImage(image, outputFormat, pngLossless);
    return result;
}

DecodedImage decodeFile(const QString& path, FileFormat inputFormat, FileFormat outputFormat,
                        std::optional<bool> pngLossless)
{
    if (inputFormat != Heic) {
        QImageReader reader(path);
        reader.setAutoTransform(true);
        return prepareImage(reader.read(), outputFormat, pngLossless);
    }

    const auto file = marlo::dt_fopen(path.toUtf8().toStdString(), "rb");
    if (!file)
        return {};
    marlo::image::Image heic;
    if (!marlo::image::maheif::Codec::decode(marlo::readWholeFile(file.get()), heic))
        return {};
    const QImage::Format format = heicViewFormat(heic.channelsNumber());
    if (format == QImage::Format_Invalid)
        return {};
    // A view over the codec's buffer, which outlives every use of it here.
    const QImage view(heic.dataPtr(), heic.width(), heic.height(), heic.stride(), format);
    return prepareImage(view, outputFormat, pngLossless);
}

}  // namespace ViewModel::detail
