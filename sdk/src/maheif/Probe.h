#pragma once

// Reads just enough of a HEIF container to tell whether its primary picture
// is coded monochrome, without decoding anything.

#include <cstddef>
#include <cstdint>
#include <optional>

namespace marlo::image::maheif {

// true: monochrome HEVC; false: HEVC with chroma; empty: anything else
// (other codecs, damaged or unusual files).
std::optional<bool> primaryIsMonochrome(const uint8_t* data, std::size_t size);

}  // namespace marlo::image::maheif
