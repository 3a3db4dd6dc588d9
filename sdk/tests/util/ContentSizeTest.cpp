/*
 * Tests ContentSizeAccumulator, a window of (size, time point) samples that reports average and
 * instant speeds in bits per second, and the addition of AccumulatedProgressInformation. A Feeder
 * stamps each sample with a fixed start plus an offset, so spans and speeds are exact and no test
 * sleeps. As the cases use them, the constructor's four numbers are the sample count that enables
 * speeds, the window's count bound, the minimum span and the maximum age in seconds.
 */
#include <marlo/ContentSize.h>

#include <chrono>
#include <cstdint>
#include <utility>

#include <boost/optional/optional_io.hpp>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

// Samples carry their own time points, so the tests never wait.
class Feeder {
public:
    explicit Feeder(marlo::ContentSizeAccumulator& accumulator)
        : accumulator_(accumulator)
    {
    }
    // Offsets count from start_, which is taken once at construction, so two pushes with the same
    // offset share an exact time point.
    void push(std::uint64_t size, Clock::duration at) { accumulator_.push({size, start_ + at}); }
    Clock::time_point at(Clock::duration offset) const { return start_ + offset; }

private:
    marlo::ContentSizeAccumulator& accumulator_;
    const Clock::time_point start_ = Clock::now();
};

// Fails the test if only one of the two speeds is present, so the average alone answers for both.
bool hasSpeeds(const marlo::ContentSizeAccumulator& accumulator)
{
    const auto info = accumulator.getProgressInformation();
    EXPECT_EQ(bool(info.avgSpeedBitsPerSec), bool(info.instantSpeedBitsPerSec));
    return bool(info.avgSpeedBitsPerSec);
}

