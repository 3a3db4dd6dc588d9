/*
 * Tests the main view model's application database lifecycle, alert hand-over, request pool
 * shutdown and software update wiring, using gtest with Qt. Each test builds a TestMainViewModel,
 * which records alerts and opened files instead of acting on them. The fixture sets the Qt
 * organisation, application name and version, which shape databasePath() and every backup name,
 * and creates the news centre; TearDown detaches the stores again. Database tests lay out files
 * beside databasePath(), call loadAppDb or backupAppDb, then check the folder listing, file bytes,
 * and the analytics events and log captured over the runtime's request pool. UpdatesTest adds a
 * SoftwareUpdate manager that reads its appcast from a loopback fixture server.
 */
#include <apputils/ApplicationDatabase.h>
#include <apputils/HandOver.h>
#include <apputils/MainViewModelWithDefaultAppDb.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <functional>
#include <future>
#include <map>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QDateTime>
#include <QSignalSpy>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>
#include <QUuid>
#include <gtest/gtest.h>

#include <base/NotifyList.h>
#include <feedback/MessageCenter.h>
#include <feedback/NewsCenter.h>
#include <feedback/NewsStorage.h>
#include <marlo/http/HttpRequestsPool.h>
#include <marlo/http/HttpSimpleRequest.h>
#include <marlo/http/HttpSimpleResponse.h>
#include <marlo/sqlite/SQLiteAPI.h>
#include <marlo/sqlite/SQLiteConnection.h>
#include <marlo/sqlite/SQLiteDataReader.h>
#include <marlo/sqlite/SQLiteStatement.h>
#include <notification/Center.h>
#include <notification/Notification.h>
#include <notification/Storage.h>
#include <SoftwareUpdate/Manager.h>
#include <SoftwareUpdate/Testing.h>

#include "AnalyticsEvents.h"
#include "FixtureServer.h"
#include "HttpRuntime.h"

namespace {

using AppUtils::Qml::MainViewModel;
using marlo::test::AnalyticsEvent;

// Application version set in SetUp; backup names embed it, and about() is expected to report it
// followed by the stage.
const QString version = QStringLiteral("1.5.0.0280");

class TestMainViewModel : public AppUtils::Qml::MainViewModelWithDefaultAppDb {
public:
    // Both arguments default to empty, so most tests run with no pool and no update manager. The
    // stage is always "beta", which AboutCarriesTheStage checks.
    explicit TestMainViewModel(const std::shared_ptr<marlo::http::HttpRequestsPool>& pool = {},
                               const QSharedPointer<SoftwareUpdate::Manager>& manager = {})
        : MainViewModelWithDefaultAppDb(manager, pool, nullptr, QStringLiteral("beta"))
    {
    }

    // Every message processAlert received, in arrival order.
    QStringList alerts;
    // One entry per openFiles call, holding that call's list, so an empty list still shows up as a
    // call.
    QList<QStringList> opened;
    // When true, processAlert also forwards to the base class, which decides whether a message is
    // a hand-over and calls openFiles; HandedOverFilesAreOpenedOnlyFromOurForm turns it on.
    bool passAlertsOn = false;

