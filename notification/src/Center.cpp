/*
 * Implements the notification centre: a push shows a shared Notification (a system notice when no
 * window has focus, a sound, a timer that starts closing unpinned ones), prepends it to the list,
 * saves preserved ones to the store and trims the list and the toasts. onNotificationListChanged
 * is the only caller of connectNotification, so the centre hears a notification's closes, presses
 * and remove requests only while it is listed; the slots find the sender by its place in the list.
 * Keys map weakly to named notifications for closing and for skipping repeated feed messages.
 * Without a store set, saving, row removal and loading do nothing.
 */
#include <notification/Center.h>

#include <algorithm>
#include <climits>
#include <optional>

#include <QGuiApplication>
#include <QMetaEnum>
#include <QSettings>
#include <QStringList>
#include <QTimer>
#include <QUrl>

#include <boost/lexical_cast.hpp>
#include <boost/uuid/uuid_io.hpp>

#include <base/Desktop.h>
#include <base/Log.h>
#include <base/NotifyList.h>
#include <base/NotifyListModel.h>
#include <feedback/Analytics.h>
#include <feedback/Message.h>
#include <feedback/UrlParams.h>
#include <gui/SystemNotificationCenter.h>
#include <marlo/MakeSharedHelper.h>

#include <notification/Clock.h>
#include <notification/SoundPlayer.h>
#include <notification/Storage.h>

namespace Notification {
namespace {

const QString systemNotificationsKey = QStringLiteral("Settings/systemNotificationsEnabled");
const QString notificationSoundKey = QStringLiteral("Settings/notificationSoundEnabled");
// The meta info that keeps a notification out of the toasts while it stays in the full list;
// stored rows are loaded with it.
const QString irrelevantTag = QStringLiteral("irrelevant");
const QString category = QStringLiteral("Notification");
const QString where = QStringLiteral("Notification::Center");

// The full list keeps this many preserved notifications after a push.
constexpr int maxKept = 200;
// 7 × 24 × 3600 = 604800 seconds; clearOutdatedNotifications drops only what is older than this,
// so a notification exactly seven days old stays.
constexpr qint64 maxAge = 7 * 24 * 3600;  // seconds

// Every event goes under the category "Notification"; a value is given only for counts, as the
// outdated cleanup's.
void report(const QString& action, const QString& label, std::optional<int> value = std::nullopt)
{
    Feedback::Analytics::addEvent(category, action, label, value, QVariantMap(), true);
}

// Built through MakeSharedHelper and without parent, so the shared pointer alone owns it and weak
// pointers and QEnableSharedFromThis see the same object.
QSharedPointer<Notification> makeNotification(Params&& params)
{
    return QSharedPointer<MakeSharedHelper<Notification>>::create(std::move(params), nullptr);
}

QString idText(const boost::uuids::uuid& id)
{
    return QString::fromStdString(boost::uuids::to_string(id));
}

// The feed decides the address; only web pages are opened from it.
void openMessageLink(const QString& address)
{
    // The locale parameter is added before the scheme is checked; TolerantMode accepts loosely
    // formed addresses instead of rejecting them.
    const QUrl url(Feedback::UrlParams::addParams(address, Feedback::UrlParams::LocaleOption), QUrl::TolerantMode);
    // Compared in lower case, so "HTTPS" passes as well as "https".
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        Base::Log::warning(where, QStringLiteral("Message link not opened: the scheme '%1' is not a web address")
                                      .arg(url.scheme()));
        return;
    }
    Base::Desktop::open(url);
}

// A stored number that names no type (a damaged row, another version's
// type) is shown as information; converting it as it is would be undefined.
NotificationType::Type storedType(int value)
{
    // valueToKey returns null for a number with no enumerator: a stored 2 or 3, which the
    // enumeration keeps free, comes back as Information.
    if (QMetaEnum::fromType<NotificationType::Type>().valueToKey(value))
        return static_cast<NotificationType::Type>(value);
    return NotificationType::Information;
}

}  // namespace

