/*
 * Tests nested transactions on one connection. The first live transaction is a topmost one, and
 * any begun while it is held become savepoints with generated names. The cases follow rows through
 * commit, rollback and destruction, through a commit that fails on a deferred constraint, and
 * through calls with a foreign lock or after the connection is gone. The fixture creates table t
 * in SetUp and reads it back in ascending order.
 */
#include "SQLiteTestSupport.h"

#include <marlo/sqlite/SQLiteDataReader.h>
#include <marlo/sqlite/SQLiteStatement.h>
#include <marlo/sqlite/SQLiteTransaction.h>

#include <sqlite3.h>

#include <regex>
#include <vector>

namespace marlo::sqlite::test {
namespace {

using LockType = Connection::LockType;

class SQLiteTransactionTest : public ::testing::Test {
protected:
    void SetUp() override { db->execute(lock, "CREATE TABLE t(x)"); }

    std::vector<int> rows()
    {
        std::vector<int> values;
        const StatementPtr select = db->statement(lock, "SELECT x FROM t ORDER BY x");
        for (const DataReaderPtr reader = select->reader(lock); !reader->eof(); reader->next(lock)) {
            int x = 0;
            reader->get(lock, 0, x);
            values.push_back(x);
        }
        return values;
    }

    // Builds the statement from the integer's decimal text.
    void insert(int x) { db->execute(lock, "INSERT INTO t VALUES(" + std::to_string(x) + ")"); }

    ConnectionPtr db = openMemory();
    LockType lock{*db};
};

TEST_F(SQLiteTransactionTest, NestedTransactionsUseDistinctSavepoints)
{
    const TransactionPtr outer = db->transaction(lock);
    ASSERT_TRUE(boost::dynamic_pointer_cast<TopmostTransaction>(outer));
    const auto first = boost::dynamic_pointer_cast<InnerTransaction>(db->transaction(lock));
    const auto second = boost::dynamic_pointer_cast<InnerTransaction>(db->transaction(lock));
    ASSERT_TRUE(first && second);

    // Savepoint names are sp followed by 16 uppercase hex digits. The two inner names must differ,
    // and the commit and rollback SQL reuse the same name.
    const std::regex savepoint("SAVEPOINT sp[0-9A-F]{16}");
    EXPECT_TRUE(std::regex_match(first->start_sql(), savepoint)) << first->start_sql();
    EXPECT_TRUE(std::regex_match(second->start_sql(), savepoint)) << second->start_sql();
    EXPECT_NE(first->start_sql(), second->start_sql());
    const std::string name = first->start_sql().substr(std::string("SAVEPOINT ").size());
    EXPECT_EQ("RELEASE SAVEPOINT " + name, first->commit_sql());
    EXPECT_EQ("ROLLBACK TRANSACTION TO SAVEPOINT " + name, first->rollback_sql());
}

TEST_F(SQLiteTransactionTest, InnerRollbackKeepsOuterChanges)
{
    const TransactionPtr outer = db->transaction(lock);
    insert(1);
    {
        const TransactionPtr inner = db->transaction(lock);
        insert(2);
        inner->rollback(lock);
        EXPECT_FALSE(inner->active());
    }
    {
        const TransactionPtr inner = db->transaction(lock);
        insert(3);
        inner->commit(lock);
    }
    {
        const TransactionPtr inner = db->transaction(lock);
        insert(4);
    } // destroyed while active: back to its savepoint
    insert(5);
    outer->commit(lock);
    EXPECT_FALSE(outer->active());
    // 1 was in the outer transaction, 2 was rolled back, 3 was committed into the outer one, 4 was
    // discarded on destruction and 5 was added afterwards, leaving 1, 3 and 5.
    EXPECT_EQ((std::vector<int>{1, 3, 5}), rows());
}

TEST_F(SQLiteTransactionTest, FailingCommitStaysActiveAndDestructorRollsBack)
{
    // The deferred foreign key lets the orphan child row in and only fails at commit.
    db->execute(lock, "PRAGMA foreign_keys = ON; CREATE TABLE parent(id INTEGER PRIMARY KEY);"
                      "CREATE TABLE child(pid REFERENCES parent(id) DEFERRABLE INITIALLY DEFERRED)");
    TransactionPtr transaction = db->transaction(lock);
    db->execute(lock, "INSERT INTO child VALUES(99)");
    insert(1);

    const Failure failure = failureOf([&] { transaction->commit(lock); });
    EXPECT_EQ(SQLITE_CONSTRAINT, failure.code);
    EXPECT_EQ("COMMIT TRANSACTION", failure.statement);
    // The failed commit reports the constraint code and its statement text, and it leaves the
    // transaction active.
    EXPECT_TRUE(transaction->active());

    transaction.reset();
    // Destroying the still-active transaction rolled back both the child row and the 1.
    EXPECT_TRUE(rows().empty());
    // Nothing is left open: a new topmost transaction can begin and commit.
    transaction = db->transaction(lock);
    ASSERT_TRUE(boost::dynamic_pointer_cast<TopmostTransaction>(transaction));
    insert(2);
    transaction->commit(lock);
    EXPECT_EQ((std::vector<int>{2}), rows());
}

TEST_F(SQLiteTransactionTest, LifecycleOfTopmostTransactions)
{
    {
        const TransactionPtr rolledBack = db->transaction(lock);
        insert(1);
    }
    EXPECT_TRUE(rows().empty());

    TransactionPtr committed = db->transaction(lock);
    insert(2);
    committed->commit(); // self-locking form, while this thread holds the lock
    // Committing or rolling back again after a commit does nothing.
    EXPECT_NO_THROW(committed->commit(lock));
    EXPECT_NO_THROW(committed->rollback(lock));

    // While the committed object is still held, further ones are savepoints
    // (which open a transaction of their own in SQLite).
    {
        const TransactionPtr inner = db->transaction(lock);
        EXPECT_TRUE(boost::dynamic_pointer_cast<InnerTransaction>(inner));
        insert(3);
        inner->commit(lock);
    }
    committed.reset();
    const TransactionPtr fresh = db->transaction(lock);
    EXPECT_TRUE(boost::dynamic_pointer_cast<TopmostTransaction>(fresh));
    // The fresh transaction made no changes, so its rollback leaves 2 and 3.
    fresh->rollback();
    EXPECT_EQ((std::vector<int>{2, 3}), rows());
}

TEST_F(SQLiteTransactionTest, WrongLockAndDeadOwner)
{
    const ConnectionPtr other = openMemory();
    LockType wrong(*other);
    const TransactionPtr transaction = db->transaction(lock);
    // The commit is refused before it takes effect, so the transaction can still be rolled back
    // with the right lock.
    EXPECT_EQ("connection: invalid lock", failureOf([&] { transaction->commit(wrong); }).what);
    EXPECT_TRUE(transaction->active());
    transaction->rollback(lock);
    EXPECT_FALSE(transaction->active());

    ConnectionPtr doomed = openMemory();
    TransactionPtr orphan;
    {
        LockType doomedLock(*doomed);
        orphan = doomed->transaction(doomedLock);
    }
    doomed.reset();
    EXPECT_EQ("transaction: owner is dead", failureOf([&] { orphan->commit(); }).what);
    // After the owner is gone, rollback neither throws nor does anything, so the transaction still
    // counts as active. Destroying it is also quiet.
    EXPECT_NO_THROW(orphan->rollback());
    EXPECT_TRUE(orphan->active());
    EXPECT_NO_THROW(orphan.reset());
}

} // namespace
} // namespace marlo::sqlite::test
