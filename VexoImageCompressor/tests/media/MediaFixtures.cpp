/*
 * Builds deterministic test pictures, writes them to disk in several formats and reads outputs
 * back. Pictures start as Qt QImages (photo, alphaBlocks, framed) or engine Images
 * (enginePicture). The writers route them through Qt's image writer, the engine's PNG and HEIF
 * codecs, Qt's PDF writer, or hand-built bytes for EXIF and GIF. Every file write goes through
 * writeFile, which throws std::runtime_error on failure, while readFile returns empty bytes
 * instead. damagedPictures encodes one photo in memory, then truncates, splices or relabels the
 * bytes with local helpers that build PNG chunks with a correct CRC but a chosen length field, or
 * patch a JPEG frame header's size.
 */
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
    // Mixes both coordinates into one word with multiplications, xors and shifts, so neighbouring
    // pixels get unrelated values without any random state; the same (x, y) always yields the same
    // grain.
    std::uint32_t v = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u;
    v ^= v >> 13;
    v *= 0x5bd1e995u;
    v ^= v >> 15;
    // v % 17 lies in 0..16, so the result spans -8..8; at (0, 0) every step keeps v at 0, giving
    // -8.
    return static_cast<int>(v % 17u) - 8;
}

int clamp255(int v)
{
    // Keeps a channel in 0..255 before it reaches qRgb or a byte: -8 becomes 0 and 263 becomes
    // 255.
    return v < 0 ? 0 : (v > 255 ? 255 : v);
}

}  // namespace

QImage photo(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // fx and fy run from 0 to just below 1, so the ramps never quite reach 200 or 180; a
            // zero width or height skips the loops entirely.
            const double fx = static_cast<double>(x) / width;
            const double fy = static_cast<double>(y) / height;
            // Each channel is a ramp plus a wave plus grain, clamped: at (0, 0) red is 0 + 0 - 8,
            // clamped to 0, and green is 0 + 40 - 8 = 32. Swapping or shifting the grain's
            // arguments gives each channel different grain.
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
    // ARGB32 is not premultiplied, so setPixel keeps each qRgba as given, including the colour of
    // the fully transparent green block.
    QImage image(32, 32, QImage::Format_ARGB32);
    const QRgb colours[4] = {qRgba(255, 0, 0, 255), qRgba(0, 255, 0, 0), qRgba(0, 0, 255, 128),
                             qRgba(255, 255, 255, 255)};
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            image.setPixel(x, y, colours[(y / 16) * 2 + x / 16]);
    return image;
}

QImage framed(int width, int height, int frameWidth, QRgb frame, QRgb inside)
{
    QImage image(width, height, QImage::Format_RGB32);
    // Fills everything with the frame colour, then paints the inner rectangle. With width 10 and
    // frameWidth 2 the inside covers columns 2 to 7; once frameWidth * 2 reaches the width or
    // height, the loops never run and the whole image is frame.
    image.fill(frame);
    for (int y = frameWidth; y < height - frameWidth; ++y)
        for (int x = frameWidth; x < width - frameWidth; ++x)
            image.setPixel(x, y, inside);
    return image;
}

marlo::image::Image enginePicture(int width, int height, int channels)
{
    std::vector<uint8_t> data;
    // One byte per channel with rows packed back to back, matching the stride width * channels
    // given to the Image below.
    data.reserve(static_cast<std::size_t>(width * height * channels));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // A left-to-right ramp: at width 96, x = 48 gives 48 * 255 / 95 = 128 before grain;
            // std::max keeps a one-pixel-wide picture from dividing by zero.
            const auto level = static_cast<uint8_t>(clamp255(x * 255 / std::max(1, width - 1) + grain(x, y)));
            // Alpha ramps from 0 on the top row to 255 on the bottom row, with no grain.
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
                // The colour case mirrors the ramp in green and puts a vertical ramp of 2 per row,
                // clamped at 255, in blue.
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
    // A short write fails just like a failed open; both throw, so a test never carries on with a
    // half-written input.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

void writeBytes(const QString& path, const std::vector<uint8_t>& bytes)
{
    writeFile(path, QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size())));
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, the same as an empty file.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

void writeWithQt(const QString& path, const QImage& image, const char* format, int quality)
{
    QImageWriter writer(path, format);
    // Qt takes -1 as the format's default quality.
    writer.setQuality(quality);
    if (!writer.write(image))
        throw std::runtime_error("cannot write " + path.toStdString() + ": " + writer.errorString().toStdString());
}

void writeJpegWithOrientation(const QString& path, const QImage& image, int orientation)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    // Encodes in memory first, so the EXIF segment can be spliced in before anything is written.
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
    // Offset 2 is right after the two-byte start-of-image marker, where the APP1 segment must
    // follow; the orientation is stored as one byte through the char cast.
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
    // At 72 dpi one device unit is one point, so a zero-margin page sized in points from the pixel
    // size is covered exactly by the picture: a 400 x 300 photo makes a 400 x 300 point page.
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QSizeF(image.width(), image.height()), QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    painter.drawImage(QRect(0, 0, image.width(), image.height()), image);
    // Ending the painter completes the page before the writer goes out of scope.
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
    // At least 26 bytes are needed so that index 25 exists; only the first four signature bytes
    // are compared.
    if (png.size() < 26 || !png.startsWith("\x89PNG"))
        return -1;
    // Offset 25 follows the 8-byte signature, the chunk length and type (8 bytes), the width and
    // height (8 bytes) and the bit depth (1 byte).
    return static_cast<unsigned char>(png.at(25));
}

