#pragma once

// Remembers across runs whether each news entry was seen or watched, keyed by
// the entry's UUID, in the table "News" of the application database.

#include <string>
#include <vector>

#include <QUuid>

#include <boost/function.hpp>
#include <boost/fusion/include/adapt_struct.hpp>
#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>

#include <base/Logger.h>
#include <feedback/FeedbackChannel.h>
#include <marlo/sqlite/SQLiteConnection.h>

namespace Feedback {

// One row of "News", in column order.
struct NewsFragmentDatabaseEntry {
    std::string id;
    int state = 0;
};

class NewsStorage {
public:
    enum State : int { Received = 0, Seen = 1, Watched = 2 };

    virtual ~NewsStorage() = default;
    // None when the identity has no row; failures are thrown.
    virtual boost::optional<State> state(const QUuid& id) const = 0;
    // Inserts or replaces the row; failures are logged, never thrown.
    virtual void setState(const QUuid& id, State state) = 0;
    // Upgrades the table layout between two versions in one transaction.
    virtual void migrate(int from, int to) = 0;

    // Opens the store on the application database's connection: creates or
    // upgrades the table and records the layout version. A failure to read
    // the stored version is thrown.
    static boost::shared_ptr<NewsStorage> create(boost::shared_ptr<marlo::sqlite::Connection> connection);
};

class StorageSQLite : public NewsStorage {
public:
    static constexpr const char* versionKey = "NewsStorageVersion";
    // Written by earlier releases; read when versionKey is missing.
    static constexpr const char* oldVersionKey = "StorageVersion";
    static constexpr int currentVersion = 2;

    explicit StorageSQLite(boost::shared_ptr<marlo::sqlite::Connection> connection);

    boost::optional<State> state(const QUuid& id) const override;
    void setState(const QUuid& id, State state) override;
    void migrate(int from, int to) override;

    std::vector<boost::function<void()>> migrationSteps(int from, int to);

private:
    int storedVersion() const;
    void createTable(int& version);
    void writeVersion();
    void renameWatchedToState();
    void logFailure(const char* prefix) const;

    boost::shared_ptr<marlo::sqlite::Connection> m_connection;
    Base::Logger<FeedbackChannel, StorageSQLite> m_logger;
};

}  // namespace Feedback

BOOST_FUSION_ADAPT_STRUCT(Feedback::NewsFragmentDatabaseEntry, id, state)
