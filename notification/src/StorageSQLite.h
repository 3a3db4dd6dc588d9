/*
 * Declares the SQLite-backed Storage that works through a shared marlo::sqlite connection, and the
 * row struct it reads and writes. Boost.Fusion adapts NotificationDatabaseEntry so its members can
 * be handled as one ordered field sequence, which lets a row map onto the table's columns position
 * by position.
 */
#pragma once

#include <boost/fusion/include/adapt_struct.hpp>

#include <marlo/sqlite/SQLiteConnection.h>

#include <base/Logger.h>

#include <notification/LogChannel.h>
#include <notification/Storage.h>

namespace Notification {

// One row of the table, in column order.
struct NotificationDatabaseEntry {
    // Empty when the row carries no id, as with a NULL id column.
    boost::optional<boost::uuids::uuid> id;
    std::string title;
    std::string description;
    int type = 0;
    std::int64_t timestamp = 0;
    std::string attributes;
};

class StorageSQLite : public Storage {
public:
    explicit StorageSQLite(const boost::shared_ptr<marlo::sqlite::Connection>& connection);
    ~StorageSQLite() override;

    std::unique_ptr<Batch> batch() override;
    boost::uuids::uuid addNotification(const Notification& notification) override;
    std::vector<Notification> notifications() override;
    boost::uuids::uuid updateNotification(const Notification& notification) override;
    void removeNotification(const boost::uuids::uuid& id) override;
    void clearNotifications() override;
    void migrate(int from, int to) override;

private:
    boost::uuids::uuid write(const Notification& notification);
    // Deletes by the raw id bytes and their length, not by a uuid object.
    void removeRow(const void* id, std::size_t size);
    void logCurrentException() const;

    boost::shared_ptr<marlo::sqlite::Connection> m_connection;
    Base::Logger<LogChannel, StorageSQLite> m_logger;
};

}  // namespace Notification

// The order in this list is the sequence order, so it must stay the same as the member order and
// the table's columns.
BOOST_FUSION_ADAPT_STRUCT(Notification::NotificationDatabaseEntry, id, title, description, type, timestamp, attributes)
