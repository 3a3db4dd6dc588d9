#pragma once

// The process-wide owner of the in-app notifications: shows them as toasts,
// closes unpinned ones after their duration, keeps preserved ones in the full
// list and in the store, limits that list in size and age, counts the unseen
// ones, and reports shows, closes and presses to analytics.

#include <memory>

#include <QHash>
#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QWeakPointer>

#include <boost/shared_ptr.hpp>

#include <base/SafeSingleton.h>
#include <base/SignalArgs.h>

#include <notification/Notification.h>
#include <notification/NotificationsFilter.h>
#include <notification/Storage.h>

namespace Base {
class NotifyList;
class NotifyListModel;
}  // namespace Base

namespace Feedback {
struct Message;
}

namespace Notification {

class SoundPlayer;

class Center : public Base::SafeSingleton<Center> {
    Q_OBJECT
    Q_PROPERTY(NotificationsFilter* userNotificationList READ userNotificationList CONSTANT)
    Q_PROPERTY(NewNotificationsFilter* newNotifications READ newNotifications CONSTANT)
    Q_PROPERTY(int unseenNotificationsCount READ unseenNotificationsCount WRITE setUnseenNotificationsCount NOTIFY
                   unseenNotificationsCountChanged)
    Q_PROPERTY(bool notificationSoundEnabled READ isNotificationSoundEnabled WRITE setNotificationSoundEnabled NOTIFY
                   notificationSoundEnabledChanged)
    Q_PROPERTY(bool systemNotificationsAvailable READ isSystemNotificationAvailable CONSTANT)
    Q_PROPERTY(bool systemNotificationsEnabled READ isSystemNotificationsEnabled WRITE setSystemNotificationsEnabled
                   NOTIFY systemNotificationsEnabledChanged)

public:
    ~Center() override;

    // Shows the notification. A non-empty key names it; the guard's
    // destruction closes it; irrelevant keeps it out of the toasts.
    void pushNotification(const QSharedPointer<Notification>& notification, const QString& key,
                          const QPointer<QObject>& guard, bool irrelevant);
    void pushNotification(Params&& params, const QString& key, const QPointer<QObject>& guard, bool irrelevant);

    // A message of the feed, shown once per id until the user closes it.
    void showMessage(const Feedback::Message& message);

    Q_INVOKABLE void pushShortTermNotification(const QString& message,
                                               ::Notification::NotificationType::Type type = NotificationType::Done);
    Q_INVOKABLE void clearNotifications(bool clearDbEntries = true);

    // Replaces the store: saves what is unsaved, then lists the stored rows
    // and drops those older than seven days.
    void setStorage(const boost::shared_ptr<Storage>& storage);
    void setAudioFilePath(const QString& path);
    void setSoundPlayer(std::unique_ptr<SoundPlayer> player);

    bool isSystemNotificationsEnabled() const;
    void setSystemNotificationsEnabled(bool enabled);
    bool isNotificationSoundEnabled() const;
    void setNotificationSoundEnabled(bool enabled);
    static bool isSystemNotificationAvailable();
    int unseenNotificationsCount() const;
    void setUnseenNotificationsCount(int count);

    NotificationsFilter* userNotificationList() const;
    NewNotificationsFilter* newNotifications() const;
    // Every current notification, the most recent first.
    Base::NotifyList* notifications() const;

    // Toasts kept at most, the shown and the waiting: about what a screen's
    // height holds. Older ones leave the toasts; preserved ones stay in the
    // full list.
    static constexpr int maxToasts = 10;

    bool contains(const QString& key) const;
    void closeNotification(const QString& key);
    void markNotificationIrrelevant(const QSharedPointer<Notification>& notification);

signals:
    void notificationSoundEnabledChanged();
    void notificationPushed(const QSharedPointer<::Notification::Notification>& notification);
    void systemNotificationsEnabledChanged();
    void unseenNotificationsCountChanged();

protected slots:
    void notificationAboutToClose(const QString& reason);
    void notificationCloseTriggered();
    void notificationActionTriggered(int actionIndex);
    void notificationRemoveRequested();
    void onNotificationListChanged(const Base::ListChangedSignalArgs& args);

protected:
    Center();

private:
    void clearOutdatedNotifications();
    void removeExcess();
    void removeExcessToasts();
    bool removeNotification(int row);
    void removeDbNotification(const QString& databaseId);
    void saveNotificationToDB(Notification& notification);
    void saveUnsavedNotificationsToDB();
    void retrieveSavedNotifications();
    void clearNotificationsStorage();
    void connectNotification(Notification* notification);
    QString createNotificationAnalytics(const Notification& notification, const QString& key) const;
    // The listed notification that sent the current signal, or null.
    QSharedPointer<Notification> listedSender() const;
    QString keyOf(const Notification* notification) const;
    void lowerUnseenCount();
    // Opens the store's batch of this turn of the event loop, if none is open.
    void batchThisTurn();

    std::unique_ptr<Base::NotifyList> m_notifications;
    std::unique_ptr<Base::NotifyListModel> m_model;
    std::unique_ptr<NotificationsFilter> m_userNotificationList;
    std::unique_ptr<NewNotificationsFilter> m_newNotifications;
    QHash<QString, QWeakPointer<Notification>> m_keys;
    boost::shared_ptr<Storage> m_storage;
    // Ends before the store it writes to.
    std::unique_ptr<Storage::Batch> m_batch;
    bool m_systemNotificationsEnabled = false;
    bool m_notificationSoundEnabled = false;
    QString m_audioFilePath;
    int m_unseenNotificationsCount = 0;
    std::unique_ptr<SoundPlayer> m_player;
};

}  // namespace Notification
