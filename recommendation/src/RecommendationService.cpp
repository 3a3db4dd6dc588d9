/*
 * Sends recommendation statistics. The URL part shared by all events is built once from the server
 * base, client, application, version and platform. Each event then adds its own parameters and
 * goes out as one asynchronous request through the HTTP pool. RecommendationService owns the
 * RequestPerformer, is made once by initialize as a function-local static and is reached through
 * instance. It drops events while the user's setting is off or no performer could be made, and it
 * only logs failed answers as warnings.
 */
#include <recommendation/RecommendationService.h>

#include <cstdlib>
#include <stdexcept>
#include <utility>

#include <QSettings>
#include <QVariantMap>

#include <base/Platform.h>
#include <feedback/Analytics.h>
#include <marlo/http/HttpRequestsPool.h>
#include <marlo/http/HttpSimpleRequest.h>
#include <marlo/http/HttpSimpleResponse.h>
#include <marlo/http/HttpUrlEncode.h>
#include <marlo/http/HttpUtils.h>

namespace Recommendation {

namespace {

const char* const defaultServer = "http://stats.vexo-soft.com:8018";
const char* const settingKey = "Settings/recoStatSendingEnabled";

std::string buildFixedUrlPart(std::string&& cid, std::string&& an, std::string&& av)
{
    // A non-empty RECO_TEST_SERVER replaces the built-in base; an empty value is treated as unset.
    const char* override = std::getenv("RECO_TEST_SERVER");
    std::string base = override && *override ? std::string(override) : std::string(defaultServer);
    if (base.empty())
        return {};
    const Parameters fixed = {
        {"cid", std::move(cid)},
        {"an", std::move(an)},
        {"av", std::move(av)},
        {"_platform", Base::Platform::buildPlatform().toStdString()},
        {"_os_name", Base::Platform::os().toStdString()},
        {"_os_version", Base::Platform::version().toStdString()},
    };
    // The fixed parameters are encoded once here onto the base followed by "/vdr".
    return marlo::http::UrlEncode(base + "/vdr", fixed);
}

marlo::http::HttpSimpleRequest buildRequest(std::string url, Parameters&& parameters)
{
    marlo::http::HttpSimpleRequest request;
    // The url is taken by value, so each request encodes onto a copy and the stored fixed part
    // stays unchanged.
    request.url = marlo::http::UrlEncode(std::move(url), std::move(parameters));
    return request;
}

}  // namespace

EventBase::~EventBase() = default;

std::unique_ptr<RequestPerformer> RequestPerformer::create(const std::shared_ptr<marlo::http::HttpRequestsPool>& pool,
                                                           std::string&& cid, std::string&& an, std::string&& av)
{
    // Without a pool no performer is made, and the service then skips every event.
    if (!pool)
        return nullptr;
    std::string fixed = buildFixedUrlPart(std::move(cid), std::move(an), std::move(av));
    if (fixed.empty())
        return nullptr;
    return std::make_unique<RequestPerformer>(pool, std::move(fixed));
}

RequestPerformer::RequestPerformer(const std::shared_ptr<marlo::http::HttpRequestsPool>& pool,
                                   std::string&& fixedUrlPart)
    : m_fixedUrlPart(std::move(fixedUrlPart))
    , m_pool(pool)
{
}

marlo::http::HttpSimpleResponse RequestPerformer::perform(Parameters&& parameters)
{
    marlo::http::HttpSimpleResponse result;
    // The callback writes into the local result by reference. This relies on the false flag making
    // performRequest return only after the answer, as the header's blocking promise states.
    m_pool->performRequest(buildRequest(m_fixedUrlPart, std::move(parameters)), false,
                           [&result](marlo::http::HttpSimpleResponse&& response) { result = std::move(response); });
    return result;
}

void RequestPerformer::performAsync(Parameters&& parameters)
{
    // Fire and forget: the callback is empty.
    m_pool->performRequest(buildRequest(m_fixedUrlPart, std::move(parameters)), true, {});
}

void RequestPerformer::performAsync(Parameters&& parameters,
                                    std::function<void(marlo::http::HttpSimpleResponse)> callback)
{
    m_pool->performRequest(buildRequest(m_fixedUrlPart, std::move(parameters)), true,
                           [callback = std::move(callback)](marlo::http::HttpSimpleResponse&& response) {
                               // An empty callback is tolerated; the answer is then dropped.
                               if (callback)
                                   callback(response);
                           });
}

std::atomic<bool> RecommendationService::m_initialized{false};
std::atomic<RecommendationService*> RecommendationService::s_instance{nullptr};

RecommendationService::RecommendationService(const std::shared_ptr<marlo::http::HttpRequestsPool>& pool,
                                             const QString& cid, const QString& an, const QString& av)
    : m_performer(RequestPerformer::create(pool, cid.toStdString(), an.toStdString(), av.toStdString()))
{
    m_statisticsEnabled.store(true);
    // The stored choice decides the starting state, and it defaults to true when no value has been
    // saved.
    m_statisticsEnabled.store(QSettings().value(settingKey, true).toBool());
}

RecommendationService::~RecommendationService()
{
    // Cleared when the static service is destroyed at exit, so instance throws afterwards instead
    // of returning a destroyed object.
    s_instance.store(nullptr);
}

void RecommendationService::initialize(const std::shared_ptr<marlo::http::HttpRequestsPool>& pool, const QString& cid,
                                       const QString& an, const QString& av)
{
    // Built once, also when calls race; destroyed by the exit handlers.
    static RecommendationService service(pool, cid, an, av);
    // Later calls find the static already built and ignore their arguments; this store only sets
    // the same address again.
    s_instance.store(&service);
    m_initialized.store(true);
}

RecommendationService& RecommendationService::instance()
{
    RecommendationService* service = s_instance.load();
    // Both are checked, so instance throws before initialize and after the service is destroyed.
    if (!m_initialized.load() || !service)
        throw std::runtime_error("Cannot get instance of uninitialized Recommendation Service");
    return *service;
}

bool RecommendationService::isStatisticsSendingEnabled() const
{
    return m_statisticsEnabled.load();
}

void RecommendationService::setStatisticsSendingEnabled(bool enabled)
{
    // An unchanged value writes no setting and sends no analytics property.
    if (enabled == m_statisticsEnabled.load())
        return;
    m_statisticsEnabled.store(enabled);
    QSettings().setValue(settingKey, enabled);
    Feedback::Analytics::scheduleUserProperties(QVariantMap{{QStringLiteral("recommendations-enabled"), enabled}});
}

void RecommendationService::sendEvent(EventBase&& event)
{
    // Events are dropped, not queued, while sending is off or no performer exists.
    if (!m_statisticsEnabled.load() || !m_performer)
        return;
    m_performer->performAsync(event.parameters(),
                              [this](marlo::http::HttpSimpleResponse response) { onHttpResponse(std::move(response)); });
}

void RecommendationService::onHttpResponse(marlo::http::HttpSimpleResponse response)
{
    // Only failed answers are logged, with the HTTP error message.
    if (marlo::http::IsOk(response))
        return;
    m_logger.write(boost::log::trivial::warning,
                   "Recommendation service event sending failed. " + marlo::http::ErrorMessage(response));
}

}  // namespace Recommendation
