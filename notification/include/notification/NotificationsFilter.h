#pragma once

// The two views of the centre's list: every kept notification, newest first,
// and the toasts still to show.

#include <QSortFilterProxyModel>

namespace Notification {

// Preserved notifications; sorted on column 0 ascending it shows the newest
// first, equal times in list order.
class NotificationsFilter : public QSortFilterProxyModel {
    Q_OBJECT

public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};

// Notifications not marked "irrelevant", in list order.
class NewNotificationsFilter : public QSortFilterProxyModel {
    Q_OBJECT

public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
};

}  // namespace Notification
