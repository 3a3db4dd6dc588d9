#pragma once

// For tests only: the installer's pause before it copies (2 s, so the old
// version can quit). std::nullopt puts it back.

#include <optional>

namespace SoftwareUpdate::Testing {

void replaceInstallerDelay(std::optional<int> milliseconds);

}  // namespace SoftwareUpdate::Testing
