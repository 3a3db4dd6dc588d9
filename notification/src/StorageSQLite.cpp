/*
 * Keeps notifications in one SQLite table keyed by a 16-byte UUID blob. The constructor creates
 * the table when it is missing and records the layout version. Adding and updating both go through
 * write: a row without an id is inserted under a fresh UUID, and one with an id updates that row.
 * Reading returns every decodable row and afterwards deletes rows whose ids cannot be UUIDs. Every
 * call takes the connection lock for its own work. Errors are logged rather than thrown, except
 * for the first metadata read in the constructor.
 */
#include "StorageSQLite.h"

#include <functional>
#include <optional>
#include <stdexcept>

#include <boost/exception/diagnostic_information.hpp>
#include <boost/make_shared.hpp>
#include <boost/throw_exception.hpp>

#include <marlo/UuidGenerator.h>
#include <marlo/sqlite/SQLiteDataReader.h>
#include <marlo/sqlite/SQLiteDbMetadata.h>
#include <marlo/sqlite/SQLiteStatement.h>
#include <marlo/sqlite/SQLiteTransaction.h>

namespace Notification {
namespace {

using marlo::sqlite::Connection;

// Metadata key that stores the table layout version.
const char* const versionName = "NotificationsStorageVersion";
constexpr int version = 1;
// Number of table columns. It is checked against the width of the update statement and of each
// read row.
constexpr int columns = 6;

const char* const createSql =
    "CREATE TABLE IF NOT EXISTS Notifications (id BLOB PRIMARY KEY, title TEXT, description INT, type INT, "
    "timestamp INT, attributes TEXT) WITHOUT ROWID";
const char* const insertSql =
    "INSERT INTO Notifications (id,  title,  description,  type,  timestamp,  attributes)"
    "VALUES                    (?,   ?,      ?,            ?,     ?,          ?)";
const char* const updateSql =
    "UPDATE Notifications SET title = ?, description = ?, type = ?, timestamp = ?, attributes = ? WHERE id = ?";
// Rows come back ordered by title, descending.
const char* const selectSql =
    "SELECT id, title, description, type, timestamp, attributes FROM Notifications ORDER BY title DESC";
const char* const deleteOneSql = "DELETE FROM Notifications WHERE id = ?";
const char* const deleteAllSql = "DELETE FROM Notifications";

// The bytes of the current row's id when they cannot be a UUID; nothing when
// the id is NULL, 16 bytes long, or the row lacks columns altogether.
std::optional<std::string> undecodableId(Connection::LockType& lock, const marlo::sqlite::DataReader& reader)
{
    // A short row or a NULL id gives nothing, which makes the caller rethrow and end the whole
    // read.
    if (reader.count() < columns || reader.is_null(0))
        return std::nullopt;
    const void* data = nullptr;
    std::size_t size = 0;
    reader.get(lock, 0, data, size);
    // An id of exactly 16 bytes could be a UUID, so the failure must lie in another column and the
    // row is not dropped.
    if (size == sizeof(boost::uuids::uuid))
        return std::nullopt;
    return std::string(static_cast<const char*>(data), size);
}

}  // namespace

Storage::Batch::~Batch() = default;

Storage::~Storage() = default;

std::unique_ptr<Storage::Batch> Storage::batch()
{
    // The base storage has no batching: a null result leaves each write to commit on its own.
    return nullptr;
}

boost::shared_ptr<Storage> Storage::create(const boost::shared_ptr<marlo::sqlite::Connection>& connection)
{
    return boost::make_shared<StorageSQLite>(connection);
}

StorageSQLite::StorageSQLite(const boost::shared_ptr<marlo::sqlite::Connection>& connection)
    : m_connection(connection)
{
    {
        // The value is not needed yet (there is one layout); a failure here
        // goes to the creator.
        Connection::LockType lock(*m_connection);
        // The version is read with a default of 0. Unlike the later steps, an exception here
        // leaves the constructor.
        m_connection->metadata(lock)->get<int>(lock, versionName, 0);
    }
    try {
        Connection::LockType lock(*m_connection);
        const marlo::sqlite::TransactionPtr transaction = m_connection->transaction(lock);
        try {
            // The check and the creation share one transaction. A failure rolls back and is
            // rethrown to the outer catch, which logs it.
            if (!m_connection->has_table(lock, "Notifications")) {
                m_connection->execute(lock, createSql);
                // Proves the insert text against the new table.
                m_connection->statement(lock, insertSql);
            }
            transaction->commit(lock);
        } catch (...) {
            transaction->rollback(lock);
            throw;
        }
    } catch (...) {
        logCurrentException();
    }
    // The version is written even when creating the table failed, and a failure here is only
    // logged.
    try {
        Connection::LockType lock(*m_connection);
        m_connection->metadata(lock)->set(lock, versionName, version);
    } catch (...) {
        logCurrentException();
    }
}

StorageSQLite::~StorageSQLite() = default;

namespace {

// A burst of writes costs one commit, not one each.
class TransactionBatch : public Storage::Batch {
public:
    TransactionBatch(marlo::sqlite::TransactionPtr transaction, std::function<void()> logFailure)
        : m_transaction(std::move(transaction)), m_logFailure(std::move(logFailure))
    {
    }

