#include <QDir>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QString>

#include <gtest/gtest.h>

namespace {

struct GalleryRun {
    int exitCode = -1;
    QString out;
    QString err;
};

GalleryRun gallery(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(MARLO_GALLERY), arguments);
    GalleryRun run;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        run.err = QStringLiteral("timed out");
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    run.err = QString::fromUtf8(process.readAllStandardError());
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

// Every page in both palettes goes to <build>/screenshots for review; each
// picture must have the page's size and show something.
TEST(GalleryScreenshots, EveryPageInBothThemes)
{
    const GalleryRun list = gallery({"--list"});
    ASSERT_EQ(list.exitCode, 0) << qPrintable(list.err);
    const QStringList pages = list.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_TRUE(pages.contains("gui")) << qPrintable(list.out);

    const QDir folder(QStringLiteral(MARLO_SCREENSHOTS));
    ASSERT_TRUE(folder.mkpath("."));
    for (const QString& page : pages) {
        for (const QString theme : {"light", "dark"}) {
            SCOPED_TRACE(qPrintable(page + " " + theme));
            const QString file = folder.filePath(page + "-" + theme + ".png");
            QFile::remove(file);
            const GalleryRun run = gallery({"--page", page, "--theme", theme, "--grab", file});
            ASSERT_EQ(run.exitCode, 0) << qPrintable(run.err);
            const QStringList size = run.out.split('x');
            ASSERT_EQ(size.size(), 2) << qPrintable(run.out);
            const QImage image(file);
            ASSERT_FALSE(image.isNull());
            EXPECT_EQ(image.width(), size[0].toInt());
            EXPECT_EQ(image.height(), size[1].toInt());
            EXPECT_GT(distinctColours(image), 1);
        }
    }
}

TEST(GalleryScreenshots, UnknownPageOrThemeIsRefused)
{
    EXPECT_EQ(gallery({"--page", "no-such-page"}).exitCode, 2);
    EXPECT_EQ(gallery({"--page", "gui", "--theme", "sepia"}).exitCode, 2);
}

}  // namespace
