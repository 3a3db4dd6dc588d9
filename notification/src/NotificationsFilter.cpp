/*
 * Two proxy filters over a list model whose rows hold a Notification under ObjectRole. The first
 * keeps only preserved notifications and sorts them newest first. The second hides those whose
 * meta info is "irrelevant".
 */
#include <notification/NotificationsFilter.h>

#include <base/NotifyListModel.h>

#include <notification/Notification.h>

namespace Notification {
namespace {

Notification* notificationAt(const QModelIndex& index)
{
    const QVariant value = index.data(Base::NotifyListModel::ObjectRole);
    // A row whose data is not a QObject yields null, so the filters reject it.
    QObject* object = value.canConvert<QObject*>() ? value.value<QObject*>() : nullptr;
    return qobject_cast<Notification*>(object);
}

}  // namespace

bool NotificationsFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const Notification* notification = notificationAt(sourceModel()->index(sourceRow, 0, sourceParent));
    return notification && notification->isPreserved();
}

bool NotificationsFilter::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const Notification* a = notificationAt(left);
    const Notification* b = notificationAt(right);
    // A larger timestamp sorts first, so 200 comes before 100. Equal times, or a missing
    // notification, fall back to source row order.
    if (a && b && a->timestamp() != b->timestamp())
        return a->timestamp() > b->timestamp();
    return left.row() < right.row();
}

bool NewNotificationsFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const Notification* notification = notificationAt(sourceModel()->index(sourceRow, 0, sourceParent));
    return notification && notification->metaInfo() != QLatin1String("irrelevant");
}

}  // namespace Notification
