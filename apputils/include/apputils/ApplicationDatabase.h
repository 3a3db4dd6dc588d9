#pragma once

// The application database with the stores other services keep in the same
// SQLite file (notifications, news).

#include <string>

#include <boost/shared_ptr.hpp>

#include <base/ApplicationDatabase.h>

namespace Notification {
class Storage;
}
namespace Feedback {
class NewsStorage;
}

namespace AppUtils::Qml {

class ApplicationDatabase : public Base::ApplicationDatabase {
public:
    using Base::ApplicationDatabase::ApplicationDatabase;
    ~ApplicationDatabase() override;

    virtual boost::shared_ptr<Notification::Storage> notificationsStorage() const = 0;
    // Empty unless a subclass keeps news.
    virtual boost::shared_ptr<Feedback::NewsStorage> newsStorage() const;

    // The SQLite database at path (UTF-8) with both stores. Throws what the
    // opening or a store's creation throws.
    static boost::shared_ptr<ApplicationDatabase> create(const std::string& path);
};

class ApplicationDatabaseSQLite : public ApplicationDatabase {
public:
    explicit ApplicationDatabaseSQLite(const std::string& path);
    ~ApplicationDatabaseSQLite() override;

    boost::shared_ptr<Notification::Storage> notificationsStorage() const override;
    boost::shared_ptr<Feedback::NewsStorage> newsStorage() const override;

private:
    boost::shared_ptr<Notification::Storage> m_notificationsStorage;
    boost::shared_ptr<Feedback::NewsStorage> m_newsStorage;
};

}  // namespace AppUtils::Qml