    void openFiles(const QStringList& paths) override { opened << paths; }

protected:
    // Records the message before forwarding, so the record already holds the alert when the base
    // class acts on it.
    void processAlert(const QString& message) override
    {
        alerts << message;
        if (passAlertsOn)
            MainViewModelWithDefaultAppDb::processAlert(message);
    }
};

// Returns an empty array when the file cannot be opened, so a missing file and an empty file read
// the same; tests compare against non-empty bytes to tell them apart.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Truncates any existing file. ASSERT_TRUE here returns only from this helper, not from the
// calling test, but it still marks the test failed.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

// Lists the names of all tables in the SQLite file at path, opening it read-only so the file is
// not changed.
QStringList tablesOf(const QString& path)
{
    const auto connection = marlo::sqlite::Connection::open(path.toStdString(), marlo::sqlite::ReadOnly);
    marlo::sqlite::Connection::LockType lock(*connection);
    QStringList tables;
    {
        // The statement and its reader live in this inner block so they are destroyed before the
        // connection is closed below.
        const auto query = connection->statement(lock, "SELECT name FROM sqlite_master WHERE type = 'table'");
        for (auto reader = query->reader(lock); !reader->eof(); reader->next(lock)) {
            std::string name;
            reader->get(lock, 0, name);
            tables << QString::fromStdString(name);
        }
    }
    connection->close(lock);
    return tables;
}

class MainViewModelTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Organisation and application name decide the database folder;
        // FreshDatabaseHoldsTheStoresTables expects the path to end in "/MainTestApp/app.db".
        QCoreApplication::setOrganizationName(QStringLiteral("MainTestOrg"));
        QCoreApplication::setApplicationName(QStringLiteral("MainTestApp"));
        QCoreApplication::setApplicationVersion(version);
        // Points the news centre at a loopback address. TearDown destroys it again through
        // deleter().
        Feedback::NewsCenter::create(runtime.pool(), QStringLiteral("http://127.0.0.1:1/news.json"));
    }

    void TearDown() override
    {
        // The stores hold the database's connection.
        if (Notification::Center* center = Notification::Center::instance())
            center->setStorage({});
        // Pairs with the create call in SetUp, so each test starts with a fresh news centre.
        Feedback::NewsCenter::deleter();
    }

    // Builds the backup name the view model is expected to choose. chopped(3) drops ".db", then
    // "_<version>_<today>" is added, then "_<index>" for index above 0, then ".db" again. Example:
    // "/x/app.db" with index 2 gives "/x/app_1.5.0.0280_<today>_2.db". This only fits paths ending
    // in ".db".
    QString backupPath(const QString& databasePath, int index = 0) const
    {
        const QString base = databasePath.chopped(3) + QLatin1Char('_') + version + QLatin1Char('_')
            + QDate::currentDate().toString(Qt::ISODate);
        return (index > 0 ? base + QLatin1Char('_') + QString::number(index) : base) + QStringLiteral(".db");
    }

    // The database's own events; the notification centre sends its own.
    QList<AnalyticsEvent> databaseEvents() const
    {
        return analytics.eventsOf(QStringLiteral("Database")) + analytics.eventsOf(QStringLiteral("AppDatabase"));
    }

    // Supplies the request pool and context shared by the model, the news centre, the update
    // manager and the analytics capture.
    marlo::test::HttpRuntime runtime;
    // Declared after runtime so it is built from an already constructed pool; swapping the two
    // members would read an unbuilt runtime.
    marlo::test::AnalyticsEvents analytics{runtime.pool()};
};

TEST_F(MainViewModelTest, FreshDatabaseHoldsTheStoresTables)
{
    QString path;
    {
        // The model lives in this block so it is destroyed, and the database closed, before the
        // file and folder are examined.
        TestMainViewModel model;
        path = model.databasePath();
        EXPECT_TRUE(path.endsWith(QStringLiteral("/MainTestApp/app.db"))) << path.toStdString();
        // Constructing the model alone creates nothing; the file only appears with loadAppDb.
        EXPECT_FALSE(QFileInfo::exists(path));
        model.loadAppDb();
        ASSERT_TRUE(model.appDb());
        EXPECT_TRUE(model.appDb()->notificationsStorage());
        EXPECT_TRUE(model.appDb()->newsStorage());
        EXPECT_FALSE(model.appDb()->metadata("NotificationsStorageVersion").empty());
        EXPECT_EQ(model.appDb()->metadata("NewsStorageVersion"), "2");
        // Detaching both stores drops the last holders of the connection, so closing leaves no
        // companion files (see the folder check below).
        Notification::Center::instance()->setStorage({});
        Feedback::NewsCenter::instance()->setStorage({});
    }
    // Creating a fresh database must send no Database or AppDatabase analytics events.
    EXPECT_TRUE(databaseEvents().isEmpty());
    // Closed, the file stands alone.
    EXPECT_EQ(QDir(QFileInfo(path).path()).entryList(QDir::Files).join(' ').toStdString(), "app.db");
    const QStringList tables = tablesOf(path);
    EXPECT_TRUE(tables.contains("meta") && tables.contains("Notifications") && tables.contains("News"))
        << tables.join(' ').toStdString();
}

