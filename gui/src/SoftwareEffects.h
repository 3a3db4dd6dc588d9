#pragma once

#include <QColor>
#include <QObject>
#include <QUrl>

class QQmlEngine;

namespace Gui {

// Qt Quick's software scene graph runs no shaders, so the toolkit's
// recolouring, circle cut and drop shadow draw nothing there. This hands out
// picture addresses whose pictures are made once on the CPU instead; the
// first use in an engine gives that engine the pictures' provider.
class SoftwareEffects : public QObject {
    Q_OBJECT
    // Whether Qt Quick draws with the software scene graph in this process.
    Q_PROPERTY(bool active READ active CONSTANT)
public:
    explicit SoftwareEffects(QQmlEngine* engine);

    static bool active();

    static constexpr const char* providerId = "marloeffects";

    // The picture at `source` (a resource or a local file) painted all in
    // `color`, its alpha times the colour's. Other sources come back as they
    // are: the pictures are made on Qt's loader thread, off the network.
    Q_INVOKABLE QUrl tinted(const QUrl& source, const QColor& color) const;
    // The picture cut to a circle (a pill when not square), recoloured as
    // above unless `color` is transparent.
    Q_INVOKABLE QUrl rounded(const QUrl& source, const QColor& color) const;
    // The blurred shadow of a rounded rectangle of `width` × `height` with
    // `cornerRadius`, blurred by `blur` (Gaussian, deviation `deviation`),
    // with `blur` pixels of margin on every side; cast (dx, dy) away from
    // the rectangle, and clear where the rectangle itself lies.
    Q_INVOKABLE QUrl shadow(int width, int height, int cornerRadius, int blur, qreal deviation, int dx, int dy,
                            const QColor& color) const;
};

}  // namespace Gui
