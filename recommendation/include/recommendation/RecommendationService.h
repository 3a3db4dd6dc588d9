#pragma once

// Recommendation usage statistics: one GET per event to the statistics
// server, carrying the client, application and platform, then the event's own
// parameters. Sent only while the user agrees ("Settings/recoStatSendingEnabled").
// The server base is built in; the environment variable RECO_TEST_SERVER,
// when not empty, replaces it.

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include <QString>

#include <base/Logger.h>

namespace marlo::http {
class HttpRequestsPool;
struct HttpSimpleResponse;
}  // namespace marlo::http

namespace Recommendation {

using Parameters = std::unordered_map<std::string, std::string>;

struct RecommendationChannel {
    static constexpr const char* name = "Recommendation";
};

class EventBase {
public:
    virtual ~EventBase();
    // Query parameters of the event, UTF-8, not yet encoded.
    virtual Parameters parameters() const = 0;
};

class RequestPerformer {
public:
    // Null without a pool or without a server base.
    static std::unique_ptr<RequestPerformer> create(const std::shared_ptr<marlo::http::HttpRequestsPool>& pool,
                                                    std::string&& cid, std::string&& an, std::string&& av);

    RequestPerformer(const std::shared_ptr<marlo::http::HttpRequestsPool>& pool, std::string&& fixedUrlPart);

    // Blocks until the answer; never on the HTTP executor's thread.
    marlo::http::HttpSimpleResponse perform(Parameters&& parameters);
    void performAsync(Parameters&& parameters);
    // callback runs on the thread the pool delivers answers on.
    void performAsync(Parameters&& parameters, std::function<void(marlo::http::HttpSimpleResponse)> callback);

    // The endpoint with the fixed parameters, encoded.
    const std::string& fixedUrlPart() const { return m_fixedUrlPart; }

private:
    std::string m_fixedUrlPart;
    std::shared_ptr<marlo::http::HttpRequestsPool> m_pool;
};

class RecommendationService {
public:
    // The first call creates the service; later calls change nothing.
    static void initialize(const std::shared_ptr<marlo::http::HttpRequestsPool>& pool, const QString& cid,
                           const QString& an, const QString& av);
    // Throws std::runtime_error before initialize.
    static RecommendationService& instance();

    RecommendationService(const RecommendationService&) = delete;
    RecommendationService& operator=(const RecommendationService&) = delete;
    ~RecommendationService();

    bool isStatisticsSendingEnabled() const;
    // Stores the user's choice and tells analytics of a change.
    void setStatisticsSendingEnabled(bool enabled);
    // Returns at once; failures are only logged.
    void sendEvent(EventBase&& event);

    // The performer in use, null when none could be made.
    const RequestPerformer* performer() const { return m_performer.get(); }

private:
    RecommendationService(const std::shared_ptr<marlo::http::HttpRequestsPool>& pool, const QString& cid,
                          const QString& an, const QString& av);

    void onHttpResponse(marlo::http::HttpSimpleResponse response);

    std::unique_ptr<RequestPerformer> m_performer;
    Base::Logger<RecommendationChannel, RecommendationService> m_logger;
    std::atomic<bool> m_statisticsEnabled{true};

    static std::atomic<bool> m_initialized;
    static std::atomic<RecommendationService*> s_instance;
};

}  // namespace Recommendation
