/*
 * Exercises NewsStorage, which keeps one state per news id in a News table of an SQLite file.
 * States are Received 0, Seen 1 and Watched 2, as the stored rows show. Each test gets a temporary
 * folder whose app.db is opened through a marlo::sqlite connection. The helpers read the meta
 * table, the News columns and its rows directly with SQL to check what NewsStorage::create leaves
 * behind. Opening brings any older layout to version 2 under the meta key NewsStorageVersion,
 * falling back to the older StorageVersion key. Failures are logged by setState and thrown by
 * state.
 */
#include <feedback/NewsStorage.h>

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include <QFile>
#include <sqlite3.h>
#include <QTemporaryDir>
#include <QUuid>
#include <boost/optional/optional_io.hpp>
#include <gtest/gtest.h>

#include <marlo/sqlite/SQLiteAPI.h>
#include <marlo/sqlite/SQLiteDataReader.h>
#include <marlo/sqlite/SQLiteDbMetadata.h>
#include <marlo/sqlite/SQLiteStatement.h>

#include "support/LogCapture.h"

using Feedback::NewsStorage;
using marlo::sqlite::Connection;
using marlo::sqlite::ConnectionPtr;

namespace {

using Lock = Connection::LockType;

// Braced forms, which are also how ids are stored.
const QUuid first("{0b9d6c4e-7f21-4c55-9a61-2f0e3d4c5b6a}");
const QUuid second("{a1b2c3d4-e5f6-4789-8abc-def012345678}");

// A database file in a folder of its own, reopened as the application would.
class NewsStorageTest : public testing::Test {
protected:
    // Each call opens a new connection to the same file, so one connection can set up data and a
    // later one can read it back.
    ConnectionPtr open()
    {
        return Connection::open(dir.filePath("app.db").toStdString(), marlo::sqlite::ReadWrite | marlo::sqlite::Create);
    }

    void exec(const ConnectionPtr& db, const std::string& sql)
    {
        Lock lock(*db);
        // Setup strings may hold several statements separated by semicolons.
        db->execute(lock, sql);
    }

    std::optional<std::string> meta(const ConnectionPtr& db, const std::string& name)
    {
        Lock lock(*db);
        const auto query = db->statement(lock, "SELECT value FROM meta WHERE name = ?");
        query->bind(lock, 0, name);
        const auto reader = query->reader(lock);
        // No row for the name gives nullopt. A stored integer comes back as text, so 2 reads as
        // "2".
        if (reader->eof())
            return std::nullopt;
        std::string value;
        reader->get(lock, 0, value);
        return value;
    }

    std::vector<std::string> columns(const ConnectionPtr& db)
    {
        Lock lock(*db);
        std::vector<std::string> names;
        const auto reader = db->statement(lock, "SELECT name FROM pragma_table_info('News')")->reader(lock);
        for (; !reader->eof(); reader->next(lock)) {
            std::string name;
            reader->get(lock, 0, name);
            names.push_back(name);
        }
        return names;
    }

    // "id=state" for every row, by id.
    std::vector<std::string> rows(const ConnectionPtr& db)
    {
        Lock lock(*db);
        std::vector<std::string> out;
        // Sorted by id so the expected vectors have a fixed order.
        const auto reader = db->statement(lock, "SELECT id, state FROM News ORDER BY id")->reader(lock);
        for (; !reader->eof(); reader->next(lock)) {
            std::string id;
            int state = 0;
            reader->get(lock, 0, id);
            reader->get(lock, 1, state);
            out.push_back(id + "=" + std::to_string(state));
        }
        return out;
    }

    // QUuid::toString gives the braced 38-character form, the same text that storage writes.
    static std::string key(const QUuid& id) { return id.toString().toStdString(); }

