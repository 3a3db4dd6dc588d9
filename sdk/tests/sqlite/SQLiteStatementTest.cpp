/*
 * Checks how statements bind parameters and how readers return columns, for every supported value
 * kind, for whole records adapted with Boost.Fusion, and for records bound or read at an offset.
 * Parameter and column indexes are zero-based throughout. Size mismatches between a record and the
 * statement or row must fail before any value is written. Every call must also refuse a lock from
 * another connection and a statement whose connection is gone.
 */
#include "SQLiteTestSupport.h"

#include <marlo/sqlite/SQLiteDataReader.h>
#include <marlo/sqlite/SQLiteStatement.h>

#include <boost/fusion/include/adapt_struct.hpp>
#include <boost/fusion/include/vector.hpp>
#include <boost/fusion/include/vector_tie.hpp>
#include <boost/uuid/uuid.hpp>
#include <boost/uuid/uuid_io.hpp>

#include <array>
#include <cstring>
#include <functional>
#include <vector>

namespace marlo::sqlite::test {

// A row record of the kind the stores keep: optional blob key, texts, numbers.
struct Entry {
    // An empty id binds as NULL, and a present one as the uuid's 16 bytes in a blob.
    boost::optional<boost::uuids::uuid> id;
    std::string title;
    std::string description;
    int type = 0;
    std::int64_t timestamp = 0;
    std::string attributes;
};

} // namespace marlo::sqlite::test

// The members are listed in declaration order, and that order is the parameter and column order
// used when a whole Entry is bound or read. The macro is invoked at global scope, outside the test
// namespace.
BOOST_FUSION_ADAPT_STRUCT(marlo::sqlite::test::Entry, id, title, description, type, timestamp, attributes)

