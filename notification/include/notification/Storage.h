#pragma once

// Where preserved notifications outlive the run: the table "Notifications"
// of the application database.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <boost/optional/optional.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/uuid/uuid.hpp>

namespace marlo::sqlite {
class Connection;
}

namespace Notification {

class Storage {
public:
    // What a stored notification keeps: enough to reappear in the full list.
    struct Notification {
        boost::optional<boost::uuids::uuid> id;  // absent for a row still to be added
        std::string title;                       // UTF-8
        std::string description;                 // UTF-8
        int type = 0;
        std::int64_t timestamp = 0;  // seconds since the epoch
    };

    // Prepares the table and the version entry on the connection. Only a
    // failure to read the version entry throws; the rest is logged.
    static boost::shared_ptr<Storage> create(const boost::shared_ptr<marlo::sqlite::Connection>& connection);

    // Writes made while a batch lives go in one transaction, committed when
    // it is destroyed (a failure is logged and the batch's writes are lost).
    class Batch {
    public:
        virtual ~Batch();
    };

    virtual ~Storage();

    // Null where the store has no transactions: each write stands alone.
    virtual std::unique_ptr<Batch> batch();

    // None of these throw: failures are logged. Add and update return the id
    // they used, also when nothing was written.
    virtual boost::uuids::uuid addNotification(const Notification& notification) = 0;
    // Ordered by title, descending.
    virtual std::vector<Notification> notifications() = 0;
    // Without id the record is added as a new row.
    virtual boost::uuids::uuid updateNotification(const Notification& notification) = 0;
    virtual void removeNotification(const boost::uuids::uuid& id) = 0;
    virtual void clearNotifications() = 0;
    virtual void migrate(int from, int to) = 0;
};

}  // namespace Notification
