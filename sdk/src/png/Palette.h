#pragma once

// Writing palette PNG files, for the lossy PNG codec.

#include <cstdint>
#include <vector>

#include <marlo/image/Image.h>

namespace marlo::image::png {

struct PaletteEntry {
    uint8_t r, g, b, a;
};

// One index byte per pixel, rows packed (width bytes each). A tRNS chunk is
// written when some palette entry is not opaque. Same deflate level as the
// lossless encoder, but rows are not filtered.
RawData encodePalette(const std::vector<uint8_t>& indices, int width, int height,
                      const std::vector<PaletteEntry>& palette);

}  // namespace marlo::image::png
