/*
 * Tests the notification store against a real SQLite file: the table and version row it creates,
 * and how rows are written, read back, updated, removed and cleared. It also covers rows and
 * tables the store did not write itself. Each test opens the store through the fixture's
 * connection and checks the file through Peek, a second plain connection that also plants odd rows
 * and holds locks. Failing reads and writes here log an error and return rather than throw, so
 * errors are checked through LogCapture.
 */
#include <notification/Storage.h>

#include <algorithm>
#include <string>
#include <vector>

#include <boost/optional/optional_io.hpp>
#include <boost/uuid/uuid_io.hpp>
#include <gtest/gtest.h>

#include <marlo/UuidGenerator.h>

#include "support/LogCapture.h"
#include "support/TempDatabase.h"

namespace {

using Record = Notification::Storage::Notification;

// Writes the id as an SQLite blob literal in lowercase hex without dashes, the same form
// Peek::rows gives for blob columns, so ids can be compared with raw rows.
std::string blob(const boost::uuids::uuid& id)
{
    std::string hex = boost::uuids::to_string(id);
    hex.erase(std::remove(hex.begin(), hex.end(), '-'), hex.end());
    return "x'" + hex + "'";
}

Record record(const std::string& title, const std::string& description = "text", int type = 1,
              std::int64_t timestamp = 1700000000)
{
    // No id, so the store chooses one when adding.
    return Record{boost::none, title, description, type, timestamp};
}

std::vector<std::string> titles(const std::vector<Record>& records)
{
    std::vector<std::string> out;
    for (const auto& r : records)
        out.push_back(r.title);
    return out;
}

class StorageTest : public testing::Test {
protected:
    boost::shared_ptr<marlo::sqlite::Connection> open() { return database.open(); }

    marlo::test::TempDatabase database;
    // Declared after database, so database is already constructed when path is read.
    const std::string path = database.path();
};

TEST_F(StorageTest, CreationMakesTheTableAndWritesVersionOneEachTime)
{
    {
        const auto store = Notification::Storage::create(open());
        // The scope ends the first store before the file is inspected and reopened.
        store->addNotification(record("kept"));
    }
    marlo::test::Peek peek(path);
    EXPECT_EQ(peek.value("SELECT sql FROM sqlite_master WHERE name = 'Notifications'"),
              "CREATE TABLE Notifications (id BLOB PRIMARY KEY, title TEXT, description INT, type INT, "
              "timestamp INT, attributes TEXT) WITHOUT ROWID");
    EXPECT_EQ(peek.value("SELECT value FROM meta WHERE name = 'NotificationsStorageVersion'"), "1");

    // Sets the version to 7 by hand. A second create must write 1 back, update the single meta row
    // instead of adding another, and keep the existing notification row.
    peek.exec("UPDATE meta SET value = 7 WHERE name = 'NotificationsStorageVersion'");
    const auto again = Notification::Storage::create(open());
    EXPECT_EQ(peek.value("SELECT value FROM meta WHERE name = 'NotificationsStorageVersion'"), "1");
    EXPECT_EQ(peek.value("SELECT count(*) FROM meta"), "1");
    EXPECT_EQ(titles(again->notifications()), std::vector<std::string>{"kept"});
}

TEST_F(StorageTest, AddedRowHoldsTheVersionFourIdBytesAndEmptyAttributes)
{
    const auto store = Notification::Storage::create(open());
    // The returned id is a random (version 4) RFC 4122 UUID.
    const boost::uuids::uuid id = store->addNotification(Record{marlo::generateUuid(), "Title", "Body", 5, 1700000123});
    EXPECT_EQ(id.version(), boost::uuids::uuid::version_random_number_based);
    EXPECT_EQ(id.variant(), boost::uuids::uuid::variant_rfc_4122);

    marlo::test::Peek peek(path);
    const auto rows = peek.rows("SELECT id, title, description, type, timestamp, attributes, typeof(attributes), "
                                "length(id) FROM Notifications");
    ASSERT_EQ(rows.size(), 1u);
    // The id is stored as a 16-byte blob and the attributes as empty text, not NULL.
    EXPECT_EQ(rows[0], (std::vector<std::string>{blob(id), "Title", "Body", "5", "1700000123", "", "text", "16"}));

    const auto read = store->notifications();
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].id, id);
    EXPECT_EQ(read[0].type, 5);
    EXPECT_EQ(read[0].timestamp, 1700000123);
}