    // Commits when the batch goes away. A failed commit is logged and rolled back, so the
    // destructor does not throw.
    ~TransactionBatch() override
    {
        try {
            m_transaction->commit();
        } catch (...) {
            m_logFailure();
            m_transaction->rollback();
        }
    }

private:
    marlo::sqlite::TransactionPtr m_transaction;
    std::function<void()> m_logFailure;
};

}  // namespace

std::unique_ptr<Storage::Batch> StorageSQLite::batch()
{
    try {
        Connection::LockType lock(*m_connection);
        // The lock ends when this returns, but the transaction lives on in the batch. The logging
        // callback holds this, so the batch must not outlive the storage.
        return std::make_unique<TransactionBatch>(m_connection->transaction(lock), [this] { logCurrentException(); });
    } catch (...) {
        logCurrentException();
        return nullptr;
    }
}

boost::uuids::uuid StorageSQLite::addNotification(const Notification& notification)
{
    // Clearing the id sends write down the insert path, which gives the row a new UUID.
    Notification added = notification;
    added.id = boost::none;
    return write(added);
}

boost::uuids::uuid StorageSQLite::updateNotification(const Notification& notification)
{
    return write(notification);
}

boost::uuids::uuid StorageSQLite::write(const Notification& notification)
{
    // The attributes column is always written as an empty string.
    NotificationDatabaseEntry row{notification.id, notification.title, notification.description, notification.type,
                                  notification.timestamp, std::string()};
    // Stays the null UUID only if an update fails before the id is read. An insert returns its new
    // id even when executing it fails.
    boost::uuids::uuid id = marlo::generateNullUuid();
    try {
        Connection::LockType lock(*m_connection);
        marlo::sqlite::StatementPtr statement;
        if (row.id) {
            id = *row.id;
            statement = m_connection->statement(lock, updateSql);
            // The update needs six placeholders, and fewer throws before anything is bound.
            if (statement->count() < columns)
                BOOST_THROW_EXCEPTION(std::runtime_error("sqlite: too many fields expected"));
            // Row fields 1 to 5 fill the SET placeholders from index 0, and the id fills the last
            // one, the WHERE placeholder.
            statement->bind<1, 2, 3, 4, 5>(lock, row, 0);
            statement->bind(lock, 5, *row.id);
        } else {
            id = marlo::generateUuid();
            row.id = id;
            statement = m_connection->statement(lock, insertSql);
            // The whole row is bound in column order, with the fresh id first.
            statement->bind(lock, row);
        }
        statement->execute(lock);
    } catch (...) {
        logCurrentException();
    }
    return id;
}

std::vector<Storage::Notification> StorageSQLite::notifications()
{
    std::vector<NotificationDatabaseEntry> rows;
    std::vector<std::string> undecodable;
    try {
        Connection::LockType lock(*m_connection);
        const marlo::sqlite::StatementPtr statement = m_connection->statement(lock, selectSql);
        for (auto reader = statement->reader(lock); !reader->eof(); reader->next(lock)) {
            NotificationDatabaseEntry row;
            try {
                reader->get(lock, row);
            } catch (...) {
                // One broken row must not cost the others: it is dropped on
                // its own. Anything else ends the read.
                std::optional<std::string> id = undecodableId(lock, *reader);
                if (!id)
                    throw;
                logCurrentException();
                undecodable.push_back(std::move(*id));
                continue;
            }
            rows.push_back(std::move(row));
        }
    } catch (...) {
        // A busy or failing database says nothing about the rows: keep them.
        logCurrentException();
        // On failure the rows read so far are discarded and no undecodable row is deleted.
        return {};
    }
    // Deletion waits until the read's lock is released, since removeRow takes the lock again for
    // each row.
    for (const std::string& id : undecodable)
        removeRow(id.data(), id.size());

    std::vector<Notification> result;
    result.reserve(rows.size());
    for (NotificationDatabaseEntry& row : rows) {
        // A row with a NULL id comes back with the null UUID.
        result.push_back(Notification{row.id ? *row.id : marlo::generateNullUuid(), std::move(row.title),
                                      std::move(row.description), row.type, row.timestamp});
    }
    return result;
}

void StorageSQLite::removeNotification(const boost::uuids::uuid& id)
{
    // Deletes by the 16 raw bytes, the form in which insert stores the id.
    removeRow(id.data, sizeof(id.data));
}

void StorageSQLite::removeRow(const void* id, std::size_t size)
{
    try {
        Connection::LockType lock(*m_connection);
        const marlo::sqlite::StatementPtr statement = m_connection->statement(lock, deleteOneSql);
        statement->bind(lock, 0, id, size);
        statement->execute(lock);
    } catch (...) {
        logCurrentException();
    }
}

void StorageSQLite::clearNotifications()
{
    try {
        Connection::LockType lock(*m_connection);
        m_connection->execute(lock, deleteAllSql);
    } catch (...) {
        logCurrentException();
    }
}

// Does nothing, because version 1 is the only layout.
void StorageSQLite::migrate(int, int) {}

void StorageSQLite::logCurrentException() const
{
    // Called only inside catch blocks, so the exception being handled supplies the diagnostic text
    // logged at error level.
    m_logger.write(boost::log::trivial::error, "Error: " + boost::current_exception_diagnostic_information());
}

}  // namespace Notification