Center::Center()
    : m_notifications(std::make_unique<Base::NotifyList>()),
      m_model(std::make_unique<Base::NotifyListModel>(m_notifications.get(), QStringList())),
      m_userNotificationList(std::make_unique<NotificationsFilter>()),
      m_newNotifications(std::make_unique<NewNotificationsFilter>()),
      m_player(std::make_unique<SoundPlayer>())
{
    const QSettings settings;
    // System notices default to on only where the platform offers them; sound defaults to off.
    m_systemNotificationsEnabled =
        settings.value(systemNotificationsKey, Gui::SystemNotificationCenter::isAvailable()).toBool();
    m_notificationSoundEnabled = settings.value(notificationSoundKey, false).toBool();

    m_userNotificationList->setSourceModel(m_model.get());
    m_userNotificationList->sort(0, Qt::AscendingOrder);
    m_newNotifications->setSourceModel(m_model.get());

    // The filters follow rows that come and go by themselves; invalidating
    // one on every change would make its views rebuild every row each time.
    connect(m_notifications.get(), &Base::NotifyList::listChanged, this, &Center::onNotificationListChanged);
}

Center::~Center()
{
    // The batch ends first, so its commit reaches the store while the centre still holds it.
    m_batch.reset();
    // Listed notifications outlive this body until the list member is destroyed; cutting their
    // connections keeps anything they emit then from reaching slots of a centre already being torn
    // down.
    for (const auto& item : *m_notifications) {
        if (item)
            disconnect(item.data(), nullptr, this, nullptr);
    }
}

void Center::pushNotification(const QSharedPointer<Notification>& notification, const QString& key,
                              const QPointer<QObject>& guard, bool irrelevant)
{
    if (!notification)
        return;
    // Taken before anything changes, so the label records the focus and settings as they were at
    // the push.
    const QString label = createNotificationAnalytics(*notification, key);

    // An irrelevant push skips the system notice, the timer, the key and the sound, but is still
    // listed, saved, counted and reported.
    if (irrelevant) {
        markNotificationIrrelevant(notification);
    } else {
        if (!QGuiApplication::focusWindow() && m_systemNotificationsEnabled)
            Gui::SystemNotificationCenter::deliver(notification->systemNotification());
        if (!notification->isPinned()) {
            // Seconds are clamped to 0..2147483 before multiplying, so the int cast cannot
            // overflow: 10 gives 10000 ms, a negative duration gives 0 and fires on the next turn.
            const qint64 milliseconds = std::clamp<qint64>(notification->duration(), 0, INT_MAX / 1000) * 1000;
            // A weak pointer lets the notification go away before the timer fires; one already
            // closed, say by the user, is left alone. The context object ends the timer with the
            // centre.
            const QWeakPointer<Notification> weak = notification;
            QTimer::singleShot(static_cast<int>(milliseconds), this, [weak] {
                const QSharedPointer<Notification> alive = weak.toStrongRef();
                if (alive && !alive->wasClosed())
                    alive->startClosing(QStringLiteral("TimerEnd"));
            });
        }
        // QHash::insert replaces, so a second push under the same key takes the key over.
        if (!key.isEmpty())
            m_keys.insert(key, notification);
        if (m_notificationSoundEnabled)
            m_player->play(m_audioFilePath);
    }

    // Prepending keeps the list newest first; the list's change signal is what connects the centre
    // to the notification.
    m_notifications->prepend(notification);
    if (notification->isPreserved())
        saveNotificationToDB(*notification);
    // Trimming comes after listing, so the new notification counts toward both limits.
    removeExcess();
    removeExcessToasts();
    // The connection belongs to the notification, so it ends when either side is destroyed.
    if (guard)
        connect(guard.data(), &QObject::destroyed, notification.data(), &Notification::forceClose);
    // Every preserved push raises the count, irrelevant ones included.
    if (notification->isPreserved()) {
        ++m_unseenNotificationsCount;
        emit unseenNotificationsCountChanged();
    }
    report(QStringLiteral("Show"), label);
}

void Center::pushNotification(Params&& params, const QString& key, const QPointer<QObject>& guard, bool irrelevant)
{
    pushNotification(makeNotification(std::move(params)), key, guard, irrelevant);
}

void Center::showMessage(const Feedback::Message& message)
{
    // The key goes when the notification announces its close, so a message comes back only after
    // its notification closed.
    if (m_keys.contains(message.id))
        return;
    // A fetch delivers its messages a slice a turn: the slice's rows are
    // written in one transaction.
    batchThisTurn();
    Params params;
    params.type = NotificationType::Web;
    params.title = message.title;
    params.description = message.content;
    // Pinned: no timer is started, so the duration here is not used to close it.
    params.pinned = true;
    params.duration = 10;
    params.preserved = true;
    params.timestamp = Clock::now();
    if (!message.actions.isEmpty()) {
        const Feedback::MessageAction& first = message.actions.first();
        auto* action = new Base::Action(nullptr);
        action->setHandler([address = first.url] { openMessageLink(address); });
        // Returning true makes every press of the link close the notification.
        params.firstAction = std::make_unique<Action>(first.title, action, [] { return true; });
    }
    report(QStringLiteral("MessageShow"), message.title + QLatin1Char('|') + message.id);
    pushNotification(std::move(params), message.id, QPointer<QObject>(), false);
}

