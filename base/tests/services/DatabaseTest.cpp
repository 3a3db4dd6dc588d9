#include <base/ApplicationDatabase.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <marlo/sqlite/SQLiteAPI.h>
#include <marlo/sqlite/SQLiteDataReader.h>
#include <marlo/sqlite/SQLiteStatement.h>

#include <gtest/gtest.h>

namespace {

using marlo::sqlite::Connection;

// Exposes what the stores built on the connection would see.
class Database : public Base::ApplicationDatabase {
public:
    using ApplicationDatabase::ApplicationDatabase;

    std::string pragma(const std::string& name)
    {
        Connection::LockType lock(*m_connection);
        const auto reader = m_connection->statement(lock, "PRAGMA " + name)->reader(lock);
        std::string value;
        reader->get(lock, 0, value);
        return value;
    }

    void execute(const std::string& sql)
    {
        Connection::LockType lock(*m_connection);
        m_connection->execute(lock, sql);
    }
};

// Any leftover file is removed, so every test opens a missing file.
std::string freshPath(const QString& name)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::TempLocation) + "/db";
    QDir().mkpath(folder);
    const QString path = folder + "/" + name;
    QFile::remove(path);
    return path.toStdString();
}

// Whether this process holds the file open.
bool openHere(const std::string& path)
{
    const QString target = QFileInfo(QString::fromStdString(path)).canonicalFilePath();
    const QDir fds("/proc/self/fd");
    for (const QString& fd : fds.entryList(QDir::Files | QDir::System))
        if (QFileInfo(fds.filePath(fd)).symLinkTarget() == target)
            return true;
    return false;
}

TEST(ApplicationDatabaseTest, MissingFileIsCreatedInWalAndExclusiveMode)
{
    const std::string path = freshPath("new.db");
    Database db(path);
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(path)));
    EXPECT_EQ(db.pragma("journal_mode"), "wal");
    EXPECT_EQ(db.pragma("locking_mode"), "exclusive");
    EXPECT_EQ(db.pragma("synchronous"), "1");  // NORMAL
    EXPECT_EQ(db.pragma("temp_store"), "2");   // MEMORY
    EXPECT_EQ(db.metadata("anything"), "");
}

TEST(ApplicationDatabaseTest, MetadataIsStoredReplacedAndKeptAcrossOpenings)
{
    const std::string path = freshPath("meta.db");
    {
        Base::ApplicationDatabase db(path);
        db.setMetadata("version", "1");
        db.setMetadata("other", "x");
        EXPECT_EQ(db.metadata("version"), "1");
        db.setMetadata("version", "2");
        EXPECT_EQ(db.metadata("version"), "2");
        EXPECT_EQ(db.metadata("other"), "x");
        db.setMetadata("empty", "");
        EXPECT_EQ(db.metadata("empty"), "");
    }
    // The file must be released once the database is destroyed.
    EXPECT_FALSE(openHere(path));
    Base::ApplicationDatabase reopened(path);
    EXPECT_EQ(reopened.metadata("version"), "2");
}

TEST(ApplicationDatabaseTest, NullValueReadsAsEmpty)
{
    Database db(freshPath("null.db"));
    db.setMetadata("key", "value");
    // A store may clear a value to NULL through the access layer.
    db.execute("UPDATE meta SET value = NULL WHERE name = 'key'");
    EXPECT_EQ(db.metadata("key"), "");
}

struct CorruptCase {
    const char* name;
    // Turns a healthy database file into a damaged one.
    void (*damage)(const QString& path);
};

// 8192 bytes of 'x' carry no database header.
void notADatabase(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QByteArray(8192, 'x'));
}

void damagedPages(const QString& path)
{
    {
        Base::ApplicationDatabase db(path.toStdString());
        // 300 rows of 200 bytes make the table span several pages; the size check below needs more
        // than four 4096-byte pages.
        for (int i = 0; i < 300; ++i)
            db.setMetadata("key" + std::to_string(i), std::string(200, 'v'));
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_GT(file.size(), 4 * 4096);
    // Scramble the middle of the table's pages, past the header page.
    file.seek(2 * 4096 + 16);
    file.write(QByteArray(3000, '\x5a'));
}

class CorruptDatabaseTest : public testing::TestWithParam<CorruptCase> {};

TEST_P(CorruptDatabaseTest, ThrowsTheChecksTextAndLetsGoOfTheFile)
{
    // The case name in the file name keeps the two cases on separate files.
    const std::string path = freshPath(QString("corrupt-%1.db").arg(GetParam().name));
    GetParam().damage(QString::fromStdString(path));
    // Removing the side files leaves only the damaged main file to open.
    QFile::remove(QString::fromStdString(path) + "-wal");
    QFile::remove(QString::fromStdString(path) + "-shm");

    std::string expected;
    {
        // The direct check supplies the text the error must carry; the probe is closed before the
        // database opens the file.
        auto probe = Connection::open(path, marlo::sqlite::ReadWrite);
        Connection::LockType lock(*probe);
        ASSERT_FALSE(probe->quick_integrity_check(lock, expected, -1));
        probe->close(lock);
    }
    ASSERT_FALSE(expected.empty());

    // Construction must throw AppDbCreationError carrying the same text and hold no handle
    // afterwards.
    try {
        Base::ApplicationDatabase db(path);
        FAIL() << "opened a damaged file";
    } catch (const Base::AppDbCreationError& error) {
        EXPECT_EQ(std::string(error.what()), expected);
    }
    EXPECT_FALSE(openHere(path));

    // The caller's recovery: move the file aside and start afresh.
    const QString aside = QString::fromStdString(path) + ".bak";
    // A .bak from an earlier run would make the rename fail.
    QFile::remove(aside);
    ASSERT_TRUE(QFile::rename(QString::fromStdString(path), aside));
    Base::ApplicationDatabase fresh(path);
    fresh.setMetadata("k", "v");
    EXPECT_EQ(fresh.metadata("k"), "v");
}

// The case name becomes the test name's suffix.
INSTANTIATE_TEST_SUITE_P(Files, CorruptDatabaseTest,
    testing::Values(CorruptCase{"notADatabase", notADatabase}, CorruptCase{"damagedPages", damagedPages}),
    [](const testing::TestParamInfo<CorruptCase>& info) { return std::string(info.param.name); });

}  // namespace
