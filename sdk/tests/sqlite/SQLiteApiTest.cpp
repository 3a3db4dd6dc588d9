/*
 * Tests the SQLiteAPI call layer directly against SQLite. It covers open-flag checks and the
 * failure fields thrown by open, execute, prepare, step, bind and backup. It also covers expanded
 * statement text and its fallback, zero-based and named binding, and case-insensitive column
 * lookup. The fixture opens an in-memory database and keeps every statement it prepares, so
 * TearDown can finalize them before it closes the connection.
 */
#include "SQLiteTestSupport.h"

#include <sqlite3.h>

#include <filesystem>

namespace marlo::sqlite::test {
namespace {

// Raw handles from the call layer, closed at the end of the test.
class SQLiteApiTest : public ::testing::Test {
protected:
    void SetUp() override { api->open(":memory:", ReadWrite | Create, &db); }
    void TearDown() override
    {
        // Statements are finalized first because sqlite3_close returns SQLITE_BUSY and leaves the
        // connection open while unfinalized statements remain.
        for (sqlite3_stmt* stmt : statements)
            sqlite3_finalize(stmt);
        sqlite3_close(db);
    }

    sqlite3_stmt* prepare(const std::string& sql)
    {
        sqlite3_stmt* stmt = nullptr;
        // Each statement prepared through this helper is kept for TearDown to finalize.
        api->prepare(db, sql, &stmt);
        statements.push_back(stmt);
        return stmt;
    }

