#pragma once

// The one road by which the update starts another program: the hand-over
// to a new version's script and the installer's relaunch. The program gets
// its arguments as a list (no shell reads them) and its output goes to the
// null device; the call does not wait. Tests put a recorder in its place.

#include <functional>

#include <QString>
#include <QStringList>

namespace SoftwareUpdate::Launcher {

// True once the program was started.
bool start(const QString& program, const QStringList& arguments);

using Replacement = std::function<bool(const QString& program, const QStringList& arguments)>;
// For tests only; an empty function puts the real launcher back.
void replace(Replacement replacement);

}  // namespace SoftwareUpdate::Launcher
