#pragma once

// Parsers of outside text must work in proportion to its length. An input
// "prefix@@unit@@suffix" stands for a document of any size: the unit
// repeated, each '#' in it replaced by the repetition's number (so names and
// keys differ). The check counts the instructions (support/InstructionCount.h)
// of one read of 32 times 2 KiB and of one read of 2 KiB, each less those of
// the read of prefix and suffix alone: a linear parser's work per byte is
// about the same in both, a quadratic one's grows 32 times. Instructions do
// not depend on caches or load, as processor time does (a large tree
// outgrows the caches, and a busy machine widens that gap), so the bound is
// tight and the texts are small.
//
// The replay reads each such input again in a run of its own under
// callgrind, which counts. The fuzzers (sanitizers, no valgrind) read the
// large text once unjudged: it still meets the sanitizers and the footprint
// checks, and a shape slow enough meets libFuzzer's time-out.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>

#include "FuzzCheck.h"
#include "support/InstructionCount.h"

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

#ifdef MARLO_FUZZ_REPLAY
// Reads the input again under callgrind, alone, in a run of this program.
inline void checkCounted(const std::string& input)
{
    const std::string folder = marlo::test::temporaryFolder();
    FUZZ_CHECK(!folder.empty());
    std::ofstream(folder + "/shape", std::ios::binary) << input;
    const int status = marlo::test::runUnderCallgrind({folder + "/shape"});
    std::filesystem::remove_all(folder);
    if (status != 0)
        std::fprintf(stderr, "the shape \"%s\" failed when its instructions were counted (its output is above)\n",
                     input.c_str());
    FUZZ_CHECK(status == 0);
}
#endif

// read takes a std::string; what it returns is not looked at.
template <typename Read>
void checkLinear(const std::string& input, const Read& read)
{
    const auto shape = shapeOf(input);
    if (!shape)
        return;
    constexpr std::size_t small = 2 << 10;
    constexpr int times = 32;
    const std::string largeText = grown(*shape, times * small);
#ifdef MARLO_FUZZ_REPLAY
    if (!marlo::test::countingInstructions())
        return checkCounted(input);
    const marlo::test::ShapeWork work = marlo::test::shapeWork(grown(*shape, 0), grown(*shape, small), largeText, read);
    std::fprintf(stderr, "\"%s\": %.0f instructions for %zu bytes, %.0f for %zu bytes, beyond the empty document's %.0f\n",
                 input.c_str(), work.small, work.smallBytes, work.large, work.largeBytes, work.empty);
    if (work.linear())
        return;
    std::fprintf(stderr, "one read of %d times the text \"%s@@%s@@%s\" took %.1f times the work of %d reads of it\n",
                 times, shape->prefix.c_str(), shape->unit.c_str(), shape->suffix.c_str(), work.growth(), times);
    FUZZ_CHECK(!"parse work grows faster than the text");
#else
    read(largeText);
#endif
}

}  // namespace marlo::fuzz
