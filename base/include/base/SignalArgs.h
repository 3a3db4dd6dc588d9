#pragma once

#include <QtCore/QList>
#include <QtCore/QMetaType>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>
#include <QtCore/QVariant>

namespace Base {

// Change records carried by the before/after signal pairs of observable lists
// and objects. They are plain values, so a receiver may keep one; the sender
// is held weakly because a record can outlive the object that sent it.
class SignalArgs {
    Q_GADGET

public:
    explicit SignalArgs(QObject* sender = nullptr);

    // Null once the sending object has been destroyed.
    QObject* sender() const;

private:
    QPointer<QObject> m_sender;
};

class ListChangedSignalArgs : public SignalArgs {
    Q_GADGET

public:
    enum Action : int {
        Insert = 1,
        Replace = 2,
        Remove = 3,
        Move = 4,
        Swap = 5,
        Clear = 6,
    };
    Q_ENUM(Action)

    using Item = QSharedPointer<QObject>;
    using Items = QList<Item>;

    ListChangedSignalArgs() = default;
    ListChangedSignalArgs(QObject* sender, Action action, int index, const Items& items, int oldIndex,
                          const Items& oldItems);

    Action action() const { return m_action; }
    // Where `items` sit after the change, or -1.
    int index() const { return m_index; }
    // Where `oldItems` sat before the change, or -1.
    int oldIndex() const { return m_oldIndex; }
    Items items() const { return m_items; }
    Items oldItems() const { return m_oldItems; }

    friend bool operator==(const ListChangedSignalArgs& a, const ListChangedSignalArgs& b);

private:
    Action m_action = Insert;
    int m_index = -1;
    int m_oldIndex = -1;
    Items m_items;
    Items m_oldItems;
};

class PropertyChangedSignalArgs : public SignalArgs {
    Q_GADGET

public:
    PropertyChangedSignalArgs() = default;
    PropertyChangedSignalArgs(QObject* sender, const QString& property, const QVariant& value,
                              const QVariant& oldValue);

    QString property() const { return m_property; }
    QVariant value() const { return m_value; }
    QVariant oldValue() const { return m_oldValue; }

private:
    QString m_property;
    QVariant m_value;
    QVariant m_oldValue;
};

}  // namespace Base

Q_DECLARE_METATYPE(Base::SignalArgs)
Q_DECLARE_METATYPE(Base::ListChangedSignalArgs)
Q_DECLARE_METATYPE(Base::PropertyChangedSignalArgs)
