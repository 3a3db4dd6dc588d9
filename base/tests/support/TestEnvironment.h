#pragma once

#include <string>

namespace marlo::test {

// Gives this process a fresh temporary folder holding its HOME, XDG config,
// data, cache and runtime folders and TMPDIR, and selects the offscreen Qt
// platform unless one was chosen already (xcb under Xvfb). Must run before
// the application object exists: Qt reads these once; and before any other
// thread starts, as every change of the environment must
// (support/EnvironmentChange.h). The folder is removed at exit. Returns its
// path.
std::string isolateEnvironment();

// The folder made by isolateEnvironment, empty before it ran.
const std::string& isolatedRoot();

}  // namespace marlo::test
