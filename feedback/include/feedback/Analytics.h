#pragma once

// Usage events for the analytics collectors: one GET per collector and event,
// nothing queued or retried. User properties scheduled in between ride once,
// with the next event.

#include <memory>
#include <optional>

#include <QFlags>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <base/Logger.h>
#include <base/SafeSingleton.h>

#include <feedback/FeedbackChannel.h>

namespace marlo::http {
class HttpRequestsPool;
}

namespace Feedback {

class Analytics : public Base::SafeSingletonWithArgs<Analytics> {
    Q_OBJECT
public:
    enum Backend {
        MarloBackend = 1,
        GoogleBackend = 2,
    };
    Q_DECLARE_FLAGS(Backends, Backend)
    Q_FLAG(Backends)

    ~Analytics() override;

    Q_INVOKABLE static void addEvent(const QString& category, const QString& action, const QString& label = QString(),
                                     std::optional<int> value = std::nullopt,
                                     const QVariantMap& userProperties = QVariantMap(), bool async = true);

    // Event descriptors name their category and action:
    //   struct Finish { static constexpr const char* category = "Compression", * action = "Finish"; };
    template <class Event>
    static void addEvent(const QString& label, std::optional<int> value, const QVariantMap& userProperties, bool async)
    {
        addEvent(QString::fromUtf8(Event::category), QString::fromUtf8(Event::action), label, value, userProperties,
                 async);
    }

    Q_INVOKABLE static void scheduleUserProperties(const QVariantMap& propertiesJson);

    // The built-in collector of a backend; the settings "Analytics/marloUrl"
    // and "Analytics/googleUrl" replace it.
    static QString collectorUrl(Backend backend);

    QString queryHead() const;
    QString queryTail() const;
    void performRequest(const QString& query, bool async) const;
    void request(const QString& url, bool async) const;

protected:
    Analytics(std::shared_ptr<marlo::http::HttpRequestsPool> pool, const QString& trackingId, const QString& clientId,
              const QString& applicationName, const QString& applicationVersion, Backends backends);

private:
    void logFailure(const QString& text) const;

    QString m_trackingId;
    QString m_clientId;
    QString m_applicationName;
    QString m_applicationVersion;
    QStringList m_collectors;
    QVariantMap m_scheduled;
    std::shared_ptr<marlo::http::HttpRequestsPool> m_pool;
    mutable Base::Logger<FeedbackChannel, Analytics> m_logger;
    struct Random;
    std::unique_ptr<Random> m_random;
};

}  // namespace Feedback

Q_DECLARE_OPERATORS_FOR_FLAGS(Feedback::Analytics::Backends)
