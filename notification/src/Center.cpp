#include <notification/Center.h>

#include <base/NotifyList.h>
#include <notification/Notification.h>

namespace Notification {

Center::Center() : m_notifications(std::make_unique<Base::NotifyList>()) {}

Center::~Center() = default;

void Center::pushNotification(const QSharedPointer<Notification>& notification, const QString&,
                              const QPointer<QObject>&, bool)
{
    if (notification)
        m_notifications->prepend(notification);
}

void Center::clearNotifications(bool)
{
    m_notifications->clear();
}

Base::NotifyList* Center::notifications() const
{
    return m_notifications.get();
}

}  // namespace Notification
