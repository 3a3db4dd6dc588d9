/*
 * Tests NotifyList, a list of shared QObject items that announces each change with a
 * ListChangedSignalArgs record, both before and after making it, and also tests SignalBlocker.
 * Letters hands out one shared object per letter, and text() turns lists and records back into
 * letter strings. Each table case therefore reads as a before string, an operation, an after
 * string and the expected record. Operations outside the list, or with nothing to do, must change
 * nothing and emit nothing.
 */
#include <base/NotifyList.h>
#include <base/SignalBlocker.h>

#include <QtCore/QMap>
#include <QtCore/QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Base::ListChangedSignalArgs;
using Base::NotifyList;
using Item = NotifyList::Item;
using Items = NotifyList::Items;

// One shared object per letter, so lists and records read as short strings.
class Letters {
public:
    // Creates a letter's object on first request and returns the same one afterwards, named after
    // the letter, so comparing items amounts to comparing letters.
    Item operator()(char letter)
    {
        Item& item = m_objects[letter];
        if (!item) {
            item = Item::create();
            item->setObjectName(QString(QChar(letter)));
        }
        return item;
    }

    Items list(const std::string& letters)
    {
        Items items;
        for (char letter : letters)
            items.append((*this)(letter));
        return items;
    }

private:
    QMap<char, Item> m_objects;
};

std::string text(const Items& items)
{
    std::string out;
    for (const Item& item : items)
        out += item ? item->objectName().toStdString() : "-";
    return out;
}

std::string text(const NotifyList& list)
{
    std::string out;
    for (int i = 0; i < list.count(); ++i)
        out += text(Items{list.at(i)});
    return out;
}

// index and items describe the new side and oldIndex and oldItems the old; -1 and "" mark a side
// that does not apply, as for the old side of Insert or the new side of Remove.
struct Record {
    ListChangedSignalArgs::Action action;
    int index;
    std::string items;
    int oldIndex;
    std::string oldItems;
};

struct Case {
    const char* name;
    std::string before;
    std::function<void(NotifyList&, Letters&)> operation;
    std::string after;
    std::optional<Record> record;  // none: nothing may be emitted
};

// What each receiver saw: the list's content at that moment and the record.
struct Seen {
    std::string list;
    ListChangedSignalArgs args;
};

