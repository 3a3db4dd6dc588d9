#pragma once

// Decodes HEIF files in the decoder helper: whatever libheif does with a file
// (an assertion, a crash, a runaway allocation, a loop) ends only the helper.
// A helper serves the pictures of a batch one after another; after any
// failure it is ended and the next picture starts a fresh one. A helper that
// dies, answers nonsense, spins past its processor time or uses none for
// minutes (it hangs, or is held stopped) costs the picture one more try on a
// fresh helper, never more: a file that kills a fresh helper too fails.

#include <chrono>
#include <cstdint>
#include <string>

#include <marlo/image/Image.h>

#include "decoder/HeifDecoder.h"
#include "decoder/Wire.h"

namespace marlo::image::maheif {

// Where a helper may be taken from; every place is an absolute path.
struct HelperPlaces {
    std::string configured;     // $MARLO_HEIF_DECODER
    std::string programFolder;  // the folder of the running program
    std::string buildPath;      // test builds only: where the build put it
};

// The configured path, else "marlo-heif-decoder" beside the program or in its
// ../libexec, else the build path; only absolute paths, never one relative to
// the working folder. Empty when there is none.
std::string findHelper(const HelperPlaces& places);
// findHelper over this process's places.
std::string helperPath();

// What one picture may take in the helper, and how long the helper then
// waits for the next one before it leaves. A helper is judged by the
// processor time it uses, which a busy machine does not stretch: one slow
// for want of the processor is waited for.
struct HelperLimits {
    std::uint64_t memory = 0;  // above what the helper holds
    // All its threads together, each try: a helper that spins ends there.
    std::uint32_t cpuSeconds = 0;
    // Many times what the decode takes; a helper past it is only noted as slow.
    std::chrono::milliseconds wallClock{0};
    // A helper that uses no processor time at all for this long, each try,
    // hangs (or is held stopped) and is ended.
    std::chrono::milliseconds stall{0};
    std::chrono::milliseconds idle = std::chrono::seconds(wire::IdleSeconds);
};

// From the picture's declared size (files that declare none get only the
// fixed part).
HelperLimits limitsFor(const RawData& data);

// Never throws; false with the failure filled in when there is no picture.
// Files the container probe refuses never reach a helper.
bool decodeInHelper(const RawData& data, Image& result, DecodeFailure& failure) noexcept;
// The same with the helper at path and the given limits, without the
// engine-side probe (the helper still refuses what the probe refuses).
bool decodeInHelper(const RawData& data, Image& result, DecodeFailure& failure, const std::string& path,
    const HelperLimits& limits) noexcept;

}  // namespace marlo::image::maheif