    QTemporaryDir dir;
    marlo::test::LogCapture log;
};

TEST_F(NewsStorageTest, OpeningBringsEveryLayoutToVersionTwo)
{
    const std::string layout1 = "CREATE TABLE News (id BLOB PRIMARY KEY, watched INT) WITHOUT ROWID;";
    const std::string layout2 = "CREATE TABLE News (id BLOB PRIMARY KEY, state INT) WITHOUT ROWID;";
    const std::string metaTable = "CREATE TABLE meta (name TEXT PRIMARY KEY, value TEXT) WITHOUT ROWID;";
    // Before migration, first holds 1 and second 0 under whichever column the layout has.
    const std::string rowsBefore = "INSERT INTO News VALUES ('" + key(first) + "', 1), ('" + key(second) + "', 0);";
    struct Case {
        const char* name;
        std::string setup;
        std::vector<std::string> columns;
        std::vector<std::string> rows;
        std::optional<std::string> oldVersion;  // "StorageVersion" afterwards
    };
    const std::vector<std::string> keptRows = {key(first) + "=1", key(second) + "=0"};
    // After opening, every case must have the layout-2 columns and NewsStorageVersion "2". Under
    // layout 1, watched 1 becomes state 2 (Watched) and 0 stays 0. The old StorageVersion value is
    // left as it was. A missing, newer or already-current version leaves the rows unchanged. A
    // version of 1 without a table just creates it.
    const Case cases[] = {
        {"fresh database", "", {"id", "state"}, {}, std::nullopt},
        {"layout 1 recorded under the old key",
         layout1 + rowsBefore + metaTable + "INSERT INTO meta VALUES ('StorageVersion', 1);", {"id", "state"},
         {key(first) + "=2", key(second) + "=0"}, "1"},
        {"a table without any version key", layout2 + rowsBefore, {"id", "state"}, keptRows, std::nullopt},
        {"a newer version than this build knows",
         layout2 + rowsBefore + metaTable + "INSERT INTO meta VALUES ('NewsStorageVersion', 3);", {"id", "state"},
         keptRows, std::nullopt},
        {"the new key wins over the old one",
         layout2 + rowsBefore + metaTable +
             "INSERT INTO meta VALUES ('NewsStorageVersion', 2), ('StorageVersion', 1);",
         {"id", "state"}, keptRows, "1"},
        {"version 1 but no table", metaTable + "INSERT INTO meta VALUES ('NewsStorageVersion', 1);",
         {"id", "state"}, {}, std::nullopt},
        {"a null version reads the old key",
         layout1 + rowsBefore + metaTable +
             "INSERT INTO meta VALUES ('NewsStorageVersion', NULL), ('StorageVersion', 1);",
         {"id", "state"}, {key(first) + "=2", key(second) + "=0"}, "1"},
    };
    for (const auto& c : cases) {
        // Each case starts from a new file.
        QFile::remove(dir.filePath("app.db"));
        marlo::test::LogCapture capture;
        {
            const auto db = open();
            if (!c.setup.empty())
                exec(db, c.setup);
        }
        const auto db = open();
        const auto storage = NewsStorage::create(db);
        EXPECT_EQ(columns(db), c.columns) << c.name;
        EXPECT_EQ(rows(db), c.rows) << c.name;
        EXPECT_EQ(meta(db, "NewsStorageVersion"), std::optional<std::string>("2")) << c.name;
        EXPECT_EQ(meta(db, "StorageVersion"), c.oldVersion) << c.name;
        // "rror" matches both "Error" and "error".
        EXPECT_TRUE(capture.containing("rror").empty()) << c.name;
        // An unknown id has no state.
        EXPECT_FALSE(storage->state(QUuid::createUuid())) << c.name;
    }
}

TEST_F(NewsStorageTest, TheTableIsCreatedAsDeclared)
{
    const auto db = open();
    NewsStorage::create(db);
    Lock lock(*db);
    const auto reader = db->statement(lock, "SELECT sql FROM sqlite_master WHERE name = 'News'")->reader(lock);
    ASSERT_FALSE(reader->eof());
    std::string sql;
    reader->get(lock, 0, sql);
    // SQLite stores the statement text without its closing semicolon.
    EXPECT_EQ(sql, "CREATE TABLE News (id BLOB PRIMARY KEY, state INT) WITHOUT ROWID");
}

TEST_F(NewsStorageTest, StatesAreStoredOnePerIdentityAsBracedText)
{
    const auto db = open();
    const auto storage = NewsStorage::create(db);
    storage->setState(first, NewsStorage::Seen);
    // A second setState on the same id replaces the row instead of adding one.
    storage->setState(first, NewsStorage::Watched);
    storage->setState(second, NewsStorage::Received);
    EXPECT_EQ(storage->state(first), NewsStorage::Watched);
    EXPECT_EQ(storage->state(second), NewsStorage::Received);
    EXPECT_EQ(rows(db), (std::vector<std::string>{key(first) + "=2", key(second) + "=0"}));

    Lock lock(*db);
    const auto query = db->statement(lock, "SELECT typeof(id), length(id) FROM News ORDER BY id");
    const auto typed = query->reader(lock);
    for (; !typed->eof(); typed->next(lock)) {
        std::string type;
        int length = 0;
        typed->get(lock, 0, type);
        typed->get(lock, 1, length);
        // The id column is declared BLOB, yet ids are stored as text; BLOB affinity keeps a value
        // in the type it was given.
        EXPECT_EQ(type, "text");
        EXPECT_EQ(length, 38);
    }
}

TEST_F(NewsStorageTest, AStoredStateOutsideTheEnumerationIsReturnedUnchanged)
{
    const auto db = open();
    const auto storage = NewsStorage::create(db);
    exec(db, "INSERT INTO News VALUES ('" + key(first) + "', 7);");
    const auto state = storage->state(first);
    ASSERT_TRUE(state);
    // Values outside the enumeration are passed through as they are, not clamped or refused.
    EXPECT_EQ(static_cast<int>(*state), 7);
}

TEST_F(NewsStorageTest, StatesSurviveReopening)
{
    {
        // The storage and its connection go away at the end of this scope, so the next line reads
        // from a fresh connection.
        const auto storage = NewsStorage::create(open());
        storage->setState(second, NewsStorage::Seen);
    }
    const auto storage = NewsStorage::create(open());
    EXPECT_EQ(storage->state(second), NewsStorage::Seen);
    EXPECT_FALSE(storage->state(first));
}

TEST_F(NewsStorageTest, FailuresAreLoggedOrThrownAsDocumented)
{
    const auto db = open();
    const auto storage = NewsStorage::create(db);
    exec(db, "DROP TABLE News;");

    // setState swallows the failure and logs one error carrying the SQLite message.
    EXPECT_NO_THROW(storage->setState(first, NewsStorage::Seen));
    const auto records = log.containing("Error: ");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].severity, boost::log::trivial::error);
    EXPECT_EQ(records[0].channel, "Feedback");
    EXPECT_EQ(records[0].className, "StorageSQLite");
    EXPECT_NE(records[0].message.find("no such table: News"), std::string::npos) << records[0].message;
    // Reading, by contrast, lets the failure escape as an exception.
    EXPECT_THROW(storage->state(first), std::exception);

    // The lock was released after the failure: the connection is usable.
    Lock lock(*db);
    EXPECT_FALSE(db->has_table(lock, "News"));
}

