/*
 * Runs each public connection operation through a shared table of calls, once with a lock taken on
 * another connection and once after close. Both runs must throw a fixed message and leave the
 * database untouched. Further cases check what filename, execute and the schema questions answer,
 * how both integrity checks report a healthy file, a damaged page and a non-database file, and how
 * backup writes a copy and restores from one. Each case opens its own in-memory or
 * temporary-folder database, so no state passes between cases.
 */
#include "SQLiteTestSupport.h"

#include <marlo/sqlite/SQLiteDataReader.h>
#include <marlo/sqlite/SQLiteDbMetadata.h>
#include <marlo/sqlite/SQLiteStatement.h>
#include <marlo/sqlite/SQLiteTransaction.h>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

namespace marlo::sqlite::test {
namespace {

using LockType = Connection::LockType;

// Pairs a label for SCOPED_TRACE with a call on the connection and lock under test, so one loop
// drives every operation and reports which one failed.
struct Operation {
    const char* name;
    std::function<void(Connection&, LockType&)> call;
};

// Every operation that needs the caller's lock on an open database.
std::vector<Operation> lockedOperations(const std::string& backupPath)
{
    // The backup path is captured by value because the lambdas outlive this call. The execute and
    // backup entries would leave traces, a table named created and a copy file, and callers check
    // for these afterwards to show that the refused calls did nothing.
    return {
        {"is_readonly", [](Connection& c, LockType& l) { c.is_readonly(l); }},
        {"filename", [](Connection& c, LockType& l) { c.filename(l); }},
        {"changes", [](Connection& c, LockType& l) { c.changes(l); }},
        {"last_insert_rowid", [](Connection& c, LockType& l) { c.last_insert_rowid(l); }},
        {"execute", [](Connection& c, LockType& l) { c.execute(l, "CREATE TABLE created(x)"); }},
        {"statement", [](Connection& c, LockType& l) { c.statement(l, "SELECT 1"); }},
        {"has_table", [](Connection& c, LockType& l) { c.has_table(l, "t"); }},
        {"has_index", [](Connection& c, LockType& l) { c.has_index(l, "t", "i"); }},
        {"has_column", [](Connection& c, LockType& l) { c.has_column(l, "t", "x"); }},
        {"backup", [backupPath](Connection& c, LockType& l) { c.backup(l, backupPath, false); }},
        {"transaction", [](Connection& c, LockType& l) { c.transaction(l); }},
        {"metadata", [](Connection& c, LockType& l) { c.metadata(l); }},
    };
}

TEST(SQLiteConnection, LockOnAnotherConnectionIsRefusedWithoutEffect)
{
    TempDir dir;
    const ConnectionPtr db = openMemory();
    const ConnectionPtr other = openMemory();
    LockType wrong(*other);

    auto operations = lockedOperations(dir.file("copy.db"));
    std::string message = "untouched";
    // The integrity checks, is_open and close are added only here, because on a closed connection
    // they do not throw as the shared calls do. The checks write into message, whose text must
    // survive every refusal.
    operations.push_back({"quick_integrity_check", [&](Connection& c, LockType& l) {
                              c.quick_integrity_check(l, message, -1);
                          }});
    operations.push_back({"full_integrity_check", [&](Connection& c, LockType& l) {
                              c.full_integrity_check(l, message, -1);
                          }});
    operations.push_back({"is_open", [](Connection& c, LockType& l) { c.is_open(l); }});
    operations.push_back({"close", [](Connection& c, LockType& l) { c.close(l); }});

    for (const auto& operation : operations) {
        SCOPED_TRACE(operation.name);
        EXPECT_EQ("connection: invalid lock", failureOf([&] { operation.call(*db, wrong); }).what);
    }
    // A refused metadata call would have created the meta table. Its absence, like that of created
    // and the copy file, shows that no refused call reached the database, and is_open being true
    // shows that close was refused too.
    EXPECT_EQ("untouched", message);
    EXPECT_FALSE(std::filesystem::exists(dir.file("copy.db")));

    LockType right(*db);
    EXPECT_TRUE(db->is_open(right));
    EXPECT_FALSE(db->has_table(right, "created"));
    EXPECT_FALSE(db->has_table(right, "meta"));
}

TEST(SQLiteConnection, ClosedConnectionRefusesWorkInsteadOfReachingSQLite)
{
    TempDir dir;
    const ConnectionPtr db = openMemory();
    LockType lock(*db);
    db->close(lock);
    EXPECT_FALSE(db->is_open(lock));
    EXPECT_NO_THROW(db->close(lock)); // closing twice does nothing

    // Closing twice is allowed, yet each locked operation must still throw the closed message
    // itself.
    for (const auto& operation : lockedOperations(dir.file("copy.db"))) {
        SCOPED_TRACE(operation.name);
        EXPECT_EQ("connection: database is closed", failureOf([&] { operation.call(*db, lock); }).what);
    }
    // Unlike the shared calls, the quick check does not throw here: it returns false and puts the
    // closed message into message.
    std::string message;
    EXPECT_FALSE(db->quick_integrity_check(lock, message, -1));
    EXPECT_NE(std::string::npos, message.find("connection: database is closed"));
    EXPECT_FALSE(std::filesystem::exists(dir.file("copy.db")));
}

TEST(SQLiteConnection, FileNameOfFileAndMemoryDatabases)
{
    TempDir dir;
    const ConnectionPtr file = Connection::open(dir.file("app.db"), ReadWrite | Create);
    LockType fileLock(*file);
    // The result is compared with the canonical form of the path, so filename must return a fully
    // resolved path. An in-memory database has no file and yields an empty string.
    EXPECT_EQ(std::filesystem::canonical(dir.file("app.db")).string(), file->filename(fileLock));

    const ConnectionPtr memory = openMemory();
    LockType memoryLock(*memory);
    EXPECT_EQ("", memory->filename(memoryLock));
}

TEST(SQLiteConnection, ExecuteReturnsChangesAndSchemaQuestionsCountExactly)
{
    const ConnectionPtr db = openMemory();
    LockType lock(*db);
    db->execute(lock, "CREATE TABLE t(x INTEGER, y TEXT); CREATE INDEX t_x ON t(x);"
                      "CREATE TABLE single(only_column); INSERT INTO t VALUES(1, 'a'), (2, 'b'), (3, 'c')");
    // The text holds several statements, and execute returns the change count of this DELETE:
    // three rows were inserted above, and three are removed.
    EXPECT_EQ(3, db->execute(lock, "DELETE FROM t"));

    // Every answer is computed while the array is initialized and is compared only afterwards,
    // with the label naming any failing case. has_index also takes the table, so a real index name
    // under a missing table still answers false.
    const struct {
        const char* what;
        bool expected;
        bool actual;
    } cases[] = {
        {"table t", true, db->has_table(lock, "t")},
        {"one-column table", true, db->has_table(lock, "single")},
        {"missing table", false, db->has_table(lock, "nothing")},
        {"index", true, db->has_index(lock, "t", "t_x")},
        {"index of other name", false, db->has_index(lock, "t", "t_y")},
        {"index of missing table", false, db->has_index(lock, "nothing", "t_x")},
        {"column", true, db->has_column(lock, "t", "y")},
        {"missing column", false, db->has_column(lock, "t", "z")},
        {"column of missing table", false, db->has_column(lock, "nothing", "y")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, c.actual) << c.what;
}

void createPagedTable(const std::string& path)
{
    const ConnectionPtr db = Connection::open(path, ReadWrite | Create);
    LockType lock(*db);
    db->execute(lock, "PRAGMA page_size=1024; CREATE TABLE t(id INTEGER PRIMARY KEY, v TEXT);"
                      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200)"
                      "INSERT INTO t SELECT i, printf('%0100d', i) FROM n");
}

TEST(SQLiteConnection, IntegrityChecks)
{
    TempDir dir;

    const std::string healthy = dir.file("healthy.db");
    createPagedTable(healthy);
    {
        const ConnectionPtr db = Connection::open(healthy, ReadWrite);
        LockType lock(*db);
        // Each check runs once with no limit and once with a limit of 10. On success both return
        // true and leave the caller's message as it was.
        for (int limit : {-1, 10}) {
            std::string message = "earlier";
            EXPECT_TRUE(db->quick_integrity_check(lock, message, limit)) << limit;
            EXPECT_TRUE(db->full_integrity_check(lock, message, limit)) << limit;
            EXPECT_EQ("earlier", message);
        }
    }

    // A damaged b-tree page: its cell count is far larger than the page holds.
    const std::string corrupted = dir.file("corrupted.db");
    createPagedTable(corrupted);
    {
        std::fstream file(corrupted, std::ios::in | std::ios::out | std::ios::binary);
        // With 1024-byte pages numbered from one, offset 6 * 1024 is the start of page 7, the page
        // the checks then name in their report.
        file.seekp(6 * 1024 + 3);
        file.write("\x00\x50", 2);
    }
    {
        const ConnectionPtr db = Connection::open(corrupted, ReadWrite);
        LockType lock(*db);
        std::string quick = "earlier";
        std::string full = "earlier";
        EXPECT_FALSE(db->quick_integrity_check(lock, quick, -1));
        EXPECT_FALSE(db->full_integrity_check(lock, full, 10));
        // rfind from position 0 can only match at the start, so it returns 0 exactly when the
        // message begins with this heading. The report must also end without a trailing newline.
        for (const std::string& message : {quick, full}) {
            EXPECT_EQ(0u, message.rfind("*** in database main ***\nPage 7", 0)) << message;
            EXPECT_NE('\n', message.back());
        }
    }

    // Not a database at all: the failure's diagnostic text becomes the message.
    const std::string text = dir.file("notes.txt");
    // Opening this file does not fail. The failure shows up when the check reads the file, and its
    // message carries both SQLite's text and the statement that failed.
    std::ofstream(text) << std::string(4096, 'n');
    {
        const ConnectionPtr db = Connection::open(text, ReadWrite);
        LockType lock(*db);
        std::string message;
        EXPECT_FALSE(db->quick_integrity_check(lock, message, -1));
        EXPECT_NE(std::string::npos, message.find("file is not a database")) << message;
        EXPECT_NE(std::string::npos, message.find("PRAGMA quick_check")) << message;
    }
}

TEST(SQLiteConnection, BackupAndRestoreRoundTrip)
{
    TempDir dir;
    const std::string copy = dir.file("sub/../copy.db");
    std::filesystem::create_directories(dir.file("sub"));

    const ConnectionPtr db = Connection::open(dir.file("app.db"), ReadWrite | Create);
    LockType lock(*db);
    db->execute(lock, "CREATE TABLE t(x); INSERT INTO t VALUES(1), (2), (3)");

    // With false, the database is written to the copy path. Counting through a separate read-only
    // connection shows that all three rows arrived.
    db->backup(lock, copy, false);
    ASSERT_TRUE(std::filesystem::exists(copy));
    {
        const ConnectionPtr other = Connection::open(copy, ReadOnly);
        LockType otherLock(*other);
        int count = 0;
        other->statement(otherLock, "SELECT count(*) FROM t")->reader(otherLock)->get(otherLock, 0, count);
        EXPECT_EQ(3, count);
    }

    db->execute(lock, "DELETE FROM t; CREATE TABLE later(y)");
    // With true, the copy is restored over the live database, so the deleted rows return (1 + 2 +
    // 3 = 6) and the table created after the copy is gone.
    db->backup(lock, copy, true);
    int sum = 0;
    db->statement(lock, "SELECT sum(x) FROM t")->reader(lock)->get(lock, 0, sum);
    EXPECT_EQ(6, sum);
    EXPECT_FALSE(db->has_table(lock, "later"));

    // A file that is no database cannot be restored from, and changes nothing.
    std::ofstream(dir.file("junk")) << std::string(4096, 'j');
    // Restoring from 4096 letters fails with SQLite's not-a-database code, and the sum read
    // afterwards shows the live data was kept.
    const Failure failure = failureOf([&] { db->backup(lock, dir.file("junk"), true); });
    EXPECT_EQ(SQLITE_NOTADB, failure.code);
    sum = 0;
    db->statement(lock, "SELECT sum(x) FROM t")->reader(lock)->get(lock, 0, sum);
    EXPECT_EQ(6, sum);
}

} // namespace
} // namespace marlo::sqlite::test
