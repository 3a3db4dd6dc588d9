/*
 * Forwards every image and pixmap request to a wrapped provider and takes its image type from it;
 * the provider must be non-null at construction, because its type is read there.
 */
#include <base/QmlProxyImageProvider.h>

namespace Base::Qml {

ProxyImageProvider::ProxyImageProvider(QQuickImageProvider* provider)
    : QQuickImageProvider(provider->imageType())
    , m_provider(provider)
{
}

QImage ProxyImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize)
{
    return m_provider->requestImage(id, size, requestedSize);
}

QPixmap ProxyImageProvider::requestPixmap(const QString& id, QSize* size, const QSize& requestedSize)
{
    return m_provider->requestPixmap(id, size, requestedSize);
}

}  // namespace Base::Qml
