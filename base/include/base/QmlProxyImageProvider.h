#pragma once

#include <QtQuick/QQuickImageProvider>

namespace Base::Qml {

// A QML engine deletes the providers it is given, while view models share
// theirs between windows: each engine gets a proxy it may delete, and the
// proxy forwards to a provider it does not own.
class ProxyImageProvider : public QQuickImageProvider {
public:
    explicit ProxyImageProvider(QQuickImageProvider* provider);

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
    QPixmap requestPixmap(const QString& id, QSize* size, const QSize& requestedSize) override;

private:
    QQuickImageProvider* m_provider;
};

}  // namespace Base::Qml
