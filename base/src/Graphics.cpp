/*
 * Image helpers: they pick the @2x variant of a resource path on dense screens, load a pixmap
 * through QIcon at its plain size, recognise JPEG and PNG data by their first bytes, and recolour
 * pixmaps and icons while keeping their alpha.
 */
#include <base/Graphics.h>

#include <algorithm>
#include <array>

#include <QPainter>

namespace Base {

QString Graphics::deviceDependentResource(const QString& path, double devicePixelRatio)
{
    if (devicePixelRatio <= 1)
        return path;
    QString result = path;
    result.replace(QLatin1String(".png"), QLatin1String("@2x.png"), Qt::CaseInsensitive);
    result.replace(QLatin1String(".gif"), QLatin1String("@2x.gif"), Qt::CaseInsensitive);
    return result;
}

QPixmap Graphics::deviceDependentPixmap(const QString& path)
{
    const QPixmap plain(path);
    if (plain.isNull())
        return QPixmap();
    return QIcon(path).pixmap(plain.size(), QIcon::Normal, QIcon::Off);
}

bool Graphics::isJpeg(const std::vector<unsigned char>& data)
{
    // JFIF (0xE0) and the 0x01 marker some encoders write; others are not taken.
    return data.size() >= 5 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF
           && (data[3] == 0xE0 || data[3] == 0x01);
}

bool Graphics::isPng(const std::vector<unsigned char>& data)
{
    static constexpr std::array<unsigned char, 8> signature{0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
    // The buffer needs strictly more than the eight signature bytes, so an eight-byte buffer is
    // refused.
    return data.size() > signature.size() && std::equal(signature.begin(), signature.end(), data.begin());
}

QPixmap Graphics::colorOverlay(const QPixmap& pixmap, const QColor& color)
{
    QPixmap result = pixmap.copy();
    if (result.isNull())
        return result;
    QPainter painter(&result);
    // SourceIn gives each pixel the fill colour at that pixel's own alpha, so the shape stays and
    // only the colour changes.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(result.rect(), color);
    painter.end();
    return result;
}

QIcon Graphics::colorOverlay(const QIcon& icon, const QColor& color)
{
    QIcon result;
    // Only Normal/Off sizes are carried over, so an icon that has none of them yields an empty
    // icon.
    for (const QSize& size : icon.availableSizes(QIcon::Normal, QIcon::Off))
        result.addPixmap(colorOverlay(icon.pixmap(size, QIcon::Normal, QIcon::Off), color), QIcon::Normal, QIcon::Off);
    return result;
}

}  // namespace Base
