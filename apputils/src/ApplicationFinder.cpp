/*
 * Keeps a per-user record, in a settings store named after the organisation, of the folder each
 * version of each application was last launched from, and reads it back. Keys take the form
 * <app>/<version>/Directory, so a later launch of the same version overwrites the folder.
 */
#include <apputils/ApplicationFinder.h>

#include <QCoreApplication>
#include <QDir>
#include <QSettings>

#include <base/Version.h>

namespace AppUtils {

namespace {

const QString directoryKey = QStringLiteral("Directory");
const QString storeName = QStringLiteral("ApplicationDirectories");

}  // namespace

void ApplicationFinder::commitAppLaunch()
{
    QSettings store(QCoreApplication::organizationName(), storeName);
    store.setValue(QStringLiteral("%1/%2/%3").arg(QCoreApplication::applicationName(),
                                                  QCoreApplication::applicationVersion(), directoryKey),
                   QCoreApplication::applicationDirPath());
}

QList<AppSearchResult> ApplicationFinder::find(const QString& appName)
{
    QSettings store(QCoreApplication::organizationName(), storeName);
    QList<AppSearchResult> results;
    // An application with no recorded launch gives an empty list.
    if (!store.childGroups().contains(appName, Qt::CaseSensitive))
        return results;

    store.beginGroup(appName);
    const QStringList versions = store.childGroups();
    for (const QString& version : versions)
        results.append({version, store.value(QStringLiteral("%1/%2").arg(version, directoryKey)).toString()});
    store.endGroup();
    return results;
}

// Skips versions whose folder no longer exists and keeps the highest of the rest by
// Base::Version::isLess(); among equal versions the first found stays. The result is empty when no
// version remains.
std::optional<AppSearchResult> ApplicationFinder::findLastExistingVerstionOf(const QString& appName)
{
    std::optional<AppSearchResult> best;
    for (const AppSearchResult& result : find(appName)) {
        if (!QDir(result.directory).exists())
            continue;
        if (!best || Base::Version::isLess(best->version, result.version))
            best = result;
    }
    return best;
}

}  // namespace AppUtils
