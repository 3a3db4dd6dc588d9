#pragma once

// Replacements for the places the update reads from the system, for tests
// only. std::nullopt puts the real one back.

#include <optional>

#include <QString>

namespace SoftwareUpdate::Testing {

// Stands for the writable application data folder; "" plays an unknown one.
void replaceAppDataLocation(std::optional<QString> folder);

// Stands for the folder of the running executable, whose writability decides
// whether an offer must be installed by hand.
void replaceProgramFolder(std::optional<QString> folder);

}  // namespace SoftwareUpdate::Testing
