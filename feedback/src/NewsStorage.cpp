/*
 * Keeps one state value per news id in an SQLite table named News, behind the NewsStorage
 * interface that create hands out as a StorageSQLite. The constructor brings the schema up to date
 * in a fixed order: it reads the stored schema version, creates the table if it is missing, runs
 * migration steps when the version differs, and then records the current version. Each read and
 * write takes the connection's lock for its statements, and failures in table creation, migration,
 * version writing and setState are logged through logFailure.
 */
#include <feedback/NewsStorage.h>

#include <exception>

#include <boost/exception/diagnostic_information.hpp>
#include <boost/make_shared.hpp>

#include <marlo/sqlite/SQLiteDataReader.h>
#include <marlo/sqlite/SQLiteDbMetadata.h>
#include <marlo/sqlite/SQLiteStatement.h>
#include <marlo/sqlite/SQLiteTransaction.h>

namespace Feedback {

namespace {

using LockType = marlo::sqlite::Connection::LockType;

// Ids are stored as the text QUuid::toString gives, so state and setState must both use this same
// form for lookups to match.
std::string idText(const QUuid& id)
{
    return id.toString().toStdString();
}

}  // namespace

boost::shared_ptr<NewsStorage> NewsStorage::create(boost::shared_ptr<marlo::sqlite::Connection> connection)
{
    return boost::make_shared<StorageSQLite>(std::move(connection));
}

StorageSQLite::StorageSQLite(boost::shared_ptr<marlo::sqlite::Connection> connection)
    : m_connection(std::move(connection))
{
    // A table created just now sets version to currentVersion inside createTable, so a fresh
    // database skips migration; -1 (no version stored) is passed on and migrate ignores it.
    int version = storedVersion();
    createTable(version);
    if (version != currentVersion)
        migrate(version, currentVersion);
    writeVersion();
}

int StorageSQLite::storedVersion() const
{
    marlo::sqlite::MetadataPtr metadata;
    {
        LockType lock(*m_connection);
        metadata = m_connection->metadata(lock);
    }
    // The current key is read first, with oldVersionKey as the fallback; -1 means neither is
    // stored.
    const int version = metadata->get(versionKey, -1);
    return version != -1 ? version : metadata->get(oldVersionKey, -1);
}

void StorageSQLite::createTable(int& version)
{
    LockType lock(*m_connection);
    marlo::sqlite::TransactionPtr transaction;
    try {
        transaction = m_connection->transaction(lock);
        if (!m_connection->has_table(lock, "News")) {
            m_connection->execute(lock, "CREATE TABLE IF NOT EXISTS News (id BLOB PRIMARY KEY, state INT) WITHOUT ROWID");
            version = currentVersion;
        }
        transaction->commit(lock);
    } catch (const std::exception&) {
        if (transaction)
            transaction->rollback(lock);
        logFailure("Error: ");
    }
}

void StorageSQLite::writeVersion()
{
    try {
        marlo::sqlite::MetadataPtr metadata;
        {
            LockType lock(*m_connection);
            metadata = m_connection->metadata(lock);
        }
        metadata->set(versionKey, currentVersion);
    } catch (const std::exception&) {
        logFailure("Error: ");
    }
}

void StorageSQLite::migrate(int from, int to)
{
    // Stored versions of zero or below, including -1 for none, and versions already current or
    // newer run no step.
    if (from <= 0 || from >= to)
        return;
    const auto steps = migrationSteps(from, to);
    if (steps.empty())
        return;
    marlo::sqlite::TransactionPtr transaction;
    try {
        {
            LockType lock(*m_connection);
            transaction = m_connection->transaction(lock);
        }
        for (const auto& step : steps)
            step();
        transaction->commit();
    } catch (const std::exception&) {
        if (transaction)
            transaction->rollback();
        logFailure("Migration error: ");
    }
}

std::vector<boost::function<void()>> StorageSQLite::migrationSteps(int from, int to)
{
    std::vector<boost::function<void()>> steps;
    // Only version 1 has a step: going from 1 to 2 or later renames the column, while any later
    // start gives an empty list and migrate returns early.
    if (from == 1 && to >= 2)
        steps.emplace_back([this] { renameWatchedToState(); });
    return steps;
}

void StorageSQLite::renameWatchedToState()
{
    try {
        {
            LockType lock(*m_connection);
            m_connection->execute(lock, "ALTER TABLE News RENAME COLUMN watched to state");
        }
        LockType lock(*m_connection);
        // The old column held 1 for a watched item, so after the rename those rows are rewritten
        // to the Watched enumerator's value, which state() then reads as a State.
        const auto update = m_connection->statement(lock, "UPDATE News SET state = ? WHERE state = 1");
        update->bind(lock, 0, static_cast<int>(Watched));
        update->execute(lock);
    } catch (const std::exception&) {
        logFailure("Error: ");
    }
}

boost::optional<NewsStorage::State> StorageSQLite::state(const QUuid& id) const
{
    LockType lock(*m_connection);
    const auto query = m_connection->statement(lock, "SELECT id, state FROM News WHERE id = ?");
    query->bind(lock, 0, idText(id));
    const auto reader = query->reader(lock);
    // An id that was never written gives boost::none rather than a default state.
    if (reader->eof())
        return boost::none;
    NewsFragmentDatabaseEntry entry;
    reader->get(lock, entry);
    return static_cast<State>(entry.state);
}

void StorageSQLite::setState(const QUuid& id, State state)
{
    try {
        LockType lock(*m_connection);
        const NewsFragmentDatabaseEntry entry{idText(id), static_cast<int>(state)};
        // Upsert: a new id inserts a row and an existing one only has its state replaced, so each
        // id keeps a single row.
        const auto write = m_connection->statement(lock,
            "INSERT INTO News (id,  state)VALUES           (?,   ?)ON CONFLICT(id) DO UPDATE SET state=excluded.state");
        write->bind(lock, entry);
        write->execute(lock);
    } catch (const std::exception&) {
        logFailure("Error: ");
    }
}

void StorageSQLite::logFailure(const char* prefix) const
{
    // current_exception_diagnostic_information describes the exception in flight, so this is
    // called only from inside catch blocks, as every caller here does.
    m_logger.write(boost::log::trivial::error, prefix + boost::current_exception_diagnostic_information(true));
}

}  // namespace Feedback
