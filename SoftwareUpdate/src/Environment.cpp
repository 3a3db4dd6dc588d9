/*
 * Gives the update its application data folder and its program folder, each taken from a test
 * replacement when one is set and from the system otherwise. It also tells from a trial write
 * whether the program folder is writable.
 */
#include "Environment.h"

#include <mutex>
#include <optional>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <base/FileSystem.h>

#include <SoftwareUpdate/Testing.h>

namespace SoftwareUpdate {

namespace {

struct Replacements {
    std::mutex mutex;
    std::optional<QString> appData;
    std::optional<QString> programFolder;
};

Replacements& replacements()
{
    // Built on first use; its mutex guards both replacements.
    static Replacements instance;
    return instance;
}

}  // namespace

namespace Testing {

void replaceAppDataLocation(std::optional<QString> folder)
{
    std::lock_guard lock(replacements().mutex);
    replacements().appData = std::move(folder);
}

void replaceProgramFolder(std::optional<QString> folder)
{
    std::lock_guard lock(replacements().mutex);
    replacements().programFolder = std::move(folder);
}

}  // namespace Testing

namespace detail {

QString appDataLocation()
{
    {
        std::lock_guard lock(replacements().mutex);
        if (replacements().appData)
            return *replacements().appData;
    }
    // The lock is already released before this system lookup.
    return Base::FileSystem::location(QStandardPaths::AppDataLocation, true, false);
}

QString programFolder()
{
    {
        std::lock_guard lock(replacements().mutex);
        if (replacements().programFolder)
            return *replacements().programFolder;
    }
    return QCoreApplication::applicationDirPath();
}

bool needAdmin()
{
    // Opening for writing creates the probe file, or empties one of that name, and the file is
    // then removed. If it cannot be opened, the folder is not writable and the result is true.
    QFile probe(QDir(programFolder()).filePath(QStringLiteral("check.write")));
    if (!probe.open(QIODevice::WriteOnly))
        return true;
    probe.close();
    probe.remove();
    return false;
}

}  // namespace detail

}  // namespace SoftwareUpdate
