#include <QColor>
#include <QDir>
#include <QMap>
#include <QRect>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QString>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

struct GalleryRun {
    int exitCode = -1;
    QString out;
    QString err;  // why it did not run; what it says is in the log
};

GalleryRun gallery(const QStringList& arguments, const char* backend = "")
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (*backend)
        environment.insert(QStringLiteral("QT_QUICK_BACKEND"), QString::fromLatin1(backend));
    process.setProcessEnvironment(environment);
    // What the gallery says goes straight to the log: a page that never
    // settles is ended with the test, and the log names the page and says
    // what it waited for.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    std::fprintf(stderr, "gallery %s%s%s\n", qPrintable(arguments.join(QLatin1Char(' '))), *backend ? " on " : "",
                 backend);
    process.start(QStringLiteral(MARLO_GALLERY), arguments);
    GalleryRun run;
    // The gallery ends by itself once its picture is in place, however long
    // the page takes to settle.
    if (!process.waitForFinished(-1)) {
        run.err = process.errorString();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    return run;
}

int distinctColours(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height() && colours.size() < 2; y += 3)
        for (int x = 0; x < image.width() && colours.size() < 2; x += 3)
            colours.insert(image.pixel(x, y));
    return colours.size();
}

// Whether the picture holds, in the box, a surface of the colour (most of
// the box) with something drawn on it (text, icons, buttons).
testing::AssertionResult holdsSurface(const QImage& image, const QRect& box, const QColor& colour)
{
    // Inside the frame and the rounded corners.
    const QRect inner = box.adjusted(4, 4, -4, -4);
    if (inner.isEmpty() || !image.rect().contains(inner))
        return testing::AssertionFailure() << "the box lies outside the picture";
    int surface = 0;
    int drawn = 0;
    for (int y = inner.top(); y <= inner.bottom(); ++y) {
        for (int x = inner.left(); x <= inner.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            const int distance = std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green()) +
                                 std::abs(pixel.blue() - colour.blue());
            if (distance <= 6)
                ++surface;
            else if (distance > 90)
                ++drawn;
        }
    }
    const int all = inner.width() * inner.height();
    if (surface * 10 < all * 4 || drawn * 100 < all)
        return testing::AssertionFailure() << surface << " of " << all << " pixels in " << qPrintable(colour.name())
                                           << ", " << drawn << " drawn on it";
    return testing::AssertionSuccess();
}

// Every page in both palettes goes to <build>/screenshots for review; each
// picture must have the page's size and show something, and what the page
// opened (a menu, a tooltip, a message box) must be in it.
// The light pages again with the software scene graph, as where OpenGL
// would run on the CPU: the effects' stand-ins must show what the shaders do.
TEST(GalleryScreenshots, EveryPageInBothThemes)
{
    const GalleryRun list = gallery({"--list"});
    ASSERT_EQ(list.exitCode, 0) << qPrintable(list.err);
    const QStringList pages = list.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_TRUE(pages.contains("gui")) << qPrintable(list.out);
    const QMap<QString, QStringList> opened{{"tulip", {"menu"}},
                                            {"tulip-composite", {"tooltip", "message box"}},
                                            {"tulip-message", {"message box"}}};

    const QDir folder(QStringLiteral(MARLO_SCREENSHOTS));
    ASSERT_TRUE(folder.mkpath("."));
    const std::pair<const char*, const char*> variants[] = {{"light", ""}, {"dark", ""}, {"light", "software"}};
    for (const QString& page : pages) {
        for (const auto& [theme, backend] : variants) {
            const QString name = page + "-" + theme + (*backend ? QStringLiteral("-") + backend : QString());
            SCOPED_TRACE(qPrintable(name));
            const QString file = folder.filePath(name + ".png");
            QFile::remove(file);
            const GalleryRun run = gallery({"--page", page, "--theme", theme, "--grab", file}, backend);
            ASSERT_EQ(run.exitCode, 0) << qPrintable(run.err);
            QStringList lines = run.out.split('\n');
            const QStringList size = lines.takeFirst().split('x');
            ASSERT_EQ(size.size(), 2) << qPrintable(run.out);
            const QImage image(file);
            ASSERT_FALSE(image.isNull());
            EXPECT_EQ(image.width(), size[0].toInt());
            EXPECT_EQ(image.height(), size[1].toInt());
            EXPECT_GT(distinctColours(image), 1);

            QStringList found;
            for (const QString& line : lines) {
                const QStringList fields = line.split('\t');
                ASSERT_EQ(fields.value(0), "shown") << qPrintable(line);
                ASSERT_EQ(fields.size(), 7) << qPrintable(line);
                found << fields[1];
                const QRect box(fields[2].toInt(), fields[3].toInt(), fields[4].toInt(), fields[5].toInt());
                EXPECT_TRUE(holdsSurface(image, box, QColor(fields[6]))) << qPrintable(fields[1]);
            }
            EXPECT_EQ(found, opened.value(page));
        }
    }
}

TEST(GalleryScreenshots, UnknownPageOrThemeIsRefused)
{
    EXPECT_EQ(gallery({"--page", "no-such-page"}).exitCode, 2);
    EXPECT_EQ(gallery({"--page", "gui", "--theme", "sepia"}).exitCode, 2);
}

}  // namespace
