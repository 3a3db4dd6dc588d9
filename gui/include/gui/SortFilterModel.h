#pragma once

#include <QSharedPointer>
#include <QSortFilterProxyModel>

#include <memory>

namespace Base {
class NotifyList;
class NotifyListModel;
}  // namespace Base

namespace Gui {

class Filter;

// The switch filters of a filter list, for a row of on/off toggles.
class BasicFilters : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit BasicFilters(QObject* parent = nullptr);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
};

// Every filter of a filter list but the switches.
class AdvancedFilters : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit AdvancedFilters(QObject* parent = nullptr);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
};

// A proxy over a list of objects (the object under role 257 of each row)
// that hides the rows an enabled filter rejects and orders them with the
// selected sorter. It owns its filters and sorters as observable lists that
// QML can show; a derived model fills them, connects each filter with
// connectFilter and announces the counts.
class SortFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT
    Q_PROPERTY(Gui::BasicFilters* filters READ filters CONSTANT)
    Q_PROPERTY(Gui::AdvancedFilters* advancedFilters READ advancedFilters CONSTANT)
    Q_PROPERTY(Base::NotifyListModel* sorters READ sorters CONSTANT)
    Q_PROPERTY(int filtersCount READ filtersCount NOTIFY filtersCountChanged)
    Q_PROPERTY(int sortersCount READ sortersCount NOTIFY sortersCountChanged)
    Q_PROPERTY(int selectedSorterIndex READ selectedSorterIndex WRITE setSelectedSorterIndex
                   NOTIFY selectedSorterIndexChanged)
    Q_PROPERTY(Qt::SortOrder sortOrder READ sortOrder WRITE setSortOrder NOTIFY sortOrderChanged)
    Q_PROPERTY(int filtersEnabledCount READ filtersEnabledCount NOTIFY filtersChanged)
    Q_PROPERTY(bool resetAvailable READ isResetAvailable NOTIFY filtersChanged)

public:
    explicit SortFilterModel(QObject* parent = nullptr);
    ~SortFilterModel() override;

    BasicFilters* filters() const { return m_basicFilters.get(); }
    AdvancedFilters* advancedFilters() const { return m_advancedFilters.get(); }
    Base::NotifyListModel* sorters() const { return m_sortersModel.get(); }
    int filtersCount() const;
    int sortersCount() const;

    int selectedSorterIndex() const { return m_selectedSorterIndex; }
    // Negative values are refused: once chosen, some sorter stays selected.
    void setSelectedSorterIndex(int index);
    using QSortFilterProxyModel::sortOrder;
    void setSortOrder(Qt::SortOrder order);
    // The selected sorter's key; -1 without a selected sorter or key.
    int selectedSorterKey() const;

    // Filters switched on, of both kinds.
    int filtersEnabledCount() const;
    // Whether reset would change anything a user chose.
    virtual bool isResetAvailable() const;
    // Every filter off, the first sorter, ascending.
    Q_INVOKABLE virtual void reset();

signals:
    void filtersCountChanged();
    void sortersCountChanged();
    void selectedSorterIndexChanged();
    void sortOrderChanged();
    void filtersChanged();

protected:
    Base::NotifyList& filtersList() const { return *m_filtersList; }
    Base::NotifyList& sortersList() const { return *m_sortersList; }

    // A further test after the filters; item may be null.
    virtual bool customFilter(QObject* item) const;
    // Order without a selected sorter: the source order.
    virtual bool defaultSorting(const QModelIndex& left, const QModelIndex& right) const;
    virtual void connectFilter(const QSharedPointer<Filter>& filter) const;
    virtual void disconnectFilter(const QSharedPointer<Filter>& filter) const;
    virtual void sorterChanged() {}
    virtual void sortOrderWasChanged() {}

    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

protected slots:
    virtual void filtersHaveChanged();

private:
    std::unique_ptr<Base::NotifyList> m_filtersList;
    std::unique_ptr<Base::NotifyListModel> m_filtersModel;
    std::unique_ptr<Base::NotifyList> m_sortersList;
    std::unique_ptr<Base::NotifyListModel> m_sortersModel;
    std::unique_ptr<BasicFilters> m_basicFilters;
    std::unique_ptr<AdvancedFilters> m_advancedFilters;
    int m_selectedSorterIndex = -1;
};

}  // namespace Gui
