#pragma once

// Picture helpers: high-resolution resource variants, signature tests for
// JPEG and PNG data, and one-colour recolouring that keeps a shape.

#include <vector>

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace Base {

class Graphics {
public:
    Graphics() = delete;

    // Above a ratio of 1, ".png" and ".gif" (any case) become "@2x.png" and
    // "@2x.gif".
    static QString deviceDependentResource(const QString& path, double devicePixelRatio);
    // The pixmap at its plain size, taken from the "@2x" file beside it on
    // a high-resolution screen; null when the file is missing.
    static QPixmap deviceDependentPixmap(const QString& path);

    // data holds the whole file or at least its first bytes.
    static bool isJpeg(const std::vector<unsigned char>& data);
    static bool isPng(const std::vector<unsigned char>& data);

    // Every pixel takes color, keeping its own coverage.
    static QPixmap colorOverlay(const QPixmap& pixmap, const QColor& color);
    // The normal/off pixmaps of every size, recoloured.
    static QIcon colorOverlay(const QIcon& icon, const QColor& color);
};

}  // namespace Base
