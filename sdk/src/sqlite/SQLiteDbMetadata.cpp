/*
 * Keeps name/value pairs in a "meta" table of a connection, and Connection::metadata creates that
 * table on first use. Metadata holds only a weak reference to its connection and fetches it
 * through owner() for each call. Most operations come in pairs: one takes a caller's lock, and the
 * other builds a LockType on the owner and forwards to the first. Setting a name to nullptr or
 * boost::none erases it.
 */
#include <marlo/sqlite/SQLiteDbMetadata.h>

#include <marlo/MakeSharedHelper.h>

#include <boost/make_shared.hpp>
#include <boost/throw_exception.hpp>

#include <stdexcept>

namespace marlo::sqlite {

// Returns a fresh Metadata on each call, creating the table only when it is absent.
MetadataPtr Connection::metadata(LockType& lock)
{
    checkLock(lock);
    const MetadataPtr metadata = boost::make_shared<MakeSharedHelper<Metadata>>(shared_from_this());
    if (!metadata->persistent(lock))
        metadata->make(lock);
    return metadata;
}

Metadata::Metadata(const ConnectionPtr& connection)
    : connection_(connection)
{
}

Metadata::~Metadata() = default;

ConnectionPtr Metadata::owner() const
{
    // The reference is weak, so a Metadata never keeps its connection alive; using it after the
    // connection is gone throws.
    ConnectionPtr connection = connection_.lock();
    if (!connection)
        BOOST_THROW_EXCEPTION(std::runtime_error("sqlite metadata: owner is dead"));
    return connection;
}

bool Metadata::persistent(LockType& lock) const
{
    // A connection that is gone cannot be the one the lock holds.
    const ConnectionPtr connection = connection_.lock();
    if (!connection)
        BOOST_THROW_EXCEPTION(std::runtime_error("connection: invalid lock"));
    return connection->has_table(lock, "meta");
}

bool Metadata::persistent() const
{
    const ConnectionPtr connection = owner();
    LockType lock(*connection);
    return persistent(lock);
}

void Metadata::make(LockType& lock)
{
    // There is no IF NOT EXISTS, so callers check persistent() first. name is the primary key, so
    // each name appears at most once.
    owner()->execute(lock, "CREATE TABLE meta (name TEXT PRIMARY KEY, value TEXT) WITHOUT ROWID");
}

void Metadata::make()
{
    const ConnectionPtr connection = owner();
    LockType lock(*connection);
    make(lock);
}

bool Metadata::has(LockType& lock, const std::string& name) const
{
    const ConnectionPtr connection = owner();
    const StatementPtr query = connection->statement(lock, "SELECT count(*) FROM meta WHERE name = ?");
    query->bind(lock, 0, name);
    int count = 0;
    // count(*) always yields one row, so no eof check is needed before reading.
    query->reader(lock)->get(lock, boost::fusion::vector<int&>(count));
    return count == 1;
}

bool Metadata::has(const std::string& name) const
{
    const ConnectionPtr connection = owner();
    LockType lock(*connection);
    return has(lock, name);
}

int Metadata::erase(LockType& lock, const std::string& name)
{
    const ConnectionPtr connection = owner();
    const StatementPtr statement = connection->statement(lock, "DELETE FROM meta WHERE name = ?");
    statement->bind(lock, 0, name);
    // Returns the number of rows deleted, 0 or 1 given the primary key on name.
    return statement->execute(lock);
}

int Metadata::set(LockType& lock, const std::string& name, std::nullptr_t) { return erase(lock, name); }

int Metadata::set(const std::string& name, std::nullptr_t)
{
    const ConnectionPtr connection = owner();
    LockType lock(*connection);
    return erase(lock, name);
}

int Metadata::set(LockType& lock, const std::string& name, boost::none_t) { return erase(lock, name); }

int Metadata::set(const std::string& name, boost::none_t)
{
    const ConnectionPtr connection = owner();
    LockType lock(*connection);
    return erase(lock, name);
}

std::string Metadata::get(LockType& lock, const std::string& name, const char* defaultValue) const
{
    // A null default becomes an empty string before the templated get is called.
    return get<std::string>(lock, name, defaultValue ? std::string(defaultValue) : std::string());
}

std::string Metadata::get(const std::string& name, const char* defaultValue) const
{
    const ConnectionPtr connection = owner();
    LockType lock(*connection);
    return get(lock, name, defaultValue);
}

} // namespace marlo::sqlite
