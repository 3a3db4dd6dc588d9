/*
 * Tests ImageProvider, which stores pixmaps by id, scales them on request and can trim itself to a
 * most-recently-used limit, and ProxyImageProvider, which answers for another provider. The
 * helpers make solid square pixmaps, turn numbers into ids, and list the held ids below a bound as
 * a space-terminated string in ascending order, which the trimming tests compare exactly. The
 * cases go from misses, scaling, replacing and removing through trimming by limit and interval to
 * proxies and four threads using one provider at once.
 */
#include <base/QmlImageProvider.h>
#include <base/QmlProxyImageProvider.h>

#include <QtGui/QImage>
#include <QtGui/QPixmap>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Base::Qml::ImageProvider;
using Base::Qml::ProxyImageProvider;

QPixmap square(int side, Qt::GlobalColor color = Qt::red)
{
    QPixmap pixmap(side, side);
    pixmap.fill(color);
    return pixmap;
}

QString id(int n)
{
    return QString::number(n);
}

// Lists held ids by number, not by recency: if ids 3 and 21 remain, the result is "3 21 ".
std::string held(const ImageProvider& provider, int below)
{
    std::string ids;
    for (int n = 0; n < below; ++n) {
        if (provider.containsPixmap(id(n)))
            ids += std::to_string(n) + " ";
    }
    return ids;
}

TEST(ImageProviderTest, UnknownIdGivesANullPixmapAndLeavesNoTrace)
{
    ImageProvider provider(Qt::IgnoreAspectRatio);
    provider.updatePixmap("a", square(4));

    // The size starts non-zero so the test sees the miss overwrite it with 0x0.
    QSize size(7, 7);
    const QPixmap pixmap = provider.requestPixmap("b", &size, QSize(4, 4));
    EXPECT_TRUE(pixmap.isNull());
    EXPECT_EQ(size, QSize(0, 0));
    EXPECT_FALSE(provider.containsPixmap("b"));

    // Had the miss been recorded as an access, it would count towards the
    // limit and push "a" out.
    provider.setCacheLimit(1);
    EXPECT_TRUE(provider.containsPixmap("a"));
}

