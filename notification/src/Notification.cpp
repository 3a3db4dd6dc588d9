#include <notification/Notification.h>

#include <QDateTime>

#include <base/Action.h>

namespace Notification {

Action::Action(const QString& title, Base::Action* action, std::function<bool()> closeOnTrigger)
    : m_title(title), m_action(action), m_closeOnTrigger(std::move(closeOnTrigger))
{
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
    return m_closeOnTrigger();
}

Params::Params() : timestamp(QDateTime::currentSecsSinceEpoch()) {}
Params::Params(Params&&) noexcept = default;
Params& Params::operator=(Params&&) noexcept = default;

Params::~Params()
{
    secondAction.reset();
    firstAction.reset();
}

Notification::Notification(Params&& params, QObject* parent) : QObject(parent), m_params(std::move(params)) {}

Notification::~Notification() = default;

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

Action* Notification::firstAction() const
{
    return m_params.firstAction.get();
}

Action* Notification::secondAction() const
{
    return m_params.secondAction.get();
}

}  // namespace Notification