void Center::pushShortTermNotification(const QString& message, NotificationType::Type type)
{
    Params params;
    params.type = type;
    params.title = message;
    // Not preserved: no stored row, no unseen count, and it leaves the list entirely when it
    // closes.
    params.duration = 5;
    params.preserved = false;
    pushNotification(makeNotification(std::move(params)), QString(), QPointer<QObject>(), false);
}

void Center::clearNotifications(bool clearDbEntries)
{
    // With clearDbEntries false the stored rows remain, and a later setStorage lists them again.
    m_notifications->clear();
    if (clearDbEntries)
        clearNotificationsStorage();
}

void Center::setStorage(const boost::shared_ptr<Storage>& storage)
{
    // The open batch is committed to the old store before the swap; unsaved listed notifications
    // then go to the new store, and the list is rebuilt from it, so each saved one appears once,
    // before the outdated ones are dropped from both.
    m_batch.reset();
    m_storage = storage;
    saveUnsavedNotificationsToDB();
    m_notifications->clear();
    retrieveSavedNotifications();
    clearOutdatedNotifications();
}

void Center::setAudioFilePath(const QString& path)
{
    m_audioFilePath = path;
}

void Center::setSoundPlayer(std::unique_ptr<SoundPlayer> player)
{
    // A null player falls back to the default, so play never runs on null.
    m_player = player ? std::move(player) : std::make_unique<SoundPlayer>();
}

bool Center::isSystemNotificationsEnabled() const
{
    return m_systemNotificationsEnabled;
}

void Center::setSystemNotificationsEnabled(bool enabled)
{
    // Enabling is refused where the platform has no system notices; the setting is written only on
    // a change.
    if (enabled == m_systemNotificationsEnabled || !Gui::SystemNotificationCenter::isAvailable())
        return;
    m_systemNotificationsEnabled = enabled;
    emit systemNotificationsEnabledChanged();
    QSettings().setValue(systemNotificationsKey, enabled);
}

bool Center::isNotificationSoundEnabled() const
{
    return m_notificationSoundEnabled;
}

void Center::setNotificationSoundEnabled(bool enabled)
{
    if (enabled == m_notificationSoundEnabled)
        return;
    m_notificationSoundEnabled = enabled;
    emit notificationSoundEnabledChanged();
    QSettings().setValue(notificationSoundKey, enabled);
}

bool Center::isSystemNotificationAvailable()
{
    return Gui::SystemNotificationCenter::isAvailable();
}

int Center::unseenNotificationsCount() const
{
    return m_unseenNotificationsCount;
}

void Center::setUnseenNotificationsCount(int count)
{
    if (count == m_unseenNotificationsCount)
        return;
    m_unseenNotificationsCount = count;
    emit unseenNotificationsCountChanged();
}

NotificationsFilter* Center::userNotificationList() const
{
    return m_userNotificationList.get();
}

NewNotificationsFilter* Center::newNotifications() const
{
    return m_newNotifications.get();
}

Base::NotifyList* Center::notifications() const
{
    return m_notifications.get();
}

bool Center::contains(const QString& key) const
{
    return m_keys.contains(key);
}

void Center::closeNotification(const QString& key)
{
    const auto entry = m_keys.constFind(key);
    // An expired weak entry finds no notification and nothing happens.
    if (entry == m_keys.constEnd())
        return;
    if (const QSharedPointer<Notification> notification = entry->toStrongRef())
        notification->forceClose();
}

void Center::markNotificationIrrelevant(const QSharedPointer<Notification>& notification)
{
    if (!notification)
        return;
    // A preserved notification leaves the toasts but stays in the full list; any other is taken
    // out of the list, with no stored row to delete.
    if (notification->isPreserved()) {
        notification->setMetaInfo(irrelevantTag);
        // Only this row is looked at again: re-filtering the whole list on
        // every push would cost in proportion to the list.
        m_model->updateItem(notification.data());
        return;
    }
    const int index = m_notifications->indexOf(notification.data());
    if (index >= 0)
        m_notifications->remove(index);
}

