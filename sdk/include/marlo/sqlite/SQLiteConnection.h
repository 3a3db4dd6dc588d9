#pragma once

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/thread/recursive_mutex.hpp>
#include <boost/thread/strict_lock.hpp>
#include <boost/weak_ptr.hpp>

#include <cstdint>
#include <string>

struct sqlite3;

namespace marlo::sqlite {

class SQLiteAPI;
class Connection;
class Statement;
class DataReader;
class Transaction;
class Metadata;

using ConnectionPtr = boost::shared_ptr<Connection>;
using StatementPtr = boost::shared_ptr<Statement>;
using DataReaderPtr = boost::shared_ptr<DataReader>;
using TransactionPtr = boost::shared_ptr<Transaction>;
using MetadataPtr = boost::shared_ptr<Metadata>;

// One open database and the lock that serialises every use of it. Each
// operation takes a LockType on this connection as proof that the caller
// holds the lock; the mutex is recursive, so one thread may hold several.
class Connection : public boost::enable_shared_from_this<Connection> {
public:
    using LockType = boost::strict_lock<Connection>;

    // flags: the OpenFlag bits of SQLiteAPI.h, e.g. ReadWrite | Create.
    static ConnectionPtr open(const std::string& path, int flags);

    virtual ~Connection();

    void lock();
    void unlock();

    // Everything below but close and is_open needs an open connection and
    // throws "connection: database is closed" otherwise.
    void close(LockType& lock);
    bool is_open(LockType& lock) const;
    bool is_readonly(LockType& lock) const;
    std::string filename(LockType& lock) const;
    int changes(LockType& lock) const;
    std::int64_t last_insert_rowid(LockType& lock) const;

    // Runs the text (several statements allowed); returns changes().
    int execute(LockType& lock, const std::string& sql);
    StatementPtr statement(LockType& lock, const std::string& sql);

    bool has_table(LockType& lock, const std::string& table);
    bool has_index(LockType& lock, const std::string& table, const std::string& index);
    bool has_column(LockType& lock, const std::string& table, const std::string& column);

    // limit < 0: no row limit. True when SQLite answers a single "ok"; otherwise
    // the message gets the reported rows (or the failure's diagnostic text).
    bool quick_integrity_check(LockType& lock, std::string& message, int limit);
    bool full_integrity_check(LockType& lock, std::string& message, int limit);

    // restore false: write this database into the file; true: replace this
    // database's content with the file's.
    void backup(LockType& lock, const std::string& path, bool restore);

    // The first call starts a topmost transaction; while that object lives,
    // further calls start savepoints inside it.
    TransactionPtr transaction(LockType& lock);
    // Creates the "meta" table when it is missing.
    MetadataPtr metadata(LockType& lock);

protected:
    Connection();

private:
    friend class Statement;
    friend class Transaction;

    void checkLock(LockType& lock) const;
    sqlite3* handle(LockType& lock) const;
    bool do_integrity_check(LockType& lock, std::string& message, const std::string& query);

    boost::recursive_mutex mutex_;
    SQLiteAPI* api_;
    sqlite3* db_ = nullptr;
    boost::weak_ptr<Transaction> topmost_;
};

} // namespace marlo::sqlite
