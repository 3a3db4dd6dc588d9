#pragma once

// Replacements for the places the update reads from the system, for tests
// only. std::nullopt puts the real one back.

#include <optional>

#include <QByteArray>
#include <QString>

#include <SoftwareUpdate/Manager.h>

namespace SoftwareUpdate::Testing {

// Stands for the writable application data folder; "" plays an unknown one.
void replaceAppDataLocation(std::optional<QString> folder);

// Stands for the folder of the running executable, whose writability decides
// whether an offer must be installed by hand.
void replaceProgramFolder(std::optional<QString> folder);

// Puts the manager in a state as its own steps would (stateChanged included),
// for the states a test cannot reach by a real download and install.
void setState(Manager& manager, Manager::State state);

// Reads data as the answer to a check, all on this thread (a check reads it
// on a worker).
void readAppcast(Manager& manager, const QByteArray& data, bool silent);

}  // namespace SoftwareUpdate::Testing
