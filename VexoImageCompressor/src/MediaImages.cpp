#include "MediaImages.h"

#include <cstdint>
#include <new>
#include <utility>
#include <vector>

#include <algorithm>
#include <cmath>
#include <limits>

#include <QFile>
#include <QImageIOHandler>
#include <QImageReader>
#include <QTransform>

#include <marlo/image/Limits.h>
#include <marlo/jpeg/Codec.h>
#include <marlo/maheif/Codec.h>
#include <marlo/png/Codec.h>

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

// How the output format's encoder takes the pixels.
enum class Layout { Plain, GrayAlpha, JpegFlattened };
struct Plan {
    Layout layout = Layout::Plain;
    QImage::Format format = QImage::Format_RGB888;
};

Plan planFor(const QImage& image, FileFormat outputFormat, std::optional<bool> pngLossless)
{
    const bool lossless = pngLossless.value_or(false);
    const bool alpha = image.hasAlphaChannel();
    switch (outputFormat) {
    case Png:
        if (alpha && lossless && image.isGrayscale())
            return {Layout::GrayAlpha, QImage::Format_RGBA8888};
        if (alpha)
            return {Layout::Plain, QImage::Format_RGBA8888};
        if (lossless && image.isGrayscale())
            return {Layout::Plain, QImage::Format_Grayscale8};
        return {Layout::Plain, QImage::Format_RGB888};
    case Jpeg: {
        const QImage::Format format = image.isGrayscale() ? QImage::Format_Grayscale8 : QImage::Format_RGB888;
        return {alpha ? Layout::JpegFlattened : Layout::Plain, format};
    }
    default:
        return {Layout::Plain, alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888};
    }
}

marlo::image::Image laidOut(const QImage& image, const Plan& plan)
{
    switch (plan.layout) {
    case Layout::GrayAlpha:
        return packGrayAlpha(image);
    case Layout::JpegFlattened:
        return flattenForJpeg(image, plan.format == QImage::Format_Grayscale8);
    default:
        return copyPixels(image.convertToFormat(plan.format));
    }
}

QImage::Format viewFormat(int channels)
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


enum class Decoder { Jpeg, Png, Heif, QtReader };

// By the file's first bytes, whatever its name says: the engine's decoders
// take the file whole, so only a file that starts as one of their pictures
// is read whole. HEIF files open with their file type box; the engine's
// helper sorts out the brands. Anything else goes to Qt's reader, which
// reads headers first.
Decoder decoderFor(const QByteArray& head)
{
    if (head.startsWith("\xFF\xD8\xFF"))
        return Decoder::Jpeg;
    if (head.startsWith("\x89PNG\r\n\x1A\n"))
        return Decoder::Png;
    if (head.mid(4, 4) == "ftyp")
        return Decoder::Heif;
    return Decoder::QtReader;
}

// The orientation stored in a JPEG's Exif data, read from its header alone,
// once the engine has decoded the file.
// Read from the file already open, before its bytes are taken.
QImageIOHandler::Transformations jpegOrientation(QFile& file)
{
    const QImageIOHandler::Transformations orientation = QImageReader(&file, "jpeg").transformation();
    file.seek(0);
    return orientation;
}

QImage oriented(const QImage& image, QImageIOHandler::Transformations orientation)
{
    if (orientation == QImageIOHandler::TransformationNone)
        return image;
    if (orientation == QImageIOHandler::TransformationRotate270)
        return image.transformed(QTransform().rotate(270));
    QImage result = image.mirrored(orientation.testFlag(QImageIOHandler::TransformationMirror),
                                   orientation.testFlag(QImageIOHandler::TransformationFlip));
    if (orientation.testFlag(QImageIOHandler::TransformationRotate90))
        result = result.transformed(QTransform().rotate(90));
    return result;
}

// Inverted CMYK, as Adobe writes it and as Qt's own reader takes it.
QImage fromCmyk(const marlo::image::Image& cmyk)
{
    QImage result(cmyk.width(), cmyk.height(), QImage::Format_RGB888);
    if (result.isNull())
        return result;
    for (int y = 0; y < cmyk.height(); ++y) {
        const uint8_t* in = cmyk.dataPtr() + static_cast<std::size_t>(y) * static_cast<std::size_t>(cmyk.stride());
        uchar* out = result.scanLine(y);
        for (int x = 0; x < cmyk.width(); ++x, in += 4) {
            const int k = in[3];
            *out++ = static_cast<uchar>(k * in[0] / 255);
            *out++ = static_cast<uchar>(k * in[1] / 255);
            *out++ = static_cast<uchar>(k * in[2] / 255);
        }
    }
    return result;
}

QImage fromGrayAlpha(const marlo::image::Image& grayAlpha)
{
    QImage result(grayAlpha.width(), grayAlpha.height(), QImage::Format_RGBA8888);
    if (result.isNull())
        return result;
    for (int y = 0; y < grayAlpha.height(); ++y) {
        const uint8_t* in =
            grayAlpha.dataPtr() + static_cast<std::size_t>(y) * static_cast<std::size_t>(grayAlpha.stride());
        uchar* out = result.scanLine(y);
        for (int x = 0; x < grayAlpha.width(); ++x, in += 2) {
            *out++ = in[0];
            *out++ = in[0];
            *out++ = in[0];
            *out++ = in[1];
        }
    }
    return result;
}

