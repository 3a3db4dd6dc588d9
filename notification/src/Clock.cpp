/*
 * Gives seconds since the epoch, from the clock set through replace when one is set, otherwise
 * from the system clock.
 */
#include <notification/Clock.h>

#include <QDateTime>

namespace Notification::Clock {
namespace {

std::function<std::int64_t()>& current()
{
    static std::function<std::int64_t()> clock;
    return clock;
}

}  // namespace

std::int64_t now()
{
    if (const auto& clock = current())
        return clock();
    return QDateTime::currentSecsSinceEpoch();
}

void replace(std::function<std::int64_t()> clock)
{
    // An empty function brings back the system clock.
    current() = std::move(clock);
}

}  // namespace Notification::Clock