// Table of createBackupPath results. The version, date and index go in before the last extension.
// A name without an extension gets none. A dot in a folder name is not an extension. Only ".gz"
// counts as the extension in "archive.tar.gz".
TEST_F(MainViewModelTest, BackupPathCarriesVersionDateAndIndex)
{
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    struct Case {
        QString path;
        int index;
        QString expected;
    };
    const Case cases[] = {
        {"/data/app.db", 0, "/data/app_" + version + "_" + today + ".db"},
        {"/data/app.db", 1, "/data/app_" + version + "_" + today + "_1.db"},
        {"/data/app.db", 2, "/data/app_" + version + "_" + today + "_2.db"},
        {"/data/app", 0, "/data/app_" + version + "_" + today},
        {"/data.d/app", 3, "/data.d/app_" + version + "_" + today + "_3"},
        {"/data/archive.tar.gz", 0, "/data/archive.tar_" + version + "_" + today + ".gz"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MainViewModel::createBackupPath(c.path, c.index), c.expected) << c.path.toStdString();
}

// Each companion SQLite may leave beside the file moves with it to the same
// backup name plus its suffix, and nothing of the old file stays behind.
TEST_F(MainViewModelTest, BackupMovesTheFileWithItsCompanions)
{
    // No companions, the WAL pair, a rollback journal, and all three together.
    const std::vector<QStringList> companionSets = {
        {}, {"-wal", "-shm"}, {"-journal"}, {"-wal", "-shm", "-journal"}};
    for (const QStringList& companions : companionSets) {
        TestMainViewModel model;
        const QString path = model.databasePath();
        QDir folder(QFileInfo(path).path());
        // Empties the folder so the final listing can be compared exactly.
        for (const QString& name : folder.entryList(QDir::Files))
            folder.remove(name);

        writeAll(path, "main");
        for (const QString& suffix : companions)
            writeAll(path + suffix, suffix.toUtf8());

        ASSERT_TRUE(model.backupAppDb()) << companions.join(',').toStdString();
        const QString backup = backupPath(path);
        EXPECT_EQ(readAll(backup), "main");
        for (const QString& suffix : companions)
            EXPECT_EQ(readAll(backup + suffix), suffix.toUtf8()) << suffix.toStdString();
        // Expected listing after the move: the backup and its companions only, with no trace of
        // the original name.
        QStringList expected{QFileInfo(backup).fileName()};
        for (const QString& suffix : companions)
            expected << QFileInfo(backup + suffix).fileName();
        expected.sort();
        EXPECT_EQ(folder.entryList(QDir::Files, QDir::Name), expected);
    }
}

// A companion that cannot reach its backup name (a link left in the way,
// into a folder that is gone: the free-name check does not see it, and the
// move can neither replace it nor write through it) fails the backup, and
// everything already moved goes back: no stale log beside a new database.
TEST_F(MainViewModelTest, BackupFailsWhenACompanionCannotMove)
{
    const QStringList companions{"-wal", "-shm", "-journal"};
    for (const QString& blocked : companions) {
        SCOPED_TRACE(blocked.toStdString());
        TestMainViewModel model;
        const QString path = model.databasePath();
        QDir folder(QFileInfo(path).path());
        // QDir::System also lists dangling symbolic links, so a link left by a previous iteration
        // is removed as well.
        for (const QString& name : folder.entryList(QDir::Files | QDir::System))
            folder.remove(name);
        writeAll(path, "main");
        for (const QString& suffix : companions)
            writeAll(path + suffix, suffix.toUtf8());
        // The name the blocked companion would move to. Its main file's backup name stays free, so
        // the free-name check accepts index 0.
        const QString inTheWay = backupPath(path) + blocked;
        // A dangling link to a path inside a folder that does not exist.
        ASSERT_TRUE(QFile::link(folder.filePath("gone/nowhere"), inTheWay));

        EXPECT_FALSE(model.backupAppDb());
        // The failed backup must leave the original file and every companion with their old bytes.
        EXPECT_EQ(readAll(path), "main");
        for (const QString& suffix : companions)
            EXPECT_EQ(readAll(path + suffix), suffix.toUtf8()) << suffix.toStdString();
        // Expected listing: the blocking link plus the original file and all its companions, with
        // no backup files.
        QStringList expected{QFileInfo(inTheWay).fileName()};
        for (const QString& suffix : QStringList{""} + companions)
            expected << QFileInfo(path + suffix).fileName();
        expected.sort();
        EXPECT_EQ(folder.entryList(QDir::Files | QDir::System, QDir::Name), expected);
    }
}

// Index 0 is taken by its main file and index 1 by a "-wal" companion alone, so index 2 is the
// first free index.
TEST_F(MainViewModelTest, BackupTakesTheFirstNameFreeWithItsCompanions)
{
    TestMainViewModel model;
    const QString path = model.databasePath();
    writeAll(path, "third");
    writeAll(backupPath(path, 0), "first");
    // An index whose companion is taken is not free either.
    writeAll(backupPath(path, 1) + "-wal", "second's log");

    ASSERT_TRUE(model.backupAppDb());
    EXPECT_EQ(readAll(backupPath(path, 2)), "third");
    EXPECT_EQ(readAll(backupPath(path, 0)), "first");
    EXPECT_EQ(readAll(backupPath(path, 1) + "-wal"), "second's log");
    // The moved file no longer exists under its old name.
    EXPECT_FALSE(QFileInfo::exists(path));
}

// A companion with no main file is not a database to back up; the call fails and leaves the orphan
// as it was.
TEST_F(MainViewModelTest, BackupWithoutADatabaseFileFails)
{
    TestMainViewModel model;
    writeAll(model.databasePath() + "-wal", "orphan");
    EXPECT_FALSE(model.backupAppDb());
    EXPECT_EQ(readAll(model.databasePath() + "-wal"), "orphan");
}

// A damaged file: one failed opening, the file and its companions beside
// the day's backup name, a fresh database with empty stores.
struct Damage {
    // Used as the parameter's test name and printed by PrintTo.
    const char* name;
    // Prepares the damaged database at path; may return a connection that
    // keeps the companions alive (as another process would).
    std::function<marlo::sqlite::ConnectionPtr(const QString& path)> make;
    // Suffixes of the companion files make is expected to leave beside the damaged file; each must
    // be present and non-empty before loading.
    QStringList companions;
};

// Runs IsBackedUpAndCreatedAfresh once for each Damage value given to INSTANTIATE_TEST_SUITE_P.
class DamagedDatabase : public MainViewModelTest, public testing::WithParamInterface<Damage> {};

TEST_P(DamagedDatabase, IsBackedUpAndCreatedAfresh)
{
    const Damage& damage = GetParam();
    TestMainViewModel model;
    const QString path = model.databasePath();
    // Kept until the end of the test so the companions stay open through loadAppDb.
    const marlo::sqlite::ConnectionPtr holder = damage.make(path);

    // Snapshot of the damaged file and companions keyed by suffix ("" for the main file). It is
    // compared later with the backup and with the new database's companions.
    std::map<QString, QByteArray> before;
    for (const QString& suffix : QStringList{""} + damage.companions) {
        before[suffix] = readAll(path + suffix);
        // Each entry must be non-empty, otherwise the equality and inequality checks below would
        // prove nothing.
        ASSERT_FALSE(before[suffix].isEmpty()) << suffix.toStdString();
    }

    ASSERT_NO_THROW(model.loadAppDb());

    const QList<AnalyticsEvent> events = databaseEvents();
    // Exactly one database event: the failed opening. The backup and the second opening report
    // nothing.
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0].category, "Database");
    EXPECT_EQ(events[0].action, "Open Failed (createAppDb)");
    EXPECT_FALSE(events[0].label.isEmpty());
    EXPECT_EQ(analytics.log().containing("createAppDb:").size(), 1u);
    // The backup is logged exactly once, with the target named by index 0.
    EXPECT_EQ(analytics.log().count(QStringLiteral("Backing up App Database from %1 to %2")
                                        .arg(path, backupPath(path))
                                        .toStdString()),
              1u);

    for (const auto& [suffix, bytes] : before)
        EXPECT_EQ(readAll(backupPath(path) + suffix), bytes) << "backup" << suffix.toStdString();

    ASSERT_TRUE(model.appDb());
    EXPECT_TRUE(model.appDb()->notificationsStorage()->notifications().empty());
    // An unknown id has no stored state, which shows the new news store is empty.
    EXPECT_FALSE(model.appDb()->newsStorage()->state(QUuid::createUuid()));
    EXPECT_EQ(Notification::Center::instance()->notifications()->count(), 0);

    // Nothing of the old file pairs with the new one.
    for (const QString& suffix : damage.companions)
        EXPECT_NE(readAll(path + suffix), before[suffix]) << suffix.toStdString();

    // Only the WAL case returns a connection; closing it here releases the old companions now held
    // under the backup name.
    if (holder) {
        marlo::sqlite::Connection::LockType lock(*holder);
        holder->close(lock);
    }
}

