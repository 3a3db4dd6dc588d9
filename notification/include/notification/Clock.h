#pragma once

// The time the notifications read: seconds since 1970-01-01 UTC. Tests put
// a fixed clock in place of the system's to check the age limits exactly.

#include <cstdint>
#include <functional>

namespace Notification::Clock {

std::int64_t now();

// An empty function puts the system clock back.
void replace(std::function<std::int64_t()> clock);

}  // namespace Notification::Clock