namespace marlo::sqlite::test {
namespace {

using LockType = Connection::LockType;

// Fills the 16 bytes with seed, seed + 1 and so on, wrapping past 255. Seed 1 gives 1 to 16 and
// seed 50 gives 50 to 65, so the seeds used here give different ids.
boost::uuids::uuid makeUuid(unsigned char seed)
{
    boost::uuids::uuid id{};
    for (std::size_t i = 0; i < id.size(); ++i)
        id.data[i] = static_cast<std::uint8_t>(seed + i);
    return id;
}

class SQLiteStatementTest : public ::testing::Test {
protected:
    ConnectionPtr db = openMemory();
    LockType lock{*db};
};

TEST_F(SQLiteStatementTest, BindsAndReadsEveryKind)
{
    db->execute(lock, "CREATE TABLE k(t1, t2, t3, n, i, i64, ll, d, b, none, some, u BLOB, raw BLOB)");
    const std::string kept = "kept text";
    const boost::uuids::uuid id = makeUuid(1);
    const unsigned char bytes[] = {0, 1, 2, 0xFF};
    const long long big = 1LL << 40;

    const StatementPtr insert = db->statement(lock, "INSERT INTO k VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    insert->bind(lock, 0, kept);
    insert->bind(lock, 1, std::string("copied text"));
    insert->bind(lock, 2, "c string");
    // A bind with no value binds NULL, and so does the empty optional below.
    insert->bind(lock, 3);
    insert->bind(lock, 4, -7);
    insert->bind(lock, 5, std::int64_t{-(1LL << 50)});
    // 1 << 40 is 1 099 511 627 776, beyond the range of int, so this round trip shows that no
    // truncation happens.
    insert->bind(lock, 6, big);
    insert->bind(lock, 7, 2.5);
    insert->bind(lock, 8, true);
    insert->bind(lock, 9, boost::optional<int>());
    insert->bind(lock, 10, boost::optional<int>(42));
    insert->bind(lock, 11, id);
    insert->bind(lock, 12, bytes, sizeof bytes);
    EXPECT_EQ(1, insert->execute(lock));

    const DataReaderPtr reader = db->statement(lock, "SELECT * FROM k")->reader(lock);
    ASSERT_FALSE(reader->eof());
    EXPECT_EQ(13, reader->count());

    // Column 3 is NULL. Reading it sets a string to empty, an int to zero and an optional to none,
    // overwriting the values each variable started with.
    std::string t1, t2, t3, nullText = "stale";
    reader->get(lock, 0, t1);
    reader->get(lock, 1, t2);
    reader->get(lock, 2, t3);
    reader->get(lock, 3, nullText);
    EXPECT_EQ("kept text", t1);
    EXPECT_EQ("copied text", t2);
    EXPECT_EQ("c string", t3);
    EXPECT_EQ("", nullText);
    EXPECT_TRUE(reader->is_null(3));

    int i = 0, nullInt = 9;
    std::int64_t i64 = 0;
    long long ll = 0;
    double d = 0;
    bool b = false;
    reader->get(lock, 4, i);
    reader->get(lock, 5, i64);
    reader->get(lock, 6, ll);
    reader->get(lock, 7, d);
    reader->get(lock, 8, b);
    reader->get(lock, 3, nullInt);
    EXPECT_EQ(-7, i);
    EXPECT_EQ(-(1LL << 50), i64);
    EXPECT_EQ(big, ll);
    EXPECT_DOUBLE_EQ(2.5, d);
    EXPECT_TRUE(b);
    EXPECT_EQ(0, nullInt);

    boost::optional<int> none = 5, some;
    boost::optional<std::string> noText = std::string("stale");
    reader->get(lock, 9, none);
    reader->get(lock, 10, some);
    reader->get(lock, 3, noText);
    EXPECT_EQ(boost::none, none);
    EXPECT_EQ(42, some);
    EXPECT_EQ(boost::none, noText);

    boost::uuids::uuid readId{};
    reader->get(lock, 11, readId);
    EXPECT_EQ(id, readId);

    const void* data = nullptr;
    std::size_t size = 0;
    // The blob comes back as a pointer and a size. Its bytes include 0 and 0xFF, so they are
    // compared with memcmp rather than as text.
    reader->get(lock, 12, data, size);
    ASSERT_EQ(sizeof bytes, size);
    EXPECT_EQ(0, std::memcmp(bytes, data, size));

    reader->next(lock);
    EXPECT_TRUE(reader->eof());
}

TEST_F(SQLiteStatementTest, BindsAndReadsFusionRecords)
{
    db->execute(lock, "CREATE TABLE n (id BLOB PRIMARY KEY, title TEXT, description INT, type INT, timestamp INT,"
                      " attributes TEXT) WITHOUT ROWID");
    const Entry first{makeUuid(1), "first", "about", 3, 1LL << 33, ""};
    const Entry second{makeUuid(50), "second", "42", 4, 5, ""};

    const StatementPtr insert = db->statement(lock, "INSERT INTO n VALUES(?, ?, ?, ?, ?, ?)");
    insert->bind(lock, first); // every element in order
    insert->execute(lock);
    insert->reset(lock);
    insert->bind(lock, 0, *second.id);
    insert->bind<1, 2, 3, 4, 5>(lock, second, 1); // the rest after the key
    insert->execute(lock);

    // Key last, as in an UPDATE ... WHERE id = ?
    Entry changed = first;
    changed.title = "changed";
    const StatementPtr update = db->statement(
        lock, "UPDATE n SET title = ?, description = ?, type = ?, timestamp = ?, attributes = ? WHERE id = ?");
    // The template arguments list record elements in parameter order, starting at parameter 0.
    // Elements 1 to 5 fill the SET values, and element 0, the key, fills the WHERE parameter.
    update->bind<1, 2, 3, 4, 5, 0>(lock, changed, 0);
    EXPECT_EQ(1, update->execute(lock));

    std::vector<Entry> rows;
    // Descending titles put second before changed, which fixes the order of the rows checked
    // below.
    const StatementPtr select = db->statement(lock, "SELECT * FROM n ORDER BY title DESC");
    for (const DataReaderPtr reader = select->reader(lock); !reader->eof(); reader->next(lock)) {
        Entry row;
        reader->get(lock, row);
        rows.push_back(row);
    }
    ASSERT_EQ(2u, rows.size());
    EXPECT_EQ(second.id, rows[0].id);
    EXPECT_EQ("42", rows[0].description); // stored as the number 42, read back as text
    EXPECT_EQ(changed.id, rows[1].id);
    EXPECT_EQ("changed", rows[1].title);
    EXPECT_EQ(1LL << 33, rows[1].timestamp);
    EXPECT_EQ(3, rows[1].type);

    // References let a record write straight into the caller's variables.
    std::string title;
    int type = 0;
    db->statement(lock, "SELECT title, type FROM n WHERE type = 4")
        ->reader(lock)
        ->get(lock, boost::fusion::vector_tie(title, type));
    EXPECT_EQ("second", title);
    EXPECT_EQ(4, type);
}

TEST_F(SQLiteStatementTest, RecordAndObjectSizeMismatchesFailBeforeTouchingAnything)
{
    const Entry entry{makeUuid(1), "t", "d", 1, 2, ""};

    const StatementPtr six = db->statement(lock, "SELECT ?, ?, ?, ?, ?, ?");
    // Binding six elements from offset 1 would need parameters 1 to 6, but only 0 to 5 exist, so
    // the call fails. The expanded text then shows every parameter still NULL, so nothing was
    // bound before the check.
    EXPECT_EQ("sqlite: too many fields expected",
              failureOf([&] { six->bind<0, 1, 2, 3, 4, 5>(lock, entry, 1); }).what);
    EXPECT_EQ("sqlite: too many fields expected", failureOf([&] { six->bind(lock, entry, 1); }).what);
    EXPECT_EQ("SELECT NULL, NULL, NULL, NULL, NULL, NULL", six->expanded_text(lock));

    const DataReaderPtr two = db->statement(lock, "SELECT 'a', 'b'")->reader(lock);
    std::string a = "1", b = "2", c = "3";
    // The tie asks for three columns from a row of two. Because a and b keep their values, the
    // check runs before any column is read.
    EXPECT_EQ("sqlite: too many fields expected",
              failureOf([&] { two->get(lock, boost::fusion::vector_tie(a, b, c)); }).what);
    EXPECT_EQ("1", a);
    EXPECT_EQ("2", b);

    const DataReaderPtr blobs = db->statement(lock, "SELECT zeroblob(15), NULL")->reader(lock);
    boost::uuids::uuid id{};
    // A uuid needs exactly 16 bytes, so a 15-byte blob and a NULL both fail. An optional uuid
    // reads the NULL as none instead.
    for (int column : {0, 1}) {
        SCOPED_TRACE(column);
        EXPECT_EQ("sqlite: invalid object size", failureOf([&] { blobs->get(lock, column, id); }).what);
    }
    boost::optional<boost::uuids::uuid> maybe = makeUuid(3);
    blobs->get(lock, 1, maybe);
    EXPECT_EQ(boost::none, maybe);
}

TEST_F(SQLiteStatementTest, ExecuteAndReaderContracts)
{
    db->execute(lock, "CREATE TABLE t(x)");
    EXPECT_EQ(1, db->statement(lock, "INSERT INTO t VALUES(1)")->execute(lock));
    // A statement that returns rows must go through reader, and execute refuses it with this
    // message.
    EXPECT_EQ("statement: use data reader interface",
              failureOf([&] { db->statement(lock, "SELECT x FROM t")->execute(lock); }).what);
    // A reader over no rows is at eof as soon as it is created.
    EXPECT_TRUE(db->statement(lock, "SELECT x FROM t WHERE x > 1")->reader(lock)->eof());
}

// The reader borrows the statement's handle; it must not be finalized under it.
TEST_F(SQLiteStatementTest, ReaderOutlivesTheStatementPointer)
{
    db->execute(lock, "CREATE TABLE t(x); INSERT INTO t VALUES(1), (2), (3)");
    StatementPtr statement = db->statement(lock, "SELECT x FROM t ORDER BY x");
    const DataReaderPtr reader = statement->reader(lock);
    // Dropping the last StatementPtr does not end iteration: all three rows are still read
    // afterwards.
    statement.reset();

    std::vector<int> values;
    for (; !reader->eof(); reader->next(lock)) {
        int x = 0;
        reader->get(lock, 0, x);
        values.push_back(x);
    }
    EXPECT_EQ((std::vector<int>{1, 2, 3}), values);
}

TEST_F(SQLiteStatementTest, OperationsWithAnotherConnectionsLockFailBeforeSQLite)
{
    const ConnectionPtr other = openMemory();
    LockType wrong(*other);
    const StatementPtr statement = db->statement(lock, "SELECT ?, ?, ?, ?, ?, ?");
    const Entry entry{makeUuid(1), "t", "d", 1, 2, ""};
    const std::string text = "text";
    const std::array<char, 3> bytes{'a', 'b', 'c'};

    const std::vector<std::pair<const char*, std::function<void()>>> calls = {
        {"checkLock", [&] { statement->checkLock(wrong); }},
        {"expanded_text", [&] { statement->expanded_text(wrong); }},
        {"reset", [&] { statement->reset(wrong); }},
        {"text", [&] { statement->bind(wrong, 0, text); }},
        {"moved text", [&] { statement->bind(wrong, 0, std::string("moved")); }},
        {"c string", [&] { statement->bind(wrong, 0, "c"); }},
        {"null", [&] { statement->bind(wrong, 0); }},
        {"int", [&] { statement->bind(wrong, 0, 1); }},
        {"int64", [&] { statement->bind(wrong, 0, std::int64_t{1}); }},
        {"double", [&] { statement->bind(wrong, 0, 1.0); }},
        {"optional", [&] { statement->bind(wrong, 0, boost::optional<int>(1)); }},
        {"empty optional", [&] { statement->bind(wrong, 0, boost::optional<int>()); }},
        {"object", [&] { statement->bind(wrong, 0, bytes); }},
        {"blob", [&] { statement->bind(wrong, 0, bytes.data(), bytes.size()); }},
        {"record", [&] { statement->bind(wrong, entry); }},
        {"reader", [&] { statement->reader(wrong); }},
    };
    for (const auto& [name, call] : calls) {
        SCOPED_TRACE(name);
        // Every statement-level call, including each bind overload and reader, fails with the
        // statement's own wrong-lock message.
        EXPECT_EQ("sqlite statement: wrong lock", failureOf(call).what);
    }
    // execute reports the connection's message instead. Since every bind was refused, the expanded
    // text still shows all six parameters as NULL.
    EXPECT_EQ("connection: invalid lock", failureOf([&] { statement->execute(wrong); }).what);
    EXPECT_EQ("SELECT NULL, NULL, NULL, NULL, NULL, NULL", statement->expanded_text(lock));
}

TEST(SQLiteStatement, OperationsAfterTheConnectionIsGoneReportADeadOwner)
{
    // A statement with a live SQLite handle would keep the handle open (the
    // close is refused while it exists); an empty text prepares none.
    ConnectionPtr db = openMemory();
    StatementPtr statement;
    {
        LockType lock(*db);
        statement = db->statement(lock, "");
    }
    const ConnectionPtr other = openMemory();
    // The other connection's lock is taken before db is released, and the dead owner is reported
    // ahead of any lock check.
    LockType lock(*other);
    db.reset();

    const std::vector<std::pair<const char*, std::function<void()>>> calls = {
        {"checkLock", [&] { statement->checkLock(lock); }},
        {"bind", [&] { statement->bind(lock, 0, 1); }},
        {"reset", [&] { statement->reset(lock); }},
        {"execute", [&] { statement->execute(lock); }},
        {"reader", [&] { statement->reader(lock); }},
    };
    for (const auto& [name, call] : calls) {
        SCOPED_TRACE(name);
        EXPECT_EQ("sqlite statement: owner is dead", failureOf(call).what);
    }
    // Both text and destruction work without the owner.
    EXPECT_EQ("", statement->text()); // needs no lock
    EXPECT_NO_THROW(statement.reset());
}

} // namespace
} // namespace marlo::sqlite::test
