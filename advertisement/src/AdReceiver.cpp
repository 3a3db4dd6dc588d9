/*
 * Turns each ad delivered by the Feedback::Advertisement singleton into a signal carrying its
 * address, an HTML link and a banner id served from an image provider keyed by ad id, and passes
 * the window's enabled state on to the retriever as its visibility. A click opens the stored ad's
 * address only for http or https schemes. Show and click events are recorded through
 * Feedback::Analytics.
 */
#include <advertisement/AdReceiver.h>

#include <QMetaType>
#include <QUrl>

#include <advertisement/Advertisement.h>
#include <base/Desktop.h>
#include <base/Logger.h>
#include <base/QmlImageProvider.h>
#include <feedback/Analytics.h>
#include <feedback/FeedbackChannel.h>

namespace AppUtils::Qml {

namespace {

struct ShowEvent {
    static constexpr const char* category = "Advertisement";
    static constexpr const char* action = "Show";
};

struct ClickEvent {
    static constexpr const char* category = "Advertisement";
    static constexpr const char* action = "Click";
};

}  // namespace

AdReceiver::AdReceiver(QObject* parent)
    : QObject(parent)
    , m_bannerProvider(std::make_shared<Base::Qml::ImageProvider>(Qt::IgnoreAspectRatio))
{
    qRegisterMetaType<AdReceiver*>("AppUtils::Qml::AdReceiver *");
    // Without a retriever at construction no connection is made and no ad ever arrives.
    if (auto* retriever = Feedback::Advertisement::instance())
        connect(retriever, &Feedback::Advertisement::retreived, this, &AdReceiver::onAdvertisementReceived);
}

AdReceiver::~AdReceiver() = default;

void AdReceiver::setAdvertisementEnabled(bool enabled)
{
    if (m_advertisementEnabled == enabled)
        return;
    m_advertisementEnabled = enabled;
    emit advertisementEnabledChanged();
    // Visibility decides the retriever's request interval and launch threshold.
    if (auto* retriever = Feedback::Advertisement::instance())
        retriever->setVisible(enabled);
}

void AdReceiver::showAdvertisement() const
{
    if (!m_advertisement.valid)
        return;
    const QUrl url(m_advertisement.url, QUrl::TolerantMode);
    // The feed is outside input: a click may open a web page, never a file
    // or another program's scheme.
    const QString scheme = url.scheme().toLower();
    // Compared lowercased, so "HTTPS" passes; any other scheme is only logged.
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        Base::Desktop::open(url);
    } else {
        static const Base::Logger<Feedback::FeedbackChannel, AdReceiver> logger;
        logger.write(boost::log::trivial::warning,
                     "Advertisement link ignored, not a web address: " + m_advertisement.url.toStdString());
    }
    // Recorded after either branch, so an ignored link still counts as a click.
    Feedback::Analytics::addEvent<ClickEvent>(m_advertisement.id, std::nullopt, QVariantMap(), true);
}

QQuickImageProvider* AdReceiver::bannerProvider() const
{
    return m_bannerProvider.get();
}

void AdReceiver::onAdvertisementReceived(const Feedback::Ad& ad)
{
    if (!ad.valid)
        return;
    m_advertisement = ad;
    const QString link = QStringLiteral("<a href=%1>%2</a>").arg(ad.url, ad.text);
    if (ad.banner.isNull()) {
        emit advertisementReceived(ad.url, link, QString());
    } else {
        // The pixmap is stored under the ad id before the signal, so the emitted id can already be
        // looked up.
        m_bannerProvider->updatePixmap(ad.id, ad.banner);
        emit advertisementReceived(ad.url, link, ad.id);
    }
    Feedback::Analytics::addEvent<ShowEvent>(ad.id, std::nullopt, QVariantMap(), true);
}

}  // namespace AppUtils::Qml