TEST(NotifyListTest, OperationsAnnounceEachChangeBeforeAndAfter)
{
    using A = ListChangedSignalArgs;
    // A move names the moved item on both sides, with the destination as index and the source as
    // oldIndex. Clear has no index on either side and lists every old item.
    const std::vector<Case> cases = {
        {"append to three", "abc", [](NotifyList& l, Letters& x) { l.append(x('d')); },
         "abcd", Record{A::Insert, 3, "d", -1, ""}},
        {"append a list", "ab", [](NotifyList& l, Letters& x) { l.append(x.list("cd")); },
         "abcd", Record{A::Insert, 2, "cd", -1, ""}},
        {"insert in the middle", "abc", [](NotifyList& l, Letters& x) { l.insert(1, x('x')); },
         "axbc", Record{A::Insert, 1, "x", -1, ""}},
        {"insert at the end", "ab", [](NotifyList& l, Letters& x) { l.insert(2, x('x')); },
         "abx", Record{A::Insert, 2, "x", -1, ""}},
        {"prepend", "ab", [](NotifyList& l, Letters& x) { l.prepend(x('x')); },
         "xab", Record{A::Insert, 0, "x", -1, ""}},
        {"prepend a list", "ab", [](NotifyList& l, Letters& x) { l.prepend(x.list("xy")); },
         "xyab", Record{A::Insert, 0, "xy", -1, ""}},
        {"replace", "abc", [](NotifyList& l, Letters& x) { l.replace(1, x('x')); },
         "axc", Record{A::Replace, 1, "x", 1, "b"}},
        {"move forward", "abcd", [](NotifyList& l, Letters&) { l.move(1, 3); },
         "acdb", Record{A::Move, 3, "b", 1, "b"}},
        {"move backward", "abcd", [](NotifyList& l, Letters&) { l.move(3, 1); },
         "adbc", Record{A::Move, 1, "d", 3, "d"}},
        {"swap", "abc", [](NotifyList& l, Letters&) { l.swap(0, 2); },
         "cba", Record{A::Swap, 2, "a", 0, "c"}},
        {"remove", "abc", [](NotifyList& l, Letters&) { l.remove(1); },
         "ac", Record{A::Remove, -1, "", 1, "b"}},
        {"erase returns the follower", "abc",
         [](NotifyList& l, Letters& x) {
             // Like a standard container, erase returns the iterator to the element after the
             // removed one.
             auto next = l.erase(l.begin() + 1);
             ASSERT_TRUE(next != l.end());
             EXPECT_EQ(*next, x('c'));
         },
         "ac", Record{A::Remove, -1, "", 1, "b"}},
        {"erase the last", "abc",
         [](NotifyList& l, Letters&) {
             auto next = l.erase(l.begin() + 2);
             EXPECT_TRUE(next == l.end());
         },
         "ab", Record{A::Remove, -1, "", 2, "c"}},
        {"clear", "ab", [](NotifyList& l, Letters&) { l.clear(); },
         "", Record{A::Clear, -1, "", -1, "ab"}},

        {"append an empty list", "ab", [](NotifyList& l, Letters&) { l.append(Items()); }, "ab", {}},
        {"prepend an empty list", "ab", [](NotifyList& l, Letters&) { l.prepend(Items()); }, "ab", {}},
        {"swap with itself", "abc", [](NotifyList& l, Letters&) { l.swap(1, 1); }, "abc", {}},
        {"swap outside", "abc",
         [](NotifyList& l, Letters&) {
             // With three items, 3 is one past the end and -1 lies before the start.
             l.swap(0, 3);
             l.swap(-1, 0);
         },
         "abc", {}},
        {"move to its own index", "abc", [](NotifyList& l, Letters&) { l.move(1, 1); }, "abc", {}},
        {"move outside", "abc",
         [](NotifyList& l, Letters&) {
             l.move(0, 3);
             l.move(3, 0);
             l.move(-1, 1);
             l.move(1, -1);
         },
         "abc", {}},
        {"clear an empty list", "", [](NotifyList& l, Letters&) { l.clear(); }, "", {}},
        {"remove outside", "abc",
         [](NotifyList& l, Letters&) {
             l.remove(3);
             l.remove(-1);
         },
         "abc", {}},
        {"insert outside", "abc",
         [](NotifyList& l, Letters& x) {
             // Insert accepts 0 to count, as the insert-at-the-end case shows, so only 4 and -1
             // are outside.
             l.insert(4, x('x'));
             l.insert(-1, x('x'));
         },
         "abc", {}},
        {"replace outside", "abc", [](NotifyList& l, Letters& x) { l.replace(3, x('x')); }, "abc", {}},
        {"erase at the end", "abc",
         [](NotifyList& l, Letters&) {
             // Erasing at end() removes nothing and returns end().
             auto next = l.erase(l.end());
             EXPECT_TRUE(next == l.end());
         },
         "abc", {}},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Letters letters;
        NotifyList list;
        for (const Item& item : letters.list(c.before))
            list.insert(list.count(), item);

        // Connected after setup, so only the operation under test is recorded.
        std::vector<Seen> before;
        std::vector<Seen> after;
        QObject::connect(&list, &NotifyList::listAboutToBeChanged, [&](const ListChangedSignalArgs& args) {
            // Each receiver snapshots the list, which shows whether the first signal came before
            // the change and the second after it.
            before.push_back({text(list), args});
        });
        QObject::connect(&list, &NotifyList::listChanged, [&](const ListChangedSignalArgs& args) {
            after.push_back({text(list), args});
        });

        c.operation(list, letters);

        EXPECT_EQ(text(list), c.after);
        if (!c.record) {
            EXPECT_TRUE(before.empty());
            EXPECT_TRUE(after.empty());
            continue;
        }
        ASSERT_EQ(before.size(), 1u);
        ASSERT_EQ(after.size(), 1u);
        EXPECT_EQ(before[0].list, c.before) << "the first receiver must see the old content";
        EXPECT_EQ(after[0].list, c.after);
        // Both signals must carry the same record.
        EXPECT_TRUE(before[0].args == after[0].args);
        for (const Seen& seen : {before[0], after[0]}) {
            const ListChangedSignalArgs& args = seen.args;
            EXPECT_EQ(args.sender(), &list);
            EXPECT_EQ(args.action(), c.record->action);
            EXPECT_EQ(args.index(), c.record->index);
            EXPECT_EQ(text(args.items()), c.record->items);
            EXPECT_EQ(args.oldIndex(), c.record->oldIndex);
            EXPECT_EQ(text(args.oldItems()), c.record->oldItems);
        }
    }
}

