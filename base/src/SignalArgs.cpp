/*
 * Argument records for signals: a base that holds the sender, a list-change record with action,
 * new and old index and new and old items, and a property-change record with a name and new and
 * old values.
 */
#include <base/SignalArgs.h>

namespace Base {

SignalArgs::SignalArgs(QObject* sender)
    : m_sender(sender)
{
}

QObject* SignalArgs::sender() const
{
    return m_sender.data();
}

ListChangedSignalArgs::ListChangedSignalArgs(QObject* sender, Action action, int index, const Items& items,
                                             int oldIndex, const Items& oldItems)
    : SignalArgs(sender)
    , m_action(action)
    , m_index(index)
    , m_oldIndex(oldIndex)
    , m_items(items)
    , m_oldItems(oldItems)
{
}

bool operator==(const ListChangedSignalArgs& a, const ListChangedSignalArgs& b)
{
    // Equality compares the sender and every list field, so the same change reported by two
    // senders is unequal.
    return a.sender() == b.sender() && a.m_action == b.m_action && a.m_index == b.m_index
        && a.m_oldIndex == b.m_oldIndex && a.m_items == b.m_items && a.m_oldItems == b.m_oldItems;
}

PropertyChangedSignalArgs::PropertyChangedSignalArgs(QObject* sender, const QString& property,
                                                     const QVariant& value, const QVariant& oldValue)
    : SignalArgs(sender)
    , m_property(property)
    , m_value(value)
    , m_oldValue(oldValue)
{
}

}  // namespace Base
