#pragma once

// Where the update looks on the system; tests replace both (Testing.h).

#include <QString>

namespace SoftwareUpdate::detail {

// The writable application data folder, "" when unknown.
QString appDataLocation();

// The folder of the running executable.
QString programFolder();

// True when the program folder is not writable: a probe file "check.write"
// cannot be created there. A created probe is removed again.
bool needAdmin();

}  // namespace SoftwareUpdate::detail
