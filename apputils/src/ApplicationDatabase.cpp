/*
 * Opens the application's SQLite database and hands out the notification and news stores that
 * share its connection. create() always returns the SQLite variant; the base class's news store is
 * empty.
 */
#include <apputils/ApplicationDatabase.h>

#include <boost/make_shared.hpp>

#include <feedback/NewsStorage.h>
#include <notification/Storage.h>

namespace AppUtils::Qml {

ApplicationDatabase::~ApplicationDatabase() = default;

boost::shared_ptr<Feedback::NewsStorage> ApplicationDatabase::newsStorage() const
{
    return {};
}

boost::shared_ptr<ApplicationDatabase> ApplicationDatabase::create(const std::string& path)
{
    return boost::make_shared<ApplicationDatabaseSQLite>(path);
}

// Both stores are built on m_connection, which the base-class constructor has already initialised.
ApplicationDatabaseSQLite::ApplicationDatabaseSQLite(const std::string& path)
    : ApplicationDatabase(path)
    , m_notificationsStorage(Notification::Storage::create(m_connection))
    , m_newsStorage(Feedback::NewsStorage::create(m_connection))
{
}

ApplicationDatabaseSQLite::~ApplicationDatabaseSQLite()
{
    // The stores go before the base closes the connection they use.
    m_newsStorage.reset();
    m_notificationsStorage.reset();
}

boost::shared_ptr<Notification::Storage> ApplicationDatabaseSQLite::notificationsStorage() const
{
    return m_notificationsStorage;
}

boost::shared_ptr<Feedback::NewsStorage> ApplicationDatabaseSQLite::newsStorage() const
{
    return m_newsStorage;
}

}  // namespace AppUtils::Qml
