/*
 * Points the analytics service at a loopback port that refuses connections, then rebuilds the sent
 * events from the messages m_log captures. events() walks the captured records in order and keeps
 * only those that look like an event hit, reading category, action and label from the query
 * string. eventsOf() filters that list by category. Only one service exists while an instance
 * lives, since the constructor creates it and the destructor deletes it.
 */
#include "AnalyticsEvents.h"

#include <QSettings>
#include <QUrlQuery>

#include <feedback/Analytics.h>

namespace marlo::test {

AnalyticsEvents::AnalyticsEvents(const std::shared_ptr<marlo::http::HttpRequestsPool>& pool)
{
    // Port 1 on loopback: refused at once.
    QSettings().setValue(QStringLiteral("Analytics/marloUrl"), QStringLiteral("http://127.0.0.1:1/collect"));
    Feedback::Analytics::create(pool, QString(), QStringLiteral("client"), QStringLiteral("Test"),
                                QStringLiteral("1.0"), Feedback::Analytics::MarloBackend);
}

AnalyticsEvents::~AnalyticsEvents()
{
    // Ends the service created by the constructor; nothing else here deletes it.
    Feedback::Analytics::deleter();
}

QList<AnalyticsEvent> AnalyticsEvents::events() const
{
    QList<AnalyticsEvent> result;
    for (const LogRecord& record : m_log.records()) {
        const QString text = QString::fromStdString(record.message);
        // Only messages that start with "?v=1&" and carry "&t=event&" count; other log lines and
        // other hit types are skipped.
        if (!text.startsWith(QLatin1String("?v=1&")) || !text.contains(QLatin1String("&t=event&")))
            continue;
        // Dropping the leading '?' lets QUrlQuery parse "v=1&t=event&ec=Menu&ea=Open" into items,
        // giving category "Menu", action "Open" and an empty label, since a missing item reads as
        // empty.
        const QUrlQuery query(text.mid(1));
        result.append({query.queryItemValue(QStringLiteral("ec"), QUrl::FullyDecoded),
                       query.queryItemValue(QStringLiteral("ea"), QUrl::FullyDecoded),
                       query.queryItemValue(QStringLiteral("el"), QUrl::FullyDecoded)});
    }
    return result;
}

QList<AnalyticsEvent> AnalyticsEvents::eventsOf(const QString& category) const
{
    QList<AnalyticsEvent> result;
    // Reparses the whole log on each call.
    for (const AnalyticsEvent& event : events())
        if (event.category == category)
            result.append(event);
    return result;
}

}  // namespace marlo::test
