/*
 * Keeps a list of items and wraps each change in a pair of signals: listAboutToBeChanged with a
 * ListChangedSignalArgs describing it, then the change itself, then listChanged with the same
 * arguments. Each mutator checks its positions first and does nothing on bad input, so receivers
 * hear only about changes that really happen. Args carry the new position and items, then the old
 * position and items, with -1 and an empty list where a side does not apply.
 */
#include <base/NotifyList.h>

#include <utility>

namespace Base {

using Args = ListChangedSignalArgs;

NotifyList::NotifyList(QObject* parent)
    : QObject(parent)
{
}

// Receivers of the first signal still see the old list and can read rows about to go; the same
// args object goes out twice, so both signals describe one change.
template <class Change>
void NotifyList::announce(const ListChangedSignalArgs& args, Change&& change)
{
    emit listAboutToBeChanged(args);
    std::forward<Change>(change)();
    emit listChanged(args);
}

void NotifyList::insert(int i, const Item& item)
{
    // i equal to count is allowed and appends at the end.
    if (i < 0 || i > m_items.count())
        return;
    announce(Args(this, Args::Insert, i, {item}, -1, {}), [&] { m_items.insert(i, item); });
}

void NotifyList::append(const Item& item)
{
    announce(Args(this, Args::Insert, m_items.count(), {item}, -1, {}), [&] { m_items.append(item); });
}

void NotifyList::append(const Items& items)
{
    if (items.isEmpty())
        return;
    announce(Args(this, Args::Insert, m_items.count(), items, -1, {}), [&] { m_items.append(items); });
}

void NotifyList::prepend(const Item& item)
{
    announce(Args(this, Args::Insert, 0, {item}, -1, {}), [&] { m_items.prepend(item); });
}

void NotifyList::prepend(const Items& items)
{
    if (items.isEmpty())
        return;
    announce(Args(this, Args::Insert, 0, items, -1, {}), [&] { m_items = items + m_items; });
}

void NotifyList::replace(int i, const Item& item)
{
    // Out of range is a caller fault; doing nothing beats corrupting the list.
    if (!contains(i))
        return;
    announce(Args(this, Args::Replace, i, {item}, i, {m_items.at(i)}), [&] { m_items[i] = item; });
}

void NotifyList::swap(int i, int j)
{
    if (i == j || !contains(i) || !contains(j))
        return;
    // Described from the items' side: the item from i lands at j, and the item from j lands at i.
    announce(Args(this, Args::Swap, j, {m_items.at(i)}, i, {m_items.at(j)}), [&] { m_items.swapItemsAt(i, j); });
}

void NotifyList::move(int from, int to)
{
    if (from == to || !contains(from) || !contains(to))
        return;
    const Item item = m_items.at(from);
    announce(Args(this, Args::Move, to, {item}, from, {item}), [&] { m_items.move(from, to); });
}

void NotifyList::remove(int i)
{
    if (!contains(i))
        return;
    announce(Args(this, Args::Remove, -1, {}, i, {m_items.at(i)}), [&] { m_items.removeAt(i); });
}

NotifyList::iterator NotifyList::erase(iterator it)
{
    // Positions, not iterators, survive the receivers and any detach.
    const int i = int(const_iterator(it) - m_items.cbegin());
    if (!contains(i))
        return m_items.end();
    remove(i);
    // After the removal, i names the following item; clamping makes removing the last item return
    // end().
    return m_items.begin() + qMin(i, m_items.count());
}

void NotifyList::clear()
{
    if (m_items.isEmpty())
        return;
    // Every old item is reported so receivers can let go of each one.
    announce(Args(this, Args::Clear, -1, {}, -1, m_items), [&] { m_items.clear(); });
}

NotifyList::Item NotifyList::at(int i) const
{
    // Out of range yields a null Item instead of failing.
    return contains(i) ? m_items.at(i) : Item();
}

int NotifyList::indexOf(const QObject* object, int from) const
{
    for (int i = qMax(from, 0); i < m_items.count(); ++i) {
        if (m_items.at(i).data() == object)
            return i;
    }
    return -1;
}

int NotifyList::indexOf(const Item& item, int from) const
{
    return indexOf(item.data(), from);
}

}  // namespace Base