TEST(NotifyListTest, ReadingOutsideTheListGivesNothing)
{
    Letters x;
    NotifyList list;
    list.append(x.list("aba"));

    // Reading outside the list gives a null item instead of failing.
    EXPECT_TRUE(list.at(-1).isNull());
    EXPECT_TRUE(list.at(3).isNull());
    EXPECT_EQ(list.at(2), x('a'));
    // indexOf searches from the given index: from 1 it finds the second a at 2, and from 3 it
    // finds none; it accepts a raw pointer or an item.
    EXPECT_EQ(list.indexOf(x('a').data(), 1), 2);
    EXPECT_EQ(list.indexOf(x('a'), 3), -1);
    EXPECT_EQ(list.indexOf(x('c')), -1);
    EXPECT_EQ(list.indexOf(x('b')), 1);
}

TEST(NotifyListTest, ListHoldsItsObjectsAlive)
{
    auto list = std::make_unique<NotifyList>();
    QPointer<QObject> watched;
    {
        // Once this block ends, the list holds the only reference, so clear() destroys the object
        // and the QPointer turns null.
        Item item = Item::create();
        watched = item.data();
        list->append(item);
    }
    ASSERT_FALSE(watched.isNull());
    list->clear();
    EXPECT_TRUE(watched.isNull());
}

TEST(NotifyListTest, RecordForgetsADestroyedSender)
{
    auto list = std::make_unique<NotifyList>();
    std::optional<ListChangedSignalArgs> kept;
    // The record is copied out of the slot and kept after the signal returns.
    QObject::connect(list.get(), &NotifyList::listChanged, [&](const ListChangedSignalArgs& args) { kept = args; });
    list->append(Item::create());
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->sender(), list.get());

    list.reset();
    EXPECT_EQ(kept->sender(), nullptr);
    EXPECT_EQ(kept->items().size(), 1);
}

TEST(SignalBlockerTest, NestedBlockersUnblockAtTheFirstDestruction)
{
    QObject object;
    int emitted = 0;
    QObject::connect(&object, &QObject::objectNameChanged, [&] { ++emitted; });
    {
        // The inner blocker's destruction unblocks the object while outer is still alive, so only
        // the second name change is heard and emitted ends at 1.
        Base::SignalBlocker outer(&object);
        {
            Base::SignalBlocker inner(&object);
            object.setObjectName("blocked");
        }
        EXPECT_FALSE(object.signalsBlocked());
        object.setObjectName("heard");
    }
    EXPECT_EQ(emitted, 1);

    // A blocker outliving its object, or holding none, must not crash.
    auto doomed = std::make_unique<QObject>();
    Base::SignalBlocker late(doomed.get());
    EXPECT_TRUE(doomed->signalsBlocked());
    doomed.reset();
    Base::SignalBlocker none(nullptr);
}

}  // namespace