TEST_F(StorageTest, DescriptionsComeBackAsTheIntegerColumnStoredThem)
{
    struct Case {
        std::string written;
        std::string read;
    };
    // The description column is declared INT, so SQLite's integer affinity turns text that reads
    // as a number into a number. "007" becomes 7, "4.50" becomes 4.5 and "1e3" becomes 1000, while
    // hexadecimal "0x10", sentences and the empty string stay text.
    const std::vector<Case> cases = {
        {"42", "42"},
        {"007", "7"},
        {"4.50", "4.5"},
        {"1e3", "1000"},
        {"Compression finished in 42 s.", "Compression finished in 42 s."},
        {"0x10", "0x10"},
        {"", ""},
    };
    const auto store = Notification::Storage::create(open());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        // Cleared each time, so every case reads back exactly one row.
        store->clearNotifications();
        store->addNotification(record("t", c.written));
        const auto read = store->notifications();
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(read[0].description, c.read);
    }
}

TEST_F(StorageTest, RowsComeBackByTitleDescendingInByteOrder)
{
    const auto store = Notification::Storage::create(open());
    // Rows are ordered by title, descending in byte order, and the timestamp plays no part. The
    // title starting with byte 0xc3 sorts above any ASCII title, "ab" sorts above its prefix "a",
    // and lowercase sorts above uppercase. "0 newest" comes last despite its later timestamp of
    // 999, because '0' is below 'B'.
    for (const char* title : {"b", "B", "a", "\xc3\xa9t\xc3\xa9", "ab"})
        store->addNotification(record(title, "x", 1, 100));
    store->addNotification(record("0 newest", "x", 1, 999));
    EXPECT_EQ(titles(store->notifications()),
              (std::vector<std::string>{"\xc3\xa9t\xc3\xa9", "b", "ab", "a", "B", "0 newest"}));
}

TEST_F(StorageTest, NullIdReadsAsTheZeroUuid)
{
    // Only a table made with a rowid (an older file) lets its key be NULL;
    // the store keeps the table it finds.
    marlo::test::Peek(path).exec(marlo::test::tableWithRowid);
    // create keeps this existing table instead of replacing it.
    const auto store = Notification::Storage::create(open());
    // Allowed because in a rowid table a primary key that is not an integer may hold NULL.
    marlo::test::Peek(path).exec("INSERT INTO Notifications VALUES (NULL, 'orphan', 'd', 1, 5, '')");
    const auto read = store->notifications();
    ASSERT_EQ(read.size(), 1u);
    // A NULL id reads as the nil UUID instead of failing the row.
    EXPECT_EQ(read[0].id, marlo::generateNullUuid());
    EXPECT_EQ(read[0].title, "orphan");
}

TEST_F(StorageTest, ShortIdRowIsDroppedAloneAndTheOthersComeBack)
{
    const auto store = Notification::Storage::create(open());
    store->addNotification(record("a good one"));
    store->addNotification(record("z good one"));
    marlo::test::Peek peek(path);
    // A 15-byte id, one byte short of a UUID.
    peek.exec("INSERT INTO Notifications VALUES (x'000102030405060708090a0b0c0d0e', 'm broken', 'd', 1, 5, '')");

    marlo::test::LogCapture capture;
    // Reading drops the broken row and returns the others in their usual order, logging one error
    // for it.
    EXPECT_EQ(titles(store->notifications()), (std::vector<std::string>{"z good one", "a good one"}));
    const auto errors = capture.containing("Error: ");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].message.find("sqlite: invalid object size"), std::string::npos);
    EXPECT_EQ(errors[0].severity, boost::log::trivial::error);
    EXPECT_EQ(errors[0].channel, "app_Vexo");
    EXPECT_EQ(errors[0].className, "StorageSQLite");

    // The broken row is also deleted from the file, so the next read returns just the two good
    // rows.
    EXPECT_EQ(peek.value("SELECT count(*) FROM Notifications"), "2");
    EXPECT_EQ(peek.value("SELECT count(*) FROM Notifications WHERE title = 'm broken'"), "0");
    EXPECT_EQ(titles(store->notifications()).size(), 2u);
}

