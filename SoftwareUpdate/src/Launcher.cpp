/*
 * Starts programs detached, with standard input, output and error tied to the null device. When a
 * replacement callable has been installed, it is called instead and its result is returned.
 */
#include <SoftwareUpdate/Launcher.h>

#include <mutex>

#include <QProcess>

namespace SoftwareUpdate::Launcher {

namespace {

struct Slot {
    std::mutex mutex;
    Replacement replacement;
};

Slot& slot()
{
    static Slot instance;
    return instance;
}

}  // namespace

bool start(const QString& program, const QStringList& arguments)
{
    Replacement replacement;
    {
        std::lock_guard lock(slot().mutex);
        // The replacement is copied under the lock and called after the lock is released, so it
        // may itself call replace without deadlocking.
        replacement = slot().replacement;
    }
    if (replacement)
        return replacement(program, arguments);
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    return process.startDetached();
}

void replace(Replacement replacement)
{
    std::lock_guard lock(slot().mutex);
    // Passing an empty Replacement restores real process starts.
    slot().replacement = std::move(replacement);
}

}  // namespace SoftwareUpdate::Launcher
