// Draws the family's and the product's pictures and sounds at build time, with
// the resource file that lists them.
//
//   vexo-image-tool status <output folder>   status icons ("VexoImg", ":/image")
//   vexo-image-tool app <output folder>      window icon, logo and message-box
//                                           icon ("AppIcon"), the product's
//                                           pictures ("Image") and the alert
//                                           sound ("Audio")

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>
#include <QString>
#include <QStringList>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <numbers>
#include <vector>

namespace {

// Drawings use a 24 x 24 grid scaled to the output size.
using Draw = std::function<void(QPainter&)>;

struct Picture {
    QString name;
    Draw draw;
};

const QColor ink("#3c3c43");
const QColor accent("#3f66ff");
const QColor accentDark("#2741b8");

QPen line(const QColor& color = ink, double width = 2.0)
{
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void stroke(QPainter& p, const QColor& color = ink, double width = 2.0)
{
    p.setPen(line(color, width));
    p.setBrush(Qt::NoBrush);
}

void fill(QPainter& p, const QColor& color)
{
    p.setPen(Qt::NoPen);
    p.setBrush(color);
}

QImage render(const Draw& draw, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 24.0, size / 24.0);
    draw(p);
    return image;
}

bool write(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

QByteArray png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

void putLe(QByteArray& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(static_cast<char>((value >> (8 * i)) & 0xff));
}

// An icon file holding one PNG image per size.
QByteArray ico(const std::vector<QImage>& images)
{
    QByteArray out;
    putLe(out, 0, 2);
    putLe(out, 1, 2);
    putLe(out, static_cast<std::uint32_t>(images.size()), 2);
    std::vector<QByteArray> data;
    for (const QImage& image : images)
        data.push_back(png(image));
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const int side = images[i].width();
        out.append(static_cast<char>(side >= 256 ? 0 : side));
        out.append(static_cast<char>(side >= 256 ? 0 : side));
        putLe(out, 0, 2);   // no palette, reserved
        putLe(out, 1, 2);   // planes
        putLe(out, 32, 2);  // bits per pixel
        putLe(out, static_cast<std::uint32_t>(data[i].size()), 4);
        putLe(out, offset, 4);
        offset += static_cast<std::uint32_t>(data[i].size());
    }
    for (const QByteArray& bytes : data)
        out.append(bytes);
    return out;
}

// A short two-tone chime: 16-bit mono PCM at 22050 Hz with a fading envelope.
QByteArray chime()
{
    constexpr int rate = 22050;
    constexpr int samples = rate * 35 / 100;
    QByteArray pcm;
    for (int i = 0; i < samples; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double frequency = i < samples / 2 ? 880.0 : 1318.5;
        const double envelope = std::exp(-6.0 * t) * std::min(1.0, i / 200.0);
        const auto value = static_cast<std::int16_t>(
            std::lround(9000.0 * envelope * std::sin(2.0 * std::numbers::pi * frequency * t)));
        putLe(pcm, static_cast<std::uint16_t>(value), 2);
    }
    QByteArray out("RIFF");
    putLe(out, 36 + static_cast<std::uint32_t>(pcm.size()), 4);
    out.append("WAVEfmt ");
    putLe(out, 16, 4);
    putLe(out, 1, 2);  // PCM
    putLe(out, 1, 2);  // mono
    putLe(out, rate, 4);
    putLe(out, rate * 2, 4);
    putLe(out, 2, 2);
    putLe(out, 16, 2);
    out.append("data");
    putLe(out, static_cast<std::uint32_t>(pcm.size()), 4);
    out.append(pcm);
    return out;
}

// The product's mark: a blue tile with two arrows pressing a frame together.
void logo(QPainter& p)
{
    QLinearGradient gradient(0, 0, 24, 24);
    gradient.setColorAt(0, accent);
    gradient.setColorAt(1, accentDark);
    p.setPen(Qt::NoPen);
    p.setBrush(gradient);
    p.drawRoundedRect(QRectF(1, 1, 22, 22), 5, 5);
    stroke(p, Qt::white, 1.8);
    p.drawRect(QRectF(8.5, 8.5, 7, 7));
    p.drawLine(QPointF(4, 4), QPointF(7.5, 7.5));
    p.drawPolyline(QPolygonF({QPointF(7.5, 4.8), QPointF(7.5, 7.5), QPointF(4.8, 7.5)}));
    p.drawLine(QPointF(20, 20), QPointF(16.5, 16.5));
    p.drawPolyline(QPolygonF({QPointF(16.5, 19.2), QPointF(16.5, 16.5), QPointF(19.2, 16.5)}));
}

void circleBadge(QPainter& p, const QColor& color, const std::function<void(QPainter&)>& glyph)
{
    fill(p, color);
    p.drawEllipse(QRectF(1, 1, 22, 22));
    glyph(p);
}

std::vector<Picture> statusPictures()
{
    return {
        {"status-facebook",
         [](QPainter& p) {
             circleBadge(p, QColor("#1877f2"), [](QPainter& q) {
                 stroke(q, Qt::white, 2.2);
                 q.drawLine(QPointF(13, 8), QPointF(13, 19));
                 q.drawArc(QRectF(13, 5.5, 5, 5), 90 * 16, 90 * 16);
                 q.drawLine(QPointF(10, 12), QPointF(16, 12));
             });
         }},
        {"status-globe",
         [](QPainter& p) {
             circleBadge(p, QColor("#5b6478"), [](QPainter& q) {
                 stroke(q, Qt::white, 1.4);
                 q.drawEllipse(QRectF(6, 6, 12, 12));
                 q.drawEllipse(QRectF(9.5, 6, 5, 12));
                 q.drawLine(QPointF(6, 12), QPointF(18, 12));
             });
         }},
        {"status-reddit",
         [](QPainter& p) {
             circleBadge(p, QColor("#ff4500"), [](QPainter& q) {
                 fill(q, Qt::white);
                 q.drawEllipse(QRectF(6, 9.5, 12, 8));
                 q.drawEllipse(QRectF(15.5, 5, 3, 3));
                 fill(q, QColor("#ff4500"));
                 q.drawEllipse(QRectF(9, 12, 2, 2));
                 q.drawEllipse(QRectF(13, 12, 2, 2));
             });
         }},
        {"status-twitter",
         [](QPainter& p) {
             circleBadge(p, QColor("#1d9bf0"), [](QPainter& q) {
                 fill(q, Qt::white);
                 QPainterPath bird;
                 bird.moveTo(6, 15);
                 bird.cubicTo(10, 17, 16, 15, 17, 9);
                 bird.lineTo(18.5, 7.5);
                 bird.lineTo(16, 8);
                 bird.cubicTo(14, 6, 11, 8, 12, 10.5);
                 bird.cubicTo(9.5, 10.5, 8, 9.5, 6.5, 8);
                 bird.cubicTo(6, 10, 7, 11.5, 8.5, 12);
                 bird.cubicTo(8, 13.5, 7, 14.5, 6, 15);
                 q.drawPath(bird);
             });
         }},
        {"status-youtube",
         [](QPainter& p) {
             circleBadge(p, QColor("#ff0000"), [](QPainter& q) {
                 fill(q, Qt::white);
                 q.drawPolygon(QPolygonF({QPointF(10, 8), QPointF(16.5, 12), QPointF(10, 16)}));
             });
         }},
    };
}

void arrowRight(QPainter& p, double y, double from, double to)
{
    p.drawLine(QPointF(from, y), QPointF(to, y));
    p.drawPolyline(QPolygonF({QPointF(to - 3, y - 3), QPointF(to, y), QPointF(to - 3, y + 3)}));
}

std::vector<Picture> productPictures()
{
    return {
        {"add-more-compress",
         [](QPainter& p) {
             stroke(p, accent);
             p.drawRoundedRect(QRectF(3, 3, 18, 18), 3, 3);
             p.drawLine(QPointF(12, 8), QPointF(12, 16));
             p.drawLine(QPointF(8, 12), QPointF(16, 12));
         }},
        {"arrow-right-left-24",
         [](QPainter& p) {
             stroke(p);
             arrowRight(p, 8, 4, 20);
             p.drawLine(QPointF(20, 16), QPointF(4, 16));
             p.drawPolyline(QPolygonF({QPointF(7, 13), QPointF(4, 16), QPointF(7, 19)}));
         }},
        {"exit-full-screen",
         [](QPainter& p) {
             stroke(p);
             p.drawPolyline(QPolygonF({QPointF(4, 9), QPointF(9, 9), QPointF(9, 4)}));
             p.drawPolyline(QPolygonF({QPointF(15, 4), QPointF(15, 9), QPointF(20, 9)}));
             p.drawPolyline(QPolygonF({QPointF(4, 15), QPointF(9, 15), QPointF(9, 20)}));
             p.drawPolyline(QPolygonF({QPointF(15, 20), QPointF(15, 15), QPointF(20, 15)}));
         }},
        {"full-screen",
         [](QPainter& p) {
             stroke(p);
             p.drawPolyline(QPolygonF({QPointF(4, 9), QPointF(4, 4), QPointF(9, 4)}));
             p.drawPolyline(QPolygonF({QPointF(15, 4), QPointF(20, 4), QPointF(20, 9)}));
             p.drawPolyline(QPolygonF({QPointF(4, 15), QPointF(4, 20), QPointF(9, 20)}));
             p.drawPolyline(QPolygonF({QPointF(15, 20), QPointF(20, 20), QPointF(20, 15)}));
         }},
        {"icon-pdf",
         [](QPainter& p) {
             fill(p, QColor("#e5252a"));
             p.drawPolygon(QPolygonF({QPointF(5, 2), QPointF(15, 2), QPointF(20, 7), QPointF(20, 22), QPointF(5, 22)}));
             fill(p, QColor("#f8b4b5"));
             p.drawPolygon(QPolygonF({QPointF(15, 2), QPointF(20, 7), QPointF(15, 7)}));
             stroke(p, Qt::white, 1.5);
             p.drawLine(QPointF(8, 12), QPointF(17, 12));
             p.drawLine(QPointF(8, 15.5), QPointF(17, 15.5));
             p.drawLine(QPointF(8, 19), QPointF(13, 19));
         }},
        {"logo", logo},
        {"multicompress",
         [](QPainter& p) {
             stroke(p, accent);
             p.drawRoundedRect(QRectF(3, 6, 13, 13), 2, 2);
             p.drawPolyline(QPolygonF({QPointF(7, 3), QPointF(19, 3), QPointF(19, 15)}));
             p.drawLine(QPointF(6.5, 12.5), QPointF(12.5, 12.5));
         }},
        {"one-screen",
         [](QPainter& p) {
             stroke(p);
             p.drawRoundedRect(QRectF(3, 5, 18, 14), 2, 2);
         }},
        {"split-screen",
         [](QPainter& p) {
             stroke(p);
             p.drawRoundedRect(QRectF(3, 5, 18, 14), 2, 2);
             p.drawLine(QPointF(12, 3), QPointF(12, 21));
         }},
        {"two-screens",
         [](QPainter& p) {
             stroke(p);
             p.drawRoundedRect(QRectF(2, 6, 9, 12), 2, 2);
             p.drawRoundedRect(QRectF(13, 6, 9, 12), 2, 2);
         }},
    };
}

QString qrc(const QString& prefix, const QStringList& files)
{
    QString text = QStringLiteral("<RCC>\n  <qresource prefix=\"%1\">\n").arg(prefix);
    for (const QString& file : files)
        text += QStringLiteral("    <file>%1</file>\n").arg(file);
    text += QStringLiteral("  </qresource>\n</RCC>\n");
    return text;
}

// Each picture at 32 and 64 pixels (the "@2x" form).
bool writePictures(const QDir& dir, const std::vector<Picture>& pictures, QStringList& files)
{
    for (const Picture& picture : pictures) {
        for (int scale : {1, 2}) {
            const QString name = picture.name + (scale == 2 ? QStringLiteral("@2x.png") : QStringLiteral(".png"));
            if (!write(dir.filePath(name), png(render(picture.draw, 32 * scale))))
                return false;
            files << name;
        }
    }
    return true;
}

bool writeStatus(const QDir& dir)
{
    QStringList files;
    return writePictures(dir, statusPictures(), files) &&
           write(dir.filePath(QStringLiteral("VexoImg.qrc")), qrc(QStringLiteral("/image"), files).toUtf8());
}

bool writeApp(const QDir& dir)
{
    QStringList iconFiles{QStringLiteral("application-icon.ico")};
    if (!write(dir.filePath(iconFiles.first()),
               ico({render(logo, 16), render(logo, 32), render(logo, 48), render(logo, 256)})))
        return false;
    for (const char* base : {"application-logo", "osx-messagebox-icon"}) {
        for (int scale : {1, 2}) {
            const QString name = QString::fromLatin1(base) + (scale == 2 ? QStringLiteral("@2x.png") : QStringLiteral(".png"));
            if (!write(dir.filePath(name), png(render(logo, 64 * scale))))
                return false;
            iconFiles << name;
        }
    }
    QStringList imageFiles;
    if (!writePictures(dir, productPictures(), imageFiles))
        return false;
    return write(dir.filePath(QStringLiteral("AppIcon.qrc")), qrc(QStringLiteral("/image"), iconFiles).toUtf8()) &&
           write(dir.filePath(QStringLiteral("Image.qrc")), qrc(QStringLiteral("/image"), imageFiles).toUtf8()) &&
           write(dir.filePath(QStringLiteral("alert.wav")), chime()) &&
           write(dir.filePath(QStringLiteral("Audio.qrc")),
                 qrc(QStringLiteral("/audio"), {QStringLiteral("alert.wav")}).toUtf8());
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s status|app <output folder>\n", argv[0]);
        return 2;
    }
    const QString mode = QString::fromLocal8Bit(argv[1]);
    QDir dir(QString::fromLocal8Bit(argv[2]));
    if (!dir.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot create %s\n", argv[2]);
        return 1;
    }
    if (mode == QLatin1String("status"))
        return writeStatus(dir) ? 0 : 1;
    if (mode == QLatin1String("app"))
        return writeApp(dir) ? 0 : 1;
    std::fprintf(stderr, "unknown mode %s\n", argv[1]);
    return 2;
}