TEST_F(StorageTest, BusyDatabaseFailsTheReadAndEveryRowSurvives)
{
    const auto store = Notification::Storage::create(open());
    store->addNotification(record("one"));
    store->addNotification(record("two"));

    marlo::test::Peek holder(path);
    // Checked because only in rollback-journal mode does an exclusive lock keep other connections
    // from reading.
    ASSERT_EQ(holder.value("PRAGMA journal_mode"), "delete");
    holder.exec("BEGIN EXCLUSIVE");
    {
        marlo::test::LogCapture capture;
        // The read under the lock returns nothing and logs a single error whose text carries
        // SQLite code 5, the busy code.
        EXPECT_TRUE(store->notifications().empty());
        const auto errors = capture.containing("Error: ");
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].message.find("errinfo_sqlite_code_*] = 5\n"), std::string::npos) << errors[0].message;

        // A write meanwhile keeps its id and leaves no row behind.
        const boost::uuids::uuid id = store->addNotification(record("lost"));
        // The write still returns an id that is not the nil UUID, and it logs a second error.
        EXPECT_NE(id, marlo::generateNullUuid());
        EXPECT_EQ(capture.containing("Error: ").size(), 2u);
    }
    holder.exec("COMMIT");

    // Once the lock is released both earlier rows read back and "lost" is absent; the failed read
    // deleted nothing.
    EXPECT_EQ(titles(store->notifications()), (std::vector<std::string>{"two", "one"}));
}

TEST_F(StorageTest, UpdateWritesByIdOrAddsWithoutOne)
{
    const auto store = Notification::Storage::create(open());
    const boost::uuids::uuid first = store->addNotification(record("first"));

    // An existing id is updated in place and returned.
    const boost::uuids::uuid same = store->updateNotification(Record{first, "renamed", "new", 6, 42});
    EXPECT_EQ(same, first);

    const boost::uuids::uuid unknown = marlo::generateUuid();
    // An unknown id is returned as given, but no row is written for it, as the final table shows.
    EXPECT_EQ(store->updateNotification(Record{unknown, "ghost", "x", 1, 1}), unknown);

    // Without an id, the update adds a row under a new random id.
    const boost::uuids::uuid added = store->updateNotification(record("added"));
    EXPECT_NE(added, first);
    EXPECT_EQ(added.version(), boost::uuids::uuid::version_random_number_based);

    marlo::test::Peek peek(path);
    EXPECT_EQ(peek.rows("SELECT id, title, description, type, timestamp FROM Notifications ORDER BY title"),
              (std::vector<std::vector<std::string>>{{blob(added), "added", "text", "1", "1700000000"},
                                                     {blob(first), "renamed", "new", "6", "42"}}));
}

TEST_F(StorageTest, RemoveAndClear)
{
    const auto store = Notification::Storage::create(open());
    const boost::uuids::uuid a = store->addNotification(record("a"));
    store->addNotification(record("b"));
    store->addNotification(record("c"));

    marlo::test::LogCapture capture;
    // Removing an id that is not stored logs no error.
    store->removeNotification(marlo::generateUuid());
    store->removeNotification(a);
    EXPECT_EQ(titles(store->notifications()), (std::vector<std::string>{"c", "b"}));
    store->clearNotifications();
    EXPECT_TRUE(store->notifications().empty());
    EXPECT_TRUE(capture.containing("Error: ").empty());
}

TEST_F(StorageTest, TableOfAnotherShapeIsLoggedAndLeftAlone)
{
    // A table of another shape is already present, and create leaves it as it is.
    marlo::test::Peek(path).exec("CREATE TABLE Notifications (id BLOB PRIMARY KEY, title TEXT)");
    marlo::test::LogCapture capture;
    const auto store = Notification::Storage::create(open());
    store->addNotification(record("x"));
    EXPECT_TRUE(store->notifications().empty());
    const auto errors = capture.containing("Error: ");
    // The insert and the select each log one error naming the missing description column, and the
    // read returns nothing.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].message.find("Notifications has no column named description"), std::string::npos)
        << errors[0].message;
    EXPECT_NE(errors[1].message.find("no such column: description"), std::string::npos) << errors[1].message;
    // The version row is still written as 1.
    EXPECT_EQ(marlo::test::Peek(path).value("SELECT value FROM meta WHERE name = 'NotificationsStorageVersion'"), "1");
}

}  // namespace
