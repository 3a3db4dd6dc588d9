#pragma once

// Helpers for the settings view model suites: the per-user settings file as
// it is on disk, and an update manager built the way the program builds it.

#include <memory>

#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <boost/asio/thread_pool.hpp>

namespace marlo::http {
class HttpApplicationContext;
class HttpRequestsPool;
}  // namespace marlo::http

namespace SoftwareUpdate {
class Manager;
}

namespace marlo::test {

// Names the application (the settings file and the default output folder
// follow them) and removes any settings file left by an earlier case.
void useApplicationNames(const QString& organization = QStringLiteral("Marlo Test"),
                         const QString& application = QStringLiteral("Settings Test"));

// Writes values into the settings store before a view model reads it.
void storeSettings(const QVariantMap& values);

// The settings file read from disk: values written but not yet flushed by
// the code under test are not seen.
class IniSnapshot {
public:
    IniSnapshot();
    bool contains(const QString& key) const;
    QVariant value(const QString& key) const;
    QStringList keys() const;

private:
    QVariantMap m_values;
};

// An HTTP context on a one-thread pool, a request pool and the update
// manager over them.
class UpdateManagerFixture {
public:
    UpdateManagerFixture();
    ~UpdateManagerFixture();

    QSharedPointer<SoftwareUpdate::Manager> manager() const { return m_manager; }

private:
    boost::asio::thread_pool m_threads{1};
    std::unique_ptr<marlo::http::HttpApplicationContext> m_context;
    std::shared_ptr<marlo::http::HttpRequestsPool> m_pool;
    QSharedPointer<SoftwareUpdate::Manager> m_manager;
};

}  // namespace marlo::test
