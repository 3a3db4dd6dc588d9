/*
 * Keeps a list of entries and a selected index into it, -1 for none; list() shows each entry as
 * text, and each change signals which parts moved.
 */
#include <gui/ListModelWithIndex.h>

#include <gui/ComboBoxItemData.h>

#include <utility>

namespace Gui {

ListModelWithIndex::ListModelWithIndex(QList<QVariant> entries, QObject* parent)
    : QObject(parent), m_entries(std::move(entries))
{
    // Entries may hold records; their text form must be known before list().
    ComboBoxItemData::registerMetaType();
}

ListModelWithIndex::ListModelWithIndex(const QStringList& entries, QObject* parent)
    : ListModelWithIndex(QList<QVariant>(entries.cbegin(), entries.cend()), parent)
{
}

void ListModelWithIndex::setIndex(int index)
{
    // Indexes below -1, past the end or unchanged are ignored without a signal.
    if (index < -1 || index == m_index || index >= m_entries.size())
        return;
    const int previous = m_index;
    m_index = index;
    emit indexChanged(previous);
    emit valueChanged();
}

QVariant ListModelWithIndex::value() const
{
    if (m_index < 0 || m_index >= m_entries.size())
        return {};
    return m_entries.at(m_index);
}

QStringList ListModelWithIndex::list() const
{
    QStringList texts;
    texts.reserve(m_entries.size());
    for (const QVariant& entry : m_entries)
        texts.append(entry.toString());
    return texts;
}

void ListModelWithIndex::setList(const QList<QVariant>& entries, int index)
{
    const QVariant before = value();
    m_entries = entries;
    emit listChanged();
    emit variantListChanged();
    // setIndex stays silent when the index is kept, though the entry under it may differ (index 0
    // across a new list); comparing values catches that.
    setIndex(m_entries.isEmpty() ? -1 : index);
    if (value() != before)
        emit valueChanged();
}

void ListModelWithIndex::setValue(const QVariant& value)
{
    // A value not in the list gives indexOf -1, which clears the selection.
    setIndex(m_entries.indexOf(value));
}

}  // namespace Gui
