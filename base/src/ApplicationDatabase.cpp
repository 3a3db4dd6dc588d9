#include <base/ApplicationDatabase.h>

#include <utility>

#include <marlo/sqlite/SQLiteAPI.h>
#include <marlo/sqlite/SQLiteDataReader.h>
#include <marlo/sqlite/SQLiteDbMetadata.h>
#include <marlo/sqlite/SQLiteStatement.h>

namespace Base {

using marlo::sqlite::Connection;

AppDbCreationError::AppDbCreationError(std::string text)
    : m_text(std::move(text))
{
}

const char* AppDbCreationError::what() const noexcept
{
    return m_text.c_str();
}

ApplicationDatabase::ApplicationDatabase(const std::string& path)
    : m_connection(Connection::open(path, marlo::sqlite::ReadWrite | marlo::sqlite::Create))
{
    Connection::LockType lock(*m_connection);
    std::string problem;
    if (!m_connection->quick_integrity_check(lock, problem, -1)) {
        // No handle may stay open: the caller moves the file aside next.
        m_connection->close(lock);
        throw AppDbCreationError(problem);
    }
    // Exclusive locking keeps the file locks for this connection's whole life. WAL with NORMAL
    // synchronous needs fewer syncs than full synchronous.
    for (const char* pragma : {"PRAGMA locking_mode = EXCLUSIVE", "PRAGMA synchronous = NORMAL",
                               "PRAGMA journal_mode = WAL", "PRAGMA temp_store = MEMORY"})
        m_connection->execute(lock, pragma);
}

ApplicationDatabase::~ApplicationDatabase()
{
    if (!m_connection)
        return;
    try {
        Connection::LockType lock(*m_connection);
        m_connection->close(lock);
    } catch (...) {
        // Statements of a derived store may still be alive; the connection's
        // own destructor tries again.
    }
}

namespace {

// Creates the table on first use.
marlo::sqlite::MetadataPtr metadataOf(Connection& connection)
{
    Connection::LockType lock(connection);
    return connection.metadata(lock);
}

}  // namespace

std::string ApplicationDatabase::metadata(const std::string& key) const
{
    // metadataOf's lock is released on return, so the query takes a separate lock on the metadata
    // object's owning connection.
    const marlo::sqlite::ConnectionPtr owner = metadataOf(*m_connection)->owner();
    Connection::LockType lock(*owner);
    const auto query = owner->statement(lock, "SELECT value FROM meta WHERE name = ?");
    query->bind(lock, 0, key);
    const auto reader = query->reader(lock);
    std::string value;
    // A missing name and a NULL value both give an empty string, which the caller cannot tell from
    // a stored empty value.
    if (reader->eof() || reader->is_null(lock, 0))
        return value;
    reader->get(lock, 0, value);
    return value;
}

void ApplicationDatabase::setMetadata(const std::string& key, const std::string& value)
{
    const marlo::sqlite::MetadataPtr meta = metadataOf(*m_connection);
    const marlo::sqlite::ConnectionPtr owner = meta->owner();
    Connection::LockType lock(*owner);
    meta->set(lock, key, value);
}

}  // namespace Base