marlo::image::Image decodeHeic(const QString& path)
{
    const QByteArray bytes = readFile(path);
    marlo::image::Image image;
    // The image starts default-constructed and is returned as the decoder leaves it; an unreadable
    // file reaches the decoder as empty data.
    marlo::image::maheif::Codec::decode(marlo::image::RawData(bytes.begin(), bytes.end()), image);
    return image;
}

namespace {

QByteArray encoded(const QImage& image, const char* format, bool progressive = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(90);
    writer.setProgressiveScanWrite(progressive);
    if (!writer.write(image))
        throw std::runtime_error("cannot encode the fixture");
    return bytes;
}

quint32 pngCrc(const QByteArray& bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= static_cast<quint8>(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray bigEndian(quint32 value)
{
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>((value >> (24 - 8 * i)) & 0xFF);
    return bytes;
}

// A PNG chunk with the given length field, whatever the data's real size.
QByteArray pngChunk(const char* type, const QByteArray& data, quint32 length)
{
    const QByteArray typed = QByteArray(type) + data;
    // The CRC covers type and data but not the length, so a chunk with a false length still
    // carries a valid CRC over the bytes actually present.
    return bigEndian(length) + typed + bigEndian(pngCrc(typed));
}

QByteArray pngHeader(quint32 width, quint32 height)
{
    // Bit depth 8 and colour type 2 (RGB), then zero compression, filter and interlace bytes.
    const QByteArray ihdr = bigEndian(width) + bigEndian(height) + QByteArray("\x08\x02\x00\x00\x00", 5);
    // The signature (8) plus the IHDR chunk (4 + 4 + 13 + 4) is 33 bytes, the same span any PNG
    // opens with, which is why damagedPictures attaches png.mid(33) to a new header.
    return QByteArray("\x89PNG\r\n\x1A\n", 8) + pngChunk("IHDR", ihdr, 13);
}

// The JPEG with the frame header's height and width replaced.
QByteArray withJpegSize(QByteArray jpeg, quint16 width, quint16 height)
{
    // Only a baseline frame header is searched for; a progressive JPEG has none, so this throws.
    const int frame = jpeg.indexOf("\xFF\xC0");
    if (frame < 0)
        throw std::runtime_error("no baseline frame header");
    // After the marker come a two-byte length and one precision byte, so height sits at offsets
    // 5-6 and width at 7-8, both big-endian: 20000 becomes 0x4E 0x20.
    jpeg[frame + 5] = static_cast<char>(height >> 8);
    jpeg[frame + 6] = static_cast<char>(height & 0xFF);
    jpeg[frame + 7] = static_cast<char>(width >> 8);
    jpeg[frame + 8] = static_cast<char>(width & 0xFF);
    return jpeg;
}

}  // namespace

std::vector<DamagedFile> damagedPictures()
{
    const QImage picture = photo(160, 120);
    const QByteArray jpeg = encoded(picture, "jpg");
    const QByteArray progressive = encoded(picture, "jpg", true);
    const QByteArray png = encoded(picture, "png");
    // The first start-of-scan marker; after it comes the entropy-coded picture data.
    const int scan = jpeg.indexOf("\xFF\xDA");
    QByteArray markerInScan = jpeg;
    // Places a marker halfway into the scan data: with the scan at byte 600 of a 6000-byte file,
    // at 600 + 2700 = 3300.
    markerInScan.insert(scan + (jpeg.size() - scan) / 2, "\xFF\xC4", 2);

    // The 20000 x 20000 file keeps only 40 bytes past the scan start, so it stays small, while
    // 65000 x 65000 keeps everything. The gigabyte chunks claim 0x7FFFFFF0 bytes, just under 2
    // GiB, while only 11 or 5 bytes follow; the zTXt one is followed by the real PNG's remaining
    // chunks.
    return {
        {QStringLiteral("cut-short.jpg"), jpeg.left(jpeg.size() * 2 / 3)},
        {QStringLiteral("cut-short-progressive.jpg"), progressive.left(progressive.size() / 2)},
        {QStringLiteral("marker-in-scan.jpg"), markerInScan},
        {QStringLiteral("claims-20000x20000.jpg"), withJpegSize(jpeg.left(scan + 40), 20000, 20000)},
        {QStringLiteral("claims-65000x65000.jpg"), withJpegSize(jpeg, 65000, 65000)},
        {QStringLiteral("cut-short.png"), png.left(png.size() / 2)},
        {QStringLiteral("claims-100000x100000.png"), pngHeader(100000, 100000) + png.mid(33)},
        {QStringLiteral("chunk-of-gigabytes.png"),
         pngHeader(16, 16) + pngChunk("iTXt", QByteArray("key\0\0\0\0text", 11), 0x7FFFFFF0u)},
        {QStringLiteral("text-chunk-of-gigabytes.png"),
         pngHeader(16, 16) + pngChunk("zTXt", QByteArray("key\0\0", 5), 0x7FFFFFF0u) + png.mid(33)},
    };
}

}  // namespace marlo::test::media