TEST(ContentSizeAccumulator, SpeedsStartAtCountOrSpan)
{
    struct Case {
        const char* name;
        Clock::duration step;
        int firstWithSpeeds;
    };
    const Case cases[] = {
        {"10 ms apart: the 100th sample", 10ms, 100},
        {"0.6 s apart: a 1.2 s span", 600ms, 3},
        {"1 s apart: a span of exactly minSeconds", 1s, 2},
        {"just under 1 s apart: two samples are not enough", 999999999ns, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Worked: with a count of 100 and a span of 1 s, 10 ms steps reach only 990 ms at the
        // 100th sample, so the count decides; 600 ms steps reach 1.2 s at the third sample, so the
        // span decides.
        marlo::ContentSizeAccumulator accumulator(100, 200, 1, 2);
        Feeder feed(accumulator);
        for (int i = 1; i <= c.firstWithSpeeds; ++i) {
            feed.push(static_cast<std::uint64_t>(i) * 1000, c.step * (i - 1));
            // Checked after every push, so speeds that appear early fail as well as speeds that
            // appear late.
            EXPECT_EQ(hasSpeeds(accumulator), i == c.firstWithSpeeds) << "sample " << i;
        }
    }
}

TEST(ContentSizeAccumulator, WindowBoundedByCountAndAge)
{
    marlo::ContentSizeAccumulator byCount(100, 200, 1, 2);
    Feeder countFeed(byCount);
    for (int i = 0; i < 500; ++i)
        countFeed.push(static_cast<std::uint64_t>(i), 1ms * i);
    // 500 samples 1 ms apart span only 499 ms, inside the 2 s age bound, so the count bound alone
    // trims the window to 200.
    EXPECT_EQ(byCount.size(), 200u);

    // A span of exactly maxSeconds keeps the oldest sample; one more
    // nanosecond drops it.
    marlo::ContentSizeAccumulator byAge(100, 200, 1, 2);
    Feeder ageFeed(byAge);
    ageFeed.push(0, 0s);
    ageFeed.push(10, 2s);
    EXPECT_EQ(byAge.size(), 2u);
    ageFeed.push(20, 2s + 1ns);
    EXPECT_EQ(byAge.size(), 2u);
    EXPECT_EQ(byAge.back().size, 20u);

    // A count bound of 0 keeps no samples, yet the reported size still follows the latest push.
    marlo::ContentSizeAccumulator none(2, 0, 1, 2);
    Feeder noneFeed(none);
    noneFeed.push(1, 0s);
    noneFeed.push(2, 1s);
    EXPECT_TRUE(none.empty());
    EXPECT_FALSE(hasSpeeds(none));
    EXPECT_EQ(none.getProgressInformation().size, 2u);
}

TEST(ContentSizeAccumulator, SpeedValues)
{
    struct Sample {
        std::uint64_t size;
        Clock::duration at;
    };
    struct Case {
        const char* name;
        std::vector<Sample> samples;
        double average;
        double instant;
    };
    // Worked for the second case: the window moves 375 bytes in 2 s, which is 1500 bits/s on
    // average, and its last step moves 250 bytes in 1 s, which is 2000 bits/s. Equal time points
    // or a falling size give an instant speed of 0, and a newest size below the oldest also zeroes
    // the average.
    const Case cases[] = {
        {"125 bytes in 1 s", {{0, 0s}, {125, 1s}}, 1000.0, 1000.0},
        {"average over the window", {{0, 0s}, {125, 1s}, {375, 2s}}, 1500.0, 2000.0},
        {"same time point", {{0, 0s}, {125, 1s}, {250, 1s}}, 2000.0, 0.0},
        {"count going down", {{0, 0s}, {125, 1s}, {100, 2s}}, 400.0, 0.0},
        {"below the oldest too", {{50, 0s}, {125, 1s}, {10, 2s}}, 0.0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A count of 2 lets speeds appear from the second sample, so every case computes them.
        marlo::ContentSizeAccumulator accumulator(2, 200, 1, 2);
        Feeder feed(accumulator);
        for (const auto& sample : c.samples)
            feed.push(sample.size, sample.at);
        const auto info = accumulator.getProgressInformation();
        ASSERT_TRUE(info.avgSpeedBitsPerSec && info.instantSpeedBitsPerSec);
        EXPECT_DOUBLE_EQ(*info.avgSpeedBitsPerSec, c.average);
        EXPECT_DOUBLE_EQ(*info.instantSpeedBitsPerSec, c.instant);
        EXPECT_EQ(info.size, c.samples.back().size);
        EXPECT_FALSE(info.reserved);
    }
}

TEST(ContentSizeAccumulator, SpeedsKeptWhenNotRecomputed)
{
    marlo::ContentSizeAccumulator accumulator(2, 200, 1, 2);
    Feeder feed(accumulator);
    feed.push(0, 0s);
    feed.push(125, 1s);
    // Ten seconds later the window holds only the new sample.
    feed.push(5000, 11s);
    // The 2 s age bound drops both earlier samples, and speeds are not recomputed from the lone
    // sample left, so the earlier 1000 bits/s stays.
    EXPECT_EQ(accumulator.size(), 1u);
    const auto info = accumulator.getProgressInformation();
    EXPECT_EQ(info.size, 5000u);
    ASSERT_TRUE(info.avgSpeedBitsPerSec);
    EXPECT_DOUBLE_EQ(*info.avgSpeedBitsPerSec, 1000.0);
}

TEST(ContentSizeAccumulator, NormalizeRebasesWindow)
{
    marlo::ContentSizeAccumulator accumulator(100, 200, 1, 2);
    Feeder feed(accumulator);
    feed.push(100, 0ms);
    feed.push(150, 100ms);
    feed.push(300, 200ms);
    // Worked: the back drops by the oldest sample's 100 bytes, from 300 to 200, and keeps its time
    // point, while the reported size stays 300.
    accumulator.normalize();
    EXPECT_EQ(accumulator.back().size, 200u);
    EXPECT_EQ(accumulator.back().timePoint, feed.at(200ms));
    EXPECT_EQ(accumulator.getProgressInformation().size, 300u);

    marlo::ContentSizeAccumulator empty(100, 200, 1, 2);
    empty.normalize();
    EXPECT_TRUE(empty.empty());
}

TEST(ContentSizeAccumulator, BackOfEmptyWindowIsZeroSample)
{
    marlo::ContentSizeAccumulator accumulator(100, 200, 1, 2);
    EXPECT_TRUE(accumulator.empty());
    // On an empty window, back() gives a zero size at the clock's epoch rather than failing.
    const auto sample = accumulator.back();
    EXPECT_EQ(sample.size, 0u);
    EXPECT_EQ(sample.timePoint, Clock::time_point());
}

TEST(ContentSizeAccumulator, MoveLeavesSourceEmpty)
{
    marlo::ContentSizeAccumulator source(2, 200, 1, 2);
    Feeder feed(source);
    feed.push(0, 0s);
    feed.push(125, 1s);
    // The target keeps both samples and the speeds already computed, and the source is left with
    // none.
    marlo::ContentSizeAccumulator moved(std::move(source));
    EXPECT_TRUE(source.empty());
    EXPECT_EQ(source.size(), 0u);
    EXPECT_EQ(moved.size(), 2u);
    const auto info = moved.getProgressInformation();
    EXPECT_EQ(info.size, 125u);
    ASSERT_TRUE(info.avgSpeedBitsPerSec);
    EXPECT_DOUBLE_EQ(*info.avgSpeedBitsPerSec, 1000.0);
}

TEST(AccumulatedProgressInformation, SumCombinesOptionals)
{
    using Info = marlo::AccumulatedProgressInformation;
    using Opt = boost::optional<double>;
    struct Case {
        Info a;
        Info b;
        Info expected;
    };
    // Sizes add. Each speed adds when both sides have it, keeps the one that is present otherwise,
    // and stays absent when neither has it. The sum's reserved flag is false even when both sides
    // set it.
    const Case cases[] = {
        {{10, 5.0, Opt(), false}, {20, Opt(), Opt(), false}, {30, 5.0, Opt(), false}},
        {{1, 2.0, 3.0, false}, {2, 4.0, 5.0, false}, {3, 6.0, 8.0, false}},
        {{0, Opt(), Opt(), true}, {0, Opt(), 1.5, true}, {0, Opt(), 1.5, false}},
    };
    for (const auto& c : cases) {
        const Info sum = c.a + c.b;
        EXPECT_EQ(sum.size, c.expected.size);
        EXPECT_EQ(sum.avgSpeedBitsPerSec, c.expected.avgSpeedBitsPerSec);
        EXPECT_EQ(sum.instantSpeedBitsPerSec, c.expected.instantSpeedBitsPerSec);
        EXPECT_FALSE(sum.reserved);
    }
}

}  // namespace