marlo::sqlite::ConnectionPtr garbage(const QString& path)
{
    // 300 copies of a 23-byte phrase, 6900 bytes that are not an SQLite header; no companions are
    // made.
    writeAll(path, QByteArray("this is not a database ").repeated(300));
    return {};
}

// A database in WAL mode whose last page is damaged in the main file while
// its newest pages sit in the log; a second connection keeps the log open.
marlo::sqlite::ConnectionPtr damagedWal(const QString& path)
{
    // Built under a separate name first so the damaged copy can be taken while the writer still
    // holds its log.
    const QString source = path + ".source";
    const auto writer = marlo::sqlite::Connection::open(source.toStdString(),
                                                        marlo::sqlite::ReadWrite | marlo::sqlite::Create);
    {
        marlo::sqlite::Connection::LockType lock(*writer);
        // Autocheckpoint 0 keeps later writes in the log instead of folding them into the main
        // file.
        writer->execute(lock, "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0; CREATE TABLE t(x);");
        // Fifty rows of 3000 bytes spread the table over many pages, so the page damaged below
        // holds data.
        for (int i = 0; i < 50; ++i)
            writer->execute(lock, "INSERT INTO t VALUES(randomblob(3000))");
        // The TRUNCATE checkpoint writes the rows into the main file and empties the log. Table u
        // and its row then exist only in the log.
        writer->execute(lock, "PRAGMA wal_checkpoint(TRUNCATE); CREATE TABLE u(y); INSERT INTO u VALUES('logged')");
        // Copied while the writer is still open: closing the last connection to a WAL database
        // checkpoints and removes the log.
        for (const char* suffix : {"", "-wal", "-shm"})
            QFile::copy(source + suffix, path + suffix);
        writer->close(lock);
    }
    QFile::remove(source);

    QByteArray bytes = readAll(path);
    // Overwrites the final 4096 bytes of the main file with a fixed filler byte, damaging the last
    // page.
    bytes.replace(bytes.size() - 4096, 4096, QByteArray(4096, '\xAB'));
    writeAll(path, bytes);

    // Runs a query so this connection really reads the copy and keeps its "-wal" and "-shm" open,
    // as another process would.
    const auto holder = marlo::sqlite::Connection::open(path.toStdString(), marlo::sqlite::ReadWrite);
    marlo::sqlite::Connection::LockType lock(*holder);
    holder->execute(lock, "SELECT count(*) FROM sqlite_master");
    return holder;
}

