/*
 * Tests a sort-and-filter proxy over a list of four named fruits, checking which rows it shows, in
 * what order, and which signals it emits. FruitModel adds filters and sorters to the model's lists
 * and wires filters up, so every test builds its setup through add(). Switch filters and other
 * filters land in two separate sub-models, but both kinds take part in filtering. The tests also
 * pin down signal order: a new sorter is announced before the rows move, while a new order is
 * announced after. They check when reset is available, that a reset at the defaults emits nothing,
 * and that filters can outlive the model.
 */
#include <gui/Filter.h>
#include <gui/SortFilterModel.h>
#include <gui/Sorter.h>

#include <QVariant>

#include <base/NotifyList.h>
#include <base/NotifyListModel.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "QtPrinters.h"
#include "SignalRecorder.h"

namespace {

using Base::NotifyListModel;
using Gui::Filter;
using Gui::Sorter;
using Gui::SwitchFilter;
using marlo::test::SignalRecorder;

// A filter of the advanced kind: anything that is not a switch.
class PrefixFilter : public Filter
{
public:
    // Starts disabled, so adding it changes no rows until setEnabled(true); reset() goes through
    // setEnabled and therefore also emits filterChanged.
    explicit PrefixFilter(QString prefix) : Filter("Prefix", "prefix"), m_prefix(std::move(prefix)) {}
    QString type() const override { return "prefixfilter"; }
    bool isEnabled() const override { return m_enabled; }
    bool filter(QObject* item) const override { return item->objectName().startsWith(m_prefix); }
    void reset() override { setEnabled(false); }
    Attributes attributes() const override { return {}; }
    // Emits on every call, even when the value does not change, so the model gets a change notice
    // each time.
    void setEnabled(bool enabled)
    {
        m_enabled = enabled;
        emit filterChanged();
    }

private:
    QString m_prefix;
    bool m_enabled = false;
};

// Filters and sorters enter through a derived model, as the base leaves it.
class FruitModel : public Gui::SortFilterModel
{
public:
    // Picks the filter or sorter list at compile time from T's base, and returns the same pointer
    // so callers can keep a typed handle.
    template <typename T>
    QSharedPointer<T> add(QSharedPointer<T> object)
    {
        if constexpr (std::is_base_of_v<Filter, T>) {
            filtersList().append(object);
            // Only filters are connected, because their filterChanged is what makes the model
            // filter again.
            connectFilter(object);
            emit filtersCountChanged();
        } else {
            sortersList().append(object);
            emit sortersCountChanged();
        }
        return object;
    }
};

// Reads each visible row's object through ObjectRole; the row's object must not be null.
QStringList objectNames(const QAbstractItemModel& model)
{
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
        names.append(model.index(row, 0).data(NotifyListModel::ObjectRole).value<QObject*>()->objectName());
    return names;
}

// Of the fixture's fruits this keeps "banana" (6) and "apple" (5) and drops "kiwi" (4) and "fig"
// (3).
bool longName(QObject* item)
{
    return item->objectName().size() > 4;
}

class SortFilterModelTest : public testing::Test
{
protected:
    SortFilterModelTest()
    {
        // Source order kiwi, banana, fig, apple is neither by name nor by length, so any sort
        // visibly moves rows.
        for (const char* name : {"kiwi", "banana", "fig", "apple"}) {
            auto fruit = QSharedPointer<QObject>::create();
            fruit->setObjectName(name);
            fruits.append(fruit);
        }
        model.setSourceModel(&source);
    }

    // "By name" carries key 7 and sits at index 0; "By length" has no key, and the returned
    // pointer is to it.
    QSharedPointer<Sorter> addSorters()
    {
        model.add(QSharedPointer<Sorter>::create(
            "By name", [](QObject* l, QObject* r) { return l->objectName() < r->objectName(); }, 7));
        return model.add(QSharedPointer<Sorter>::create(
            "By length", [](QObject* l, QObject* r) { return l->objectName().size() < r->objectName().size(); }));
    }

