/*
 * Wraps one prepared statement handle, holding its connection only weakly. Each call that takes a
 * LockType first confirms the lock owns the live owner connection. String and blob values are
 * bound to parameters. execute runs statements that return no rows and reports changed rows.
 * reader creates a DataReader for statements that return rows. The destructor finalizes the handle
 * under the connection's own mutex.
 */
#include <marlo/sqlite/SQLiteStatement.h>

#include <marlo/MakeSharedHelper.h>
#include <marlo/sqlite/SQLiteDataReader.h>

#include <boost/make_shared.hpp>

#include <climits>
#include <mutex>
#include <sqlite3.h>

namespace marlo::sqlite {

Statement::Statement(const ConnectionPtr& connection)
    : api_(SQLiteAPI::instance())
    , connection_(connection)
{
}

// Finalizing under the connection's lock keeps it from overlapping locked use by other threads;
// the mutex is recursive, so a thread already holding it does not deadlock.
Statement::~Statement()
{
    if (!handle_)
        return;
    // Without the connection there is no lock to take; leave the handle alone.
    const ConnectionPtr connection = connection_.lock();
    if (!connection)
        return;
    std::lock_guard<Connection> guard(*connection);
    api_->finalize(handle_);
}

ConnectionPtr Statement::owner() const
{
    ConnectionPtr connection = connection_.lock();
    if (!connection)
        BOOST_THROW_EXCEPTION(std::runtime_error("sqlite statement: owner is dead"));
    return connection;
}

void Statement::checkLock(LockType& lock, const ConnectionPtr& connection)
{
    // owner() throws first if the connection is gone, so a dead owner reports "owner is dead"
    // rather than a wrong lock.
    if (!lock.owns_lock(connection.get()))
        BOOST_THROW_EXCEPTION(std::runtime_error("sqlite statement: wrong lock"));
}

void Statement::checkLock(LockType& lock) const { checkLock(lock, owner()); }

// text and count read the handle without any lock check.
std::string Statement::text() const { return api_->sql(handle_); }

int Statement::count() const { return api_->parameter_count(handle_); }

std::string Statement::expanded_text(LockType& lock) const
{
    checkLock(lock);
    std::string text;
    api_->expanded_sql(handle_, text);
    return text;
}

void Statement::reset(LockType& lock)
{
    checkLock(lock);
    api_->reset(handle_);
}

void Statement::bind(LockType& lock, int index, const std::string& value) const
{
    checkLock(lock);
    // Lengths above INT_MAX would overflow the int overload, so they go through the 64-bit one
    // with an explicit UTF-8 encoding.
    if (value.size() > static_cast<std::size_t>(INT_MAX))
        api_->bind(handle_, index, value.data(), static_cast<std::uint64_t>(value.size()),
                   static_cast<unsigned char>(SQLITE_UTF8), false);
    else
        api_->bind(handle_, index, value.data(), static_cast<int>(value.size()), false);
}

void Statement::bind(LockType& lock, int index, std::string&& value) const
{
    checkLock(lock);
    if (value.size() > static_cast<std::size_t>(INT_MAX))
        api_->bind(handle_, index, value.data(), static_cast<std::uint64_t>(value.size()),
                   static_cast<unsigned char>(SQLITE_UTF8), true);
    else
        api_->bind(handle_, index, value.data(), static_cast<int>(value.size()), true);
}

void Statement::bind(LockType& lock, int index, const char* value) const
{
    checkLock(lock);
    api_->bind(handle_, index, value, -1, false);
}

void Statement::bind(LockType& lock, int index) const
{
    checkLock(lock);
    api_->bind(handle_, index);
}

void Statement::bind(LockType& lock, int index, const void* data, std::size_t size, bool transient) const
{
    checkLock(lock);
    api_->bind(handle_, index, data, static_cast<std::uint64_t>(size), transient);
}

int Statement::execute(LockType& lock) const
{
    const ConnectionPtr connection = owner();
    connection->checkLock(lock);
    // A true step means a row came back, which belongs to the reader path; otherwise the
    // changed-row count is returned.
    if (api_->step(handle_))
        BOOST_THROW_EXCEPTION(std::runtime_error("statement: use data reader interface"));
    return connection->changes(lock);
}

DataReaderPtr Statement::reader(LockType& lock)
{
    checkLock(lock);
    const ConnectionPtr connection = owner();
    const DataReaderPtr reader =
        boost::make_shared<MakeSharedHelper<DataReader>>(boost::shared_ptr<const Statement>(shared_from_this()),
                                                         connection);
    // One step happens here, so a query with no rows gives a reader whose eof() is already true.
    reader->next(lock);
    return reader;
}

} // namespace marlo::sqlite
