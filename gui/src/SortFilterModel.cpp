/*
 * A proxy model that hides source rows rejected by any enabled Filter and orders rows by the
 * selected Sorter. Each source row exposes its object through the list model's object role.
 * filterAcceptsRow asks every enabled filter and then customFilter; lessThan asks the selected
 * sorter and otherwise keeps source order. Filters connected through connectFilter re-run
 * filtering whenever they change. Two side proxies over the same filter list split it into switch
 * filters and all others.
 */
#include <gui/SortFilterModel.h>

#include <gui/Filter.h>
#include <gui/Sorter.h>

#include <base/NotifyList.h>
#include <base/NotifyListModel.h>

#include <algorithm>

namespace Gui {
namespace {

// The row's object as the list model hands it out; null when there is none.
QObject* objectAt(const QAbstractItemModel* model, int row, const QModelIndex& parent)
{
    if (!model)
        return nullptr;
    // Reads column 0 of the row, where the list model keeps the object.
    return model->index(row, 0, parent).data(Base::NotifyListModel::ObjectRole).value<QObject*>();
}

QObject* objectAt(const QModelIndex& index)
{
    return index.data(Base::NotifyListModel::ObjectRole).value<QObject*>();
}

Filter* filterAt(const QAbstractItemModel* model, int row, const QModelIndex& parent)
{
    return qobject_cast<Filter*>(objectAt(model, row, parent));
}

}  // namespace

BasicFilters::BasicFilters(QObject* parent) : QSortFilterProxyModel(parent) {}

bool BasicFilters::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const Filter* filter = filterAt(sourceModel(), sourceRow, sourceParent);
    // A row whose object is not a Filter is in neither list.
    return filter && filter->type() == SwitchFilter::Type;
}

AdvancedFilters::AdvancedFilters(QObject* parent) : QSortFilterProxyModel(parent) {}

bool AdvancedFilters::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const Filter* filter = filterAt(sourceModel(), sourceRow, sourceParent);
    return filter && filter->type() != SwitchFilter::Type;
}

SortFilterModel::SortFilterModel(QObject* parent)
    : QSortFilterProxyModel(parent),
      m_filtersList(std::make_unique<Base::NotifyList>()),
      m_filtersModel(std::make_unique<Base::NotifyListModel>(m_filtersList.get())),
      m_sortersList(std::make_unique<Base::NotifyList>()),
      m_sortersModel(std::make_unique<Base::NotifyListModel>(m_sortersList.get())),
      m_basicFilters(std::make_unique<BasicFilters>()),
      m_advancedFilters(std::make_unique<AdvancedFilters>())
{
    // Both split lists read the one filter list model and are invalidated so they filter at once.
    m_basicFilters->setSourceModel(m_filtersModel.get());
    m_advancedFilters->setSourceModel(m_filtersModel.get());
    m_basicFilters->invalidate();
    m_advancedFilters->invalidate();
}

SortFilterModel::~SortFilterModel()
{
    // Disconnects every filter, so a filter's change no longer reaches this model while it is
    // destroyed.
    for (const auto& item : *m_filtersList)
        if (const auto filter = item.objectCast<Filter>())
            disconnectFilter(filter);
}

int SortFilterModel::filtersCount() const
{
    return m_filtersList->count();
}

int SortFilterModel::sortersCount() const
{
    return m_sortersList->count();
}

void SortFilterModel::setSelectedSorterIndex(int index)
{
    // Negative indices and the current one are ignored.
    if (index == m_selectedSorterIndex || index < 0)
        return;
    m_selectedSorterIndex = index;
    emit selectedSorterIndexChanged();
    emit filtersChanged();
    sorterChanged();
    // Re-sorts column 0 in the current order, then invalidates so filtering is reapplied as well.
    sort(0, sortOrder());
    invalidate();
}

void SortFilterModel::setSortOrder(Qt::SortOrder order)
{
    if (order == sortOrder())
        return;
    // Sorting with the new order sets sortOrder(), so it already reads the new value when the
    // signals fire.
    sort(0, order);
    emit sortOrderChanged();
    emit filtersChanged();
    sortOrderWasChanged();
    invalidate();
}

int SortFilterModel::selectedSorterKey() const
{
    const auto* sorter = qobject_cast<const Sorter*>(m_sortersList->at(m_selectedSorterIndex).data());
    // A missing sorter or a sorter without a key gives -1.
    return sorter && sorter->key() ? *sorter->key() : -1;
}

int SortFilterModel::filtersEnabledCount() const
{
    return int(std::count_if(m_filtersList->begin(), m_filtersList->end(), [](const auto& item) {
        const auto* filter = qobject_cast<const Filter*>(item.data());
        return filter && filter->isEnabled();
    }));
}

bool SortFilterModel::isResetAvailable() const
{
    // Reset is offered when any filter is on, a sorter other than the first is chosen, or the
    // order is descending.
    if (filtersEnabledCount() > 0)
        return true;
    if (!m_sortersList->isEmpty() && m_selectedSorterIndex >= 1)
        return true;
    return sortOrder() == Qt::DescendingOrder;
}

void SortFilterModel::reset()
{
    // Filters are cleared first, then the first sorter and ascending order are restored, each step
    // emitting only if it changes something.
    for (const auto& item : *m_filtersList)
        if (auto* filter = qobject_cast<Filter*>(item.data()))
            filter->reset();
    setSelectedSorterIndex(0);
    setSortOrder(Qt::AscendingOrder);
}

bool SortFilterModel::customFilter(QObject*) const
{
    // Accepts every row; filterAcceptsRow asks it only after every enabled filter has passed.
    return true;
}

bool SortFilterModel::defaultSorting(const QModelIndex& left, const QModelIndex& right) const
{
    // Keeps the source's order.
    return left.row() < right.row();
}

void SortFilterModel::connectFilter(const QSharedPointer<Filter>& filter) const
{
    connect(filter.data(), &Filter::filterChanged, this, &SortFilterModel::filtersHaveChanged);
}

void SortFilterModel::disconnectFilter(const QSharedPointer<Filter>& filter) const
{
    disconnect(filter.data(), &Filter::filterChanged, this, &SortFilterModel::filtersHaveChanged);
}

void SortFilterModel::filtersHaveChanged()
{
    emit filtersChanged();
    // Only filtering is reapplied; the current sort stays.
    invalidateFilter();
}

bool SortFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    QObject* item = objectAt(sourceModel(), sourceRow, sourceParent);
    for (const auto& entry : *m_filtersList) {
        const auto* filter = qobject_cast<const Filter*>(entry.data());
        // Disabled filters are skipped, and filters also see a null item when a row has no object.
        if (filter && filter->isEnabled() && !filter->filter(item))
            return false;
    }
    return customFilter(item);
}

bool SortFilterModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    QObject* leftItem = objectAt(left);
    QObject* rightItem = objectAt(right);
    // Rows without objects keep their source order.
    if (!leftItem || !rightItem)
        return left.row() < right.row();
    if (const auto* sorter = qobject_cast<const Sorter*>(m_sortersList->at(m_selectedSorterIndex).data()))
        return sorter->lessThen(leftItem, rightItem);
    return defaultSorting(left, right);
}

}  // namespace Gui