TEST(ImageProviderTest, RequestedSizeScalesAndTheStoredSizeIsReported)
{
    struct Case {
        Qt::AspectRatioMode mode;
        QSize requested;
        QSize returned;
    };
    // With KeepAspectRatio the 80x80 square fits inside the request: 40x20 gives 20x20 and 160x100
    // gives 100x100, so it may grow. A width of 0 or a -1 dimension leaves the pixmap at 80x80.
    // The reported size is the stored one in every case.
    const Case cases[] = {
        {Qt::IgnoreAspectRatio, {40, 40}, {40, 40}},
        {Qt::IgnoreAspectRatio, {40, 20}, {40, 20}},
        {Qt::KeepAspectRatio, {40, 20}, {20, 20}},
        {Qt::KeepAspectRatio, {160, 100}, {100, 100}},
        {Qt::IgnoreAspectRatio, {0, 40}, {80, 80}},
        {Qt::IgnoreAspectRatio, {40, -1}, {80, 80}},
        {Qt::IgnoreAspectRatio, {-1, -1}, {80, 80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " requested " << c.requested.width() << "x"
                                        << c.requested.height());
        ImageProvider provider(c.mode);
        provider.updatePixmap("p", square(80));
        QSize size;
        const QPixmap pixmap = provider.requestPixmap("p", &size, c.requested);
        EXPECT_EQ(pixmap.size(), c.returned);
        EXPECT_EQ(size, QSize(80, 80));
        // A null size pointer must give the same pixmap.
        EXPECT_EQ(provider.requestPixmap("p", nullptr, c.requested).size(), c.returned);
    }
}

TEST(ImageProviderTest, StoringReplacesAndRemovingForgets)
{
    ImageProvider provider(Qt::IgnoreAspectRatio);
    provider.updatePixmap("p", square(8));
    provider.updatePixmap("p", square(16));
    QSize size;
    provider.requestPixmap("p", &size, {});
    EXPECT_EQ(size, QSize(16, 16));

    provider.removePixmap("p");
    // Removing an id never stored must be harmless.
    provider.removePixmap("never stored");
    EXPECT_FALSE(provider.containsPixmap("p"));
    EXPECT_TRUE(provider.requestPixmap("p", &size, {}).isNull());
}

TEST(ImageProviderTest, WithoutALimitNothingIsTrimmed)
{
    ImageProvider provider(Qt::IgnoreAspectRatio);
    EXPECT_EQ(provider.cacheLimit(), -1);
    const QPixmap pixmap = square(1);
    for (int n = 0; n < 2500; ++n)
        provider.updatePixmap(id(n), pixmap);
    provider.updateCache();
    // Probes both ends and the ids around 1000, since 2500 stores with no limit must all remain.
    for (int n : {0, 999, 1000, 1001, 2499})
        EXPECT_TRUE(provider.containsPixmap(id(n))) << n;
}

TEST(ImageProviderTest, LimitKeepsTheMostRecentlyUsed)
{
    ImageProvider provider(Qt::IgnoreAspectRatio);
    const QPixmap pixmap = square(2);
    for (int n = 0; n < 30; ++n)
        provider.updatePixmap(id(n), pixmap);
    provider.requestPixmap(id(3), nullptr, {});  // now the newest

    // Ids 0 to 29 were stored and 3 was then requested, so recency runs 0, 1, ..., 29, 3; trimming
    // to ten keeps 3 and 21 to 29.
    provider.setCacheLimit(10);
    EXPECT_EQ(provider.cacheLimit(), 10);
    EXPECT_EQ(provider.trimInterval(), 5);
    EXPECT_EQ(held(provider, 30), "3 21 22 23 24 25 26 27 28 29 ");

    // Thirty stores were counted before the limit came: the next store trims.
    provider.updatePixmap(id(100), pixmap);
    EXPECT_EQ(held(provider, 101), "3 22 23 24 25 26 27 28 29 100 ");
    // Then the check waits for more than five stores.
    for (int n = 101; n <= 105; ++n)
        provider.updatePixmap(id(n), pixmap);
    EXPECT_EQ(held(provider, 106), "3 22 23 24 25 26 27 28 29 100 101 102 103 104 105 ");
    // The sixteenth held picture brings the trim back to ten: 106 down to 100, then 3, 29 and 28.
    // That 3 outlives 27 shows the containsPixmap calls made by held() do not count as use, or the
    // ascending ids would be the newest.
    provider.updatePixmap(id(106), pixmap);
    EXPECT_EQ(held(provider, 107), "3 28 29 100 101 102 103 104 105 106 ");

    // A limit of one trims at once to the single newest id, 106.
    provider.setCacheLimit(1);
    EXPECT_EQ(provider.trimInterval(), 1);
    EXPECT_EQ(held(provider, 107), "106 ");

    provider.setCacheLimit(0);
    EXPECT_EQ(provider.trimInterval(), 1000);
}

// Stands for a provider that hands out images, not pixmaps.
class ImageSource : public QQuickImageProvider {
public:
    ImageSource()
        : QQuickImageProvider(QQmlImageProviderBase::Image)
    {
    }

    // Makes an image whose side is the id read as a number, reports that unscaled size, and scales
    // only when the requested size is valid, so "6" asked at 3x2 yields 3x2 and reports 6x6.
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override
    {
        QImage image(id.toInt(), id.toInt(), QImage::Format_ARGB32);
        if (size)
            *size = image.size();
        return requestedSize.isValid() ? image.scaled(requestedSize) : image;
    }
};

TEST(ImageProviderTest, ProxyAnswersLikeItsProvider)
{
    ImageProvider provider(Qt::KeepAspectRatio);
    provider.updatePixmap("p", square(80, Qt::blue));
    for (const QSize& requested : {QSize(40, 20), QSize()}) {
        for (const char* name : {"p", "unknown"}) {
            // A fresh proxy each round; it must report the pixmap type of what it wraps and match
            // the direct answer, image and size, for a scaled and an unscaled request and for a
            // known and an unknown id.
            auto proxy = std::make_unique<ProxyImageProvider>(&provider);
            EXPECT_EQ(proxy->imageType(), QQmlImageProviderBase::Pixmap);
            QSize direct;
            QSize proxied;
            const QImage expected = provider.requestPixmap(name, &direct, requested).toImage();
            EXPECT_EQ(proxy->requestPixmap(name, &proxied, requested).toImage(), expected);
            EXPECT_EQ(proxied, direct);
        }
    }
    // The engine deletes its proxies; the provider lives on.
    EXPECT_EQ(provider.requestPixmap("p", nullptr, {}).size(), QSize(80, 80));

    ImageSource images;
    ProxyImageProvider proxy(&images);
    // Wrapping an image provider, the proxy reports the image type and passes requestImage
    // through.
    EXPECT_EQ(proxy.imageType(), QQmlImageProviderBase::Image);
    QSize size;
    EXPECT_EQ(proxy.requestImage("6", &size, QSize(3, 2)).size(), QSize(3, 2));
    EXPECT_EQ(size, QSize(6, 6));
}

// Stores, requests, removals and trims from several threads, as QML's image
// threads and view models may do at once.
TEST(ImageProviderTest, ThreadsShareOneProvider)
{
    ImageProvider provider(Qt::IgnoreAspectRatio);
    provider.setCacheLimit(40);
    const QPixmap source = square(16);
    constexpr int threads = 4;
    constexpr int rounds = 3000;
    // Failures are counted in atomics and checked after the threads join.
    std::atomic<int> wrong{0};
    std::atomic<int> served{0};
    // Each thread counts itself down and spins until all have, so the four start their rounds
    // together.
    std::atomic<int> waiting{threads};

    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            --waiting;
            while (waiting.load() > 0)
                std::this_thread::yield();
            for (int k = 0; k < rounds; ++k) {
                // Each thread cycles through sixty ids of its own and reads the matching ids of
                // the next thread, removing one of those every seventh round.
                const QString own = QString("%1-%2").arg(t).arg(k % 60);
                const QString other = QString("%1-%2").arg((t + 1) % threads).arg(k % 60);
                provider.updatePixmap(own, source);
                // Another thread's picture may be gone already; a fresh one
                // of its own is among the newest and stays.
                for (const QString& name : {own, other}) {
                    QSize size;
                    const QPixmap got = provider.requestPixmap(name, &size, QSize(8, 8));
                    if (got.isNull())
                        continue;
                    ++served;
                    // A served picture must be scaled to the request while reporting the stored
                    // 16x16.
                    if (got.size() != QSize(8, 8) || size != QSize(16, 16))
                        ++wrong;
                }
                if (k % 7 == 0)
                    provider.removePixmap(other);
                provider.containsPixmap(own);
            }
        });
    }
    for (auto& worker : workers)
        worker.join();

    EXPECT_EQ(wrong.load(), 0);
    EXPECT_GT(served.load(), 0);
    int kept = 0;
    for (int t = 0; t < threads; ++t) {
        for (int k = 0; k < 60; ++k)
            kept += provider.containsPixmap(QString("%1-%2").arg(t).arg(k)) ? 1 : 0;
    }
    // At most the limit, the interval and the store that starts a trim.
    EXPECT_LE(kept, 40 + 20 + 1);
}

}  // namespace
