#pragma once

// Where each version of the maker's applications runs from: a settings file
// shared by every product of the organisation ("ApplicationDirectories"),
// one group per application name, one per version, holding "Directory".

#include <optional>

#include <QList>
#include <QString>

namespace AppUtils {

struct AppSearchResult {
    QString version;
    // Empty when the version group lacks the key.
    QString directory;
};

class ApplicationFinder {
public:
    ApplicationFinder() = delete;

    // Records the running application's version and folder.
    static void commitAppLaunch();
    // Every recorded version of appName, in the order the store lists them.
    static QList<AppSearchResult> find(const QString& appName);
    // The highest recorded version whose folder exists; of equal versions the
    // first listed. An empty directory names the working folder, so it counts.
    static std::optional<AppSearchResult> findLastExistingVerstionOf(const QString& appName);
};

}  // namespace AppUtils
