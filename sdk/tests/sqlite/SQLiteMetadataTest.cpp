/*
 * Tests the key-value metadata store that a connection keeps in a table named meta. It covers how
 * the table is created, how values are set, read with defaults, cleared and erased, and how each
 * call refuses a lock from another connection or a connection that no longer exists. The fixture
 * holds one in-memory connection and its lock for the whole test, and its helpers read the schema
 * and row count with plain SQL, outside the store.
 */
#include "SQLiteTestSupport.h"

#include <marlo/sqlite/SQLiteDbMetadata.h>

#include <sqlite3.h>

#include <functional>
#include <vector>

namespace marlo::sqlite::test {
namespace {

using LockType = Connection::LockType;

class SQLiteMetadataTest : public ::testing::Test {
protected:
    // Returns the CREATE text SQLite recorded for the named object, or an empty string when there
    // is no such object. The parameter is bound at index 0.
    std::string schema(const std::string& name)
    {
        const StatementPtr query = db->statement(lock, "SELECT sql FROM sqlite_master WHERE name = ?");
        query->bind(lock, 0, name);
        std::string sql;
        const DataReaderPtr reader = query->reader(lock);
        if (!reader->eof())
            reader->get(lock, 0, sql);
        return sql;
    }

    int rowCount()
    {
        int count = 0;
        db->statement(lock, "SELECT count(*) FROM meta")->reader(lock)->get(lock, 0, count);
        return count;
    }

    ConnectionPtr db = openMemory();
    LockType lock{*db};
};

TEST_F(SQLiteMetadataTest, TableIsCreatedOnceExactlyAsDeclared)
{
    EXPECT_FALSE(db->has_table(lock, "meta"));
    const MetadataPtr metadata = db->metadata(lock);
    EXPECT_EQ("CREATE TABLE meta (name TEXT PRIMARY KEY, value TEXT) WITHOUT ROWID", schema("meta"));
    EXPECT_TRUE(metadata->persistent(lock));

    metadata->set(lock, "kept", 1);
    const MetadataPtr again = db->metadata(lock); // finds the table, creates nothing
    EXPECT_EQ(1, again->get(lock, "kept", 0));
    // make issues the creation again, so on an existing table it fails with SQLite's own error
    // code and message.
    const Failure duplicate = failureOf([&] { again->make(lock); });
    EXPECT_EQ(SQLITE_ERROR, duplicate.code);
    EXPECT_EQ("table meta already exists", duplicate.message);
}

TEST_F(SQLiteMetadataTest, SetGetHasAndErase)
{
    const MetadataPtr metadata = db->metadata(lock);

    EXPECT_FALSE(metadata->has(lock, "NewsStorageVersion"));
    EXPECT_EQ(-1, metadata->get(lock, "NewsStorageVersion", -1));
    EXPECT_EQ("none", metadata->get(lock, "text", "none"));

    metadata->set(lock, "NewsStorageVersion", 1);
    metadata->set(lock, "NewsStorageVersion", 2); // updated in place
    metadata->set("text", std::string("value")); // self-locking form
    EXPECT_TRUE(metadata->has(lock, "NewsStorageVersion"));
    // There are two rows, not three: the second set of the same name replaced the first.
    EXPECT_EQ(2, rowCount());
    EXPECT_EQ(2, metadata->get(lock, "NewsStorageVersion", -1));
    // The stored number also reads back as text, with 2 becoming "2".
    EXPECT_EQ("2", metadata->get<std::string>(lock, "NewsStorageVersion", ""));
    EXPECT_EQ("value", metadata->get("text", std::string()));

    db->execute(lock, "INSERT INTO meta(name, value) VALUES('empty', NULL)");
    // A row whose value is NULL behaves as absent, so get returns the caller's default.
    EXPECT_EQ(7, metadata->get(lock, "empty", 7));
    EXPECT_EQ("fallback", metadata->get(lock, "empty", "fallback"));

    // Setting null or none removes the row and returns how many rows went. Three rows exist before
    // these calls, and the count reaches zero once empty is erased, so neither name was kept as
    // NULL.
    EXPECT_EQ(1, metadata->set(lock, "NewsStorageVersion", nullptr));
    EXPECT_EQ(1, metadata->set("text", boost::none));
    EXPECT_EQ(0, metadata->erase(lock, "absent"));
    EXPECT_EQ(1, metadata->erase(lock, "empty"));
    EXPECT_EQ(0, rowCount());
}

TEST_F(SQLiteMetadataTest, LockOnAnotherConnectionIsRefused)
{
    const MetadataPtr metadata = db->metadata(lock);
    const ConnectionPtr other = openMemory();
    LockType wrong(*other);
    const std::vector<std::pair<const char*, std::function<void()>>> calls = {
        {"persistent", [&] { metadata->persistent(wrong); }},
        {"make", [&] { metadata->make(wrong); }},
        {"has", [&] { metadata->has(wrong, "a"); }},
        {"erase", [&] { metadata->erase(wrong, "a"); }},
        {"set", [&] { metadata->set(wrong, "a", 1); }},
        {"set null", [&] { metadata->set(wrong, "a", nullptr); }},
        {"get", [&] { metadata->get(wrong, "a", 1); }},
    };
    for (const auto& [name, call] : calls) {
        SCOPED_TRACE(name);
        EXPECT_EQ("connection: invalid lock", failureOf(call).what);
    }
    // No refused set wrote a row.
    EXPECT_EQ(0, rowCount());
}

TEST(SQLiteMetadata, EveryOperationReportsADeadOwner)
{
    ConnectionPtr db = openMemory();
    MetadataPtr metadata;
    {
        // The lock is scoped so that it is released before the connection it refers to is
        // destroyed.
        LockType lock(*db);
        metadata = db->metadata(lock);
    }
    db.reset();
    const ConnectionPtr other = openMemory();
    LockType lock(*other);

    const std::vector<std::pair<const char*, std::function<void()>>> calls = {
        {"owner", [&] { metadata->owner(); }},
        {"persistent without lock", [&] { metadata->persistent(); }},
        {"make", [&] { metadata->make(lock); }},
        {"has", [&] { metadata->has("a"); }},
        {"erase", [&] { metadata->erase(lock, "a"); }},
        {"set", [&] { metadata->set("a", 1); }},
        {"set none", [&] { metadata->set(lock, "a", boost::none); }},
        {"get", [&] { metadata->get(lock, "a", 1); }},
    };
    for (const auto& [name, call] : calls) {
        SCOPED_TRACE(name);
        EXPECT_EQ("sqlite metadata: owner is dead", failureOf(call).what);
    }
    // The lock-taking form of persistent reports the foreign lock instead of the dead owner.
    EXPECT_EQ("connection: invalid lock", failureOf([&] { metadata->persistent(lock); }).what);
}

} // namespace
} // namespace marlo::sqlite::test
