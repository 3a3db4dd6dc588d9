#pragma once

// Parsers of outside text must take time in proportion to its length. An
// input "prefix@@unit@@suffix" stands for a document of any size: the unit
// repeated, each '#' in it replaced by the repetition's number (so names and
// keys differ). The harness takes the processor time of a read of about
// 16 KiB and of one of 32 times that, best of a few runs each, and fails when
// the larger took more than 160 times as long: a linear parser takes 32 times
// (up to four times that once its tree outgrows the processor's caches), a
// quadratic one about 1000. Reads of a few milliseconds are not judged; the
// noise of a busy machine is as large as they are.

#include <cstddef>
#include <cstdio>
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
    constexpr std::size_t times = 32;
    const std::string smallText = grown(*shape, small);
    const std::string largeText = grown(*shape, times * small);
    const double smallSeconds = marlo::test::bestSeconds(5, [&] { read(smallText); });
    const double largeSeconds = marlo::test::bestSeconds(3, [&] { read(largeText); });
    if (largeSeconds > 0.005 && largeSeconds > 5 * times * smallSeconds) {
        std::fprintf(stderr, "%zu times the text \"%s@@%s@@%s\" took %.1f times as long (%.4f s against %.4f s)\n", times,
                     shape->prefix.c_str(), shape->unit.c_str(), shape->suffix.c_str(), largeSeconds / smallSeconds,
                     largeSeconds, smallSeconds);
        FUZZ_CHECK(!"parse time grows faster than the text");
    }
}

}  // namespace marlo::fuzz
