#pragma once

// One in-app notification: the record it is built from, its buttons, and the
// object the lists show.

#include <cstdint>
#include <functional>
#include <memory>

#include <QEnableSharedFromThis>
#include <QObject>
#include <QString>

#include <base/Action.h>

namespace Notification {

class NotificationType {
    Q_GADGET
public:
    enum Type {
        Web = 0,
        Information = 1,
        Settings = 4,
        Done = 5,
        Error = 6,
    };
    Q_ENUM(Type)
};

// One button: a title and the action that does the work.
class Action : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(Base::Action* action READ action CONSTANT)

public:
    // Takes ownership of action; closeOnTrigger says whether a press closes
    // the notification.
    Action(const QString& title, Base::Action* action, std::function<bool()> closeOnTrigger);
    ~Action() override;

    QString title() const;
    Base::Action* action();
    bool closeOnTrigger() const;

signals:
    void actionTriggered();

private:
    QString m_title;
    std::unique_ptr<Base::Action> m_action;
    std::function<bool()> m_closeOnTrigger;
};

// Move-only; owns its actions.
struct Params {
    Params();
    Params(Params&&) noexcept;
    Params& operator=(Params&&) noexcept;
    ~Params();

    NotificationType::Type type = NotificationType::Information;
    QString title;
    QString description;
    bool pinned = false;
    std::int64_t duration = 10;  // seconds
    bool preserved = true;
    QString metaInfo;
    QString databaseId;
    std::int64_t timestamp;  // seconds since the epoch; now by default
    std::unique_ptr<Action> firstAction;
    std::unique_ptr<Action> secondAction;
};

class Notification : public QObject, public QEnableSharedFromThis<Notification> {
    Q_OBJECT
    Q_PROPERTY(quint8 type READ type CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString description READ description CONSTANT)
    Q_PROPERTY(qint64 timestamp READ timestamp CONSTANT)
    Q_PROPERTY(bool pin READ isPinned CONSTANT)

public:
    explicit Notification(Params&& params, QObject* parent = nullptr);
    ~Notification() override;

    quint8 type() const;
    QString title() const;
    QString description() const;
    QString metaInfo() const;
    QString databaseId() const;
    qint64 timestamp() const;
    bool isPinned() const;
    qint64 duration() const;
    bool isPreserved() const;
    Action* firstAction() const;
    Action* secondAction() const;

private:
    Params m_params;
};

}  // namespace Notification
