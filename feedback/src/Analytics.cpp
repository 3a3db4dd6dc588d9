/*
 * Sends analytics events as URL queries to one or two collectors over the shared HTTP pool. Each
 * query starts with the protocol version and the tracking and client identifiers, then adds the
 * event fields and optional custom properties, and ends with a random z value. performRequest
 * sends the same query to every collector chosen at construction. Properties set with
 * scheduleUserProperties are sent with the next event only. A failed request is formatted in the
 * response handler and logged on the object's thread.
 */
#include <feedback/Analytics.h>

#include <cstdint>
#include <random>

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QUrl>

#include <base/Dispatch.h>
#include <base/QtUtils.h>
#include <marlo/DTStringUtils.h>
#include <marlo/http/HttpRequestsPool.h>
#include <marlo/http/HttpSimpleRequest.h>
#include <marlo/http/HttpSimpleResponse.h>
#include <marlo/http/HttpUtils.h>

namespace Feedback {

namespace {

// The collectors; a setting of the same name redirects each (tests, trials).
const QString marloUrl = QStringLiteral("http://collect.vexoapps.com:8018/collect");
const QString googleUrl = QStringLiteral("http://www.google-analytics.com/collect");
const char marloUrlKey[] = "Analytics/marloUrl";
const char googleUrlKey[] = "Analytics/googleUrl";

const marlo::http::HttpHeaders& requestHeaders()
{
    static const marlo::http::HttpHeaders headers{
        {"User-Agent", "marlo-analytics"},
        {"Cache-Control", "no-cache, no-store"},
    };
    return headers;
}

QString encodeUrl(const QString& text)
{
    return QString::fromUtf8(QUrl::toPercentEncoding(text));
}

}  // namespace

// Draws between 0 and 2147483647, seeded once from the clock.
struct Analytics::Random {
    explicit Random(std::uint32_t seed) : engine(seed) {}
    int draw() { return static_cast<int>(engine()); }
    std::minstd_rand engine;
};

Analytics::Analytics(std::shared_ptr<marlo::http::HttpRequestsPool> pool, const QString& trackingId,
                     const QString& clientId, const QString& applicationName, const QString& applicationVersion,
                     Backends backends)
    : m_trackingId(trackingId)
    , m_clientId(clientId)
    , m_applicationName(applicationName)
    , m_applicationVersion(applicationVersion)
    , m_pool(std::move(pool))
    , m_random(std::make_unique<Random>(
          static_cast<std::uint32_t>(QDateTime::currentSecsSinceEpoch() % 2147483647)))
{
    // Collector addresses are resolved once, here, so a changed setting takes effect only for a
    // newly built instance.
    if (backends.testFlag(MarloBackend))
        m_collectors << collectorUrl(MarloBackend);
    if (backends.testFlag(GoogleBackend))
        m_collectors << collectorUrl(GoogleBackend);
}

Analytics::~Analytics() = default;

QString Analytics::collectorUrl(Backend backend)
{
    const bool marlo = backend == MarloBackend;
    // An empty or absent setting falls back to the built-in address.
    const QString configured = QSettings().value(marlo ? marloUrlKey : googleUrlKey).toString();
    if (!configured.isEmpty())
        return configured;
    return marlo ? marloUrl : googleUrl;
}

QString Analytics::queryHead() const
{
    return QStringLiteral("v=%1&tid=%2&cid=%3").arg(QStringLiteral("1"), m_trackingId, m_clientId);
}

QString Analytics::queryTail() const
{
    // Each event takes two fresh draws. r2 is not masked to 16 bits, so its high bits overlap r1's
    // shifted bits in the OR.
    const auto r1 = static_cast<std::uint32_t>(m_random->draw());
    const auto r2 = static_cast<std::uint32_t>(m_random->draw());
    // C++ remainder keeps the dividend's sign: -65535 to 65535.
    const auto mixed = static_cast<std::int32_t>((r1 << 16) | r2);
    return QStringLiteral("&z=%1").arg(mixed % 65536);
}

void Analytics::addEvent(const QString& category, const QString& action, const QString& label,
                         std::optional<int> value, const QVariantMap& userProperties, bool async)
{
    // With no instance the event is dropped silently, so static callers need no null check.
    Analytics* self = instance();
    if (!self)
        return;

    // The application name, category and action are percent-encoded; the version is inserted as
    // given.
    QString query = QStringLiteral("?%1&t=event&an=%2&av=%3&ec=%4&ea=%5")
                        .arg(self->queryHead(), encodeUrl(self->m_applicationName), self->m_applicationVersion,
                             encodeUrl(category), encodeUrl(action));
    if (!label.isEmpty())
        query += QStringLiteral("&el=%1").arg(encodeUrl(label));
    if (value)
        query += QStringLiteral("&ev=%1").arg(*value);

    // Scheduled properties are sent with the first event after scheduling and then cleared. With
    // nothing scheduled, the call's own properties are sent alone, and with neither, no cprop
    // field is added. The map becomes compact JSON, which is itself percent-encoded into the
    // query.
    if (!userProperties.isEmpty() || !self->m_scheduled.isEmpty()) {
        QVariantMap properties;
        if (self->m_scheduled.isEmpty()) {
            properties = userProperties;
        } else {
            properties = self->m_scheduled;
            Base::QtUtils::merge(properties, userProperties);
            self->m_scheduled.clear();
        }
        const QByteArray json = QJsonDocument(QJsonObject::fromVariantMap(properties)).toJson(QJsonDocument::Compact);
        query += QStringLiteral("&cprop=%1").arg(encodeUrl(QString::fromUtf8(json)));
    }

    query += self->queryTail();
    self->performRequest(query, async);
}

void Analytics::scheduleUserProperties(const QVariantMap& propertiesJson)
{
    if (Analytics* self = instance())
        Base::QtUtils::merge(self->m_scheduled, propertiesJson);
}

void Analytics::performRequest(const QString& query, bool async) const
{
    // The whole query is traced once, before it goes out to the collectors; with no collector
    // configured, nothing is sent.
    m_logger.write(boost::log::trivial::trace, query.toStdString());
    for (const QString& collector : m_collectors)
        request(collector + query, async);
}

void Analytics::request(const QString& url, bool async) const
{
    marlo::http::HttpSimpleRequest request;
    request.url = url.toStdString();
    request.headers = requestHeaders();

    // The handler may run off the object's thread, so the log write is sent back through the
    // dispatch context captured here.
    auto handler = [self = Base::Dispatch::Context(this), analytics = this](
                       marlo::http::HttpSimpleResponse&& response) {
        // An error value of zero means success, which is not logged.
        if (response.error.value() == 0)
            return;
        const QString text = QStringLiteral("request error: %1\nContent: %2")
                                 .arg(QString::fromStdString(marlo::http::ErrorMessage(response)),
                                      QString::fromStdString(marlo::LogExcerpt(response.content)));
        Base::Dispatch::executeInContextThread(self, [analytics, text] { analytics->logFailure(text); });
    };
    m_pool->performRequest(request, async, std::move(handler));
}

void Analytics::logFailure(const QString& text) const
{
    m_logger.write(boost::log::trivial::error, text.toStdString());
}

}  // namespace Feedback
