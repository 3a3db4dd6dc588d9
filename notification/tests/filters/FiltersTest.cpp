/*
 * Tests the two proxy filters a centre puts over one Base::NotifyList: NotificationsFilter for the
 * full list and NewNotificationsFilter for the toasts. The full list shows only preserved
 * notifications, newest timestamp first, with equal times kept in list order. The toast filter
 * keeps list order and drops notifications whose meta info is exactly "irrelevant", but it
 * re-filters only when invalidated, which listChanged triggers. Rows holding an object that is not
 * a Notification pass neither filter.
 */
#include <notification/NotificationsFilter.h>

#include <vector>

#include <gtest/gtest.h>

#include <base/NotifyList.h>
#include <base/NotifyListModel.h>
#include <marlo/MakeSharedHelper.h>

#include <notification/Notification.h>

namespace {

QSharedPointer<Notification::Notification> make(const QString& title, qint64 timestamp, bool preserved = true,
                                                const QString& metaInfo = QString())
{
    Notification::Params params;
    params.title = title;
    params.timestamp = timestamp;
    params.preserved = preserved;
    params.metaInfo = metaInfo;
    // Built through MakeSharedHelper with no parent, with every other Params field left at its
    // default.
    return QSharedPointer<MakeSharedHelper<Notification::Notification>>::create(std::move(params), nullptr);
}

std::vector<QString> titles(const QAbstractItemModel& model)
{
    std::vector<QString> out;
    for (int row = 0; row < model.rowCount(); ++row) {
        QObject* object = model.index(row, 0).data(Base::NotifyListModel::ObjectRole).value<QObject*>();
        out.push_back(object ? object->property("title").toString() : QStringLiteral("<none>"));
    }
    return out;
}

// The centre's arrangement: a list, its model, and the two filters over it.
struct Lists {
    Lists()
    {
        full.setSourceModel(&model);
        // This ascending sort on column 0 is what gives the newest-first order the first test
        // checks.
        full.sort(0, Qt::AscendingOrder);
        fresh.setSourceModel(&model);
        // Only a change to the list re-filters the toasts; a change inside a notification does
        // not.
        QObject::connect(&list, &Base::NotifyList::listChanged, &fresh, &QSortFilterProxyModel::invalidate);
    }

    Base::NotifyList list;
    Base::NotifyListModel model{&list};
    Notification::NotificationsFilter full;
    Notification::NewNotificationsFilter fresh;
};

TEST(NotificationFilters, FullListIsNewestFirstWithEqualTimesInListOrder)
{
    Lists lists;
    // Pushed in this order; each push goes to the front of the list.
    for (const auto& n : {make("old", 100), make("same, pushed first", 500), make("transient", 900, false),
                          make("newest", 700), make("same, pushed last", 500)})
        lists.list.prepend(n);

    EXPECT_EQ(titles(lists.full),
              (std::vector<QString>{"newest", "same, pushed last", "same, pushed first", "old"}));
    // The toasts keep list order, the last push first, and include the transient one that the full
    // list leaves out.
    EXPECT_EQ(titles(lists.fresh), (std::vector<QString>{"same, pushed last", "newest", "transient",
                                                         "same, pushed first", "old"}));
}

TEST(NotificationFilters, IrrelevantLeavesTheToastsOnlyAfterInvalidation)
{
    Lists lists;
    const auto kept = make("kept", 100);
    lists.list.prepend(kept);
    lists.list.prepend(make("loaded", 50, true, "irrelevant"));
    lists.list.prepend(make("toast", 200, false));
    EXPECT_EQ(titles(lists.fresh), (std::vector<QString>{"toast", "kept"}));

    kept->setMetaInfo("irrelevant");
    // Changing the meta info alone leaves the toast filter's result as it was.
    EXPECT_EQ(titles(lists.fresh), (std::vector<QString>{"toast", "kept"}));
    lists.fresh.invalidate();
    EXPECT_EQ(titles(lists.fresh), (std::vector<QString>{"toast"}));
    // The full list keeps irrelevant notifications.
    EXPECT_EQ(titles(lists.full), (std::vector<QString>{"kept", "loaded"}));

    // Only the exact text counts.
    const auto other = make("other", 300, true, "Irrelevant");
    lists.list.prepend(other);
    // The prepend fires listChanged, which re-filters. "Irrelevant" with a capital letter stays
    // in, while "kept" remains filtered out.
    EXPECT_EQ(titles(lists.fresh), (std::vector<QString>{"other", "toast"}));
}

TEST(NotificationFilters, RowsWithoutANotificationAreRejectedByBoth)
{
    Lists lists;
    auto plain = QSharedPointer<QObject>::create();
    plain->setProperty("title", "plain object");
    lists.list.prepend(make("real", 1));
    lists.list.prepend(plain);
    ASSERT_EQ(lists.model.rowCount(), 2);
    EXPECT_EQ(titles(lists.full), std::vector<QString>{"real"});
    EXPECT_EQ(titles(lists.fresh), std::vector<QString>{"real"});
}

}  // namespace
