/*
 * Measures the rate of received data and compares it with a configurable cap. create() returns a
 * mutex-guarded implementation, optionally driven by an injected clock. Each notifyReceivedBytes
 * call adds a timestamped running total to an accumulator and takes the average speed from it.
 * doesExceedBandwidth compares the latest rate with the cap, and resetMaxBandwidth restores the
 * uncapped value.
 */
#include <marlo/http/HttpBandwidth.h>

#include <limits>
#include <mutex>

#include <marlo/ContentSize.h>

namespace marlo::http {

namespace {

// With this cap, doesExceedBandwidth stays false unless the measured rate reaches the largest
// double.
constexpr double noLimit = std::numeric_limits<double>::max();
// Rebase the byte counts now and then so the running total cannot overflow.
constexpr std::uint64_t rebaseEvery = 100000;

class HttpBandwidthImpl : public HttpBandwidth, public std::enable_shared_from_this<HttpBandwidthImpl> {
public:
    explicit HttpBandwidthImpl(Clock clock) : m_clock(std::move(clock)) {}

    void start() override {}
    void stop() override {}

    void notifyReceivedBytes(std::uint64_t bytes) override
    {
        const std::lock_guard lock(m_lock);
        // On each 100000th call the accumulator is normalized and the running total restarts from
        // its last stored size, so later sizes continue that series.
        if (++m_notifications % rebaseEvery == 0) {
            m_accumulator.normalize();
            if (!m_accumulator.empty())
                m_total = m_accumulator.back().size;
            m_notifications = 0;
        }
        m_total += bytes;
        // Uses the injected clock when one was given, otherwise steady_clock.
        m_accumulator.push({m_total, m_clock ? m_clock() : std::chrono::steady_clock::now()});
        // When the accumulator yields no speed, the previous rate stays in force.
        if (const auto rate = m_accumulator.getProgressInformation().avgSpeedBitsPerSec)
            m_currentRate = *rate;
    }

    void setMaxBandwidthBitPerSec(double maximum) override
    {
        const std::lock_guard lock(m_lock);
        m_maximum = maximum;
    }

    double getMaxBandwidthBitPerSec() const override
    {
        const std::lock_guard lock(m_lock);
        return m_maximum;
    }

    bool doesExceedBandwidth() const override
    {
        const std::lock_guard lock(m_lock);
        return m_currentRate >= m_maximum;
    }

private:
    const Clock m_clock;
    mutable std::mutex m_lock;
    std::uint64_t m_total = 0;
    ContentSizeAccumulator m_accumulator{100, 200, 1.0, 2.0};
    std::uint64_t m_notifications = 0;
    double m_currentRate = 0;
    double m_maximum = noLimit;
};

}  // namespace

std::shared_ptr<HttpBandwidth> HttpBandwidth::create(Clock clock)
{
    return std::make_shared<HttpBandwidthImpl>(std::move(clock));
}

void HttpBandwidth::resetMaxBandwidth()
{
    setMaxBandwidthBitPerSec(noLimit);
}

}  // namespace marlo::http
