/*
 * Sets up the per-user QSettings store for tests: it names the application and wipes its store,
 * writes seed values, and reads back what reached the disk through a fresh copy of the file. It
 * also builds an update manager over an HTTP context whose executor comes from a one-thread pool.
 * The fixture destructor tears these down in reverse order and joins the thread last.
 */
#include "SettingsTestKit.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <marlo/ExceptionCapturingExecutor.h>
#include <marlo/http/HttpApplicationContext.h>
#include <marlo/http/HttpRequestsPool.h>

#include <SoftwareUpdate/Manager.h>

namespace marlo::test {

void useApplicationNames(const QString& organization, const QString& application)
{
    QCoreApplication::setOrganizationName(organization);
    QCoreApplication::setApplicationName(application);
    // Constructed after the names are set, so it opens the store for the new names; clear then
    // sync empties that store.
    QSettings settings;
    settings.clear();
    settings.sync();
}

void storeSettings(const QVariantMap& values)
{
    QSettings settings;
    // Keys not in values keep whatever the store already holds.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        settings.setValue(it.key(), it.value());
}

IniSnapshot::IniSnapshot()
{
    // Settings objects of one file share a cache inside the process; a copy
    // under another name is parsed afresh from what reached the disk.
    const QString path = QSettings().fileName();
    // The temporary folder and its copy are removed when the constructor returns, after the values
    // are copied into m_values.
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("snapshot.ini"));
    // A missing settings file or a failed copy leaves the snapshot empty: contains() is false and
    // value() is an invalid QVariant.
    if (!QFile::exists(path) || !QFile::copy(path, copy))
        return;
    QSettings settings(copy, QSettings::IniFormat);
    for (const QString& key : settings.allKeys())
        m_values.insert(key, settings.value(key));
}

bool IniSnapshot::contains(const QString& key) const
{
    return m_values.contains(key);
}

QVariant IniSnapshot::value(const QString& key) const
{
    return m_values.value(key);
}

QStringList IniSnapshot::keys() const
{
    return m_values.keys();
}

UpdateManagerFixture::UpdateManagerFixture()
{
    m_context = std::make_unique<marlo::http::HttpApplicationContext>(
        marlo::ExceptionCapturingExecutor<boost::asio::thread_pool::executor_type>(m_threads.get_executor()));
    m_pool = marlo::http::HttpRequestsPool::create(*m_context, 20);
    m_manager = QSharedPointer<SoftwareUpdate::Manager>::create(
        QStringLiteral("settings-test"), QCoreApplication::applicationName(), QStringLiteral("1.0.0"),
        QStringLiteral("http://127.0.0.1:9/appcast.xml"), *m_context, m_pool, nullptr);
}

UpdateManagerFixture::~UpdateManagerFixture()
{
    // The manager goes first, then the pool is stopped and released, then the context; the thread
    // is joined only after everything built on its executor is gone.
    m_manager.reset();
    if (m_pool)
        m_pool->stop();
    m_pool.reset();
    m_context.reset();
    m_threads.join();
}

}  // namespace marlo::test
