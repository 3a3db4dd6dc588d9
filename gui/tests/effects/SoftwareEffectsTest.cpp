// The toolkit's effects where Qt Quick draws without shaders: pictures made
// on the CPU stand in for the recolouring, the circle cut and the shadow.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>

#include <QColor>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QQuickItem>
#include <QQuickView>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <base/QmlMetaTypeInit.h>
#include <gui/QmlMetaTypeInit.h>

#include "SoftwareEffects.h"
#include "support/HangGuard.h"

namespace {

const Gui::Qml::MetaTypeInit s_guiQml;

bool near(QColor actual, QColor expected)
{
    return std::abs(actual.red() - expected.red()) <= 8 && std::abs(actual.green() - expected.green()) <= 8
        && std::abs(actual.blue() - expected.blue()) <= 8;
}

std::string describe(QColor color)
{
    return color.name(QColor::HexArgb).toStdString();
}

class SoftwareEffects : public ::testing::Test {
protected:
    // A white page holding `items`; drawn once every picture has loaded.
    QImage draw(const QByteArray& items)
    {
        view.engine()->addImportPath(Base::Qml::MetaTypeInit::importPath);
        view.engine()->addImportPath(Gui::Qml::MetaTypeInit::importPath);
        view.engine()->addImportPath(Gui::Qml::MetaTypeInit::tulipImportPath);
        view.setColor(Qt::white);
        QFile file(dir.filePath(QStringLiteral("Page.qml")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("import QtQuick 2.15\nimport marlo.gui 1.0 as Gui\n"
                              "Rectangle { width: 240; height: 200; color: \"#ffffff\"\n")
                   + items + "\n}\n");
        file.close();
        view.setSource(QUrl::fromLocalFile(file.fileName()));
        EXPECT_EQ(view.status(), QQuickView::Ready) << view.errors().value(0).toString().toStdString();
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view, marlo::test::hangGuardMs));
        // Every Image in the scene ready (or failed), then two frames.
        EXPECT_TRUE(QTest::qWaitFor([this] {
            for (QObject* image : view.rootObject()->findChildren<QQuickItem*>()) {
                if (image->inherits("QQuickImageBase") && image->property("status").toInt() == 2)
                    return false;
            }
            return true;
        }, marlo::test::hangGuardMs));
        // Then a frame drawn after that.
        QSignalSpy drawn(&view, &QQuickWindow::frameSwapped);
        view.update();
        EXPECT_TRUE(QTest::qWaitFor([&] { return drawn.count() > 0; }, marlo::test::hangGuardMs));
        // The software scene graph draws into the window's backing store.
        return view.screen()->grabWindow(view.winId()).toImage();
    }

    QTemporaryDir dir;
    QQuickView view;
};

// The recolouring, the colour's alpha as coverage; a transparent colour
// shows the picture as it is. The picture: an opaque square of #e4e5ea.
TEST_F(SoftwareEffects, ColouredImageIsRecolouredWithoutShaders)
{
    ASSERT_TRUE(Gui::SoftwareEffects::active());
    const QImage page = draw(
        "Gui.ColoredImage { x: 0; width: 60; height: 60; source: \"qrc:/image/checkbox-placeholder@2x.png\" }\n"
        "Gui.ColoredImage { x: 60; width: 60; height: 60; color: \"#ff0000\"\n"
        "  source: \"qrc:/image/checkbox-placeholder@2x.png\" }\n"
        "Gui.ColoredImage { x: 120; width: 60; height: 60; color: \"#800000ff\"\n"
        "  source: \"qrc:/image/checkbox-placeholder@2x.png\" }\n");
    const std::pair<QPoint, QColor> cases[] = {
        {{30, 30}, QColor(0xe4, 0xe5, 0xea)},
        {{90, 30}, QColor(0xff, 0, 0)},
        {{150, 30}, QColor(0x7f, 0x7f, 0xff)},
    };
    for (const auto& [at, expected] : cases)
        EXPECT_TRUE(near(page.pixelColor(at), expected)) << at.x() << ": " << describe(page.pixelColor(at));
}

// Cut to a circle: the page shows at the corners; recoloured when asked.
TEST_F(SoftwareEffects, RoundImageIsCutWithoutShaders)
{
    const QImage page = draw(
        "Gui.RoundImage { x: 0; width: 80; height: 80; animationEnabled: false\n"
        "  source: \"qrc:/image/checkbox-placeholder@2x.png\" }\n"
        "Gui.RoundImage { x: 100; width: 80; height: 80; animationEnabled: false; color: \"#00ff00\"\n"
        "  source: \"qrc:/image/checkbox-placeholder@2x.png\" }\n");
    const std::pair<QPoint, QColor> cases[] = {
        {{40, 40}, QColor(0xe4, 0xe5, 0xea)}, {{3, 3}, Qt::white}, {{77, 77}, Qt::white},
        {{140, 40}, QColor(0, 0xff, 0)},      {{103, 3}, Qt::white},
    };
    for (const auto& [at, expected] : cases)
        EXPECT_TRUE(near(page.pixelColor(at), expected)) << at.x() << "," << at.y() << ": "
                                                         << describe(page.pixelColor(at));
}

