/*
 * Models one notification: its data, up to two buttons, and how it closes. An Action wraps a
 * Base::Action and re-emits its trigger, then asks its predicate whether the notification should
 * close. Params carries the data and takes its timestamp from Clock::now when built, and a
 * Notification takes ownership of Params on construction. The Notification connects both actions
 * to one slot, which reports which button fired. Every way of closing goes through startClosing,
 * which marks the notification closed and then emits aboutToClose with a reason string.
 */
#include <notification/Notification.h>

#include <QQmlEngine>

#include <notification/Clock.h>

namespace Notification {

Action::Action(const QString& title, Base::Action* action, std::function<bool()> closeOnTrigger)
    : m_title(title), m_action(action), m_closeOnTrigger(std::move(closeOnTrigger))
{
    // With a null action nothing is connected, so this Action never emits actionTriggered.
    if (m_action)
        connect(m_action.get(), &Base::Action::triggered, this, &Action::actionTriggered);
}

Action::~Action() = default;

QString Action::title() const
{
    return m_title;
}

Base::Action* Action::action()
{
    return m_action.get();
}

bool Action::closeOnTrigger() const
{
    // A missing predicate would throw out of a slot: it keeps the notification open.
    return m_closeOnTrigger ? m_closeOnTrigger() : false;
}

// A clock installed with Clock::replace fixes this value, so the time of creation can be
// controlled.
Params::Params() : timestamp(Clock::now()) {}

Params::Params(Params&& other) noexcept
    : type(other.type),
      title(std::move(other.title)),
      description(std::move(other.description)),
      pinned(other.pinned),
      duration(other.duration),
      preserved(other.preserved),
      metaInfo(std::move(other.metaInfo)),
      databaseId(std::move(other.databaseId)),
      timestamp(other.timestamp),
      firstAction(std::move(other.firstAction)),
      secondAction(std::move(other.secondAction))
{
    // The moved-from Params is left with empty strings explicitly, not just whatever a moved-from
    // QString holds.
    other.title.clear();
    other.description.clear();
    other.metaInfo.clear();
    other.databaseId.clear();
}

Params& Params::operator=(Params&& other) noexcept
{
    // On self-move, resetting the actions below would destroy the very actions about to be moved
    // in.
    if (this == &other)
        return *this;
    // Old actions are released second first, the same order the destructor uses, before the new
    // ones take their place.
    secondAction.reset();
    firstAction.reset();
    type = other.type;
    title = std::exchange(other.title, QString());
    description = std::exchange(other.description, QString());
    pinned = other.pinned;
    duration = other.duration;
    preserved = other.preserved;
    metaInfo = std::exchange(other.metaInfo, QString());
    databaseId = std::exchange(other.databaseId, QString());
    timestamp = other.timestamp;
    firstAction = std::move(other.firstAction);
    secondAction = std::move(other.secondAction);
    return *this;
}

Params::~Params()
{
    // The second action is destroyed before the first, explicitly, rather than in reverse member
    // order.
    secondAction.reset();
    firstAction.reset();
}

Notification::Notification(Params&& params, QObject* parent) : QObject(parent), m_params(std::move(params))
{
    // Shared pointers own it: no QML engine may collect it, however QML got it.
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
    // Null actions are skipped. Both buttons share one slot, which tells them apart by sender().
    for (Action* action : {m_params.firstAction.get(), m_params.secondAction.get()}) {
        if (action)
            connect(action, &Action::actionTriggered, this, &Notification::actionHasTriggered);
    }
}

Notification::~Notification()
{
    // Mirrors the constructor's connections, so no action can reach this object while it is being
    // destroyed.
    for (Action* action : {m_params.firstAction.get(), m_params.secondAction.get()}) {
        if (action)
            disconnect(action, &Action::actionTriggered, this, &Notification::actionHasTriggered);
    }
    m_systemNotification.reset();
}

quint8 Notification::type() const
{
    return static_cast<quint8>(m_params.type);
}

QString Notification::title() const
{
    return m_params.title;
}

QString Notification::description() const
{
    return m_params.description;
}

QString Notification::metaInfo() const
{
    return m_params.metaInfo;
}

QString Notification::databaseId() const
{
    return m_params.databaseId;
}

qint64 Notification::timestamp() const
{
    return m_params.timestamp;
}

QDateTime Notification::time() const
{
    // The stored value is read as seconds since the epoch and shown in the local time zone.
    return QDateTime::fromSecsSinceEpoch(m_params.timestamp, Qt::LocalTime);
}

bool Notification::isPinned() const
{
    return m_params.pinned;
}

qint64 Notification::duration() const
{
    return m_params.duration;
}

bool Notification::isPreserved() const
{
    return m_params.preserved;
}

bool Notification::wasClosed() const
{
    return m_wasClosed;
}

Action* Notification::firstAction() const
{
    return m_params.firstAction.get();
}

Action* Notification::secondAction() const
{
    return m_params.secondAction.get();
}

void Notification::setMetaInfo(const QString& metaInfo)
{
    // The setters only store the value; none of them emits a change signal.
    if (m_params.metaInfo != metaInfo)
        m_params.metaInfo = metaInfo;
}

void Notification::setDatabaseId(const QString& databaseId)
{
    if (m_params.databaseId != databaseId)
        m_params.databaseId = databaseId;
}

// The argument is 32 bits and unsigned, so the largest settable time is 4294967295 seconds. It is
// widened to 64 bits before the comparison.
void Notification::setTimestamp(quint32 timestamp)
{
    if (m_params.timestamp != static_cast<std::int64_t>(timestamp))
        m_params.timestamp = timestamp;
}

void Notification::setSystemNotification(const Gui::SystemNotification& notification)
{
    m_systemNotification = notification;
}

Gui::SystemNotification Notification::systemNotification() const
{
    // A record set through setSystemNotification is returned as it is. Otherwise one is built from
    // the title and description, with no sound and -1 for the delivery delay and the expiration.
    if (m_systemNotification)
        return *m_systemNotification;
    Gui::SystemNotification record;
    record.title = m_params.title;
    record.text = m_params.description;
    record.playSound = false;
    record.deliveryDelay = -1.0;
    record.expiration = -1.0;
    return record;
}

void Notification::startClosing(const QString& reason)
{
    // The flag is set before the signal, so handlers of aboutToClose already see wasClosed() as
    // true.
    m_wasClosed = true;
    emit aboutToClose(reason);
}

void Notification::close()
{
    startClosing(QStringLiteral("CloseClicked"));
}

void Notification::remove()
{
    startClosing(QStringLiteral("RemoveClicked"));
}

void Notification::forceClose()
{
    startClosing(QStringLiteral("ForceClosed"));
}

void Notification::actionHasTriggered()
{
    // sender() is null when the slot is called directly, and then the cast fails and nothing
    // happens.
    const auto* action = qobject_cast<const Action*>(sender());
    if (!action)
        return;
    // The first action reports 1, and any other sender reports 0. For example, a click on the
    // second button emits 0.
    emit actionTriggered(action == m_params.firstAction.get() ? 1 : 0);
    // The index is emitted before any closing starts, and the notification closes only when the
    // action's predicate says so.
    if (action->closeOnTrigger())
        startClosing(QStringLiteral("ActionTriggered"));
}

}  // namespace Notification
