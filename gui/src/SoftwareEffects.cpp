#include "SoftwareEffects.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QImageReader>
#include <QPainter>
#include <QQuickWindow>
#include <QQmlEngine>
#include <QQuickImageProvider>

namespace Gui {

namespace {

// Bounds the shape's size so the float plane stays limited: at most (8192 + 2·64)² entries.
constexpr int maxShadowSide = 8192;
constexpr int maxBlur = 64;

QString colourPart(const QColor& color)
{
    // HexArgb gives "#AARRGGBB"; the '#' is dropped here and put back by the provider, e.g. opaque
    // red -> "ffff0000".
    return color.name(QColor::HexArgb).mid(1);
}

// Base64url keeps the source's own delimiters out of the picture's address.
QString sourcePart(const QUrl& source)
{
    return QString::fromLatin1(source.toEncoded().toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QUrl effectUrl(const QString& path)
{
    return QUrl(QStringLiteral("image://%1/%2").arg(QLatin1String(SoftwareEffects::providerId), path));
}

// Only pictures of the program itself and local files: the provider runs on
// Qt's loader thread, where nothing may reach the network.
QString localPath(const QUrl& source)
{
    // A qrc:/icons/a.png address becomes the resource path ":/icons/a.png".
    if (source.scheme() == QLatin1String("qrc"))
        return QLatin1Char(':') + source.path();
    if (source.isLocalFile())
        return source.toLocalFile();
    return {};
}

// Read as Image reads it: fitted into the size asked for (one side may be
// left free), made smaller but never larger unless the picture is drawn
// from vectors.
QImage readPicture(const QString& path, const QSize& requested)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize original = reader.size();
    // With one side requested, the other keeps the aspect ratio: 200x100 asked for width 50 gives
    // 50x25; with both asked for 100x100 it gives 100x50.
    if (original.isValid() && (requested.width() > 0 || requested.height() > 0)) {
        QSize fitted = original;
        if (requested.width() > 0 && requested.height() > 0)
            fitted = original.scaled(requested, Qt::KeepAspectRatio);
        else if (requested.width() > 0)
            fitted = QSize(requested.width(), std::max(1, original.height() * requested.width() / original.width()));
        else
            fitted = QSize(std::max(1, original.width() * requested.height() / original.height()), requested.height());
        // Vector pictures are rendered at the fitted size even when it is larger; raster ones are
        // only shrunk.
        const bool vector = reader.format().startsWith("svg");
        if (vector || fitted.width() < original.width() || fitted.height() < original.height())
            reader.setScaledSize(fitted);
    }
    QImage picture = reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The reader takes "@2x" in a name for a scale; here a pixel is a pixel.
    picture.setDevicePixelRatio(1);
    return picture;
}

// Every pixel takes the colour; coverage is the picture's alpha times the
// colour's.
void tint(QImage& picture, const QColor& color)
{
    QPainter painter(&picture);
    // SourceIn keeps the destination's alpha and replaces its colour, so the colour's alpha
    // multiplies the picture's.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(picture.rect(), color);
}

QImage cutToCircle(const QImage& picture)
{
    QImage cut(picture.size(), QImage::Format_ARGB32_Premultiplied);
    cut.fill(Qt::transparent);
    QPainter painter(&cut);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QBrush(picture));
    // Half the shorter side: a 100x40 picture gets radius 20, a pill with round ends.
    const qreal radius = std::min(picture.width(), picture.height()) / 2.0;
    painter.drawRoundedRect(QRectF(picture.rect()), radius, radius);
    return cut;
}

// One pass of a separable Gaussian over an 8-bit coverage plane.
void blurPass(std::vector<float>& plane, int width, int height, int blur, const std::vector<float>& kernel,
              bool rows)
{
    // Results go to a separate buffer so each output sums the unblurred values of its line.
    std::vector<float> line(static_cast<size_t>(rows ? width : height));
    const int lines = rows ? height : width;
    const int length = rows ? width : height;
    for (int l = 0; l < lines; ++l) {
        auto at = [&](int i) -> float& {
            return rows ? plane[static_cast<size_t>(l) * width + i] : plane[static_cast<size_t>(i) * width + l];
        };
        for (int i = 0; i < length; ++i) {
            float sum = 0;
            for (int k = -blur; k <= blur; ++k) {
                const int j = i + k;
                // Taps past the ends are dropped without renormalising, so coverage thins toward
                // the picture's border.
                if (j >= 0 && j < length)
                    sum += kernel[static_cast<size_t>(k + blur)] * at(j);
            }
            line[static_cast<size_t>(i)] = sum;
        }
        for (int i = 0; i < length; ++i)
            at(i) = line[static_cast<size_t>(i)];
    }
}

// The shape's shadow, offset by (dx, dy) from the shape itself; none falls
// where the shape lies, since the shape is drawn over or under it.
QImage shadowPicture(int width, int height, int cornerRadius, int blur, qreal deviation, int dx, int dy,
                     const QColor& color)
{
    width = std::clamp(width, 1, maxShadowSide);
    height = std::clamp(height, 1, maxShadowSide);
    blur = std::clamp(blur, 0, maxBlur);
    cornerRadius = std::clamp(cornerRadius, 0, std::min(width, height) / 2);
    // Blur widens each side by its radius: 100x50 with blur 10 gives 120x70, with the shape drawn
    // at (10, 10).
    const int fullWidth = width + 2 * blur;
    const int fullHeight = height + 2 * blur;

    QImage shape(fullWidth, fullHeight, QImage::Format_Alpha8);
    auto drawShape = [&](qreal x, qreal y) {
        shape.fill(0);
        QPainter painter(&shape);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawRoundedRect(QRectF(x, y, width, height), cornerRadius, cornerRadius);
    };
    drawShape(blur, blur);
    std::vector<float> plane(static_cast<size_t>(fullWidth) * fullHeight);
    for (int y = 0; y < fullHeight; ++y) {
        const uchar* line = shape.constScanLine(y);
        for (int x = 0; x < fullWidth; ++x)
            plane[static_cast<size_t>(y) * fullWidth + x] = line[x] / 255.0f;
    }
    if (blur > 0 && deviation > 0) {
        std::vector<float> kernel(static_cast<size_t>(2 * blur + 1));
        float total = 0;
        for (int k = -blur; k <= blur; ++k)
            total += kernel[static_cast<size_t>(k + blur)] = std::exp(-(k * k) / float(2 * deviation * deviation));
        for (float& weight : kernel)
            weight /= total;
        // Rows then columns: two one-dimensional passes give the same result as the
        // two-dimensional Gaussian.
        blurPass(plane, fullWidth, fullHeight, blur, kernel, true);
        blurPass(plane, fullWidth, fullHeight, blur, kernel, false);
    }

    // The shape where it stands: its own colour hides the shadow there.
    dx = std::clamp(dx, -blur, blur);
    dy = std::clamp(dy, -blur, blur);
    drawShape(blur - dx, blur - dy);
    for (int y = 0; y < fullHeight; ++y) {
        const uchar* line = shape.constScanLine(y);
        for (int x = 0; x < fullWidth; ++x)
            plane[static_cast<size_t>(y) * fullWidth + x] *= 1.0f - line[x] / 255.0f;
    }

    QImage shadow(fullWidth, fullHeight, QImage::Format_ARGB32_Premultiplied);
    const float alpha = static_cast<float>(color.alphaF());
    for (int y = 0; y < fullHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(shadow.scanLine(y));
        for (int x = 0; x < fullWidth; ++x) {
            // Premultiplied output: every channel is scaled by coverage; a colour of alpha 0.5 at
            // coverage 0.5 gives alpha qRound(63.75) = 64.
            const float coverage = std::clamp(plane[static_cast<size_t>(y) * fullWidth + x], 0.0f, 1.0f) * alpha;
            line[x] = qRgba(qRound(color.red() * coverage), qRound(color.green() * coverage),
                            qRound(color.blue() * coverage), qRound(255 * coverage));
        }
    }
    return shadow;
}

class EffectsProvider : public QQuickImageProvider {
public:
    EffectsProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override
    {
        // Base64url uses no '/', so the encoded source never splits.
        const QImage picture = make(id.split(QLatin1Char('/')), requestedSize);
        if (size)
            *size = picture.size();
        return picture;
    }

private:
    static QImage make(const QStringList& parts, const QSize& requestedSize)
    {
        const QString& kind = parts.value(0);
        // Tint and round take exactly colour and source; any other count falls through to an empty
        // image.
        if ((kind == QLatin1String("tint") || kind == QLatin1String("round")) && parts.size() == 3) {
            const QColor color(QLatin1Char('#') + parts[1]);
            const QUrl source = QUrl::fromEncoded(QByteArray::fromBase64(
                parts[2].toLatin1(), QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
            const QString path = localPath(source);
            if (!color.isValid() || path.isEmpty())
                return {};
            QImage picture = readPicture(path, requestedSize);
            if (picture.isNull())
                return {};
            // A fully transparent colour skips recolouring, which lets rounded keep the picture's
            // own colours.
            if (color.alpha() > 0)
                tint(picture, color);
            return kind == QLatin1String("round") ? cutToCircle(picture) : picture;
        }
        if (kind == QLatin1String("shadow") && parts.size() == 9) {
            // All seven numbers must parse, and the colour must be valid, or nothing is drawn.
            bool ok[7] = {};
            const int width = parts[1].toInt(&ok[0]);
            const int height = parts[2].toInt(&ok[1]);
            const int cornerRadius = parts[3].toInt(&ok[2]);
            const int blur = parts[4].toInt(&ok[3]);
            const qreal deviation = parts[5].toDouble(&ok[4]);
            const int dx = parts[6].toInt(&ok[5]);
            const int dy = parts[7].toInt(&ok[6]);
            const QColor color(QLatin1Char('#') + parts[8]);
            if (std::find(std::begin(ok), std::end(ok), false) != std::end(ok) || !color.isValid())
                return {};
            return shadowPicture(width, height, cornerRadius, blur, deviation, dx, dy, color);
        }
        return {};
    }
};

}  // namespace

SoftwareEffects::SoftwareEffects(QQmlEngine* engine)
{
    // Registers only when the engine has no provider under this id; the engine takes ownership of
    // the provider.
    if (engine && !engine->imageProvider(QLatin1String(providerId)))
        engine->addImageProvider(QLatin1String(providerId), new EffectsProvider);
}

bool SoftwareEffects::active()
{
    return QQuickWindow::sceneGraphBackend() == QLatin1String("software");
}

QUrl SoftwareEffects::tinted(const QUrl& source, const QColor& color) const
{
    // Non-local sources come back unchanged rather than as an effect address.
    if (localPath(source).isEmpty())
        return source;
    return effectUrl(QStringLiteral("tint/%1/%2").arg(colourPart(color), sourcePart(source)));
}

QUrl SoftwareEffects::rounded(const QUrl& source, const QColor& color) const
{
    if (localPath(source).isEmpty())
        return source;
    return effectUrl(QStringLiteral("round/%1/%2").arg(colourPart(color), sourcePart(source)));
}

QUrl SoftwareEffects::shadow(int width, int height, int cornerRadius, int blur, qreal deviation, int dx, int dy,
                             const QColor& color) const
{
    // The deviation is written with three decimals, e.g. 2.5 -> "2.500"; negative offsets stay as
    // "-3" inside their segment.
    return effectUrl(QStringLiteral("shadow/%1/%2/%3/%4/%5/%6/%7/%8")
                         .arg(width)
                         .arg(height)
                         .arg(cornerRadius)
                         .arg(blur)
                         .arg(deviation, 0, 'f', 3)
                         .arg(dx)
                         .arg(dy)
                         .arg(colourPart(color)));
}

}  // namespace Gui
