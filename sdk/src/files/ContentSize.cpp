/*
 * Keeps a sliding window of timestamped byte counts and derives average and instant transfer
 * speeds in bits per second from it. push() records a sample, trims the window by count and by
 * age, and recomputes both speeds once enough data has arrived; getProgressInformation() reads the
 * cached results. Every public call takes the same mutex. The private helpers run only under the
 * lock that push() already holds. AccumulatedProgressInformation::operator+ combines several
 * transfers into one total.
 */
#include <marlo/ContentSize.h>

#include <utility>

namespace marlo {

namespace {

boost::optional<double> sumOptional(const boost::optional<double>& a, const boost::optional<double>& b)
{
    // Both present gives the sum, one present gives that one, none gives empty; for example 8000
    // and empty yields 8000.
    if (a && b)
        return *a + *b;
    return a ? a : b;
}

double secondsBetween(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to)
{
    return static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(to - from).count()) / 1e9;
}

double speedBitsPerSec(const ContentSizeWithTimePoint& from, const ContentSizeWithTimePoint& to)
{
    // A zero time span would divide by zero, and a shrinking size would underflow the subtraction,
    // so both report 0.
    if (to.timePoint == from.timePoint || to.size < from.size)
        return 0.0;
    // For example, 1000 bytes at t and 3000 bytes at t+0.5 s gives 2000*8/0.5 = 32000 bits/s.
    return static_cast<double>((to.size - from.size) * 8) / secondsBetween(from.timePoint, to.timePoint);
}

}  // namespace

AccumulatedProgressInformation AccumulatedProgressInformation::operator+(
    const AccumulatedProgressInformation& other) const
{
    AccumulatedProgressInformation sum;
    sum.size = size + other.size;
    // A part with no known speed yet does not blank the speed of the others.
    sum.avgSpeedBitsPerSec = sumOptional(avgSpeedBitsPerSec, other.avgSpeedBitsPerSec);
    sum.instantSpeedBitsPerSec = sumOptional(instantSpeedBitsPerSec, other.instantSpeedBitsPerSec);
    return sum;
}

// current and previous both start at size 0, stamped at construction.
ContentSizeAccumulator::ContentSizeAccumulator(unsigned long minCount, unsigned long maxCount, double minSeconds,
                                               double maxSeconds)
    : minCount(minCount)
    , maxCount(maxCount)
    , minSeconds(minSeconds)
    , maxSeconds(maxSeconds)
    , current{0, std::chrono::steady_clock::now()}
    , previous{0, std::chrono::steady_clock::now()}
{
}

ContentSizeAccumulator::ContentSizeAccumulator(ContentSizeAccumulator&& other) noexcept
    : minCount(other.minCount)
    , maxCount(other.maxCount)
    , minSeconds(other.minSeconds)
    , maxSeconds(other.maxSeconds)
    , contentSize(other.contentSize)
    , avgSpeedBitsPerSec(other.avgSpeedBitsPerSec)
    , instantSpeedBitsPerSec(other.instantSpeedBitsPerSec)
    , current(other.current)
    , previous(other.previous)
    , window(std::move(other.window))
{
    // The moved-from window is left empty rather than in an unspecified state.
    other.window.clear();
}

void ContentSizeAccumulator::push(ContentSizeWithTimePoint&& sample)
{
    std::lock_guard lock(mutex);
    // The instant speed always compares the two latest pushes, even after trimming has dropped
    // previous from the window.
    previous = current;
    current = sample;
    contentSize = sample.size;
    window.push_back(std::move(sample));
    // Pops the oldest samples until at most maxCount remain and the oldest is no more than
    // maxSeconds before current.
    while (isOldValuesRemovalNeeded())
        window.pop_front();
    // Until there is enough data, both speeds keep their earlier values, or stay empty.
    if (canSpeedBeCalculated()) {
        avgSpeedBitsPerSec = calculateAvgSpeedBitsPerSec();
        instantSpeedBitsPerSec = calculateInstantSpeedBitsPerSec();
    }
}

AccumulatedProgressInformation ContentSizeAccumulator::getProgressInformation() const
{
    std::lock_guard lock(mutex);
    AccumulatedProgressInformation info;
    info.size = contentSize;
    info.avgSpeedBitsPerSec = avgSpeedBitsPerSec;
    info.instantSpeedBitsPerSec = instantSpeedBitsPerSec;
    return info;
}

void ContentSizeAccumulator::normalize()
{
    std::lock_guard lock(mutex);
    if (window.empty())
        return;
    // Rebases the stored samples so the oldest reads 0; current, previous and contentSize are left
    // as they were.
    const auto base = window.front().size;
    for (auto& sample : window)
        sample.size -= base;
}

bool ContentSizeAccumulator::empty() const
{
    std::lock_guard lock(mutex);
    return window.empty();
}

std::size_t ContentSizeAccumulator::size() const
{
    std::lock_guard lock(mutex);
    return window.size();
}

ContentSizeWithTimePoint ContentSizeAccumulator::back() const
{
    std::lock_guard lock(mutex);
    return window.empty() ? ContentSizeWithTimePoint{} : window.back();
}

double ContentSizeAccumulator::windowSeconds() const
{
    // Callers must check that the window is non-empty; the span runs from the oldest kept sample
    // to the latest push.
    return secondsBetween(window.front().timePoint, current.timePoint);
}

bool ContentSizeAccumulator::isTimeDiffGTMax() const
{
    return !window.empty() && windowSeconds() > maxSeconds;
}

bool ContentSizeAccumulator::isTimeDiffGEMin() const
{
    return !window.empty() && windowSeconds() >= minSeconds;
}

bool ContentSizeAccumulator::isOldValuesRemovalNeeded() const
{
    return window.size() > maxCount || isTimeDiffGTMax();
}

bool ContentSizeAccumulator::canSpeedBeCalculated() const
{
    // For example, with minCount 5 and minSeconds 1, two samples 1.5 s apart are enough, and so
    // are five samples 0.2 s apart.
    return window.size() >= 2 && (window.size() >= minCount || isTimeDiffGEMin());
}

double ContentSizeAccumulator::calculateAvgSpeedBitsPerSec() const
{
    return speedBitsPerSec(window.front(), current);
}

double ContentSizeAccumulator::calculateInstantSpeedBitsPerSec() const
{
    return speedBitsPerSec(previous, current);
}

}  // namespace marlo
