/*
 * Tests the Base::Graphics helpers with GoogleTest: choosing a resource name for a device pixel
 * ratio, loading a pixmap that has an @2x variant, recognising JPEG and PNG data by its leading
 * bytes, and recolouring pixmaps and icons. The pixmap test writes its images into the system
 * temporary folder. The overlay tests read pixels back through the local pixel helper, which
 * returns straight rather than premultiplied channels.
 */
#include <base/Graphics.h>

#include <cstdlib>
#include <vector>

#include <QDir>
#include <QImage>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

using Base::Graphics;
using Bytes = std::vector<unsigned char>;

TEST(GraphicsTest, DeviceDependentResource)
{
    struct Case {
        const char* path;
        double ratio;
        const char* expected;
    };
    const Case cases[] = {
        {":/img/logo.png", 2.0, ":/img/logo@2x.png"},
        {":/img/logo.png", 1.5, ":/img/logo@2x.png"},
        {":/img/logo.png", 1.0, ":/img/logo.png"},
        {":/img/logo.png", 0.5, ":/img/logo.png"},
        {":/img/LOGO.PNG", 2.0, ":/img/LOGO@2x.png"},
        {":/img/spin.Gif", 2.0, ":/img/spin@2x.gif"},
        {":/img/photo.jpg", 2.0, ":/img/photo.jpg"},
        {"/a.png.d/b.png", 2.0, "/a@2x.png.d/b@2x.png"},  // folder names are not spared
    };
    for (const Case& c : cases)
        EXPECT_EQ(Graphics::deviceDependentResource(c.path, c.ratio), c.expected) << c.path << " at " << c.ratio;
}

TEST(GraphicsTest, DeviceDependentPixmapKeepsThePlainSize)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    QImage plain(4, 3, QImage::Format_ARGB32);
    plain.fill(Qt::red);
    // The second image is exactly twice the first on each side, so the logical size is 4x3
    // whichever file is loaded: 8x6 divided by a ratio of 2, or 4x3 divided by 1.
    QImage doubled(8, 6, QImage::Format_ARGB32);
    doubled.fill(Qt::blue);
    ASSERT_TRUE(plain.save(folder + "/icon.png"));
    ASSERT_TRUE(doubled.save(folder + "/icon@2x.png"));

    const QPixmap pixmap = Graphics::deviceDependentPixmap(folder + "/icon.png");
    ASSERT_FALSE(pixmap.isNull());
    EXPECT_EQ(pixmap.size() / pixmap.devicePixelRatio(), QSize(4, 3));
    // A missing file is expected to give a null pixmap rather than an error.
    EXPECT_TRUE(Graphics::deviceDependentPixmap(folder + "/missing.png").isNull());
}

TEST(GraphicsTest, Signatures)
{
    const Bytes png{0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
    Bytes pngAndMore = png;
    // Per the table, this one extra byte is what turns the rejected signature into accepted data.
    pngAndMore.push_back(0x00);
    Bytes brokenPng = pngAndMore;
    // Changing a single byte of the signature makes the data rejected.
    brokenPng[1] = 0x51;

    struct Case {
        Bytes data;
        bool jpeg;
        bool png;
    };
    // No case expects both checks to be true, and empty data is rejected by both. The five-byte
    // rows share their first bytes and differ in one position, so together they pin which values
    // isJpeg accepts there.
    const Case cases[] = {
        {{}, false, false},
        {{0xFF, 0xD8, 0xFF, 0xE0, 0x00}, true, false},
        {{0xFF, 0xD8, 0xFF, 0x01, 0x00}, true, false},
        {{0xFF, 0xD8, 0xFF, 0xE0}, false, false},  // four bytes are too few
        {{0xFF, 0xD8, 0xFF, 0xE1, 0x00}, false, false},
        {{0xFF, 0xD8, 0xFF, 0xDB, 0x00}, false, false},
        {{0xFF, 0xD9, 0xFF, 0xE0, 0x00}, false, false},
        {png, false, false},  // the signature alone is not a picture
        {pngAndMore, false, true},
        {brokenPng, false, false},
    };
    // An index loop is used so that a failure message can name the case by number.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(Graphics::isJpeg(cases[i].data), cases[i].jpeg) << "case " << i;
        EXPECT_EQ(Graphics::isPng(cases[i].data), cases[i].png) << "case " << i;
    }
}