// The table step fails and so does its rollback (refused here by an
// authorizer, as SQLite refuses one whose transaction it already ended):
// opening still goes on, with one record.
int refuseNewsAndRollback(void*, int action, const char* first, const char*, const char*, const char*)
{
    // For SQLITE_CREATE_TABLE the first argument is the table name; for SQLITE_TRANSACTION it is
    // the operation, such as ROLLBACK.
    const bool createNews = action == SQLITE_CREATE_TABLE && first && std::string(first) == "News";
    const bool rollback = action == SQLITE_TRANSACTION && first && std::string(first) == "ROLLBACK";
    // SQLITE_DENY makes the statement fail with a "not authorized" error.
    return createNews || rollback ? SQLITE_DENY : SQLITE_OK;
}

int installRefusals(sqlite3* db, const char**, const void*)
{
    // Runs as an auto-extension entry, so every connection opened while it is registered gets the
    // authorizer.
    return sqlite3_set_authorizer(db, refuseNewsAndRollback, nullptr);
}

TEST_F(NewsStorageTest, AFailedRollbackOfTheTableStepDoesNotEndOpening)
{
    // Every connection opened meanwhile gets the authorizer.
    const auto entry = reinterpret_cast<void (*)()>(installRefusals);
    // Registered only around this open and cancelled right after, so connections opened later are
    // not affected.
    ASSERT_EQ(sqlite3_auto_extension(entry), SQLITE_OK);
    const auto db = open();
    sqlite3_cancel_auto_extension(entry);

    boost::shared_ptr<NewsStorage> storage;
    // The failed table step and the failed rollback produce one error record, and create still
    // returns a storage.
    EXPECT_NO_THROW(storage = NewsStorage::create(db));
    ASSERT_TRUE(storage);
    const auto records = log.containing("Error: ");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_NE(records[0].message.find("not authorized"), std::string::npos) << records[0].message;
    // The News table was never created, so reading a state throws.
    EXPECT_THROW(storage->state(first), std::exception);
}

