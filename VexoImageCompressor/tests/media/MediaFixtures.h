#pragma once

// Input files made by the tests, and ways to read outputs back.

#include <vector>

#include <QByteArray>
#include <QImage>
#include <QString>

#include <marlo/image/Image.h>

namespace marlo::test::media {

// A smooth colour picture with some deterministic grain: compresses like a
// photograph. Opaque.
QImage photo(int width, int height);

// Flat blocks of colour and alpha: 2 x 2 blocks of 16 x 16 pixels, left to
// right and top to bottom: opaque red, fully transparent green, half
// transparent blue, opaque white.
QImage alphaBlocks();

// One colour inside a frame of another, the frame's width pixels wide on
// every side: where a picture's edge shows, and how much of it. Opaque.
QImage framed(int width, int height, int frameWidth, QRgb frame, QRgb inside);

// Pixels of the given channel count (1 gray, 2 gray+alpha, 3 RGB, 4 RGBA),
// gray when the count is 1 or 2, with an alpha ramp when it is 2 or 4.
marlo::image::Image enginePicture(int width, int height, int channels);

void writeFile(const QString& path, const QByteArray& bytes);
void writeBytes(const QString& path, const std::vector<uint8_t>& bytes);
QByteArray readFile(const QString& path);

// Through Qt's writer ("jpg", "png", "bmp", "webp").
void writeWithQt(const QString& path, const QImage& image, const char* format, int quality = -1);
// A JPEG whose EXIF block asks for the given orientation (6: turn 90 degrees
// clockwise to show it).
void writeJpegWithOrientation(const QString& path, const QImage& image, int orientation);
// Through the engine's lossless PNG encoder, any channel count.
void writeEnginePng(const QString& path, const marlo::image::Image& image);
// Through the engine's HEIF encoder.
void writeHeic(const QString& path, const marlo::image::Image& image, int quality);
// A one-page PDF showing the picture.
void writePdf(const QString& path, const QImage& image);
// A one-pixel GIF (Qt reads GIF but does not write it).
void writeGif(const QString& path);

// Damaged JPEG and PNG files, each a few kB at most and named for what is
// wrong with it: cut short (baseline, progressive, PNG), a marker inside the
// picture data, a header claiming a picture far over any decoder's limit, a
// chunk whose length claims gigabytes. None of them is a picture.
struct DamagedFile {
    QString name;
    QByteArray bytes;
};
std::vector<DamagedFile> damagedPictures();

// The colour type byte of a PNG's header (0 gray, 2 RGB, 4 gray+alpha, 6
// RGBA), -1 when the bytes are no PNG.
int pngColorType(const QByteArray& png);
// The HEIF decoder's view of a file; channels -1 when it fails.
marlo::image::Image decodeHeic(const QString& path);

}  // namespace marlo::test::media
