#include "MediaFixtures.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QPdfWriter>

#include <marlo/maheif/Codec.h>
#include <marlo/png/Codec.h>

namespace marlo::test::media {

namespace {

// Small, fixed pseudo-random grain.
int grain(int x, int y)
{
    std::uint32_t v = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u;
    v ^= v >> 13;
    v *= 0x5bd1e995u;
    v ^= v >> 15;
    return static_cast<int>(v % 17u) - 8;
}

int clamp255(int v)
{
    return v < 0 ? 0 : (v > 255 ? 255 : v);
}

void writeBytes(const QString& path, const std::vector<uint8_t>& bytes)
{
    writeFile(path, QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size())));
}

}  // namespace

QImage photo(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const double fx = static_cast<double>(x) / width;
            const double fy = static_cast<double>(y) / height;
            const int r = clamp255(static_cast<int>(200 * fx + 30 * std::sin(fy * 7)) + grain(x, y));
            const int g = clamp255(static_cast<int>(180 * fy + 40 * std::cos(fx * 5)) + grain(y, x));
            const int b = clamp255(static_cast<int>(120 + 100 * std::sin((fx + fy) * 3)) + grain(x + 7, y));
            line[x] = qRgb(r, g, b);
        }
    }
    return image;
}

QImage alphaBlocks()
{
    QImage image(32, 32, QImage::Format_ARGB32);
    const QRgb colours[4] = {qRgba(255, 0, 0, 255), qRgba(0, 255, 0, 0), qRgba(0, 0, 255, 128),
                             qRgba(255, 255, 255, 255)};
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            image.setPixel(x, y, colours[(y / 16) * 2 + x / 16]);
    return image;
}

marlo::image::Image enginePicture(int width, int height, int channels)
{
    std::vector<uint8_t> data;
    data.reserve(static_cast<std::size_t>(width * height * channels));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto level = static_cast<uint8_t>(clamp255(x * 255 / std::max(1, width - 1) + grain(x, y)));
            const auto alpha = static_cast<uint8_t>(y * 255 / std::max(1, height - 1));
            switch (channels) {
            case 1:
                data.push_back(level);
                break;
            case 2:
                data.push_back(level);
                data.push_back(alpha);
                break;
            default:
                data.push_back(level);
                data.push_back(static_cast<uint8_t>(255 - level));
                data.push_back(static_cast<uint8_t>(clamp255(y * 2)));
                if (channels == 4)
                    data.push_back(alpha);
                break;
            }
        }
    }
    return marlo::image::Image(std::move(data), width, height, width * channels, channels);
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

void writeWithQt(const QString& path, const QImage& image, const char* format, int quality)
{
    QImageWriter writer(path, format);
    writer.setQuality(quality);
    if (!writer.write(image))
        throw std::runtime_error("cannot write " + path.toStdString() + ": " + writer.errorString().toStdString());
}

void writeJpegWithOrientation(const QString& path, const QImage& image, int orientation)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "jpg", 95))
        throw std::runtime_error("cannot encode the JPEG");

    // APP1: "Exif", a little-endian TIFF header and one IFD entry, the
    // orientation as a SHORT.
    const char exif[] = {
        '\xFF', '\xE1', 0x00, 0x22, 'E', 'x', 'i', 'f', 0, 0,
        'I', 'I', 0x2A, 0x00, 0x08, 0x00, 0x00, 0x00,
        0x01, 0x00,
        0x12, 0x01, 0x03, 0x00, 0x01, 0x00, 0x00, 0x00, static_cast<char>(orientation), 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00};
    jpeg.insert(2, QByteArray(exif, sizeof exif));
    writeFile(path, jpeg);
}

void writeEnginePng(const QString& path, const marlo::image::Image& image)
{
    marlo::image::png::Codec codec;
    writeBytes(path, codec.encode(image, boost::none));
}

void writeHeic(const QString& path, const marlo::image::Image& image, int quality)
{
    marlo::image::maheif::Codec codec;
    writeBytes(path, codec.encode(image, quality));
}

void writePdf(const QString& path, const QImage& image)
{
    QPdfWriter writer(path);
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QSizeF(image.width(), image.height()), QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    painter.drawImage(QRect(0, 0, image.width(), image.height()), image);
    painter.end();
}

void writeGif(const QString& path)
{
    // One transparent pixel.
    const unsigned char gif[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80, 0x00, 0x00, 0xFF, 0xFF,
                                 0xFF, 0x00, 0x00, 0x00, 0x21, 0xF9, 0x04, 0x01, 0x00, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00,
                                 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};
    writeFile(path, QByteArray(reinterpret_cast<const char*>(gif), sizeof gif));
}

int pngColorType(const QByteArray& png)
{
    if (png.size() < 26 || !png.startsWith("\x89PNG"))
        return -1;
    return static_cast<unsigned char>(png.at(25));
}

marlo::image::Image decodeHeic(const QString& path)
{
    const QByteArray bytes = readFile(path);
    marlo::image::Image image;
    marlo::image::maheif::Codec::decode(marlo::image::RawData(bytes.begin(), bytes.end()), image);
    return image;
}

}  // namespace marlo::test::media