TEST_F(NewsStorageTest, AFailingUpgradeStillRecordsVersionTwo)
{
    // Layout 2 content under an old version 1: the column rename fails.
    {
        const auto db = open();
        // Records version 1 over a table that already has the state column, so the step that
        // renames watched has nothing to rename.
        exec(db, "CREATE TABLE News (id BLOB PRIMARY KEY, state INT) WITHOUT ROWID;"
                 "INSERT INTO News VALUES ('" + key(first) + "', 1);"
                 "CREATE TABLE meta (name TEXT PRIMARY KEY, value TEXT) WITHOUT ROWID;"
                 "INSERT INTO meta VALUES ('NewsStorageVersion', 1);");
    }
    const auto db = open();
    const auto storage = NewsStorage::create(db);
    const auto records = log.containing("Error: ");
    ASSERT_EQ(records.size(), 1u);
    // The single error names the missing watched column. No separate migration record is written.
    EXPECT_NE(records[0].message.find("watched"), std::string::npos) << records[0].message;
    EXPECT_TRUE(log.containing("Migration error").empty());
    EXPECT_EQ(meta(db, "NewsStorageVersion"), std::optional<std::string>("2"));
    // The existing row survives, and its 1 reads as Seen.
    EXPECT_EQ(storage->state(first), NewsStorage::Seen);
}

TEST_F(NewsStorageTest, OnlyTheStepFromOneToTwoExists)
{
    const auto db = open();
    // The storage returned by create is cast to StorageSQLite to reach migrationSteps and migrate.
    const auto storage = boost::static_pointer_cast<Feedback::StorageSQLite>(NewsStorage::create(db));
    struct Case {
        int from;
        int to;
        std::size_t steps;
    };
    // Only the 1-to-2 step exists. A range reaching past 2 still yields just that step, and an
    // empty, backward or non-positive start yields none.
    const Case cases[] = {{1, 2, 1}, {1, 3, 1}, {2, 3, 0}, {0, 2, 0}, {-1, 2, 0}, {2, 1, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(storage->migrationSteps(c.from, c.to).size(), c.steps) << c.from << " -> " << c.to;
    // Outside 0 < from < to nothing runs, so the layout-2 table stays intact.
    storage->migrate(0, 2);
    storage->migrate(2, 1);
    storage->migrate(2, 2);
    EXPECT_EQ(columns(db), (std::vector<std::string>{"id", "state"}));
    EXPECT_TRUE(log.containing("rror").empty());
}

}  // namespace
