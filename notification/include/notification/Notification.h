#pragma once

// One in-app notification: the record it is built from, its buttons, and the
// object the lists show. A notification never decides its own fate: it
// announces that it closes, with a reason, and the centre and the lists act.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include <QDateTime>
#include <QEnableSharedFromThis>
#include <QObject>
#include <QString>

#include <base/Action.h>
#include <gui/SystemNotificationCenter.h>

namespace Notification {

class NotificationType {
    Q_GADGET
public:
    // 2 and 3 are kept free: stored rows may carry them.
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
    // Takes ownership of action; closeOnTrigger is asked after each press
    // whether the press closes the notification.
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

// Move-only; owns its actions. A moved-from record holds empty texts and no
// actions.
struct Params {
    Params();
    Params(Params&& other) noexcept;
    Params& operator=(Params&& other) noexcept;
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

// Made as a QSharedPointer (MakeSharedHelper) without parent, so that weak
// pointers, QPointer and lookups by QObject all see the same object.
class Notification : public QObject, public QEnableSharedFromThis<Notification> {
    Q_OBJECT
public:
    // Lets the properties name their type as QML knows it.
    using Action = ::Notification::Action;

private:
    Q_PROPERTY(quint8 type READ type CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString description READ description CONSTANT)
    Q_PROPERTY(Notification::Action* firstAction READ firstAction CONSTANT)
    Q_PROPERTY(Notification::Action* secondAction READ secondAction CONSTANT)
    Q_PROPERTY(QDateTime time READ time CONSTANT)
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
    QDateTime time() const;
    bool isPinned() const;
    qint64 duration() const;
    bool isPreserved() const;
    bool wasClosed() const;
    Action* firstAction() const;
    Action* secondAction() const;

    void setMetaInfo(const QString& metaInfo);
    void setDatabaseId(const QString& databaseId);
    void setTimestamp(quint32 timestamp);

    void setSystemNotification(const Gui::SystemNotification& notification);
    // The record set before, else one made of the title and the description.
    Gui::SystemNotification systemNotification() const;

    // Marks the notification closed and announces the reason; a second call
    // announces again.
    void startClosing(const QString& reason);

    Q_INVOKABLE void close();
    Q_INVOKABLE void remove();

signals:
    // 1 for the first action, 0 for the second.
    void actionTriggered(int index);
    void aboutToClose(const QString& reason);
    // Emitted by the lists once their fade-out ended.
    void closeTriggered();
    void removeRequested();

public slots:
    void forceClose();

private slots:
    void actionHasTriggered();

private:
    Params m_params;
    bool m_wasClosed = false;
    std::optional<Gui::SystemNotification> m_systemNotification;
};

}  // namespace Notification
