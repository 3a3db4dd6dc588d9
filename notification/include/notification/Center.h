#pragma once

// The process-wide owner of the in-app notifications.

#include <memory>

#include <QPointer>
#include <QSharedPointer>
#include <QString>

#include <base/SafeSingleton.h>

namespace Base {
class NotifyList;
}

namespace Notification {

class Notification;

class Center : public Base::SafeSingleton<Center> {
    Q_OBJECT

public:
    ~Center() override;

    // Shows the notification. A non-empty key names it; the guard's
    // destruction closes it; irrelevant keeps it out of the new ones.
    void pushNotification(const QSharedPointer<Notification>& notification, const QString& key,
                          const QPointer<QObject>& guard, bool irrelevant);
    Q_INVOKABLE void clearNotifications(bool clearDbEntries = true);

    // Every current notification, the most recent first.
    Base::NotifyList* notifications() const;

protected:
    Center();

private:
    std::unique_ptr<Base::NotifyList> m_notifications;
};

}  // namespace Notification
