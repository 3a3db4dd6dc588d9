/*
 * Retrieves ads for the process: the constructor starts the feed download with the system locale
 * and build platform, and keeps the provider once the callback reports success. retreive applies
 * run-count and interval limits before retreiveIgnoringRestrictions draws an ad; a banner already
 * cached under its address is delivered at once, otherwise a pool job downloads and decodes it,
 * and internalRetreived makes the pixmap, caches it and emits retreived. Nothing is drawn before
 * the provider has loaded.
 */
#include <advertisement/Advertisement.h>

#include <limits>
#include <memory>
#include <vector>

#include <QBuffer>
#include <QFutureWatcher>
#include <QImage>
#include <QImageReader>
#include <QLocale>
#include <QStringList>

#include <base/Concurrent.h>
#include <base/Dispatch.h>
#include <base/Platform.h>
#include <feedback/RunLogger.h>
#include <marlo/LateWork.h>
#include <marlo/http/HttpApplicationContext.h>
#include <marlo/http/HttpRequest.h>

namespace Feedback {

namespace {

struct InternalAd {
    bool downloaded = false;
    boost::shared_ptr<marlo::advertisement::instance> ad;
    // Decoded on the pool thread; only the pixmap is made on the GUI thread.
    QImage banner;
};

// The engine's limit for one picture: a banner declaring more is not decoded.
constexpr qint64 maxBannerPixels = qint64(1) << 28;

QImage decodeBanner(const std::string& data)
{
    // Empty data yields a null image; data beyond int range cannot be wrapped in a QByteArray.
    if (data.empty() || data.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return {};
    QByteArray bytes = QByteArray::fromRawData(data.data(), static_cast<int>(data.size()));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize declared = reader.size();
    // The declared size is checked before any pixels are decoded: 16384 × 16384 is exactly 2^28
    // and still passes, one pixel more is refused.
    if (!declared.isValid() || qint64(declared.width()) * declared.height() > maxBannerPixels)
        return {};
    return reader.read();
}

Advertisement::Clock& clock()
{
    static Advertisement::Clock current;
    return current;
}

QDateTime now()
{
    // An empty clock, the default, falls back to the system's local time.
    return clock() ? clock()() : QDateTime::currentDateTime();
}

// The program's end cuts the download short through work.
InternalAd getAd(marlo::http::HttpApplicationContext& context, boost::shared_ptr<marlo::advertisement::instance> ad,
                 marlo::LateWork& work)
{
    InternalAd result;
    result.ad = ad;
    // Every exception is swallowed so the pool job always yields a result; downloaded stays false
    // unless the download itself succeeded.
    try {
        if (!ad || ad->banner_url().empty())
            return result;
        const auto downloader = std::make_shared<marlo::http::HttpDownloaderHelper>(context);
        // Cancel is registered with work before the blocking download starts, so it can cut that
        // download short.
        work.onEnd(downloader, &marlo::http::HttpDownloaderHelper::Cancel);
        if (!downloader->DownloadPage(ad->banner_url(), false))
            return result;
        result.downloaded = true;
        result.banner = decodeBanner(downloader->content);
    } catch (...) {
    }
    return result;
}

}  // namespace

Advertisement::Advertisement(marlo::http::HttpApplicationContext& context, const QString& applicationId,
                             const QString& version, const QString& feedUrl)
    : m_context(context)
{
    // For "de_DE" this gives language "de" and region "DE"; a name without "_" leaves the region
    // empty.
    const QStringList localeParts = QLocale::system().name().split(QLatin1Char('_'), Qt::KeepEmptyParts);
    const QString language = localeParts.value(0);
    const QString region = localeParts.value(1);
    const QString os = Base::Platform::buildPlatform();

    auto callback = Base::Dispatch::executableInContextThread(
        this, Base::Dispatch::bind(&Advertisement::processAdvertisment, this));
    marlo::advertisement::provider::get_async(m_context, feedUrl.toStdString(), applicationId.toStdString(),
                                              version.toStdString(), os.toStdString(), region.toStdString(),
                                              language.toStdString(), callback);
}

Advertisement::~Advertisement() = default;

void Advertisement::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    emit adEnabledChanged();
}

void Advertisement::setVisible(bool visible)
{
    if (m_visible == visible)
        return;
    m_visible = visible;
    emit visibleChanged();
}

void Advertisement::setClock(Clock replacement)
{
    clock() = std::move(replacement);
}

void Advertisement::processAdvertisment(marlo::advertisement::provider::State state,
                                        const boost::shared_ptr<marlo::advertisement::provider>& provider)
{
    // Only a loaded feed is kept; after a failure m_provider stays null and every later draw
    // returns early.
    if (state != marlo::advertisement::provider::Loaded)
        return;
    m_provider = provider;
    emit initialized();
}

void Advertisement::retreive(const QString& context)
{
    const int runs = RunLogger::runCount();
    // Runs 1 and 2 never request; a hidden banner needs a run count of at least 10.
    if (!m_enabled || runs <= 2)
        return;
    qint64 interval = 30;
    if (!m_visible) {
        if (runs <= 9)
            return;
        interval = 180;
    }
    const QDateTime current = now();
    // The bound is inclusive: while visible, a request 30 s after the last is refused and one at
    // 31 s goes through.
    if (m_lastRequestTime.isValid() && m_lastRequestTime.secsTo(current) <= interval)
        return;
    // The time is stamped before the draw, so even a request that finds no provider or no ad
    // starts the next interval.
    m_lastRequestTime = current;
    retreiveIgnoringRestrictions(context);
}

void Advertisement::retreiveIgnoringRestrictions(const QString& context)
{
    if (!m_provider)
        return;
    boost::shared_ptr<marlo::advertisement::instance> chosen = m_provider->advertise(context.toStdString());
    if (!chosen)
        return;
    // The cache key is the banner address, so ads sharing one banner download it once.
    const auto cached = m_bannerCache.constFind(QString::fromStdString(chosen->banner_url()));
    if (cached != m_bannerCache.constEnd()) {
        const Ad ad = makeAd(*chosen, cached.value());
        if (m_enabled)
            emit retreived(ad);
        return;
    }
    auto* watcher = new QFutureWatcher<InternalAd>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, &Advertisement::internalRetreived);
    // Counted until the job is gone, from before it is queued.
    auto work = std::make_shared<marlo::LateWork>();
    Base::Concurrent::run(watcher, [context = &m_context, chosen, work] { return getAd(*context, chosen, *work); });
}

