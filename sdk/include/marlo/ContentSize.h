#pragma once

// Transfer speed over a sliding window of (bytes so far, time) samples.

#include <chrono>
#include <cstdint>
#include <list>
#include <mutex>

#include <boost/optional/optional.hpp>

namespace marlo {

struct ContentSizeWithTimePoint {
    std::uint64_t size = 0;
    std::chrono::steady_clock::time_point timePoint;
};

struct AccumulatedProgressInformation {
    std::uint64_t size = 0;
    boost::optional<double> avgSpeedBitsPerSec;
    boost::optional<double> instantSpeedBitsPerSec;
    bool reserved = false;  // always false; nothing reads it

    // Combines the progress of two transfers: sizes add up, speeds add up
    // where both are known.
    AccumulatedProgressInformation operator+(const AccumulatedProgressInformation& other) const;
};

class ContentSizeAccumulator {
public:
    // Speeds are computed once the window holds minCount samples or spans
    // minSeconds (and holds two samples); it keeps at most maxCount samples,
    // none more than maxSeconds older than the newest.
    ContentSizeAccumulator(unsigned long minCount, unsigned long maxCount, double minSeconds, double maxSeconds);
    // The source must not be in use; its window is left empty.
    ContentSizeAccumulator(ContentSizeAccumulator&& other) noexcept;
    ContentSizeAccumulator(const ContentSizeAccumulator&) = delete;
    ContentSizeAccumulator& operator=(const ContentSizeAccumulator&) = delete;
    ContentSizeAccumulator& operator=(ContentSizeAccumulator&&) = delete;

    void push(ContentSizeWithTimePoint&& sample);
    AccumulatedProgressInformation getProgressInformation() const;

    // Rebases the window's byte counts on its oldest sample.
    void normalize();
    bool empty() const;
    std::size_t size() const;
    // The newest sample of the window; a zero sample when the window is empty.
    ContentSizeWithTimePoint back() const;

private:
    double windowSeconds() const;
    bool isTimeDiffGTMax() const;
    bool isTimeDiffGEMin() const;
    bool isOldValuesRemovalNeeded() const;
    bool canSpeedBeCalculated() const;
    double calculateAvgSpeedBitsPerSec() const;
    double calculateInstantSpeedBitsPerSec() const;

    std::uint64_t minCount;
    std::uint64_t maxCount;
    double minSeconds;
    double maxSeconds;
    std::uint64_t contentSize = 0;
    boost::optional<double> avgSpeedBitsPerSec;
    boost::optional<double> instantSpeedBitsPerSec;
    mutable std::mutex mutex;
    ContentSizeWithTimePoint current;
    ContentSizeWithTimePoint previous;
    std::list<ContentSizeWithTimePoint> window;
};

}  // namespace marlo