// The shadow falls below the rectangle, fades out within its blur and
// leaves the page beyond it; declared after the rectangle, it still leaves
// the rectangle's own colour alone.
TEST_F(SoftwareEffects, ShadowFallsUnderTheRectangle)
{
    const QImage page = draw(
        "Rectangle { id: card; x: 40; y: 40; width: 160; height: 100; radius: 6; color: \"#3366cc\" }\n"
        "Gui.Shadow { anchors.fill: card; source: card\n"
        "  color: \"#80000000\"; verticalOffset: 6; radius: 8; samples: 17 }\n");
    EXPECT_TRUE(near(page.pixelColor(120, 90), QColor(0x33, 0x66, 0xcc))) << describe(page.pixelColor(120, 90));
    EXPECT_TRUE(near(page.pixelColor(120, 136), QColor(0x33, 0x66, 0xcc))) << describe(page.pixelColor(120, 136));
    const int justBelow = qGray(page.pixel(120, 142));
    const int further = qGray(page.pixel(120, 150));
    EXPECT_LT(justBelow, 230) << "no shadow under the rectangle";
    EXPECT_LT(justBelow, further) << "the shadow does not fade";
    EXPECT_EQ(page.pixelColor(120, 160), QColor(Qt::white)) << "the shadow reaches beyond its blur";
    EXPECT_EQ(page.pixelColor(120, 30), QColor(Qt::white)) << "the shadow shows above an offset below";
}

// The stretched shadow is the exact one: its corners and its middle lines
// match the shadow of the full-size rectangle, cast downwards.
TEST(SoftwareEffectsPictures, StretchedShadowMatchesTheFullSizeOne)
{
    QQmlEngine engine;
    Gui::SoftwareEffects effects(&engine);
    auto* provider = static_cast<QQuickImageProvider*>(engine.imageProvider(QLatin1String(Gui::SoftwareEffects::providerId)));
    ASSERT_NE(provider, nullptr);
    auto picture = [&](const QUrl& url) {
        QSize size;
        return provider->requestImage(url.path().mid(1), &size, QSize());
    };
    const int corner = 6;
    const int blur = 8;
    const int margin = corner + 2 * blur;
    const int side = 2 * (margin - blur) + 1;
    const QColor colour(0, 0, 0, 128);
    const QImage stretched = picture(effects.shadow(side, side, corner, blur, 2.7, 0, 5, colour));
    const QImage full = picture(effects.shadow(300, 120, corner, blur, 2.7, 0, 5, colour));
    ASSERT_EQ(stretched.size(), QSize(side + 2 * blur, side + 2 * blur));
    ASSERT_EQ(full.size(), QSize(300 + 2 * blur, 120 + 2 * blur));
    auto same = [&](int x, int y, int fullX, int fullY) {
        return std::abs(qAlpha(stretched.pixel(x, y)) - qAlpha(full.pixel(fullX, fullY))) <= 1;
    };
    for (int y = 0; y < stretched.height(); ++y) {
        const int fullY = y <= margin ? y : full.height() - (stretched.height() - y);
        for (int x = 0; x < stretched.width(); ++x) {
            const int fullX = x <= margin ? x : full.width() - (stretched.width() - x);
            ASSERT_TRUE(same(x, y, fullX, fullY)) << x << "," << y;
        }
        ASSERT_TRUE(same(margin, y, 150, fullY)) << y;
    }
    for (int x = 0; x < stretched.width(); ++x) {
        const int fullX = x <= margin ? x : full.width() - (stretched.width() - x);
        ASSERT_TRUE(same(x, margin, fullX, 60)) << x;
    }
    // Under the rectangle itself, nothing; below it, the shadow.
    EXPECT_EQ(qAlpha(full.pixel(150, blur + 60)), 0);
    EXPECT_GT(qAlpha(full.pixel(150, blur + 120 + 2)), 10);
}

// Pictures from elsewhere than the program or a local file are not fetched
// on the loader thread: the address comes back as it was.
TEST(SoftwareEffectsPictures, OnlyLocalPicturesAreRecoloured)
{
    Gui::SoftwareEffects effects(nullptr);
    const QUrl remote(QStringLiteral("https://example.invalid/avatar.png"));
    EXPECT_EQ(effects.tinted(remote, Qt::red), remote);
    EXPECT_EQ(effects.rounded(remote, Qt::red), remote);
    EXPECT_EQ(effects.tinted(QUrl(QStringLiteral("qrc:/image/like.png")), Qt::red).scheme(), QStringLiteral("image"));
}

}  // namespace
