/*
 * Wraps one SQLite database handle behind a recursive mutex, and each operation takes a LockType
 * that must own this connection before the handle is touched. Statements are prepared from the
 * connection and hold it through shared_from_this, so a Connection must be owned by a shared
 * pointer, which open arranges. The small helper count_query prepares a statement, binds string
 * parameters and reads one integer. That helper serves the table, index and column checks.
 * Integrity checks read every result row. Backup copies pages between this handle and a second
 * connection opened on a file.
 */
#include <marlo/sqlite/SQLiteConnection.h>

#include <marlo/MakeSharedHelper.h>
#include <marlo/sqlite/SQLiteAPI.h>
#include <marlo/sqlite/SQLiteDataReader.h>
#include <marlo/sqlite/SQLiteStatement.h>

#include <boost/algorithm/string/join.hpp>
#include <boost/exception/diagnostic_information.hpp>
#include <boost/format.hpp>
#include <boost/fusion/include/vector.hpp>
#include <boost/make_shared.hpp>
#include <boost/throw_exception.hpp>

#include <mutex>
#include <stdexcept>
#include <vector>

namespace marlo::sqlite {

namespace {

std::string format_integrity_check_query(const char* pattern, int limit)
{
    return (boost::format(pattern) % limit).str();
}

// Parameters bind in vector order at zero-based indices, so the first pointer goes to index 0; the
// pointed-to strings must outlive the call.
int count_query(Connection& connection, Connection::LockType& lock, const std::string& sql,
                const std::vector<const std::string*>& parameters)
{
    const StatementPtr statement = connection.statement(lock, sql);
    for (std::size_t i = 0; i < parameters.size(); ++i)
        statement->bind(lock, static_cast<int>(i), *parameters[i]);
    // Stays -1 when the query yields no row, so callers testing "> 0" or "== 1" read that as
    // false.
    int count = -1;
    const DataReaderPtr reader = statement->reader(lock);
    // The reader has already stepped to the first row when created, so eof here means the query
    // returned nothing.
    if (!reader->eof())
        reader->get(lock, boost::fusion::vector<int&>(count));
    return count;
}

} // namespace

Connection::Connection()
    : api_(SQLiteAPI::instance())
{
}

Connection::~Connection()
{
    // Takes the same mutex as lock(), so closing cannot overlap another thread's locked use; being
    // recursive, the owning thread may still hold it.
    std::lock_guard<boost::recursive_mutex> guard(mutex_);
    if (db_) {
        try {
            api_->close(db_);
            // Reached only if close did not throw; otherwise db_ keeps the handle.
            db_ = nullptr;
        } catch (...) {
            // SQLite refused (statements still alive); nothing more to do here.
        }
    }
}

ConnectionPtr Connection::open(const std::string& path, int flags)
{
    // On failure the new object goes away and its destructor closes whatever
    // handle SQLite left behind.
    const ConnectionPtr connection = boost::make_shared<MakeSharedHelper<Connection>>();
    // The API writes the new handle straight into db_.
    connection->api_->open(path, flags, &connection->db_);
    return connection;
}

// lock and unlock let a Connection serve as a lockable, as the std::lock_guard<Connection> in the
// Statement destructor relies on.
void Connection::lock() { mutex_.lock(); }

void Connection::unlock() { mutex_.unlock(); }

void Connection::checkLock(LockType& lock) const
{
    // Every method taking a LockType passes through here, directly or via handle(), before
    // touching db_.
    if (!lock.owns_lock(this))
        BOOST_THROW_EXCEPTION(std::runtime_error("connection: invalid lock"));
}

sqlite3* Connection::handle(LockType& lock) const
{
    checkLock(lock);
    // SQLite must never see a null handle: several calls would crash on it.
    if (!db_)
        BOOST_THROW_EXCEPTION(std::runtime_error("connection: database is closed"));
    return db_;
}

// Closing twice is harmless; if the API close throws, db_ is left set and the connection still
// reports open.
void Connection::close(LockType& lock)
{
    checkLock(lock);
    if (!db_)
        return;
    api_->close(db_);
    db_ = nullptr;
}

bool Connection::is_open(LockType& lock) const
{
    checkLock(lock);
    return db_ != nullptr;
}

// "main" names the primary database of the connection.
bool Connection::is_readonly(LockType& lock) const { return api_->readonly(handle(lock), "main"); }

std::string Connection::filename(LockType& lock) const
{
    // SQLite gives no name for temporary and in-memory databases.
    const char* name = api_->filename(handle(lock), "main");
    return name ? std::string(name) : std::string();
}

int Connection::changes(LockType& lock) const { return api_->changes(handle(lock)); }

std::int64_t Connection::last_insert_rowid(LockType& lock) const { return api_->last_insert_rowid(handle(lock)); }

int Connection::execute(LockType& lock, const std::string& sql)
{
    api_->execute(handle(lock), sql);
    // The returned count comes from changes() after the SQL has run.
    return changes(lock);
}

StatementPtr Connection::statement(LockType& lock, const std::string& sql)
{
    sqlite3* db = handle(lock);
    // The statement holds this connection before prepare runs, and prepare writes its handle
    // straight into the statement.
    const StatementPtr statement = boost::make_shared<MakeSharedHelper<Statement>>(shared_from_this());
    api_->prepare(db, sql, &statement->handle_);
    return statement;
}

bool Connection::has_table(LockType& lock, const std::string& table)
{
    checkLock(lock);
    return count_query(*this, lock, "SELECT count(*) FROM pragma_table_info(?)", {&table}) > 0;
}

bool Connection::has_index(LockType& lock, const std::string& table, const std::string& index)
{
    checkLock(lock);
    // Index names are unique, so a match yields exactly one row.
    return count_query(*this, lock, "SELECT count(*) FROM pragma_index_list(?) WHERE name = ?", {&table, &index}) ==
           1;
}

bool Connection::has_column(LockType& lock, const std::string& table, const std::string& column)
{
    checkLock(lock);
    return count_query(*this, lock, "SELECT count(*) FROM pragma_table_info(?) WHERE name = ?", {&table, &column}) ==
           1;
}

bool Connection::quick_integrity_check(LockType& lock, std::string& message, int limit)
{
    checkLock(lock);
    const std::string query =
        limit < 0 ? std::string("PRAGMA quick_check") : format_integrity_check_query("PRAGMA quick_check(%1%)", limit);
    return do_integrity_check(lock, message, query);
}

bool Connection::full_integrity_check(LockType& lock, std::string& message, int limit)
{
    checkLock(lock);
    const std::string query = limit < 0 ? std::string("PRAGMA integrity_check")
                                        : format_integrity_check_query("PRAGMA integrity_check(%1%)", limit);
    return do_integrity_check(lock, message, query);
}

// Collects column 0 of each row; exactly one row reading "ok" is a pass and leaves message
// untouched. Otherwise all rows are joined with newlines, so rows "a" and "b" give "a\nb". Any
// exception also yields false, with its diagnostic text.
bool Connection::do_integrity_check(LockType& lock, std::string& message, const std::string& query)
{
    try {
        std::vector<std::string> rows;
        const StatementPtr statement = this->statement(lock, query);
        for (const DataReaderPtr reader = statement->reader(lock); !reader->eof(); reader->next(lock)) {
            std::string row;
            reader->get(lock, 0, row);
            rows.push_back(std::move(row));
        }
        if (rows.size() == 1 && rows.front() == "ok")
            return true;
        message = boost::algorithm::join(rows, "\n");
        return false;
    } catch (...) {
        // An unreadable file is a failed check, not an error of the caller.
        message = boost::current_exception_diagnostic_information(true);
        return false;
    }
}

// Opens path as a separate connection, creating the file if missing. restore false copies this
// database into the file, and true copies the file into this one. backup_step with -1 asks for all
// pages in one step. The file connection closes when it goes out of scope.
void Connection::backup(LockType& lock, const std::string& path, bool restore)
{
    sqlite3* db = handle(lock);
    const ConnectionPtr file = open(path, ReadWrite | Create);
    sqlite3* destination = restore ? db : file->db_;
    sqlite3* source = restore ? file->db_ : db;

    sqlite3_backup* backup = api_->backup_init(destination, source);
    try {
        api_->backup_step(backup, -1);
    } catch (...) {
        // Finish still runs to release the backup object, and its own errors are dropped so the
        // step's exception is the one rethrown.
        try {
            api_->backup_finish(backup);
        } catch (...) {
        }
        throw;
    }
    try {
        api_->backup_finish(backup);
    } catch (...) {
    }
}

} // namespace marlo::sqlite