    SQLiteAPI* api = SQLiteAPI::instance();
    sqlite3* db = nullptr;
    std::vector<sqlite3_stmt*> statements;
};

TEST(SQLiteApiOpen, RejectsBadFlagsBeforeOpeningAndNamesTheFile)
{
    TempDir dir;
    // Each flag combination must be rejected with the given message before any open is attempted,
    // and the failure must still carry the path. The 0x02 and 0x80 bits are ones the layer reports
    // as unhandled.
    const struct {
        int flags;
        const char* what;
    } cases[] = {
        {SharedCache | PrivateCache | ReadWrite | Create, "sqlite: contradictory open mode specified"},
        {ReadOnly | ReadWrite, "sqlite: contradictory open mode specified"},
        {0x02 | ReadWrite | Create, "sqlite: unhandled opening flag"},
        {0x80 | ReadWrite | Create, "sqlite: unhandled opening flag"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        const std::string path = dir.file("never.db");
        sqlite3* db = nullptr;
        const Failure failure = failureOf([&] { SQLiteAPI::instance()->open(path, c.flags, &db); });
        EXPECT_EQ(c.what, failure.what);
        EXPECT_EQ(path, failure.file);
        EXPECT_EQ(nullptr, db);
        EXPECT_FALSE(std::filesystem::exists(path)); // SQLite was never asked
    }
}

TEST(SQLiteApiOpen, FailedOpenCarriesCodeCallAndFileName)
{
    TempDir dir;
    // The parent folder does not exist, so SQLite cannot create the file and reports
    // SQLITE_CANTOPEN.
    const std::string path = dir.file("missing-folder/app.db");
    sqlite3* db = nullptr;
    const Failure failure = failureOf([&] { SQLiteAPI::instance()->open(path, ReadWrite | Create, &db); });
    sqlite3_close(db); // the caller owns whatever handle SQLite left

    EXPECT_EQ("sqlite error", failure.what);
    EXPECT_EQ(SQLITE_CANTOPEN, failure.code);
    // The call field holds the source text of the failing call expression, and the diagnostic text
    // must mention the path.
    EXPECT_EQ("::sqlite3_open_v2(filename, db, mapOpeningFlags(flags), nullptr)", failure.call);
    EXPECT_EQ(path, failure.file);
    EXPECT_NE(std::string::npos, failure.diagnostic.find(path));
}

TEST_F(SQLiteApiTest, ExecuteAndPrepareFailuresCarryStatementAndMessage)
{
    const Failure exec = failureOf([&] { api->execute(db, "INSERT INTO missing VALUES(1)"); });
    EXPECT_EQ(SQLITE_ERROR, exec.code);
    EXPECT_EQ("sqlite3_exec", exec.call);
    EXPECT_EQ("INSERT INTO missing VALUES(1)", exec.statement);
    EXPECT_EQ("no such table: missing", exec.message);

    // this->prepare names the fixture helper, not the local Failure that is also called prepare.
    const Failure prepare = failureOf([&] { this->prepare("SELEC 1"); });
    EXPECT_EQ(SQLITE_ERROR, prepare.code);
    EXPECT_EQ("sqlite3_prepare_v2", prepare.call);
    EXPECT_EQ("SELEC 1", prepare.statement);
    ASSERT_TRUE(prepare.message);
    // Only the "syntax error" part is checked, since the rest of SQLite's message names the
    // offending token.
    EXPECT_NE(std::string::npos, prepare.message->find("syntax error"));
}

TEST_F(SQLiteApiTest, StepFailureCarriesExpandedStatementWithValues)
{
    api->execute(db, "CREATE TABLE t(id INTEGER PRIMARY KEY, name TEXT UNIQUE); INSERT INTO t(name) VALUES('a')");
    sqlite3_stmt* insert = prepare("INSERT INTO t(id, name) VALUES(?, ?)");
    // Index 0 is the first placeholder, because the layer counts from zero.
    api->bind(insert, 0, 5);
    api->bind(insert, 1, "a", -1, true);

    // A row named 'a' already exists, so the UNIQUE constraint on name fails.
    const Failure failure = failureOf([&] { api->step(insert); });
    EXPECT_EQ(SQLITE_CONSTRAINT, failure.code);
    EXPECT_EQ("sqlite3_step", failure.call);
    // The statement field is the expanded SQL, with the bound values written in place of the
    // placeholders.
    EXPECT_EQ("INSERT INTO t(id, name) VALUES(5, 'a')", failure.statement);
    for (const char* part : {"sqlite3_step", "INSERT INTO t(id, name) VALUES(5, 'a')"})
        EXPECT_NE(std::string::npos, failure.diagnostic.find(part)) << part;
}

// SQLite returns no expanded text when it would exceed the length limit; the
// failure path must still produce a statement text instead of crashing.
TEST_F(SQLiteApiTest, UnexpandableStatementFallsBackToItsText)
{
    api->execute(db, "CREATE TABLE t(a TEXT, b TEXT)");
    // With the length limit at 100, two 60-character values make the expanded text longer than
    // 100, so sqlite3_expanded_sql returns null. The ASSERT confirms this before the fallback is
    // tested.
    sqlite3_limit(db, SQLITE_LIMIT_LENGTH, 100);
    const std::string value(60, 'x');

    sqlite3_stmt* select = prepare("SELECT ?, ?");
    api->bind(select, 0, value.c_str(), -1, true);
    api->bind(select, 1, value.c_str(), -1, true);
    char* expanded = sqlite3_expanded_sql(select);
    const bool unexpandable = expanded == nullptr;
    sqlite3_free(expanded);
    ASSERT_TRUE(unexpandable);
    std::string text = "stale";
    // The fallback replaces "stale" with the unexpanded statement text.
    api->expanded_sql(select, text);
    EXPECT_EQ("SELECT ?, ?", text);

    sqlite3_stmt* insert = prepare("INSERT INTO t VALUES(?, ?)");
    api->bind(insert, 0, value.c_str(), -1, true);
    api->bind(insert, 1, value.c_str(), -1, true);
    const Failure failure = failureOf([&] { api->step(insert); });
    // The two values also make the row too long, so step fails with SQLITE_TOOBIG and reports the
    // unexpanded text.
    EXPECT_EQ(SQLITE_TOOBIG, failure.code);
    EXPECT_EQ("INSERT INTO t VALUES(?, ?)", failure.statement);

    std::string none = "stale";
    // A null statement yields an empty string, overwriting whatever the output held before.
    api->expanded_sql(nullptr, none);
    EXPECT_EQ("", none);
}

TEST_F(SQLiteApiTest, BindsCountFromZeroAndByName)
{
    sqlite3_stmt* stmt = prepare("SELECT ?, :v");
    api->bind(stmt, 0, 5);
    // 1 << 40 does not fit in 32 bits, so this round trip checks the 64-bit bind and get path.
    api->bind(stmt, ":v", std::int64_t{1} << 40);
    ASSERT_TRUE(api->step(stmt));
    int first = 0;
    std::int64_t second = 0;
    api->get(stmt, 0, &first);
    api->get(stmt, 1, &second);
    EXPECT_EQ(5, first);
    EXPECT_EQ(std::int64_t{1} << 40, second);
    // The query returns one row, so the second step reports done; reset lets the statement be
    // bound again.
    EXPECT_FALSE(api->step(stmt));
    api->reset(stmt);

    // An unknown name still reaches sqlite3_bind_int, as the call text shows, and SQLite rejects
    // it there with SQLITE_RANGE.
    const Failure failure = failureOf([&] { api->bind(stmt, std::string(":nothing"), 1); });
    EXPECT_EQ(SQLITE_RANGE, failure.code);
    EXPECT_EQ("::sqlite3_bind_int(stmt, index + 1, value)", failure.call);
    // Index 2 lies past the two placeholders, so binding a double there also gives SQLITE_RANGE.
    EXPECT_EQ(SQLITE_RANGE, failureOf([&] { api->bind(stmt, 2, 1.5); }).code);
}

TEST_F(SQLiteApiTest, ColumnLookupIgnoresCase)
{
    sqlite3_stmt* stmt = prepare("SELECT 1 AS id, NULL AS note");
    ASSERT_TRUE(api->step(stmt));
    // Lookup matches whole names in any letter case. The prefix "i" does not match "id", and any
    // unmatched name gives -1.
    EXPECT_EQ(0, api->column_index(stmt, "ID"));
    EXPECT_EQ(1, api->column_index(stmt, std::string("Note")));
    EXPECT_EQ(-1, api->column_index(stmt, "i"));
    EXPECT_EQ(-1, api->column_index(stmt, "missing"));
    // is_null is true both for a column that does not exist and for a real NULL value.
    EXPECT_TRUE(api->is_null(stmt, "missing"));
    EXPECT_TRUE(api->is_null(stmt, "NOTE"));
    int id = 0;
    api->get(stmt, "Id", &id);
    EXPECT_EQ(1, id);
}

TEST_F(SQLiteApiTest, ExecuteStopsWhenCallbackAsks)
{
    api->execute(db, "CREATE TABLE t(x); INSERT INTO t VALUES(1),(2),(3)");
    int calls = 0;
    // A nonzero return from the callback makes sqlite3_exec abort after the first row with
    // SQLITE_ABORT. The layer is expected not to turn that into an exception.
    auto callback = [](void* argument, int, char**, char**) {
        ++*static_cast<int*>(argument);
        return 1;
    };
    EXPECT_NO_THROW(api->execute(db, "SELECT x FROM t", callback, &calls));
    EXPECT_EQ(1, calls);
}

TEST_F(SQLiteApiTest, ReadonlyOfUnknownDatabaseIsTrue)
{
    // sqlite3_db_readonly returns -1 for a database name it does not know, and the layer reports
    // that as true.
    EXPECT_FALSE(api->readonly(db, "main"));
    EXPECT_TRUE(api->readonly(db, "nosuch"));
}

TEST_F(SQLiteApiTest, BackupFailuresAreReported)
{
    // Fifty rows of 200-character text on 1024-byte pages fill several pages, so a one-page step
    // cannot finish the copy.
    api->execute(db, "PRAGMA page_size=1024; CREATE TABLE t(v TEXT);"
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50)"
                     "INSERT INTO t SELECT printf('%0200d', i) FROM n");
    sqlite3* copy = nullptr;
    api->open(":memory:", ReadWrite | Create, &copy);

    // SQLite records why a backup cannot start on the destination; the
    // source has no error to tell.
    api->execute(copy, "BEGIN; SELECT * FROM sqlite_master");
    const Failure init = failureOf([&] { api->backup_init(copy, db); });
    EXPECT_EQ(SQLITE_ERROR, init.code);
    EXPECT_EQ("sqlite3_backup_init", init.call);
    EXPECT_EQ("destination database is in use", init.message);
    api->execute(copy, "COMMIT");

    // A step that leaves pages behind is a failure: the copy must be whole.
    sqlite3_backup* backup = api->backup_init(copy, db);
    // sqlite3_backup_step reports SQLITE_OK for a partial copy, so the failure carries that code
    // rather than an error code.
    const Failure partial = failureOf([&] { api->backup_step(backup, 1); });
    EXPECT_EQ(SQLITE_OK, partial.code);
    EXPECT_EQ("::sqlite3_backup_step(obj, page)", partial.call);
    // The backup is finished before the destination connection is closed.
    api->backup_finish(backup);
    sqlite3_close(copy);
}

} // namespace
} // namespace marlo::sqlite::test