// Formats the engine has no decoder for. The declared size is checked first,
// so that nothing is allocated for a picture the engine would refuse; formats
// the engine decodes itself are never read this way.
DecodedImage decodeWithQt(const QString& path, FileFormat outputFormat, std::optional<bool> pngLossless,
                          int thumbnailPixels)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QByteArray format = reader.format();
    if (format.isEmpty() || format == "jpeg" || format == "jpg" || format == "png" || format == "heic" ||
        format == "heif")
        return {};
    const QSize size = reader.size();
    if (!size.isValid() || !marlo::image::pictureSizeAllowed(size.width(), size.height()))
        return {};
    // The reader gives an animation's first frame; no encoder here keeps the
    // others, and one frame is not what the user gave.
    if (reader.supportsAnimation() && reader.imageCount() > 1)
        return {};
    return prepareImage(reader.read(), outputFormat, pngLossless, thumbnailPixels);
}

// A picture from one of the engine's decoders. When its pixels are already
// laid out as the encoder takes them, the decoder's buffer goes to the task
// as it is: one picture in memory, not two.
DecodedImage prepareDecoded(marlo::image::Image decoded, bool jpeg, QImageIOHandler::Transformations orientation,
                            FileFormat outputFormat, std::optional<bool> pngLossless, int thumbnailPixels)
{
    const int channels = decoded.channelsNumber();
    QImage picture;
    if (channels == 4 && jpeg) {
        picture = fromCmyk(decoded);
    } else if (channels == 2) {
        picture = fromGrayAlpha(decoded);
    } else {
        const QImage::Format format = viewFormat(channels);
        if (format == QImage::Format_Invalid)
            return {};
        picture = QImage(decoded.dataPtr(), decoded.width(), decoded.height(), decoded.stride(), format);
    }
    picture = oriented(picture, orientation);
    if (picture.isNull())
        return {};

    DecodedImage result;
    result.decoded = true;
    result.thumbnail = makeThumbnail(picture, thumbnailPixels);
    const Plan plan = planFor(picture, outputFormat, pngLossless);
    if (plan.layout == Layout::Plain && plan.format == picture.format() && picture.constBits() == decoded.dataPtr())
        result.engineImage = std::move(decoded);
    else
        result.engineImage = laidOut(picture, plan);
    return result;
}
}  // namespace

int clampedQuality(int value)
{
    return std::clamp(value, 0, 100);
}

marlo::imagecompressor::CompressionSettings compressionSettings(const TaskChoice& choice, FileFormat outputFormat,
                                                                 quint64 inputSize)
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
        if (hasLosslessFlag && choice.lossless)
            result.type = CompressionSettings::CompressionType::Lossless;
        else if (hasLosslessFlag || outputFormat == Jpeg)
            result.quality = static_cast<std::size_t>(clampedQuality(choice.quality));
        else
            result.type = CompressionSettings::CompressionType::Lossless;
        break;
    }
    }
    return result;
}

marlo::image::Image asSdkImage(const QImage& image, FileFormat outputFormat, std::optional<bool> pngLossless)
{
    return laidOut(image, planFor(image, outputFormat, pngLossless));
}

int thumbnailPixels(qreal devicePixelRatio)
{
    return static_cast<int>(std::ceil(thumbnailSide * std::max(devicePixelRatio, 1.0)));
}

QImage makeThumbnail(const QImage& image, int side)
{
    const QImage filled = image.scaled(side, side, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    // The row shows the middle of the picture in a square; the rest is not kept.
    return filled.copy((filled.width() - side) / 2, (filled.height() - side) / 2, side, side);
}

DecodedImage prepareImage(const QImage& image, FileFormat outputFormat, std::optional<bool> pngLossless,
                          int thumbnailPixels)
{
    DecodedImage result;
    if (image.isNull())
        return result;
    result.decoded = true;
    result.thumbnail = makeThumbnail(image, thumbnailPixels);
    result.engineImage = asSdkImage(image, outputFormat, pngLossless);
    return result;
}

bool fileSizeAllowed(qint64 bytes)
{
    return bytes >= 0 && static_cast<std::uint64_t>(bytes) <= marlo::image::MaxFileBytes;
}

DecodedImage decodeFile(const QString& path, FileFormat outputFormat,
                        std::optional<bool> pngLossless, int thumbnailPixels)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The engine's decoders take the file whole: its size is checked before
    // anything is allocated for it.
    if (!fileSizeAllowed(file.size())) {
        DecodedImage refused;
        refused.tooLarge = true;
        return refused;
    }
    const Decoder decoder = decoderFor(file.peek(12));
    if (decoder == Decoder::QtReader) {
        file.close();
        return decodeWithQt(path, outputFormat, pngLossless, thumbnailPixels);
    }

    const QImageIOHandler::Transformations orientation =
        decoder == Decoder::Jpeg ? jpegOrientation(file) : QImageIOHandler::TransformationNone;
    marlo::image::RawData data(static_cast<std::size_t>(std::max<qint64>(file.size(), 0)));
    if (file.read(reinterpret_cast<char*>(data.data()), static_cast<qint64>(data.size())) !=
        static_cast<qint64>(data.size()))
        return {};
    file.close();
    marlo::image::Image decoded;
    switch (decoder) {
    case Decoder::Jpeg:
        try {
            decoded = marlo::image::jpeg::Codec().decode(std::move(data));
        } catch (const std::bad_alloc&) {
            throw;  // the memory's fault, not the file's
        } catch (...) {
            return {};
        }
        break;
    case Decoder::Png:
        try {
            decoded = marlo::image::png::Codec().decode(std::move(data));
        } catch (const std::bad_alloc&) {
            throw;
        } catch (...) {
            return {};
        }
        break;
    default:
        try {
            if (!marlo::image::maheif::Codec::decode(std::move(data), decoded))
                return {};
        } catch (const marlo::image::maheif::DecodeStopped&) {
            DecodedImage stopped;
            stopped.stopped = true;
            return stopped;
        }
        break;
    }
    return prepareDecoded(std::move(decoded), decoder == Decoder::Jpeg, orientation, outputFormat, pngLossless,
                          thumbnailPixels);
}

}  // namespace ViewModel::detail
