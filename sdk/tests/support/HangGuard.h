#pragma once

// How long a test waits for a state before it gives up. Generous: only keeps
// a broken build from hanging, however slow and busy the machine.

#include <chrono>

namespace marlo::test {

inline constexpr std::chrono::seconds hangGuard{120};
// The same for Qt's waits (qWaitFor, qWaitForWindowExposed, QSignalSpy::wait),
// which take milliseconds and otherwise give up after 5 s.
inline constexpr int hangGuardMs = static_cast<int>(std::chrono::milliseconds(hangGuard).count());

}  // namespace marlo::test
