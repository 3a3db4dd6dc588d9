/*
 * A pixmap cache for QML, keyed by id and trimmed by least recent use. Each store and each hit
 * stamps its id with a rising counter in m_accessOrder. Once the stores since the last trim exceed
 * m_trimInterval, or when the limit changes, updateCache drops the oldest entries until the count
 * is back at the limit. All state sits under one non-recursive mutex, so updateCache is only
 * called after the lock is released.
 */
#include <base/QmlImageProvider.h>

#include <QtCore/QMutexLocker>

#include <algorithm>
#include <utility>
#include <vector>

namespace Base::Qml {

ImageProvider::ImageProvider(Qt::AspectRatioMode aspectRatioMode)
    : QQuickImageProvider(QQmlImageProviderBase::Pixmap)
    , m_aspectRatioMode(aspectRatioMode)
{
}

void ImageProvider::updatePixmap(const QString& id, const QPixmap& pixmap)
{
    bool trim = false;
    {
        // The counter is shared by every storing thread, so it counts under the lock too.
        QMutexLocker lock(&m_mutex);
        m_pixmaps.insert(id, pixmap);
        m_accessOrder.insert(id, ++m_lastAccess);
        // With an interval of 5, the sixth store since the last trim triggers one, because the
        // count must exceed the interval.
        if (++m_updatesSinceTrim > m_trimInterval) {
            m_updatesSinceTrim = 0;
            trim = true;
        }
    }
    // The trim takes the mutex itself, which is not recursive.
    if (trim)
        updateCache();
}

void ImageProvider::removePixmap(const QString& id)
{
    QMutexLocker lock(&m_mutex);
    m_pixmaps.remove(id);
    m_accessOrder.remove(id);
}

bool ImageProvider::containsPixmap(const QString& id) const
{
    QMutexLocker lock(&m_mutex);
    return m_pixmaps.contains(id);
}

int ImageProvider::cacheLimit() const
{
    QMutexLocker lock(&m_mutex);
    return m_cacheLimit;
}

void ImageProvider::setCacheLimit(int limit)
{
    {
        QMutexLocker lock(&m_mutex);
        if (limit == m_cacheLimit)
            return;
        m_cacheLimit = limit;
        // A limit of 0 or less means unlimited, though stores still count toward the interval. A
        // limit of 10 gives an interval of 5, and a limit of 1 gives 1.
        m_trimInterval = limit <= 0 ? 1000 : std::max(limit / 2, 1);
    }
    updateCache();
}

int ImageProvider::trimInterval() const
{
    QMutexLocker lock(&m_mutex);
    return m_trimInterval;
}

void ImageProvider::updateCache()
{
    QMutexLocker lock(&m_mutex);
    // Nothing is dropped when the cache is unlimited or within its limit.
    if (m_cacheLimit <= 0 || m_accessOrder.size() <= m_cacheLimit)
        return;
    std::vector<std::pair<quint64, QString>> byAge;
    byAge.reserve(size_t(m_accessOrder.size()));
    for (auto it = m_accessOrder.cbegin(); it != m_accessOrder.cend(); ++it)
        byAge.emplace_back(it.value(), it.key());
    // Pairs sort by stamp first, so the oldest entries lead; each stamp comes from its own counter
    // increment, so none repeat.
    std::sort(byAge.begin(), byAge.end());
    // A limit of 3 with 5 entries drops the two oldest.
    const size_t excess = byAge.size() - size_t(m_cacheLimit);
    for (size_t i = 0; i < excess; ++i) {
        m_pixmaps.remove(byAge[i].second);
        m_accessOrder.remove(byAge[i].second);
    }
}

QPixmap ImageProvider::requestPixmap(const QString& id, QSize* size, const QSize& requestedSize)
{
    QPixmap pixmap;
    {
        QMutexLocker lock(&m_mutex);
        const auto found = m_pixmaps.constFind(id);
        if (found != m_pixmaps.cend()) {
            pixmap = found.value();
            // A hit refreshes the stamp, so pixmaps in use survive trims; a miss changes nothing
            // and leaves a null pixmap.
            m_accessOrder.insert(id, ++m_lastAccess);
        }
    }
    // size reports the stored pixmap's size, before any scaling.
    if (size)
        *size = pixmap.size();
    // Scales only when both the stored and requested sizes are positive; a requested width of 0
    // keeps the original.
    if (pixmap.width() > 0 && pixmap.height() > 0 && requestedSize.width() > 0 && requestedSize.height() > 0)
        pixmap = pixmap.scaled(requestedSize, m_aspectRatioMode, m_transformationMode);
    return pixmap;
}

}  // namespace Base::Qml
