#include <marlo/http/HttpBandwidth.h>

#include <chrono>
#include <limits>
#include <memory>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// A clock the test moves by hand.
struct ManualClock {
    std::chrono::steady_clock::time_point now{std::chrono::hours(1)};
    marlo::http::HttpBandwidth::Clock function()
    {
        return [this] { return now; };
    }
};

TEST(HttpBandwidth, FreshLimiterNeverLimits)
{
    const auto limiter = marlo::http::HttpBandwidth::create();
    limiter->start();
    EXPECT_FALSE(limiter->doesExceedBandwidth());
    EXPECT_EQ(limiter->getMaxBandwidthBitPerSec(), 1.7976931348623157e308);
    limiter->notifyReceivedBytes(1 << 20);
    EXPECT_FALSE(limiter->doesExceedBandwidth());
    limiter->stop();
}

TEST(HttpBandwidth, ZeroMaximumIsExceededAtOnce)
{
    const auto limiter = marlo::http::HttpBandwidth::create();
    limiter->setMaxBandwidthBitPerSec(0);
    EXPECT_TRUE(limiter->doesExceedBandwidth());
    limiter->resetMaxBandwidth();
    EXPECT_FALSE(limiter->doesExceedBandwidth());
    EXPECT_EQ(limiter->getMaxBandwidthBitPerSec(), std::numeric_limits<double>::max());
}

TEST(HttpBandwidth, RateAppearsAtTheHundredthReport)
{
    ManualClock clock;
    const auto limiter = marlo::http::HttpBandwidth::create(clock.function());
    limiter->setMaxBandwidthBitPerSec(8000);
    for (int i = 1; i <= 99; ++i) {
        limiter->notifyReceivedBytes(1000);
        clock.now += 10ms;
    }
    // 99 reports within a second: no rate yet.
    EXPECT_FALSE(limiter->doesExceedBandwidth());
    limiter->notifyReceivedBytes(1000);
    // 99 * 1000 bytes * 8 over 0.99 s = 800000 bit/s.
    EXPECT_TRUE(limiter->doesExceedBandwidth());

    limiter->setMaxBandwidthBitPerSec(800001);
    EXPECT_FALSE(limiter->doesExceedBandwidth());
    limiter->setMaxBandwidthBitPerSec(800000);
    EXPECT_TRUE(limiter->doesExceedBandwidth());

    limiter->resetMaxBandwidth();
    EXPECT_FALSE(limiter->doesExceedBandwidth());
}

TEST(HttpBandwidth, SlowReportsGetARateOnceTheWindowSpansASecond)
{
    ManualClock clock;
    const auto limiter = marlo::http::HttpBandwidth::create(clock.function());
    limiter->setMaxBandwidthBitPerSec(1);
    limiter->notifyReceivedBytes(500);
    clock.now += 999ms;
    limiter->notifyReceivedBytes(500);
    EXPECT_FALSE(limiter->doesExceedBandwidth());
    clock.now += 1ms;
    limiter->notifyReceivedBytes(500);
    // (1500 - 500) bytes over exactly 1 s.
    limiter->setMaxBandwidthBitPerSec(8000);
    EXPECT_TRUE(limiter->doesExceedBandwidth());
    limiter->setMaxBandwidthBitPerSec(8000.5);
    EXPECT_FALSE(limiter->doesExceedBandwidth());
}

}  // namespace
