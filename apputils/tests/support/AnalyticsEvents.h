#pragma once

// The usage events the code sends, as the analytics service records them at
// trace severity. The service posts to a loopback port nobody listens on, so
// nothing leaves the machine and every request fails at once.

#include <memory>

#include <QList>
#include <QString>

#include "support/LogCapture.h"

namespace marlo::http {
class HttpRequestsPool;
}

namespace marlo::test {

struct AnalyticsEvent {
    QString category;
    QString action;
    QString label;

    friend bool operator==(const AnalyticsEvent&, const AnalyticsEvent&) = default;
};

class AnalyticsEvents {
public:
    // Creates the analytics service over pool; the destructor deletes it.
    explicit AnalyticsEvents(const std::shared_ptr<marlo::http::HttpRequestsPool>& pool);
    ~AnalyticsEvents();

    // Every event sent since construction, in order.
    QList<AnalyticsEvent> events() const;
    QList<AnalyticsEvent> eventsOf(const QString& category) const;

    const LogCapture& log() const { return m_log; }

private:
    LogCapture m_log;
};

}  // namespace marlo::test
