#pragma once

#include <marlo/sqlite/SQLiteConnection.h>

#include <string>

namespace marlo::sqlite {

// A scoped SQL transaction, started on creation (Connection::transaction),
// ended by commit or rollback, rolled back when destroyed while still active.
// Holds its connection weakly.
class Transaction {
public:
    using LockType = Connection::LockType;

    virtual ~Transaction();

    ConnectionPtr owner() const;
    bool active() const;

    // A failing commit leaves the transaction active.
    void commit(LockType& lock);
    // Never throws; the transaction ends even when the ROLLBACK fails.
    void rollback(LockType& lock);
    // Lock the owning connection themselves.
    void commit();
    void rollback();

protected:
    explicit Transaction(const ConnectionPtr& connection);

    void activate();
    virtual void do_commit(LockType& lock) = 0;
    virtual void do_rollback(LockType& lock) = 0;

    // Runs the rollback text, swallowing every failure.
    void rollback_quietly(LockType& lock, const std::string& sql) noexcept;
    // For the derived destructors, which alone still know their SQL text.
    void rollback_on_destruction(const std::string& sql) noexcept;

private:
    boost::weak_ptr<Connection> connection_;
    bool active_ = false;
};

// BEGIN / COMMIT / ROLLBACK.
class TopmostTransaction : public Transaction {
public:
    ~TopmostTransaction() override;

    std::string start_sql() const;
    std::string commit_sql() const;
    std::string rollback_sql() const;

protected:
    TopmostTransaction(LockType& lock, const ConnectionPtr& connection);

    void do_commit(LockType& lock) override;
    void do_rollback(LockType& lock) override;
};

// A savepoint inside the topmost transaction, which it keeps alive.
class InnerTransaction : public Transaction {
public:
    ~InnerTransaction() override;

    std::string start_sql() const;
    std::string commit_sql() const;
    std::string rollback_sql() const;

protected:
    InnerTransaction(LockType& lock, const ConnectionPtr& connection, const TransactionPtr& parent);

    void do_commit(LockType& lock) override;
    void do_rollback(LockType& lock) override;

private:
    TransactionPtr parent_;
    // This object's address in 16 upper-case hex digits: unique among the
    // transactions alive at one time.
    std::string savepoint_;
};

} // namespace marlo::sqlite
