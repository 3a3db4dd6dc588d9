/*
 * Hands out two identifiers, each read from the application settings once per process and then
 * cached: a client id and an affiliate id.
 */
#include <feedback/Identifiers.h>

#include <mutex>

#include <QSettings>
#include <QUuid>

namespace Feedback {

QString User::identifier()
{
    static std::once_flag once;
    static QString id;
    std::call_once(once, [] {
        QSettings settings;
        id = settings.value(QStringLiteral("Analytics/clientId"), QString()).toString();
        // A missing or empty stored value is replaced by a new lowercase UUID without braces,
        // which is saved so that later runs reuse it.
        if (id.isEmpty()) {
            id = QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
            settings.setValue(QStringLiteral("Analytics/clientId"), id);
        }
    });
    return id;
}

QString Affiliate::identifier()
{
    static std::once_flag once;
    static QString id;
    std::call_once(once, [] { id = QSettings().value(QStringLiteral("Analytics/affiliateId"), QString()).toString(); });
    return id;
}

}  // namespace Feedback
