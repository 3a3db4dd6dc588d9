#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QSharedPointer>

#include <base/SignalArgs.h>

namespace Base {

// An ordered list of shared objects that announces each change twice on the
// caller's thread: listAboutToBeChanged while it still holds the old content,
// listChanged once changed, both with the same record. Operations whose
// arguments leave nothing to do (empty lists, moves onto the same place,
// indexes outside the list) change nothing and say nothing.
class NotifyList : public QObject {
    Q_OBJECT

public:
    using Item = ListChangedSignalArgs::Item;
    using Items = ListChangedSignalArgs::Items;
    using iterator = Items::iterator;
    using const_iterator = Items::const_iterator;

    explicit NotifyList(QObject* parent = nullptr);

    void insert(int i, const Item& item);
    void append(const Item& item);
    void append(const Items& items);
    void prepend(const Item& item);
    void prepend(const Items& items);
    void replace(int i, const Item& item);
    void swap(int i, int j);
    // The item ends at index `to`.
    void move(int from, int to);
    void remove(int i);
    // Returns the iterator of the item that followed the erased one.
    iterator erase(iterator it);
    void clear();

    int count() const { return m_items.count(); }
    bool isEmpty() const { return m_items.isEmpty(); }
    // Null for an index outside the list.
    Item at(int i) const;
    // Unchecked, and writing through it announces nothing.
    const Item& operator[](int i) const { return m_items[i]; }
    Item& operator[](int i) { return m_items[i]; }
    int indexOf(const QObject* object, int from = 0) const;
    int indexOf(const Item& item, int from = 0) const;

    iterator begin() { return m_items.begin(); }
    iterator end() { return m_items.end(); }
    const_iterator begin() const { return m_items.cbegin(); }
    const_iterator end() const { return m_items.cend(); }

signals:
    void listChanged(const Base::ListChangedSignalArgs& args);
    void listAboutToBeChanged(const Base::ListChangedSignalArgs& args);

private:
    template <class Change>
    void announce(const ListChangedSignalArgs& args, Change&& change);

    bool contains(int i) const { return i >= 0 && i < m_items.count(); }

    Items m_items;
};

}  // namespace Base
