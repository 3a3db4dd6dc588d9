/*
 * Tests Notification::Center through the CenterTest fixture. Each test pushes notifications or
 * feedback messages, then checks the analytics event strings, the sounds played, the toast and
 * full-list models, the unseen count and key lookups. Where storage matters, a TempDatabase is
 * opened as the centre's store, and Peek reads its rows back straight from the file. The fixture's
 * make takes title, pinned, preserved and duration; its push takes the notification, a key, a
 * guard object and an irrelevance flag.
 */
#include <notification/Center.h>

#include <chrono>
#include <map>

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <base/NotifyList.h>
#include <feedback/Message.h>
#include <feedback/UrlParams.h>

#include <notification/Storage.h>

#include "support/CenterFixture.h"
#include "support/LogCapture.h"
#include "support/TempDatabase.h"

namespace {

using marlo::test::CenterTest;
using marlo::test::Peek;
using marlo::test::TempDatabase;
using Notification::Storage;

// Reads the object that each row stores under Qt::UserRole + 1 and collects its "title" property,
// so every row must hold an object.
std::vector<QString> titles(const QAbstractItemModel& model)
{
    std::vector<QString> out;
    for (int row = 0; row < model.rowCount(); ++row)
        out.push_back(model.index(row, 0).data(Qt::UserRole + 1).value<QObject*>()->property("title").toString());
    return out;
}

// Without a url the message has no actions; with one it gets two, so tests can check that only the
// first becomes a button.
Feedback::Message message(const QString& id, const QString& url = QString())
{
    Feedback::Message m;
    m.id = id;
    m.title = "News " + id;
    m.content = "Read <b>this</b>";
    if (!url.isEmpty()) {
        m.actions.append(Feedback::MessageAction{"Open", url});
        m.actions.append(Feedback::MessageAction{"Unused", "https://127.0.0.1/unused"});
    }
    return m;
}

// Event strings read "Show: title|flags|key"; the sound and system flags here come from the
// settings written just above.
TEST_F(CenterTest, ShowLabelCarriesTheFlagsOfThePushAndCloseKeepsTheEmptyKey)
{
    QSettings settings;
    settings.setValue("Settings/notificationSoundEnabled", true);
    settings.setValue("Settings/systemNotificationsEnabled", true);
    center().setAudioFilePath(":/audio/alert.wav");
    startAnalytics();

    const auto pinned = make("Pinned");
    push(pinned, "key-1");
    push(make("Toast", false), QString());
    push(make("Hidden", false), "key-2", nullptr, true);
    // A user close reports CloseClicked and still carries the key the notification was pushed
    // with.
    pinned->close();

    EXPECT_EQ(events(), (std::vector<std::string>{
                            "Show: Pinned|pinned|sound|system|key-1",
                            "Show: Toast|sound|system",
                            "Show: Hidden|sound|system|key-2",
                            "Close: Pinned|CloseClicked|key-1",
                        }));
    // The irrelevant push plays nothing.
    EXPECT_EQ(played, (std::vector<QString>{":/audio/alert.wav", ":/audio/alert.wav"}));

    // Turning sound off is written back to QSettings and drops the "sound" flag from later Show
    // events.
    center().setNotificationSoundEnabled(false);
    const auto quiet = make("Quiet");
    push(quiet);
    // A forced close of a push made without a key ends its event with an empty field after the
    // last separator.
    quiet->forceClose();
    EXPECT_EQ(events(), (std::vector<std::string>{"Show: Quiet|pinned|system", "Close: Quiet|ForceClosed|"}));
    // Still two entries in played: the quiet push played nothing.
    EXPECT_EQ(played.size(), 2u);
    EXPECT_FALSE(QSettings().value("Settings/notificationSoundEnabled").toBool());
}

TEST_F(CenterTest, UnpinnedToastClosesWithTimerEndAfterItsDurationAndIsStored)
{
    TempDatabase database;
    center().setStorage(Storage::create(database.open()));
    startAnalytics();
    // Discards the events recorded so far, so the expectation below lists only the pushes in this
    // test.
    events();

    // Both get a one-second duration; only the unpinned one is timed.
    const auto toast = make("Timed", false, true, 1);
    const auto pinned = make("Pinned", true, true, 1);
    QSignalSpy toastClosing(toast.data(), &Notification::Notification::aboutToClose);
    QSignalSpy pinnedClosing(pinned.data(), &Notification::Notification::aboutToClose);
    QElapsedTimer timer;
    timer.start();
    push(pinned, "p");
    push(toast, "t");

    // Bounded by hangGuard, so a toast that never closes fails the test instead of stalling it.
    ASSERT_TRUE(toastClosing.wait(static_cast<int>(std::chrono::milliseconds(marlo::test::hangGuard).count())));
    // A lower bound a little under the one-second duration.
    EXPECT_GE(timer.elapsed(), 900);
    EXPECT_EQ(toastClosing.at(0).at(0).toString(), "TimerEnd");
    // The pinned one, pushed first with the same duration, stays open: a
    // timer of its own would have run out before the toast's.
    EXPECT_EQ(pinnedClosing.count(), 0);
    EXPECT_FALSE(pinned->wasClosed());

    EXPECT_EQ(events(), (std::vector<std::string>{"Show: Pinned|pinned|p", "Show: Timed|t",
                                                  "Close: Timed|TimerEnd|t"}));
    // A close by the timer leaves the unseen count alone, so both preserved pushes still count.
    EXPECT_EQ(center().unseenNotificationsCount(), 2);
    // The key of the closed toast is released, while the open pinned one keeps "p".
    EXPECT_FALSE(center().contains("t"));
    EXPECT_TRUE(center().contains("p"));

    // The database id must be lowercase version-4 uuid text.
    QRegularExpression uuid("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    EXPECT_TRUE(uuid.match(toast->databaseId()).hasMatch()) << toast->databaseId().toStdString();
    Peek peek(database.path());
    // Both rows are stored, the timed one included, with an empty description and the type that
    // make gives.
    EXPECT_EQ(peek.rows("SELECT title, description, type FROM Notifications ORDER BY title"),
              (std::vector<std::vector<std::string>>{{"Pinned", "", "1"}, {"Timed", "", "1"}}));

    // A close after the timer's is announced again; the timer itself stays silent.
    toast->close();
    // The first signal came from the timer and the second from close().
    EXPECT_EQ(toastClosing.count(), 2);
}

TEST_F(CenterTest, ShortTermToastLeavesAfterItsFadeAndIsNeverStored)
{
    TempDatabase database;
    center().setStorage(Storage::create(database.open()));
    QSignalSpy unseen(&center(), &Notification::Center::unseenNotificationsCountChanged);

    // The short-term toast is a Done notification with a five-second duration, not preserved and
    // without a database id. It shows among the toasts but not in the full list, and pushing it
    // does not signal the unseen count.
    center().pushShortTermNotification("Saved");
    ASSERT_EQ(center().notifications()->count(), 1);
    const auto toast = center().notifications()->at(0).objectCast<Notification::Notification>();
    QWeakPointer<Notification::Notification> weak = toast;
    EXPECT_EQ(toast->type(), quint8{Notification::NotificationType::Done});
    EXPECT_EQ(toast->duration(), 5);
    EXPECT_FALSE(toast->isPreserved());
    EXPECT_TRUE(toast->databaseId().isEmpty());
    EXPECT_EQ(unseen.count(), 0);
    EXPECT_EQ(titles(*center().newNotifications()), std::vector<QString>{"Saved"});
    EXPECT_TRUE(titles(*center().userNotificationList()).empty());

    toast->close();
    // The close signals the unseen count once, which ends at zero.
    EXPECT_EQ(unseen.count(), 1);
    EXPECT_EQ(center().unseenNotificationsCount(), 0);
    // Handing the toast back from the toast list takes it out of the centre's notifications
    // altogether, and nothing was ever written to the store.
    emit toast->closeTriggered();
    EXPECT_EQ(center().notifications()->count(), 0);
    EXPECT_EQ(Peek(database.path()).value("SELECT count(*) FROM Notifications"), "0");

    // Handed back twice: the second is from a notification no longer listed.
    emit toast->closeTriggered();
    toast->close();
    // Neither the second hand-back nor the second close signals the count again.
    EXPECT_EQ(unseen.count(), 1);
}

TEST_F(CenterTest, MessageIsShownOnceUntilTheUserClosesIt)
{
    startAnalytics();
    const Feedback::Message m = message("m-1");
    // The message id serves as the key, so the second show of the same message is ignored while
    // the first is open.
    center().showMessage(m);
    center().showMessage(m);
    ASSERT_EQ(center().notifications()->count(), 1);
    const auto first = center().notifications()->at(0).objectCast<Notification::Notification>();
    EXPECT_EQ(first->type(), quint8{Notification::NotificationType::Web});
    EXPECT_EQ(first->title(), "News m-1");
    EXPECT_EQ(first->description(), "Read <b>this</b>");
    EXPECT_TRUE(first->isPinned());
    // A message without a url gets no button.
    EXPECT_EQ(first->firstAction(), nullptr);
    EXPECT_TRUE(center().contains("m-1"));

    // The user's close frees the key, so showing the message again adds a second entry next to the
    // closed one.
    first->close();
    EXPECT_FALSE(center().contains("m-1"));
    center().showMessage(m);
    EXPECT_EQ(center().notifications()->count(), 2);
    EXPECT_EQ(events(), (std::vector<std::string>{"MessageShow: News m-1|m-1", "Show: News m-1|pinned|m-1",
                                                  "Close: News m-1|CloseClicked|m-1", "MessageShow: News m-1|m-1",
                                                  "Show: News m-1|pinned|m-1"}));
}

TEST_F(CenterTest, MessageButtonOpensWebAddressesOnlyAndClosesEitherWay)
{
    struct Case {
        QString url;
        QString opened;  // empty: nothing may open
    };
    const std::vector<Case> cases = {
        {"https://127.0.0.1/offer?x=1", "https://127.0.0.1/offer?x=1&source=notif&redirect-locale=de"},
        {"HTTP://127.0.0.1/upper", "http://127.0.0.1/upper?source=notif&redirect-locale=de"},
        {"file:///etc/passwd", ""},
        {"javascript:alert(1)", ""},
        {"vexo://install", ""},
        {"127.0.0.1/no-scheme", ""},
    };
    Feedback::UrlParams::create("notif", "de", QString());
    startAnalytics();
    marlo::test::Opened opened;
    marlo::test::LogCapture capture;
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        const QString id = QString("id-%1").arg(++n);
        // Resets the count so that each case starts from zero and checks 1 after the show and 0
        // after the trigger.
        center().setUnseenNotificationsCount(0);
        center().showMessage(message(id, c.url));
        // The newest entry is at the front, so row 0 is the message just shown.
        const auto shown = center().notifications()->at(0).objectCast<Notification::Notification>();
        ASSERT_NE(shown->firstAction(), nullptr);
        EXPECT_EQ(shown->firstAction()->title(), "Open");
        EXPECT_EQ(shown->secondAction(), nullptr);
        EXPECT_EQ(center().unseenNotificationsCount(), 1);

        opened.urls.clear();
        shown->firstAction()->action()->trigger();

        // Either way the trigger closes the notification with ActionTriggered and brings the count
        // back to zero.
        EXPECT_EQ(opened.urls, c.opened.isEmpty() ? QStringList() : QStringList{c.opened});
        const std::string title = "News " + id.toStdString();
        EXPECT_EQ(events(), (std::vector<std::string>{"MessageShow: " + title + "|" + id.toStdString(),
                                                      "Show: " + title + "|pinned|" + id.toStdString(),
                                                      "Triggered: " + title + "|1|" + id.toStdString(),
                                                      "Close: " + title + "|ActionTriggered|" + id.toStdString()}));
        EXPECT_TRUE(shown->wasClosed());
        EXPECT_EQ(center().unseenNotificationsCount(), 0);
    }
    // One log line for each of the four rejected addresses.
    EXPECT_EQ(capture.containing("is not a web address").size(), 4u);
}

TEST_F(CenterTest, DestroyedGuardForceClosesTheNotification)
{
    startAnalytics();
    auto* guard = new QObject;
    const auto notification = make("Guarded");
    QSignalSpy closing(notification.data(), &Notification::Notification::aboutToClose);
    push(notification, "g", guard);
    // Deleting the guard force-closes the notification at once. As with the timer, the unseen
    // count stays at one.
    delete guard;
    ASSERT_EQ(closing.count(), 1);
    EXPECT_EQ(closing.at(0).at(0).toString(), "ForceClosed");
    EXPECT_EQ(center().unseenNotificationsCount(), 1);
    EXPECT_EQ(events(), (std::vector<std::string>{"Show: Guarded|pinned|g", "Close: Guarded|ForceClosed|g"}));

    // The forced close already released "g", so closing by key finds nothing to close.
    center().closeNotification("g");
    EXPECT_EQ(closing.count(), 1);
}

TEST_F(CenterTest, ExcessRemovesTheOldestPreservedOneOnly)
{
    TempDatabase database;
    center().setStorage(Storage::create(database.open()));
    Peek peek(database.path());
    // Zero-padded titles (n000 … n199) make the title order the same as the push order.
    for (int i = 0; i < 200; ++i)
        push(make(QString("n%1").arg(i, 3, 10, QChar('0'))));
    ASSERT_EQ(center().notifications()->count(), 200);
    ASSERT_EQ(peek.value("SELECT count(*) FROM Notifications"), "200");

    // The 201st preserved push drops the oldest one, n000, from the list and the store alike. This
    // leaves n001 last in the newest-first full list.
    push(make("n200"));
    EXPECT_EQ(center().notifications()->count(), 200);
    EXPECT_EQ(center().userNotificationList()->rowCount(), 200);
    EXPECT_EQ(peek.value("SELECT count(*) FROM Notifications"), "200");
    EXPECT_EQ(peek.value("SELECT count(*) FROM Notifications WHERE title = 'n000'"), "0");
    EXPECT_EQ(titles(*center().userNotificationList()).back(), "n001");

    // A push that is not preserved joins the notifications but neither the full list nor the
    // store, so the limit of 200 counts preserved ones only.
    push(make("transient", true, false));
    EXPECT_EQ(center().notifications()->count(), 201);
    EXPECT_EQ(center().userNotificationList()->rowCount(), 200);
    EXPECT_EQ(peek.value("SELECT count(*) FROM Notifications"), "200");
}

TEST_F(CenterTest, StoredRowsOlderThanSevenDaysAreDroppedOnLoad)
{
    constexpr std::int64_t now = 1800000000;
    // Fixes the clock, so ages are exact: rows older than 604800 seconds are dropped.
    Notification::Clock::replace([] { return now; });
    TempDatabase database;
    {
        const auto store = Storage::create(database.open());
        // One second past a week, so it is the only row dropped.
        store->addNotification({boost::none, "a week and a second", "", 1, now - 604801});
        store->addNotification({boost::none, "exactly a week", "", 5, now - 604800});
        store->addNotification({boost::none, "future", "", 6, now + 60});
    }
    startAnalytics();
    events();
    center().setStorage(Storage::create(database.open()));

    // Newest first, so the future row comes before the exactly-a-week one. Loaded rows never
    // appear among the toasts.
    EXPECT_EQ(titles(*center().userNotificationList()), (std::vector<QString>{"future", "exactly a week"}));
    EXPECT_TRUE(titles(*center().newNotifications()).empty());
    EXPECT_EQ(events(), std::vector<std::string>{"Clear Outdated: Count: 1"});
    Peek peek(database.path());
    EXPECT_EQ(peek.rows("SELECT title FROM Notifications ORDER BY title"),
              (std::vector<std::vector<std::string>>{{"exactly a week"}, {"future"}}));

    const auto loaded = center().notifications()->at(0).objectCast<Notification::Notification>();
    // Loaded notifications carry "irrelevant" as meta info, which is what keeps them out of the
    // toasts.
    EXPECT_EQ(loaded->metaInfo(), "irrelevant");
    EXPECT_TRUE(loaded->isPreserved());
    EXPECT_FALSE(loaded->isPinned());
    // 36 characters: the hyphenated text form of the stored uuid.
    EXPECT_EQ(loaded->databaseId().size(), 36);
    EXPECT_EQ(center().unseenNotificationsCount(), 0);

    // Loading again finds nothing old: the count is still reported.
    center().setStorage(Storage::create(database.open()));
    EXPECT_EQ(events(), std::vector<std::string>{"Clear Outdated: Count: 0"});
}

TEST_F(CenterTest, AStoredNumberThatNamesNoTypeLoadsAsInformation)
{
    constexpr std::int64_t now = 1800000000;
    Notification::Clock::replace([] { return now; });
    TempDatabase database;
    {
        const auto store = Storage::create(database.open());
        // Any number that names no type loads as 1, so 200, -3 and 2 all become 1, while 6 and 0
        // are kept as stored.
        for (const int type : {200, -3, 2, 6, 0})
            store->addNotification({boost::none, "type " + std::to_string(type), "", type, now});
    }
    center().setStorage(Storage::create(database.open()));
    std::map<QString, int> types;
    for (int i = 0; i < center().notifications()->count(); ++i) {
        const auto loaded = center().notifications()->at(i).objectCast<Notification::Notification>();
        types[loaded->title()] = loaded->type();
    }
    const std::map<QString, int> expected{{"type 200", 1}, {"type -3", 1}, {"type 2", 1}, {"type 6", 6}, {"type 0", 0}};
    EXPECT_EQ(types, expected);
}

TEST_F(CenterTest, NullIdRowLeavesTheListButStaysStored)
{
    TempDatabase database;
    Peek peek(database.path());
    // Creates the table by hand, so the insert below can put a NULL id straight into the file
    // after the store has opened it.
    peek.exec(marlo::test::tableWithRowid);
    const auto store = Storage::create(database.open());
    peek.exec("INSERT INTO Notifications VALUES (NULL, 'orphan', 'd', 1, strftime('%s','now'), '')");
    center().setStorage(store);

    ASSERT_EQ(center().notifications()->count(), 1);
    const auto orphan = center().notifications()->at(0).objectCast<Notification::Notification>();
    EXPECT_EQ(orphan->databaseId(), "00000000-0000-0000-0000-000000000000");
    orphan->remove();
    emit orphan->removeRequested();
    EXPECT_EQ(center().notifications()->count(), 0);
    // The list loses the notification, but the row with the NULL id is still in the table.
    EXPECT_EQ(peek.value("SELECT count(*) FROM Notifications WHERE id IS NULL"), "1");
}

TEST_F(CenterTest, RemovedRowLeavesTheStoreAndABadIdIsLogged)
{
    TempDatabase database;
    center().setStorage(Storage::create(database.open()));
    const auto kept = make("kept");
    const auto removed = make("removed");
    push(kept);
    push(removed);
    // A remove followed by the hand-back deletes the row by its id.
    removed->remove();
    emit removed->removeRequested();
    Peek peek(database.path());
    EXPECT_EQ(peek.rows("SELECT title FROM Notifications"), (std::vector<std::vector<std::string>>{{"kept"}}));

    marlo::test::LogCapture capture;
    kept->setDatabaseId("not-a-uuid");
    // The id text cannot be parsed as a uuid: the notification still leaves the list, one cast
    // error is logged, and its row stays stored.
    emit kept->removeRequested();
    EXPECT_EQ(center().notifications()->count(), 0);
    EXPECT_EQ(capture.count("Error during lexical cast"), 1u);
    EXPECT_EQ(peek.value("SELECT count(*) FROM Notifications"), "1");
}

TEST_F(CenterTest, ClearingKeepsOrEmptiesTheStoreButNeitherTheCountNorTheKeys)
{
    struct Case {
        bool clearStore;
        const char* rowsLeft;
    };
    for (const Case& c : {Case{false, "2"}, Case{true, "0"}}) {
        SCOPED_TRACE(c.clearStore);
        TempDatabase database;
        center().setStorage(Storage::create(database.open()));
        center().setUnseenNotificationsCount(0);
        push(make("one"), "k1");
        push(make("two"), "k2");
        QSignalSpy unseen(&center(), &Notification::Center::unseenNotificationsCountChanged);

        if (c.clearStore)
            QMetaObject::invokeMethod(&center(), "clearNotifications");  // as QML calls it
        else
            center().clearNotifications(false);

        EXPECT_EQ(center().notifications()->count(), 0);
        EXPECT_EQ(Peek(database.path()).value("SELECT count(*) FROM Notifications"), std::string(c.rowsLeft));
        // Clearing touches neither the count nor its signal, and the keys stay held.
        EXPECT_EQ(center().unseenNotificationsCount(), 2);
        EXPECT_EQ(unseen.count(), 0);
        EXPECT_TRUE(center().contains("k1"));
        // Detaches the store before this case's TempDatabase goes out of scope.
        center().setStorage({});
    }
}

TEST_F(CenterTest, UnseenCountNeverDropsBelowZeroYetItsSignalFires)
{
    // Not preserved, so only the second push raises the count to one.
    const auto first = make("first", true, false);
    const auto second = make("second");
    push(first);
    push(second);
    EXPECT_EQ(center().unseenNotificationsCount(), 1);
    center().setUnseenNotificationsCount(0);

    QSignalSpy unseen(&center(), &Notification::Center::unseenNotificationsCountChanged);
    first->close();
    second->close();
    second->remove();
    // Three calls made at zero give two signals, and the count holds at zero instead of going
    // negative.
    EXPECT_EQ(unseen.count(), 2);
    EXPECT_EQ(center().unseenNotificationsCount(), 0);

    center().setProperty("unseenNotificationsCount", 0);
    // Writing the same value through the property emits nothing.
    EXPECT_EQ(unseen.count(), 2);
}

TEST_F(CenterTest, SystemNotificationsCannotBeSwitchedOnHere)
{
    QSignalSpy changed(&center(), &Notification::Center::systemNotificationsEnabledChanged);
    EXPECT_FALSE(center().property("systemNotificationsAvailable").toBool());
    EXPECT_FALSE(center().isSystemNotificationsEnabled());
    // The setter is ignored where system notifications are unavailable: no signal, and nothing
    // written to the settings.
    center().setSystemNotificationsEnabled(true);
    EXPECT_FALSE(center().isSystemNotificationsEnabled());
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(QSettings().contains("Settings/systemNotificationsEnabled"));
}

TEST_F(CenterTest, IrrelevantPushStaysOutOfTheToastsAndStoredOnesSurviveTheirFade)
{
    const auto toast = make("toast", false);
    const auto hidden = make("hidden", false);
    push(toast);
    push(hidden, QString(), nullptr, true);
    // The irrelevant push is left out of the toasts but listed in the full list, which is newest
    // first.
    EXPECT_EQ(titles(*center().newNotifications()), std::vector<QString>{"toast"});
    EXPECT_EQ(titles(*center().userNotificationList()), (std::vector<QString>{"hidden", "toast"}));

    toast->close();
    // A preserved toast handed back leaves the toasts but stays among the notifications, unlike
    // the short-term one.
    emit toast->closeTriggered();
    EXPECT_TRUE(titles(*center().newNotifications()).empty());
    EXPECT_EQ(center().notifications()->count(), 2);
}

// A fetch may bring thousands of messages at once. Each costs the views of
// the toasts and of the full list one new row, never a rebuild of the rows
// they hold; the toasts keep the newest, the full list its 200, and the badge
// counts every one.
TEST_F(CenterTest, ABurstOfMessagesAddsARowPerMessageAndRebuildsNone)
{
    // Toasts show two at a time, ten seconds each: a dozen waiting pass
    // within a minute; more would go on popping up long after the burst.
    constexpr int mostToasts = 12;
    struct Case {
        int messages;
        int kept;
    };
    for (const Case& c : {Case{3, 3}, Case{40, 40}, Case{600, 200}}) {
        SCOPED_TRACE(c.messages);
        // Without the store flag, clearing empties only the lists between cases.
        center().clearNotifications(false);
        center().setUnseenNotificationsCount(0);
        // The rows a view builds: each row announced, every row it holds
        // again after a reset or a new layout.
        std::map<const QAbstractItemModel*, int> built;
        std::vector<QMetaObject::Connection> watching;
        for (const QAbstractItemModel* model : {static_cast<const QAbstractItemModel*>(center().newNotifications()),
                                                static_cast<const QAbstractItemModel*>(center().userNotificationList())}) {
            watching.push_back(QObject::connect(model, &QAbstractItemModel::rowsInserted,
                                                [&built, model](const QModelIndex&, int first, int last) {
                                                    built[model] += last - first + 1;
                                                }));
            // A reset or a new layout counts every row the model holds as built again, so a total
            // equal to the message count means no rebuild took place.
            const auto rebuilt = [&built, model] { built[model] += model->rowCount(); };
            watching.push_back(QObject::connect(model, &QAbstractItemModel::modelReset, rebuilt));
            watching.push_back(QObject::connect(model, &QAbstractItemModel::layoutChanged, rebuilt));
        }

        for (int i = 0; i < c.messages; ++i)
            center().showMessage(message(QString("%1-%2").arg(c.messages).arg(i)));
        // Disconnects before the lambdas' captured locals go out of scope.
        for (const auto& connection : watching)
            QObject::disconnect(connection);

        EXPECT_EQ(built[center().newNotifications()], c.messages);
        EXPECT_EQ(built[center().userNotificationList()], c.messages);
        // The newest, newest first; none of a burst of three is lost.
        const std::vector<QString> toasts = titles(*center().newNotifications());
        EXPECT_GE(toasts.size(), static_cast<std::size_t>(std::min(c.messages, 3)));
        EXPECT_LE(toasts.size(), static_cast<std::size_t>(mostToasts));
        // Row i holds message messages-1-i; with 40 messages, row 0 is "News 40-39".
        for (std::size_t i = 0; i < toasts.size(); ++i)
            EXPECT_EQ(toasts[i], QString("News %1-%2").arg(c.messages).arg(c.messages - 1 - static_cast<int>(i)));
        // With 600 messages the full list keeps 200, but the unseen count reaches 600.
        EXPECT_EQ(center().userNotificationList()->rowCount(), c.kept);
        EXPECT_EQ(center().unseenNotificationsCount(), c.messages);
    }
}

// A fetch hands its messages over a slice a turn of the event loop: those of
// one turn go to the store in one transaction, on disk together once the
// loop turns. The program's own pushes are written at once.
TEST_F(CenterTest, MessagesOfOneTurnAreStoredTogetherWhenTheLoopTurns)
{
    TempDatabase database;
    center().setStorage(Storage::create(database.open()));
    Peek peek(database.path());
    for (int turn = 1; turn <= 2; ++turn) {
        SCOPED_TRACE(turn);
        for (int i = 0; i < 3; ++i)
            center().showMessage(message(QString("turn %1, %2").arg(turn).arg(i)));
        // Nothing of this turn is on disk yet: three rows after turn 1, none before it.
        EXPECT_EQ(peek.value("SELECT count(*) FROM Notifications"), std::to_string(3 * (turn - 1)));
        // Delivers the posted events, which commits this turn's batch.
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(peek.value("SELECT count(*) FROM Notifications"), std::to_string(3 * turn));
    }
    push(make("own"));
    // The program's own push is written at once, making seven rows.
    EXPECT_EQ(peek.value("SELECT count(*) FROM Notifications"), "7");
}

}  // namespace