// Pixels in straight (not premultiplied) form.
QColor pixel(const QPixmap& pixmap, int x)
{
    // Only row 0 is read; every image checked here is tall enough for that.
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32).pixelColor(x, 0);
}

TEST(GraphicsTest, ColorOverlayKeepsCoverage)
{
    // The three pixels are fully transparent, half-transparent green and opaque.
    QImage image(3, 1, QImage::Format_ARGB32);
    image.setPixelColor(0, 0, QColor(0, 0, 0, 0));
    image.setPixelColor(1, 0, QColor(0, 255, 0, 128));
    image.setPixelColor(2, 0, QColor(10, 20, 30, 255));
    const QPixmap source = QPixmap::fromImage(image);

    struct Case {
        QColor color;
        int alphas[3];
    };
    // The expected alpha is the source alpha times the overlay alpha over 255. For the second row
    // that is 128·128/255 ≈ 64 and 255·128/255 = 128. An opaque overlay keeps the source alpha
    // unchanged.
    const Case cases[] = {
        {QColor(255, 0, 0), {0, 128, 255}},
        {QColor(0, 0, 255, 128), {0, 64, 128}},
    };
    for (const Case& c : cases) {
        const QPixmap result = Graphics::colorOverlay(source, c.color);
        ASSERT_EQ(result.size(), source.size());
        for (int x = 0; x < 3; ++x) {
            const QColor got = pixel(result, x);
            // A tolerance of 1 allows for rounding in the alpha product.
            EXPECT_NEAR(got.alpha(), c.alphas[x], 1) << c.color.name(QColor::HexArgb).toStdString() << " at " << x;
            // Colour is compared only where the pixel is visible, because a fully transparent
            // pixel carries no meaningful colour. The tolerance of 2 covers premultiplied round
            // trips.
            if (c.alphas[x] > 0) {
                EXPECT_NEAR(got.red(), c.color.red(), 2) << x;
                EXPECT_NEAR(got.green(), c.color.green(), 2) << x;
                EXPECT_NEAR(got.blue(), c.color.blue(), 2) << x;
            }
        }
    }
    // The source stays as it was.
    EXPECT_EQ(pixel(source, 2), QColor(10, 20, 30));
    // A null pixmap is expected to give a null result.
    EXPECT_TRUE(Graphics::colorOverlay(QPixmap(), Qt::red).isNull());
}

TEST(GraphicsTest, ColorOverlayOfAnIconRecoloursEverySize)
{
    // The icon gets two Normal sizes at alpha 200 and one opaque Disabled pixmap.
    QIcon icon;
    for (int side : {16, 32}) {
        QPixmap pixmap(side, side);
        pixmap.fill(QColor(0, 0, 0, 200));
        icon.addPixmap(pixmap, QIcon::Normal, QIcon::Off);
    }
    QPixmap disabled(8, 8);
    disabled.fill(Qt::black);
    icon.addPixmap(disabled, QIcon::Disabled, QIcon::Off);

    const QIcon result = Graphics::colorOverlay(icon, QColor(255, 255, 0));
    // The test expects the Normal sizes to be kept in order and the Disabled entry to be dropped.
    EXPECT_EQ(result.availableSizes(QIcon::Normal, QIcon::Off), (QList<QSize>{QSize(16, 16), QSize(32, 32)}));
    EXPECT_TRUE(result.availableSizes(QIcon::Disabled, QIcon::Off).isEmpty());
    const QColor got = pixel(result.pixmap(QSize(32, 32), QIcon::Normal, QIcon::Off), 5);
    EXPECT_NEAR(got.alpha(), 200, 1);
    // rgb() ignores alpha, so this checks for exact yellow while the alpha 200 checked above is
    // kept separately.
    EXPECT_EQ(got.rgb(), QColor(255, 255, 0).rgb());

    EXPECT_TRUE(Graphics::colorOverlay(QIcon(), Qt::red).isNull());
}

}  // namespace