// gtest calls this to print a parameter, showing the case name instead of raw bytes.
void PrintTo(const Damage& damage, std::ostream* out)
{
    *out << damage.name;
}

// The generator names each instance after Damage::name, such as ".../Garbage".
INSTANTIATE_TEST_SUITE_P(Files, DamagedDatabase,
                         testing::Values(Damage{"Garbage", garbage, {}},
                                         Damage{"WalWithDamagedPage", damagedWal, {"-wal", "-shm"}}),
                         [](const testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

TEST_F(MainViewModelTest, SecondFailureOfTheDayGetsTheNextIndex)
{
    TestMainViewModel model;
    const QString path = model.databasePath();
    // Index 0 is already taken for today, so the backup of the damaged file must go to index 1.
    writeAll(backupPath(path, 0), "earlier");
    garbage(path);
    model.loadAppDb();
    EXPECT_TRUE(QFileInfo::exists(backupPath(path, 1)));
    EXPECT_EQ(readAll(backupPath(path, 0)), "earlier");
    EXPECT_TRUE(model.appDb());
}

// Makes a folder refuse renames for root too; undone by the destructor.
class FrozenFolder {
public:
    // Without root, removing write permission stops renames inside the folder. Root ignores
    // permission bits, so the immutable flag is used instead.
    explicit FrozenFolder(const QString& path)
        : m_path(path.toStdString())
    {
        if (geteuid() != 0) {
            m_frozen = ::chmod(m_path.c_str(), 0555) == 0;
            return;
        }
        m_frozen = setImmutable(true);
    }
    // Without root the mode is put back to 0755 whether or not chmod succeeded. With root the flag
    // is cleared only if it was set.
    ~FrozenFolder()
    {
        if (geteuid() != 0)
            ::chmod(m_path.c_str(), 0755);
        else if (m_frozen)
            setImmutable(false);
    }
    bool frozen() const { return m_frozen; }

private:
    // Reads the directory's inode flags, sets or clears FS_IMMUTABLE_FL, and writes them back.
    // Returns false if the open or either ioctl fails, for example when the file system lacks the
    // flag or the process may not change it.
    bool setImmutable(bool on)
    {
        const int fd = ::open(m_path.c_str(), O_RDONLY | O_DIRECTORY);
        if (fd < 0)
            return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return done;
    }

    std::string m_path;
    bool m_frozen = false;
};

TEST_F(MainViewModelTest, FailedBackupEndsTheLoad)
{
    TestMainViewModel model;
    const QString path = model.databasePath();
    garbage(path);
    const QByteArray damaged = readAll(path);
    {
        // The folder is unfrozen when this block ends, so the checks after it can read files
        // normally.
        FrozenFolder frozen(QFileInfo(path).path());
        ASSERT_TRUE(frozen.frozen()) << "the folder cannot be made to refuse renames here";
        try {
            // A failed backup must end the load with a runtime_error carrying exactly this
            // message.
            model.loadAppDb();
            ADD_FAILURE() << "loadAppDb did not throw";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "loadAppDb: Failed to create a backup");
        }
        // A second load through the non-throwing entry reports failure by returning false.
        EXPECT_FALSE(model.loadAppDbNoThrow());
    }
    EXPECT_FALSE(model.appDb());
    // The damaged file stays in place, unchanged.
    EXPECT_EQ(readAll(path), damaged);
    // The failed backup is logged at fatal severity.
    EXPECT_EQ(analytics.log().severityOf("Backup has failed. Can't create application databases"),
              static_cast<int>(boost::log::trivial::fatal));

    const AnalyticsEvent failed{"AppDatabase", "BackupFailed", "loadAppDb"};
    QList<AnalyticsEvent> events;
    for (const AnalyticsEvent& event : analytics.events())
        if (event.category == "Database" || event.category == "AppDatabase")
            events << event;
    // Each load: one failed opening, then the failed backup; no second opening.
    ASSERT_EQ(events.size(), 4);
    EXPECT_EQ(events[0].action, "Open Failed (createAppDb)");
    EXPECT_EQ(events[1], failed);
    EXPECT_EQ(events[2].action, "Open Failed (createAppDb)");
    EXPECT_EQ(events[3], failed);
}

TEST_F(MainViewModelTest, StoppingTheRequestPoolTwiceStopsItOnce)
{
    std::shared_ptr<marlo::http::HttpRequestsPool> pool = runtime.pool();
    TestMainViewModel model(pool);
    // Count of holders while the model still holds the pool.
    const long held = pool.use_count();
    model.stopAndResetRequestsPool();
    // The first stop drops the model's reference. The second call changes nothing, so the pool is
    // released once.
    EXPECT_EQ(pool.use_count(), held - 1);
    model.stopAndResetRequestsPool();
    EXPECT_EQ(pool.use_count(), held - 1);

    // A stopped pool refuses at once.
    marlo::http::HttpSimpleRequest request;
    request.url = "http://127.0.0.1:1/";
    std::promise<int> answered;
    // The callback stores the response's error value, which the test compares with the value a
    // stopped pool reports.
    pool->performRequest(request, true,
                         [&answered](marlo::http::HttpSimpleResponse&& response) { answered.set_value(response.error.value()); });
    auto result = answered.get_future();
    // Waits at most ten seconds so a pool that never answers fails the test instead of hanging it.
    ASSERT_EQ(result.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(result.get(), 125);
}

TEST_F(MainViewModelTest, AlertIsProcessedThenAnnounced)
{
    TestMainViewModel model;
    QSignalSpy triggered(&model, &MainViewModel::alertTriggered);
    QStringList seenAtSignal;
    // Copies alerts at the moment the signal fires, which shows processAlert ran before
    // alertTriggered was emitted.
    QObject::connect(&model, &MainViewModel::alertTriggered, [&] { seenAtSignal = model.alerts; });
    model.receiveAlert(QStringLiteral("--forwarded args"));
    EXPECT_EQ(triggered.count(), 1);
    EXPECT_EQ(seenAtSignal, QStringList{"--forwarded args"});
}

// A later start's message names its files whole, whatever they hold; any
// other text (an older version's arguments) only raises the window.
TEST_F(MainViewModelTest, HandedOverFilesAreOpenedOnlyFromOurForm)
{
    // Names holding a quote, a backslash, a newline, a tab, leading and trailing spaces, and
    // non-ASCII characters including one outside the Basic Multilingual Plane.
    const QStringList odd{QStringLiteral("/in/quote\" back\\slash.jpg"), QStringLiteral("/in/line\nbreak\ttab.png"),
                          QStringLiteral("/in/ leading and trailing "), QStringLiteral("/in/\u00e9t\u00e9 \U0001F600.jpg")};
    struct Case {
        const char* name;
        QString message;
        QList<QStringList> opened;
    };
    // Only HandOver::encode output whose names are all absolute opens files. Bare lists, non-list
    // "files", non-text entries, relative names, truncated text and empty messages open none.
    const Case cases[] = {
        {"names holding what the form escapes", AppUtils::HandOver::encode(odd), {odd}},
        {"our form without files", AppUtils::HandOver::encode({}), {}},
        {"an older version's arguments", QStringLiteral("/usr/bin/vexo /in/a.jpg"), {}},
        {"a list alone", QStringLiteral("[\"/in/a.jpg\"]"), {}},
        {"files that are no list", QStringLiteral("{\"files\":\"/in/a.jpg\"}"), {}},
        {"an entry that is no text", QStringLiteral("{\"files\":[\"/in/a.jpg\",1]}"), {}},
        {"a relative name", QStringLiteral("{\"files\":[\"/in/a.jpg\",\"b.jpg\"]}"), {}},
        {"cut short", AppUtils::HandOver::encode(odd).chopped(2), {}},
        {"empty", QString(), {}},
    };
    TestMainViewModel model;
    model.passAlertsOn = true;
    QSignalSpy triggered(&model, &MainViewModel::alertTriggered);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model.opened.clear();
        const int before = triggered.count();
        model.receiveAlert(c.message);
        EXPECT_EQ(model.opened, c.opened);
        // Every message, opened or not, raises exactly one alertTriggered.
        EXPECT_EQ(triggered.count(), before + 1);
        // No case text contains a NUL character.
        EXPECT_FALSE(c.message.contains(QChar(0)));
    }
}

TEST_F(MainViewModelTest, AboutCarriesTheStage)
{
    TestMainViewModel model;
    EXPECT_EQ(model.about().stage(), "beta");
    // The "about" property yields the version joined to the stage by one space.
    EXPECT_EQ(model.property("about").value<Gui::About>().version(), version + " beta");
}


// The manager as the program builds it, over the runtime's context, asking a
// loopback appcast.
class UpdatesTest : public MainViewModelTest {
protected:
    void SetUp() override
    {
        MainViewModelTest::SetUp();
        manager = QSharedPointer<SoftwareUpdate::Manager>::create(
            QStringLiteral("imagecompressor"), QStringLiteral("MainTestApp"), QStringLiteral("1.5.0.0"),
            QString::fromStdString(appcast.url("/appcast.xml")), runtime.context(), runtime.pool());
        manager->setBuildPlatform(QStringLiteral("ubuntu-64"));
        manager->setRunPlatform(QStringLiteral("ubuntu-64"));
    }

    void TearDown() override
    {
        // Releases the manager before the base TearDown detaches the stores and deletes the news
        // centre.
        manager.reset();
        MainViewModelTest::TearDown();
    }

    bool waitForState(SoftwareUpdate::Manager::State state)
    {
        // Polls while running the event loop, for at most ten seconds; returns false on timeout.
        return QTest::qWaitFor([&] { return manager->state() == state; }, 10000);
    }

    marlo::test::FixtureServer appcast;
    QSharedPointer<SoftwareUpdate::Manager> manager;
};

const QByteArray newerVersion =
    "<rss><channel>"
    "<item><title>Vexo 1.7</title><sparkle:version>1.7</sparkle:version><description>n1.7</description>"
    "<link>https://127.0.0.1/download</link><enclosure url=\"https://127.0.0.1/p.zip\" md5=\"abc\"/></item>"
    "</channel></rss>";
// Feed offering 1.5, not newer, so a check ends in NoUpdateState.
const QByteArray sameVersion =
    "<rss><channel><item><sparkle:version>1.5</sparkle:version><enclosure url=\"p.zip\"/></item></channel></rss>";

TEST_F(UpdatesTest, CheckingIsOfferedWhileTheManagerIsIdleOrHoldsAnOffer)
{
    TestMainViewModel model(runtime.pool(), manager);
    QSignalSpy availability(&model, &MainViewModel::checkUpdatesAvailableChanged);
    QSignalSpy states(manager.data(), &SoftwareUpdate::Manager::stateChanged);
    QList<std::pair<SoftwareUpdate::Manager::State, bool>> seen;
    // Records the state and availability at each availability signal, checked against expected
    // below.
    QObject::connect(&model, &MainViewModel::checkUpdatesAvailableChanged,
                     [&] { seen.append({manager->state(), model.isCheckUpdatesAvailable()}); });

    EXPECT_EQ(model.softwareUpdateManager(), manager.data());
    EXPECT_TRUE(model.isCheckUpdatesAvailable());
    EXPECT_TRUE(model.property("checkUpdatesAvailable").toBool());

    using S = SoftwareUpdate::Manager;
    // The 300 ms delay lets the checking state be seen before the reply arrives.
    appcast.script("/appcast.xml", marlo::test::FixtureReply::withText(newerVersion.toStdString(), 200)
                                       .after(std::chrono::milliseconds(300)));
    model.checkUpdates();
    ASSERT_TRUE(waitForState(S::UpdateAvailableState));
    appcast.script("/appcast.xml", marlo::test::FixtureReply::withText(sameVersion.toStdString(), 200)
                                       .after(std::chrono::milliseconds(300)));
    model.checkUpdates();
    ASSERT_TRUE(waitForState(S::NoUpdateState));

    const QList<std::pair<S::State, bool>> expected{{S::CheckingState, false},
                                                    {S::UpdateAvailableState, true},
                                                    {S::CheckingState, false},
                                                    {S::NoUpdateState, true}};
    EXPECT_EQ(seen, expected);
    // Every manager state change produces exactly one availability signal.
    EXPECT_EQ(availability.count(), states.count());
    // The server must have received both checks.
    EXPECT_TRUE(appcast.waitForRequests(2));
}

TEST_F(UpdatesTest, CheckingIsWithheldFromDownloadToInstall)
{
    TestMainViewModel model(runtime.pool(), manager);
    using S = SoftwareUpdate::Manager;
    // States are forced in this order, so each case is a real change from the one before and emits
    // stateChanged.
    const struct {
        S::State state;
        bool available;
    } cases[] = {
        {S::DownloadingState, false}, {S::ExtractingState, false}, {S::ReadyState, false},
        {S::InstallingState, false},  {S::UpdateAvailableState, true}, {S::CheckingState, false},
        {S::NoUpdateState, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        // A fresh spy per case, so each forced state must produce exactly one signal.
        QSignalSpy availability(&model, &MainViewModel::checkUpdatesAvailableChanged);
        SoftwareUpdate::Testing::setState(*manager, c.state);
        EXPECT_EQ(manager->state(), c.state);
        EXPECT_EQ(availability.count(), 1);
        EXPECT_EQ(model.isCheckUpdatesAvailable(), c.available);
        EXPECT_EQ(model.property("checkUpdatesAvailable").toBool(), c.available);
    }
}

TEST_F(UpdatesTest, EveryStateChangeIsAnnouncedAgain)
{
    TestMainViewModel model(runtime.pool(), manager);
    QSignalSpy availability(&model, &MainViewModel::checkUpdatesAvailableChanged);
    // Also when the availability stays what it was.
    for (int i = 0; i < 3; ++i)
        emit manager->stateChanged();
    EXPECT_EQ(availability.count(), 3);
    EXPECT_TRUE(model.isCheckUpdatesAvailable());
}

TEST_F(UpdatesTest, QuitRequestEndsTheEventLoop)
{
    TestMainViewModel model(runtime.pool(), manager);
    // Emitted from the running loop. exec must return 0, the code used when quitRequested ends the
    // loop.
    QTimer::singleShot(0, manager.data(), [this] { emit manager->quitRequested(); });
    // Fallback that ends the loop with 7 after ten seconds, so a missing quit fails the test
    // instead of hanging it.
    QTimer::singleShot(10000, qApp, [] { QCoreApplication::exit(7); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
}

// Records the hand-over the install button asks for.
class RecordingManager : public SoftwareUpdate::Manager {
    Q_OBJECT
public:
    using SoftwareUpdate::Manager::Manager;
    // Arguments of each installShellCommand call, in call order.
    QList<std::pair<QString, bool>> installs;

public slots:
    // Records the call instead of running an installer.
    void installShellCommand(const QString& directory, bool silent) { installs.append({directory, silent}); }
};

TEST_F(UpdatesTest, ReadyUpdateBecomesAPinnedNotificationWhoseButtonInstalls)
{
    auto recording = QSharedPointer<RecordingManager>::create(
        QStringLiteral("imagecompressor"), QStringLiteral("MainTestApp"), QStringLiteral("1.5.0.0"),
        QString::fromStdString(appcast.url("/appcast.xml")), runtime.context(), runtime.pool());
    TestMainViewModel model(runtime.pool(), recording);
    Notification::Center* center = Notification::Center::instance();
    // Starts with no notifications, so the ready notification is the only one.
    center->clearNotifications(false);

    // Lower bound for the notification's timestamp, in seconds since the epoch.
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    emit recording->readyToInstall(QStringLiteral("Update ready"), QStringLiteral("Version 1.7 is ready"),
                                   QStringLiteral("Install"));
    ASSERT_EQ(center->notifications()->count(), 1);
    const auto notification = center->notifications()->at(0).objectCast<Notification::Notification>();
    ASSERT_TRUE(notification);
    EXPECT_EQ(notification->type(), Notification::NotificationType::Information);
    EXPECT_EQ(notification->title(), "Update ready");
    EXPECT_EQ(notification->description(), "Version 1.7 is ready");
    EXPECT_TRUE(notification->isPinned());
    EXPECT_EQ(notification->duration(), 10);
    EXPECT_TRUE(notification->isPreserved());
    EXPECT_GE(notification->timestamp(), before);
    EXPECT_LE(notification->timestamp(), QDateTime::currentSecsSinceEpoch());
    EXPECT_EQ(notification->secondAction(), nullptr);
    Notification::Action* button = notification->firstAction();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->title(), "Install");
    EXPECT_TRUE(button->closeOnTrigger());
    ASSERT_TRUE(button->action()->isEnabled());

    EXPECT_TRUE(recording->installs.isEmpty());
    button->action()->trigger();
    // One install request, with an empty directory and silent set to false.
    EXPECT_EQ(recording->installs, (QList<std::pair<QString, bool>>{{QString(), false}}));

    // The button outliving the manager does nothing.
    recording.reset();
    button->action()->trigger();
}

}  // namespace

#include "MainViewModelTest.moc"