void Center::notificationAboutToClose(const QString& reason)
{
    // Null when the sender is no longer listed, e.g. already removed.
    const QSharedPointer<Notification> notification = listedSender();
    if (!notification)
        return;
    const QString key = keyOf(notification.data());
    if (!key.isEmpty())
        m_keys.remove(key);
    // Only a close by the user (the close button or an action) lowers the unseen count; the
    // timer's "TimerEnd" does not. Any close frees the key.
    if (reason == QLatin1String("CloseClicked") || reason == QLatin1String("ActionTriggered"))
        lowerUnseenCount();
    report(QStringLiteral("Close"), QStringList{notification->title(), reason, key}.join(QLatin1Char('|')));
}

void Center::notificationCloseTriggered()
{
    // Called once the lists' fade-out ended: preserved ones stay in the full list, others go.
    if (const QSharedPointer<Notification> notification = listedSender())
        markNotificationIrrelevant(notification);
}

void Center::notificationActionTriggered(int actionIndex)
{
    const QSharedPointer<Notification> notification = listedSender();
    if (!notification)
        return;
    const QString key = keyOf(notification.data());
    report(QStringLiteral("Triggered"),
           QStringList{notification->title(), QString::number(actionIndex), key}.join(QLatin1Char('|')));
}

void Center::notificationRemoveRequested()
{
    const int index = m_notifications->indexOf(sender());
    // Goes through removeNotification, so the stored row is deleted as well.
    if (index >= 0)
        removeNotification(index);
}

void Center::onNotificationListChanged(const Base::ListChangedSignalArgs& args)
{
    switch (args.action()) {
    case Base::ListChangedSignalArgs::Insert:
    case Base::ListChangedSignalArgs::Replace:
    case Base::ListChangedSignalArgs::Remove:
    case Base::ListChangedSignalArgs::Clear:
        break;
    // Any other action carries no items to connect or disconnect.
    default:
        return;
    }
    for (const auto& item : args.items()) {
        if (auto* notification = qobject_cast<Notification*>(item.data()))
            connectNotification(notification);
    }
    for (const auto& item : args.oldItems()) {
        if (item)
            disconnect(item.data(), nullptr, this, nullptr);
    }
}

void Center::connectNotification(Notification* notification)
{
    // UniqueConnection keeps an item that comes in twice, as in a replace, from being connected
    // twice.
    connect(notification, &Notification::aboutToClose, this, &Center::notificationAboutToClose, Qt::UniqueConnection);
    connect(notification, &Notification::closeTriggered, this, &Center::notificationCloseTriggered,
            Qt::UniqueConnection);
    connect(notification, &Notification::actionTriggered, this, &Center::notificationActionTriggered,
            Qt::UniqueConnection);
    connect(notification, &Notification::removeRequested, this, &Center::notificationRemoveRequested,
            Qt::UniqueConnection);
}

QString Center::createNotificationAnalytics(const Notification& notification, const QString& key) const
{
    // The label joins title, flags and key with '|': a pinned notification with sound on and no
    // key gives "title|pinned|sound".
    QStringList parts{notification.title()};
    if (notification.isPinned())
        parts << QStringLiteral("pinned");
    if (m_notificationSoundEnabled)
        parts << QStringLiteral("sound");
    if (!QGuiApplication::focusWindow() && m_systemNotificationsEnabled)
        parts << QStringLiteral("system");
    if (!key.isEmpty())
        parts << key;
    return parts.join(QLatin1Char('|'));
}

void Center::clearOutdatedNotifications()
{
    const qint64 now = Clock::now();
    int removed = 0;
    // Walking backwards keeps removals from shifting rows still to be visited.
    for (int row = m_notifications->count() - 1; row >= 0; --row) {
        const auto notification = m_notifications->at(row).objectCast<Notification>();
        if (notification && now - notification->timestamp() > maxAge && removeNotification(row))
            ++removed;
    }
    // Reported even when nothing was removed.
    report(QStringLiteral("Clear Outdated"), QStringLiteral("Count"), removed);
}

void Center::removeExcess()
{
    if (m_notifications->count() <= maxKept)
        return;
    // The filter holds preserved notifications newest first, so row 200 is the oldest beyond the
    // limit; when non-preserved rows push the count over 200 but the filter holds fewer, the index
    // is invalid and nothing goes.
    const QModelIndex row = m_userNotificationList->index(maxKept, 0);
    if (!row.isValid())
        return;
    const QModelIndex source = m_userNotificationList->mapToSource(row);
    if (source.isValid())
        removeNotification(source.row());
}

