#pragma once

// Parsers of outside text must take time in proportion to its length. An
// input "prefix@@unit@@suffix" stands for a document of any size: the unit
// repeated, each '#' in it replaced by the repetition's number (so names and
// keys differ). The harness compares the processor time of one read of 32
// times about 16 KiB with that of 32 reads of about 16 KiB, the same number
// of bytes: a linear parser takes about as long for both (up to four times
// as long for the large text once its tree outgrows the processor's caches),
// a quadratic one 32 times. Rounds of both alternate, so a busy spell of the
// machine falls on either alike, and the least of each counts. From the
// second round on the check passes as soon as the two agree with a linear
// parser; it fails when none of eight rounds does, or when the rounds have
// taken a second and a half (a parser that slow has shown its shape). A
// large read under 4 ms is not judged: that short, a preemption or a cold
// cache weighs as much as the read.

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>

#include "FuzzCheck.h"
#include "support/BestOf.h"

namespace marlo::fuzz {

struct Shape {
    std::string prefix;
    std::string unit;
    std::string suffix;
};

inline std::optional<Shape> shapeOf(const std::string& input)
{
    const std::string marker = "@@";
    const auto first = input.find(marker);
    if (first == std::string::npos)
        return std::nullopt;
    const auto second = input.find(marker, first + marker.size());
    if (second == std::string::npos || second == first + marker.size())
        return std::nullopt;
    return Shape{input.substr(0, first), input.substr(first + marker.size(), second - first - marker.size()),
                 input.substr(second + marker.size())};
}

inline std::string grown(const Shape& shape, std::size_t bytes)
{
    std::string text = shape.prefix;
    text.reserve(bytes + shape.unit.size() + shape.suffix.size() + 16);
    for (std::size_t i = 0; text.size() < bytes; ++i) {
        for (const char c : shape.unit) {
            if (c == '#')
                text += std::to_string(i);
            else
                text += c;
        }
    }
    return text + shape.suffix;
}

// read takes a std::string; what it returns is not looked at.
template <typename Read>
void checkLinear(const std::string& input, const Read& read)
{
    const auto shape = shapeOf(input);
    if (!shape)
        return;
    constexpr std::size_t small = 16 << 10;
    constexpr int times = 32;
    // A linear parser stays within 4, a quadratic one comes near 32.
    constexpr double limit = 6;
    constexpr double floorSeconds = 0.004;
    constexpr int leastRounds = 2;
    constexpr int mostRounds = 8;
    constexpr double budgetSeconds = 1.5;
    const std::string smallText = grown(*shape, small);
    const std::string largeText = grown(*shape, times * small);
    double smallSeconds = std::numeric_limits<double>::max();
    double largeSeconds = std::numeric_limits<double>::max();
    const double start = marlo::test::threadSeconds();
    for (int round = 1; round <= mostRounds; ++round) {
        smallSeconds = std::min(smallSeconds, marlo::test::bestSeconds(1, [&] {
                                    for (int i = 0; i < times; ++i)
                                        read(smallText);
                                }));
        largeSeconds = std::min(largeSeconds, marlo::test::bestSeconds(1, [&] { read(largeText); }));
        if (largeSeconds < floorSeconds || (round >= leastRounds && largeSeconds <= limit * smallSeconds))
            return;
        if (round >= leastRounds && marlo::test::threadSeconds() - start > budgetSeconds)
            break;
    }
    std::fprintf(stderr,
                 "one read of %d times the text \"%s@@%s@@%s\" took %.1f times as long as %d reads of it "
                 "(%.4f s against %.4f s)\n",
                 times, shape->prefix.c_str(), shape->unit.c_str(), shape->suffix.c_str(), largeSeconds / smallSeconds,
                 times, largeSeconds, smallSeconds);
    FUZZ_CHECK(!"parse time grows faster than the text");
}

}  // namespace marlo::fuzz
