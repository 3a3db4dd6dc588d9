#pragma once

// Reads just enough of a HEIF container to tell whether its primary picture
// is coded monochrome, and whether it is safe to hand to the library, without
// decoding anything.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace marlo::image::maheif {

// true: monochrome HEVC; false: HEVC with chroma; empty: anything else
// (other codecs, damaged or unusual files).
std::optional<bool> primaryIsMonochrome(const uint8_t* data, std::size_t size);

struct PictureSize {
    uint32_t width = 0;
    uint32_t height = 0;
};

// The size the container declares for the primary picture (before rotation
// or cropping); empty when it declares none or cannot be read.
std::optional<PictureSize> primaryExtent(const uint8_t* data, std::size_t size);

// The most pixels any size declared for the primary picture implies (for a
// grid also its tile count times its largest tile); empty when the container
// cannot be read or declares no size.
std::optional<std::uint64_t> declaredPixels(const uint8_t* data, std::size_t size);

// Why the primary picture must not be decoded: "picture too large: W×H" when
// the container or the coded stream declares more than the engine's limit,
// or "coded picture W×H larger than declared W×H" when a coded picture
// exceeds its item's declared size (beyond coding-block padding), or "no
// declared picture size" when a readable container declares none. Empty when
// nothing read speaks against it; unreadable files are the library's to judge.
std::string decodeRefusal(const uint8_t* data, std::size_t size);

}  // namespace marlo::image::maheif
