// Engines of the banner tests import marlo.advertisement and get a
// "bannerProvider" holding one picture under the id "spring".

#include <QColor>
#include <QDir>
#include <QPainter>
#include <QPixmap>
#include <QQmlContext>
#include <QQmlEngine>

#include <base/QmlImageProvider.h>
#include <base/QmlProxyImageProvider.h>

#include "QuickTestSetup.h"

namespace {

Base::Qml::ImageProvider& banners()
{
    static Base::Qml::ImageProvider* provider = [] {
        auto* created = new Base::Qml::ImageProvider(Qt::IgnoreAspectRatio);
        QPixmap picture(468, 60);
        picture.fill(QColor("#1d6fa5"));
        QPainter painter(&picture);
        painter.fillRect(0, 0, 60, 60, QColor("#f2b705"));
        painter.setPen(Qt::white);
        painter.drawText(QRect(70, 0, 390, 60), Qt::AlignVCenter, QStringLiteral("Spring sale: shrink more"));
        painter.end();
        created->updatePixmap(QStringLiteral("spring"), picture);
        return created;
    }();
    return *provider;
}

const marlo::test::QuickTestSetup s_setup([](QQmlEngine& engine) {
    engine.addImportPath(QStringLiteral("qrc:/Advertisement/qml"));
    engine.addImageProvider(QStringLiteral("bannerProvider"), new Base::Qml::ProxyImageProvider(&banners()));
    const QString folder = QStringLiteral(MARLO_SCREENSHOTS);
    QDir().mkpath(folder);
    engine.rootContext()->setContextProperty(QStringLiteral("screenshotFolder"), folder);
});

}  // namespace
