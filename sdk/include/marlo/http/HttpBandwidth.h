#pragma once

// Measures the download rate the transfers report and tells them when a
// maximum, in bits per second, is reached.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

namespace marlo::http {

class HttpBandwidth {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // Without a clock the steady clock is used.
    static std::shared_ptr<HttpBandwidth> create(Clock clock = {});

    virtual ~HttpBandwidth() = default;

    virtual void start() = 0;
    virtual void stop() = 0;
    // That many more bytes arrived now.
    virtual void notifyReceivedBytes(std::uint64_t bytes) = 0;
    virtual void setMaxBandwidthBitPerSec(double maximum) = 0;
    virtual double getMaxBandwidthBitPerSec() const = 0;
    // No limit: the largest finite double.
    virtual void resetMaxBandwidth();
    virtual bool doesExceedBandwidth() const = 0;
};

}  // namespace marlo::http