    Base::NotifyList fruits;
    NotifyListModel source{&fruits};
    FruitModel model;
};

TEST_F(SortFilterModelTest, EnabledFiltersHideRejectedRows)
{
    auto longNames = model.add(QSharedPointer<SwitchFilter>::create("Long", longName, "long"));
    // Never enabled, so although it would reject every row, it hides nothing.
    auto rejectAll = model.add(QSharedPointer<SwitchFilter>::create("None", [](QObject*) { return false; }));
    EXPECT_EQ(objectNames(model), (QStringList{"kiwi", "banana", "fig", "apple"}));

    SignalRecorder recorder(&model);
    longNames->setEnabled(true);
    EXPECT_TRUE(recorder.entries().contains("filtersChanged()"));
    EXPECT_EQ(objectNames(model), (QStringList{"banana", "apple"}));
    EXPECT_EQ(model.filtersEnabledCount(), 1);
    EXPECT_FALSE(rejectAll->isEnabled());

    longNames->setEnabled(false);
    EXPECT_EQ(objectNames(model), (QStringList{"kiwi", "banana", "fig", "apple"}));
}

TEST_F(SortFilterModelTest, SwitchAndOtherFiltersSplitAcrossTheTwoProxies)
{
    auto longNames = model.add(QSharedPointer<SwitchFilter>::create("Long", longName));
    auto prefix = model.add(QSharedPointer<PrefixFilter>::create("b"));
    auto fresh = model.add(QSharedPointer<SwitchFilter>::create("Fresh", [](QObject*) { return true; }));
    EXPECT_EQ(model.filtersCount(), 3);
    // filters() lists only the two switch filters, in the order they were added, while
    // filtersCount counts all three.
    ASSERT_EQ(model.filters()->rowCount(), 2);
    EXPECT_EQ(model.filters()->index(1, 0).data(NotifyListModel::ObjectRole).value<QObject*>(), fresh.data());
    ASSERT_EQ(model.advancedFilters()->rowCount(), 1);
    EXPECT_EQ(model.advancedFilters()->index(0, 0).data(NotifyListModel::ObjectRole).value<QObject*>(),
              prefix.data());

    // Both kinds count and both filter.
    longNames->setEnabled(true);
    prefix->setEnabled(true);
    EXPECT_EQ(model.filtersEnabledCount(), 2);
    // Only "banana" is both longer than four characters and starts with "b".
    EXPECT_EQ(objectNames(model), QStringList{"banana"});
}

TEST_F(SortFilterModelTest, SorterIsAnnouncedBeforeTheRowsMove)
{
    addSorters();
    QStringList seenAtSignal;
    QObject::connect(&model, &Gui::SortFilterModel::selectedSorterIndexChanged,
                     [&] { seenAtSignal = objectNames(model); });
    SignalRecorder recorder(&model);

    // Inside the handler the rows are still in source order; the sort by name happens only after
    // the signal.
    model.setSelectedSorterIndex(0);
    EXPECT_EQ(seenAtSignal, (QStringList{"kiwi", "banana", "fig", "apple"}));
    EXPECT_EQ(objectNames(model), (QStringList{"apple", "banana", "fig", "kiwi"}));
    // Only the first two entries are checked, since row-move signals may follow.
    const QStringList entries = recorder.take();
    ASSERT_GE(entries.size(), 2);
    EXPECT_EQ(entries.mid(0, 2), (QStringList{"selectedSorterIndexChanged()", "filtersChanged()"}));
    EXPECT_EQ(model.selectedSorterKey(), 7);

    model.setSelectedSorterIndex(0);
    // Repeating the current index, or passing -1, is ignored silently and leaves the index at 0.
    model.setSelectedSorterIndex(-1);
    EXPECT_TRUE(recorder.take().isEmpty());
    EXPECT_EQ(model.selectedSorterIndex(), 0);

    model.setSelectedSorterIndex(1);
    // By length: fig 3, kiwi 4, apple 5, banana 6.
    EXPECT_EQ(objectNames(model), (QStringList{"fig", "kiwi", "apple", "banana"}));
    EXPECT_EQ(model.selectedSorterKey(), -1);  // this sorter has no key
}

TEST_F(SortFilterModelTest, OrderIsAnnouncedAfterTheRowsMove)
{
    QStringList seenAtSignal;
    QObject::connect(&model, &Gui::SortFilterModel::sortOrderChanged, [&] { seenAtSignal = objectNames(model); });
    SignalRecorder recorder(&model);

    // Ascending is the current order here, so setting it emits nothing.
    model.setSortOrder(Qt::AscendingOrder);
    EXPECT_TRUE(recorder.take().isEmpty());

    // Without a sorter the source order, reversed.
    model.setSortOrder(Qt::DescendingOrder);
    // The rows are already reversed when the signal arrives, unlike a sorter change.
    EXPECT_EQ(seenAtSignal, (QStringList{"apple", "fig", "banana", "kiwi"}));
    QStringList ours;
    // Keeps only these two signals, because the recorder also logs row signals whose number
    // depends on how the rows move.
    for (const QString& entry : recorder.take())
        if (entry == "sortOrderChanged()" || entry == "filtersChanged()")
            ours.append(entry);
    EXPECT_EQ(ours, (QStringList{"sortOrderChanged()", "filtersChanged()"}));
    EXPECT_EQ(model.property("sortOrder").value<Qt::SortOrder>(), Qt::DescendingOrder);
}

TEST_F(SortFilterModelTest, SelectionBeyondTheSortersSortsAsNone)
{
    addSorters();
    // An index past the two sorters is stored, but the rows sort as if there were no sorter and
    // the key is -1.
    model.setSelectedSorterIndex(5);
    EXPECT_EQ(model.selectedSorterKey(), -1);
    EXPECT_EQ(objectNames(model), (QStringList{"kiwi", "banana", "fig", "apple"}));
}

TEST_F(SortFilterModelTest, ResetAvailability)
{
    struct Case
    {
        const char* name;
        bool withSorters;
        int sorterIndex;
        Qt::SortOrder order;
        bool filterOn;
        bool expected;
    };
    // Reset is available when the sorter index is not 0, the order is descending, or a filter is
    // on. With no sorters, index 3 still counts as the default.
    const Case cases[] = {
        {"defaults", true, 0, Qt::AscendingOrder, false, false},
        {"second sorter", true, 1, Qt::AscendingOrder, false, true},
        {"descending", true, 0, Qt::DescendingOrder, false, true},
        {"filter on", true, 0, Qt::AscendingOrder, true, true},
        {"index without sorters", false, 3, Qt::AscendingOrder, false, false},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh model with no source, so cases cannot affect each other and the
        // test needs no rows.
        FruitModel fresh;
        auto filter = fresh.add(QSharedPointer<SwitchFilter>::create("Long", longName));
        if (c.withSorters) {
            fresh.add(QSharedPointer<Sorter>::create("A", [](QObject*, QObject*) { return false; }));
            fresh.add(QSharedPointer<Sorter>::create("B", [](QObject*, QObject*) { return false; }));
        }
        fresh.setSelectedSorterIndex(c.sorterIndex);
        fresh.setSortOrder(c.order);
        filter->setEnabled(c.filterOn);
        EXPECT_EQ(fresh.isResetAvailable(), c.expected) << c.name;
        EXPECT_EQ(fresh.property("resetAvailable").toBool(), c.expected) << c.name;
    }
}

TEST_F(SortFilterModelTest, ResetRestoresDefaultsAndIsSilentAtThem)
{
    addSorters();
    auto filter = model.add(QSharedPointer<SwitchFilter>::create("Long", longName));
    model.setSelectedSorterIndex(1);
    model.setSortOrder(Qt::DescendingOrder);
    filter->setEnabled(true);

    model.reset();
    EXPECT_FALSE(filter->isEnabled());
    EXPECT_EQ(model.selectedSorterIndex(), 0);
    EXPECT_EQ(model.sortOrder(), Qt::AscendingOrder);
    EXPECT_FALSE(model.isResetAvailable());
    // Default sorter 0 is "By name", ascending, with no filter on.
    EXPECT_EQ(objectNames(model), (QStringList{"apple", "banana", "fig", "kiwi"}));

    SignalRecorder recorder(&model);
    // A reset that changes nothing must emit no signal at all.
    model.reset();
    EXPECT_TRUE(recorder.entries().isEmpty()) << recorder.entries().join(" ").toStdString();
}

// A filter that still announces a change while it is released.
class LastWordFilter : public SwitchFilter
{
public:
    using SwitchFilter::SwitchFilter;
    // Emits while the filter is being destroyed, to check that the model does not react once it is
    // being torn down.
    ~LastWordFilter() override { emit filterChanged(); }
};

TEST_F(SortFilterModelTest, FiltersOutliveTheModelSafely)
{
    QSharedPointer<SwitchFilter> filter;
    {
        FruitModel shortLived;
        filter = shortLived.add(QSharedPointer<SwitchFilter>::create("Long", longName));
    }
    // The model that wired this filter is gone, and enabling the filter must not reach it.
    filter->setEnabled(true);  // no model left to tell
    EXPECT_TRUE(filter->isEnabled());

    // A change announced by a filter that goes with the model reaches no
    // model being taken apart.
    int announced = 0;
    QObject observer;
    {
        FruitModel shortLived;
        // The model holds the only reference, so this filter is destroyed along with the model,
        // and its destructor emits then.
        shortLived.add(QSharedPointer<LastWordFilter>::create("Long", longName));
        QObject::connect(&shortLived, &Gui::SortFilterModel::filtersChanged, &observer, [&announced] { ++announced; });
    }
    // The signal emitted from the destructor must not come back out as the dying model's
    // filtersChanged.
    EXPECT_EQ(announced, 0);
}

}  // namespace
