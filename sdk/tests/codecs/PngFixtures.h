#pragma once

// PNG files of every kind, written with libpng directly.

#include <array>
#include <cstdint>
#include <vector>

#include <marlo/image/Image.h>

namespace marlo::image::test {

struct PngLayout {
    int width = 0, height = 0;
    int colorType = 0;  // PNG_COLOR_TYPE_*
    int bitDepth = 8;
    bool interlaced = false;
    std::vector<uint8_t> rows;                     // packed rows in the file's own format
    std::vector<std::array<uint8_t, 3>> palette;   // palette files only
    std::vector<uint8_t> transparency;             // tRNS: palette alphas, or for gray/RGB
    std::array<uint16_t, 3> transparentColor{};    // the key colour (gray uses [0])
};

RawData writePng(const PngLayout& layout);

struct PngInfo {
    int width, height, colorType, bitDepth;
    bool hasTransparency;
    int paletteSize;
};

PngInfo readPngInfo(const RawData& png);

}  // namespace marlo::image::test
