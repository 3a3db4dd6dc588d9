#pragma once

#include <QtCore/QMap>
#include <QtCore/QMutex>
#include <QtCore/QString>
#include <QtGui/QPixmap>
#include <QtQuick/QQuickImageProvider>

namespace Base::Qml {

// Pictures held in memory and shown by QML through "image://<name>/<id>".
// Stores come from view models; QML's image threads may ask at the same time,
// so the maps live under one mutex. With a cache limit above 0 the least
// recently stored or requested ids are dropped, checked every few stores.
class ImageProvider : public QQuickImageProvider {
public:
    explicit ImageProvider(Qt::AspectRatioMode aspectRatioMode);

    void updatePixmap(const QString& id, const QPixmap& pixmap);
    void removePixmap(const QString& id);
    bool containsPixmap(const QString& id) const;

    int cacheLimit() const;
    // 0 or less keeps everything. Trims at once to the new limit.
    void setCacheLimit(int limit);
    // Stores between two trim checks.
    int trimInterval() const;
    void updateCache();

    // Scaled to requestedSize when both its sides are above 0; size gets the
    // stored picture's own size.
    QPixmap requestPixmap(const QString& id, QSize* size, const QSize& requestedSize) override;

private:
    QMap<QString, QPixmap> m_pixmaps;
    // Recency as a running count rather than the clock: stores within one
    // millisecond, or across a clock change, keep their exact order.
    QMap<QString, quint64> m_accessOrder;
    quint64 m_lastAccess = 0;
    int m_cacheLimit = -1;
    int m_updatesSinceTrim = 0;
    int m_trimInterval = 1000;
    Qt::TransformationMode m_transformationMode = Qt::SmoothTransformation;
    mutable QMutex m_mutex;
    Qt::AspectRatioMode m_aspectRatioMode;
};

}  // namespace Base::Qml

// View models offer their providers to the dialog manager as properties of
// this type.
Q_DECLARE_METATYPE(QQuickImageProvider*)
