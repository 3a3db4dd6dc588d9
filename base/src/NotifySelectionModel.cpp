/*
 * Adds range helpers to an item selection model. selectFromCurrent covers the rows between the
 * current index and a given index under the current index's parent. selectAll and unselectAll both
 * go through applyToAllRows, which spans every top-level row of column 0 in a single select call.
 */
#include <base/NotifySelectionModel.h>

namespace Base {

NotifySelectionModel::NotifySelectionModel(QAbstractItemModel* model, QObject* parent)
    : QItemSelectionModel(model, parent)
{
}

void NotifySelectionModel::selectFromCurrent(const QModelIndex& index, QItemSelectionModel::SelectionFlags command)
{
    const QModelIndex anchor = currentIndex();
    if (!anchor.isValid() || !index.isValid() || !model())
        return;
    const QModelIndex parent = anchor.parent();
    // Ordering the rows keeps the range valid whichever way the user moved: current row 7 and
    // clicked row 3 give rows 3 to 7.
    const int first = qMin(anchor.row(), index.row());
    const int last = qMax(anchor.row(), index.row());
    select(QItemSelection(model()->index(first, 0, parent), model()->index(last, 0, parent)), command);
}

void NotifySelectionModel::selectAll()
{
    applyToAllRows(QItemSelectionModel::Select);
}

void NotifySelectionModel::unselectAll()
{
    applyToAllRows(QItemSelectionModel::Deselect);
}

void NotifySelectionModel::applyToAllRows(QItemSelectionModel::SelectionFlags command)
{
    if (!model())
        return;
    const int rows = model()->rowCount();
    // An empty model would make rows - 1 negative, so it returns before building a range.
    if (rows <= 0)
        return;
    select(QItemSelection(model()->index(0, 0), model()->index(rows - 1, 0)), command);
}

}  // namespace Base