// A push adds one toast at most: one leaves.
void Center::removeExcessToasts()
{
    const int toasts = m_newNotifications->rowCount();
    if (toasts <= maxToasts)
        return;
    // The toasts are in list order, newest first, so the last row is the oldest: with 11 toasts,
    // row 10 is marked irrelevant.
    const QModelIndex oldest = m_newNotifications->mapToSource(m_newNotifications->index(toasts - 1, 0));
    markNotificationIrrelevant(m_notifications->at(oldest.row()).objectCast<Notification>());
}

bool Center::removeNotification(int row)
{
    const auto notification = m_notifications->at(row).objectCast<Notification>();
    // A listed item that is not a Notification is left in place and reported as not removed.
    if (!notification)
        return false;
    removeDbNotification(notification->databaseId());
    m_notifications->remove(row);
    return true;
}

void Center::removeDbNotification(const QString& databaseId)
{
    // A notification without an id was never saved; an id that does not parse is logged and
    // nothing is removed.
    if (databaseId.isEmpty())
        return;
    try {
        const auto id = boost::lexical_cast<boost::uuids::uuid>(databaseId.toStdString());
        if (m_storage)
            m_storage->removeNotification(id);
    } catch (...) {
        Base::Log::error(where, QStringLiteral("Error during lexical cast"));
    }
}

void Center::saveNotificationToDB(Notification& notification)
{
    if (!m_storage)
        return;
    Storage::Notification row;
    row.title = notification.title().toStdString();
    row.description = notification.description().toStdString();
    row.type = notification.type();
    // The time of saving, not of making: both are the push for every caller.
    row.timestamp = Clock::now();
    // The store returns an id even when nothing was written, so a saved notification is not saved
    // again by saveUnsavedNotificationsToDB.
    notification.setDatabaseId(idText(m_storage->addNotification(row)));
}

void Center::saveUnsavedNotificationsToDB()
{
    for (const auto& item : *m_notifications) {
        const auto notification = item.objectCast<Notification>();
        if (notification && notification->databaseId().isEmpty())
            saveNotificationToDB(*notification);
    }
}

void Center::retrieveSavedNotifications()
{
    if (!m_storage)
        return;
    QList<QSharedPointer<QObject>> loaded;
    // The store gives its rows ordered by title; the full-list filter orders them by time. They
    // are made directly, not pushed, so no timer, sound or count applies.
    for (const Storage::Notification& row : m_storage->notifications()) {
        Params params;
        params.title = QString::fromStdString(row.title);
        params.description = QString::fromStdString(row.description);
        params.type = storedType(row.type);
        params.timestamp = row.timestamp;
        // Loaded rows are tagged so they never come back as toasts.
        params.metaInfo = irrelevantTag;
        if (row.id)
            params.databaseId = idText(*row.id);
        loaded.append(makeNotification(std::move(params)));
    }
    if (!loaded.isEmpty())
        m_notifications->append(loaded);
}

void Center::clearNotificationsStorage()
{
    if (m_storage)
        m_storage->clearNotifications();
}

QSharedPointer<Notification> Center::listedSender() const
{
    const int index = m_notifications->indexOf(sender());
    if (index < 0)
        return {};
    return m_notifications->at(index).objectCast<Notification>();
}

QString Center::keyOf(const Notification* notification) const
{
    // A linear search; expired entries yield null and match nothing.
    for (auto entry = m_keys.constBegin(); entry != m_keys.constEnd(); ++entry) {
        if (entry->toStrongRef().data() == notification)
            return entry.key();
    }
    return QString();
}

void Center::batchThisTurn()
{
    // One batch at a time; with no store, or a store without transactions, each write stands
    // alone.
    if (m_batch || !m_storage)
        return;
    m_batch = m_storage->batch();
    if (m_batch)
        QMetaObject::invokeMethod(this, [this] { m_batch.reset(); }, Qt::QueuedConnection);
}

void Center::lowerUnseenCount()
{
    // Held at zero or above; the change is announced even when the count stays at zero.
    m_unseenNotificationsCount = std::max(0, m_unseenNotificationsCount - 1);
    emit unseenNotificationsCountChanged();
}

}  // namespace Notification
