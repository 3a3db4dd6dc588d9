/*
 * Tests the notification record: how its two actions report presses and close it, how each kind of
 * close request is announced, what its properties and system record show, and how Params hands its
 * actions on when moved. Each test builds the record from Params through make and has a Journal
 * listen to its signals. The order of action handlers, action reports and close announcements can
 * then be compared as one list of strings. Action handlers write into the same journal, so it must
 * outlive every action made for it.
 */
#include <notification/Notification.h>

#include <memory>
#include <vector>

#include <QSignalSpy>
#include <QTimeZone>
#include <gtest/gtest.h>

#include <marlo/MakeSharedHelper.h>

namespace {

using Notification::Action;
using Notification::Params;

// Everything the notification and its actions announce, in order.
struct Journal {
    // Filled by the action handlers ("handler <title>") and by the two signals ("action <index>",
    // "close <reason>"), in the order they fire.
    std::vector<QString> entries;

    // Must be called after the notification is made; anything emitted before this call is not
    // recorded.
    void watch(Notification::Notification& notification)
    {
        QObject::connect(&notification, &Notification::Notification::actionTriggered,
                         [this](int index) { entries.push_back(QStringLiteral("action %1").arg(index)); });
        QObject::connect(&notification, &Notification::Notification::aboutToClose,
                         [this](const QString& reason) { entries.push_back(QStringLiteral("close ") + reason); });
    }
};

// The handler captures the journal by reference and the title by copy. The third argument returns
// closes, which decides whether a press also closes the notification.
std::unique_ptr<Action> makeAction(const QString& title, Journal& journal, bool closes = true)
{
    auto* inner = new Base::Action(nullptr);
    inner->setHandler([&journal, title] { journal.entries.push_back(QStringLiteral("handler ") + title); });
    return std::make_unique<Action>(title, inner, [closes] { return closes; });
}

// Made through MakeSharedHelper with a null parent, taking the parameters by move.
QSharedPointer<Notification::Notification> make(Params&& params)
{
    return QSharedPointer<MakeSharedHelper<Notification::Notification>>::create(std::move(params), nullptr);
}

TEST(NotificationRecord, ButtonsReportOneForTheLeftAndZeroForTheRightThenCloseWhenAsked)
{
    struct Case {
        const char* name;
        bool pressFirst;
        bool closes;
        std::vector<QString> expected;
    };
    // The expected lists show the order of events: the handler runs first, then actionTriggered
    // reports 1 for the left action and 0 for the right, then aboutToClose follows with
    // ActionTriggered only when the action's predicate returns true.
    const std::vector<Case> cases = {
        {"left", true, true, {"handler left", "action 1", "close ActionTriggered"}},
        {"right", false, true, {"handler right", "action 0", "close ActionTriggered"}},
        {"right, stays open", false, false, {"handler right", "action 0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh journal and record for each case, so entries from earlier cases cannot leak into
        // later ones.
        Journal journal;
        Params params;
        params.firstAction = makeAction("left", journal, c.closes);
        params.secondAction = makeAction("right", journal, c.closes);
        const auto notification = make(std::move(params));
        journal.watch(*notification);

        Action* pressed = c.pressFirst ? notification->firstAction() : notification->secondAction();
        pressed->action()->trigger();

        EXPECT_EQ(journal.entries, c.expected);
        // wasClosed follows the predicate, so it stays false in the stays-open case even though
        // the action was triggered.
        EXPECT_EQ(notification->wasClosed(), c.closes);
    }
}

TEST(NotificationRecord, DisabledActionDoesNothing)
{
    Journal journal;
    Params params;
    params.firstAction = makeAction("left", journal);
    const auto notification = make(std::move(params));
    journal.watch(*notification);

    // Disabling the inner action before triggering it must keep the handler from running and must
    // keep both signals from being emitted.
    notification->firstAction()->action()->setEnabled(false);
    notification->firstAction()->action()->trigger();

    EXPECT_TRUE(journal.entries.empty());
    EXPECT_FALSE(notification->wasClosed());
}

TEST(NotificationRecord, EveryCloseRequestIsAnnouncedAgainWithItsReason)
{
    struct Case {
        // Pointer to a member function, so the three close requests share one loop body.
        void (Notification::Notification::*method)();
        QString reason;
    };
    const std::vector<Case> cases = {
        {&Notification::Notification::close, "CloseClicked"},
        {&Notification::Notification::remove, "RemoveClicked"},
        {&Notification::Notification::forceClose, "ForceClosed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason.toStdString());
        const auto notification = make(Params());
        Journal journal;
        journal.watch(*notification);

        EXPECT_FALSE(notification->wasClosed());
        (notification.data()->*c.method)();
        EXPECT_TRUE(notification->wasClosed());
        (notification.data()->*c.method)();
        EXPECT_EQ(journal.entries, (std::vector<QString>{"close " + c.reason, "close " + c.reason}));
    }
}

TEST(NotificationRecord, PropertiesShowTheRecordAndTheEpochAsLocalTime)
{
    Journal journal;
    Params params;
    params.type = Notification::NotificationType::Error;
    params.title = "Title";
    params.description = "<b>Body</b>";
    params.pinned = true;
    // A timestamp of 0 is the epoch, so the time property, held in local time, must convert to
    // 1970-01-01 00:00 UTC whatever the local zone is.
    params.timestamp = 0;
    params.secondAction = makeAction("right", journal);
    // Raw pointer taken before the move, to check that the property returns the very object Params
    // held.
    Action* second = params.secondAction.get();
    const auto notification = make(std::move(params));

    // The Error type reads back through the property as 6.
    EXPECT_EQ(notification->property("type").value<quint8>(), 6);
    EXPECT_EQ(notification->property("title").toString(), "Title");
    EXPECT_EQ(notification->property("description").toString(), "<b>Body</b>");
    EXPECT_EQ(notification->property("firstAction").value<QObject*>(), nullptr);
    EXPECT_EQ(notification->property("secondAction").value<QObject*>(), second);
    EXPECT_EQ(notification->property("timestamp").toLongLong(), 0);
    EXPECT_TRUE(notification->property("pin").toBool());

    const QDateTime time = notification->property("time").toDateTime();
    EXPECT_EQ(time.timeSpec(), Qt::LocalTime);
    EXPECT_EQ(time.toUTC(), QDateTime(QDate(1970, 1, 1), QTime(0, 0), Qt::UTC));
}

TEST(NotificationRecord, DefaultsAndTheSystemRecordMadeOfTitleAndDescription)
{
    // The default timestamp is taken when Params is constructed, so it must fall between these two
    // readings.
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    Params params;
    const qint64 after = QDateTime::currentSecsSinceEpoch();
    EXPECT_EQ(params.type, Notification::NotificationType::Information);
    EXPECT_FALSE(params.pinned);
    EXPECT_EQ(params.duration, 10);
    EXPECT_TRUE(params.preserved);
    EXPECT_GE(params.timestamp, before);
    EXPECT_LE(params.timestamp, after);

    params.title = "Title";
    const auto notification = make(std::move(params));
    EXPECT_EQ(notification->firstAction(), nullptr);
    EXPECT_EQ(notification->secondAction(), nullptr);

    Gui::SystemNotification record = notification->systemNotification();
    EXPECT_EQ(record.identifier, "");
    EXPECT_EQ(record.title, "Title");
    EXPECT_EQ(record.subtitle, "");
    EXPECT_EQ(record.text, "");
    EXPECT_TRUE(record.image.isNull());
    EXPECT_FALSE(record.playSound);
    // Only the title is carried into the system record here; identifier, subtitle and text are
    // empty, and both timing fields default to -1.0.
    EXPECT_EQ(record.deliveryDelay, -1.0);
    EXPECT_EQ(record.expiration, -1.0);

    // A record set through the setter is returned as given, so the next read sees the changed
    // identifier.
    record.identifier = "held";
    notification->setSystemNotification(record);
    EXPECT_EQ(notification->systemNotification().identifier, "held");
}

TEST(NotificationRecord, ParamsMoveTheirActionsAndDeleteThemSecondFirst)
{
    Journal journal;
    std::vector<QString> destroyed;
    auto track = [&destroyed](Action* action) {
        // The title is copied into the lambda at connect time because destroyed fires while the
        // action is already being torn down.
        QObject::connect(action, &QObject::destroyed, [&destroyed, title = action->title()] { destroyed.push_back(title); });
    };
    {
        Params source;
        source.title = "Title";
        source.metaInfo = "irrelevant";
        source.firstAction = makeAction("left", journal);
        source.secondAction = makeAction("right", journal);
        track(source.firstAction.get());
        track(source.secondAction.get());

        // Move construction empties the source's strings and nulls both action pointers, so the
        // source deletes nothing when it goes out of scope.
        Params moved(std::move(source));
        EXPECT_EQ(source.title, "");
        EXPECT_EQ(source.metaInfo, "");
        EXPECT_EQ(source.firstAction, nullptr);
        EXPECT_EQ(source.secondAction, nullptr);
        EXPECT_EQ(moved.title, "Title");

        Params assigned;
        // After the move assignment only assigned owns the actions, and nothing is deleted while
        // it is still in scope.
        assigned = std::move(moved);
        EXPECT_EQ(moved.firstAction, nullptr);
        EXPECT_EQ(assigned.metaInfo, "irrelevant");
        EXPECT_TRUE(destroyed.empty());
    }
    // On leaving the scope, assigned deletes the right action before the left one.
    EXPECT_EQ(destroyed, (std::vector<QString>{"right", "left"}));
}

TEST(NotificationRecord, SettersKeepTheirValuesAndTheTimestampTakesTheFullUnsignedRange)
{
    const auto notification = make(Params());
    notification->setMetaInfo("irrelevant");
    notification->setDatabaseId("0f5b8c1e-2d3a-4b5c-9d6e-7f8091a2b3c4");
    // 4000000000 is above the largest signed 32-bit value (2147483647) but fits in an unsigned
    // one. The timestamp reads back as the same 64-bit number, without wrapping.
    notification->setTimestamp(4000000000u);
    EXPECT_EQ(notification->metaInfo(), "irrelevant");
    EXPECT_EQ(notification->databaseId(), "0f5b8c1e-2d3a-4b5c-9d6e-7f8091a2b3c4");
    EXPECT_EQ(notification->timestamp(), 4000000000LL);
}

}  // namespace