void Advertisement::internalRetreived()
{
    auto* watcher = dynamic_cast<QFutureWatcher<InternalAd>*>(sender());
    if (!watcher)
        return;
    Base::Concurrent::received(watcher);
    const InternalAd result = watcher->result();
    watcher->deleteLater();
    // A failed download is not cached, so that banner is fetched again on a later draw; a
    // downloaded banner that did not decode is cached as a null pixmap and delivered without an
    // image.
    if (!result.downloaded || !result.ad)
        return;

    QPixmap banner;
    if (!result.banner.isNull()) {
        try {
            banner = QPixmap::fromImage(result.banner);
        } catch (...) {
            banner = QPixmap();
        }
    }
    m_bannerCache.insert(QString::fromStdString(result.ad->banner_url()), banner);
    const Ad ad = makeAd(*result.ad, banner);
    if (m_enabled)
        emit retreived(ad);
}

Ad Advertisement::makeAd(const marlo::advertisement::instance& chosen, const QPixmap& banner) const
{
    Ad ad;
    ad.valid = true;
    ad.id = QString::fromStdString(chosen.id());
    ad.url = QString::fromStdString(chosen.url());
    ad.text = QString::fromStdWString(chosen.text());
    ad.banner = banner;
    return ad;
}

}  // namespace Feedback
