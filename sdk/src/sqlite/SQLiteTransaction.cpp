/*
 * Wraps SQLite transactions in objects that nest. The first live transaction on a connection
 * issues BEGIN and is kept in topmost_ through a weak pointer. Each transaction made while that
 * one lives becomes a named savepoint and holds a shared pointer to it. Every SQL step runs under
 * the connection's lock, and the lock-free commit and rollback overloads build that lock from the
 * owning connection. Commit and rollback act only while active and then clear the flag, so
 * repeated calls do nothing. An object destroyed while still active rolls back and swallows any
 * error.
 */
#include <marlo/sqlite/SQLiteTransaction.h>

#include <marlo/MakeSharedHelper.h>

#include <boost/format.hpp>
#include <boost/make_shared.hpp>
#include <boost/throw_exception.hpp>

#include <cstdint>
#include <stdexcept>

namespace marlo::sqlite {

namespace {

// Writes the address as 16 uppercase hex digits, filled from the right one nibble at a time, so
// objects alive at the same time get different names; e.g. address 0x1A0 gives 00000000000001A0.
std::string address_name(const void* address)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    auto value = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(address));
    std::string name(16, '0');
    for (int i = 15; i >= 0; --i, value >>= 4)
        name[static_cast<std::size_t>(i)] = digits[value & 0xF];
    return name;
}

// Fills %1% with the savepoint name, e.g. "SAVEPOINT sp%1%" with 00000000000001A0 becomes
// "SAVEPOINT sp00000000000001A0".
std::string savepoint_sql(const char* pattern, const std::string& savepoint)
{
    return (boost::format(pattern) % savepoint).str();
}

} // namespace

TransactionPtr Connection::transaction(LockType& lock)
{
    // checkLock runs before any SQL. topmost_ is set only after the constructor has executed
    // BEGIN, so a BEGIN that throws leaves no topmost recorded and the next call tries again.
    checkLock(lock);
    const ConnectionPtr self = shared_from_this();
    // Savepoints always nest under the topmost object; SQLite's own savepoint
    // stack takes care of deeper nesting.
    if (const TransactionPtr topmost = topmost_.lock())
        return boost::make_shared<MakeSharedHelper<InnerTransaction>>(lock, self, topmost);
    const TransactionPtr topmost = boost::make_shared<MakeSharedHelper<TopmostTransaction>>(lock, self);
    topmost_ = topmost;
    return topmost;
}

// ---- Transaction ----------------------------------------------------------

Transaction::Transaction(const ConnectionPtr& connection)
    : connection_(connection)
{
}

Transaction::~Transaction() = default;

// Locks the weak connection anew for each use and throws runtime_error once the connection has
// been destroyed.
ConnectionPtr Transaction::owner() const
{
    ConnectionPtr connection = connection_.lock();
    if (!connection)
        BOOST_THROW_EXCEPTION(std::runtime_error("transaction: owner is dead"));
    return connection;
}

bool Transaction::active() const { return active_; }

// Each constructor calls this only after its start SQL has succeeded, so a failed start leaves the
// object inactive and its destructor does nothing.
void Transaction::activate()
{
    if (active_)
        BOOST_THROW_EXCEPTION(std::runtime_error("transaction: already active"));
    active_ = true;
}

// If do_commit throws, active_ stays true, so a later rollback or the destructor still undoes the
// work.
void Transaction::commit(LockType& lock)
{
    if (!active_)
        return;
    do_commit(lock);
    active_ = false;
}

void Transaction::rollback(LockType& lock)
{
    if (!active_)
        return;
    do_rollback(lock);
    active_ = false;
}

// Unlike rollback(), this throws through owner() when the connection is gone.
void Transaction::commit()
{
    const ConnectionPtr connection = owner();
    LockType lock(*connection);
    commit(lock);
}

// A destroyed connection makes this a no-op rather than an error.
void Transaction::rollback()
{
    const ConnectionPtr connection = connection_.lock();
    if (!connection)
        return;
    LockType lock(*connection);
    rollback(lock);
}

// Drops every exception, including owner()'s dead-connection error, so a rollback never throws.
void Transaction::rollback_quietly(LockType& lock, const std::string& sql) noexcept
{
    try {
        owner()->execute(lock, sql);
    } catch (...) {
    }
}

void Transaction::rollback_on_destruction(const std::string& sql) noexcept
{
    if (!active_)
        return;
    // A connection that is gone has ended the transaction by closing.
    const ConnectionPtr connection = connection_.lock();
    if (!connection)
        return;
    // The lock is taken inside the try, so a failure while locking is swallowed too; active_ is
    // cleared either way.
    try {
        LockType lock(*connection);
        rollback_quietly(lock, sql);
    } catch (...) {
    }
    active_ = false;
}

// ---- TopmostTransaction ---------------------------------------------------

TopmostTransaction::TopmostTransaction(LockType& lock, const ConnectionPtr& connection)
    : Transaction(connection)
{
    owner()->execute(lock, start_sql());
    activate();
}

// rollback_sql is called here in the derived destructor because, once the base destructor runs,
// the virtual call would no longer reach this class.
TopmostTransaction::~TopmostTransaction() { rollback_on_destruction(rollback_sql()); }

std::string TopmostTransaction::start_sql() const { return "BEGIN TRANSACTION"; }

std::string TopmostTransaction::commit_sql() const { return "COMMIT TRANSACTION"; }

std::string TopmostTransaction::rollback_sql() const { return "ROLLBACK TRANSACTION"; }

void TopmostTransaction::do_commit(LockType& lock) { owner()->execute(lock, commit_sql()); }

// Rollback errors are swallowed, whereas do_commit lets them propagate.
void TopmostTransaction::do_rollback(LockType& lock) { rollback_quietly(lock, rollback_sql()); }

// ---- InnerTransaction -----------------------------------------------------

InnerTransaction::InnerTransaction(LockType& lock, const ConnectionPtr& connection, const TransactionPtr& parent)
    : Transaction(connection)
    , parent_(parent)
    , savepoint_(address_name(this))
{
    owner()->execute(lock, start_sql());
    activate();
}

// Rolls back before parent_ is released, which may end the topmost one.
InnerTransaction::~InnerTransaction() { rollback_on_destruction(rollback_sql()); }

std::string InnerTransaction::start_sql() const { return savepoint_sql("SAVEPOINT sp%1%", savepoint_); }

std::string InnerTransaction::commit_sql() const { return savepoint_sql("RELEASE SAVEPOINT sp%1%", savepoint_); }

std::string InnerTransaction::rollback_sql() const
{
    // In SQLite, ROLLBACK TO undoes the work done after the savepoint but keeps the savepoint
    // itself on the stack.
    return savepoint_sql("ROLLBACK TRANSACTION TO SAVEPOINT sp%1%", savepoint_);
}

void InnerTransaction::do_commit(LockType& lock) { owner()->execute(lock, commit_sql()); }

void InnerTransaction::do_rollback(LockType& lock) { rollback_quietly(lock, rollback_sql()); }

} // namespace marlo::sqlite
