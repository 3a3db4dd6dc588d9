#pragma once

// The desktop's own notification service. This platform offers none: every
// query answers false and every action does nothing, so callers written for
// platforms that have one keep working and simply never use it.

#include <QMetaType>
#include <QObject>
#include <QPixmap>
#include <QString>

#include <base/SafeSingleton.h>

namespace Gui {

struct SystemNotification {
    QString identifier;
    QString title;
    QString subtitle;
    QString text;
    QPixmap image;
    bool playSound = false;
    // Seconds; negative means not set.
    double deliveryDelay = -1.0;
    double expiration = -1.0;
};

// One instance exists so that callers can connect to its signal; the
// operations themselves are static.
class SystemNotificationCenter : public Base::SafeSingleton<SystemNotificationCenter> {
    Q_OBJECT

public:
    Q_INVOKABLE static bool isAvailable();
    Q_INVOKABLE static bool isSoundSupported();
    Q_INVOKABLE static bool isDelaySupported();
    Q_INVOKABLE static bool isAuthorized();
    // Asks the system for permission to show notifications.
    Q_INVOKABLE static void authorize();
    Q_INVOKABLE static void deliver(const Gui::SystemNotification& notification);

signals:
    // The user clicked a delivered notification.
    void notificationActivated();

protected:
    explicit SystemNotificationCenter(QObject* parent = nullptr);
};

}  // namespace Gui

Q_DECLARE_METATYPE(Gui::SystemNotification)
