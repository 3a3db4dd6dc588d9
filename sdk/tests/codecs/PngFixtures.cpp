/*
 * Builds PNG files from a PngLayout and reads header facts back from PNG bytes, both through
 * libpng with in-memory I/O callbacks. Each function installs fail as libpng's error handler, so
 * libpng errors surface as std::runtime_error, and each destroys its libpng structs on both the
 * normal and the throwing path.
 */
#include "PngFixtures.h"

#include <cstring>
#include <stdexcept>

#include <png.h>

namespace marlo::image::test {

namespace {

// libpng error callback; it throws because a libpng error handler must not return.
[[noreturn]] void fail(png_structp, png_const_charp message)
{
    throw std::runtime_error(message);
}

}  // namespace

RawData writePng(const PngLayout& layout)
{
    RawData out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, fail, nullptr);
    png_infop info = png_create_info_struct(png);
    try {
        // Each chunk libpng emits is appended to out, so out holds the whole file once
        // png_write_end returns.
        png_set_write_fn(
            png, &out,
            [](png_structp p, png_bytep data, png_size_t n) {
                auto* o = static_cast<RawData*>(png_get_io_ptr(p));
                o->insert(o->end(), data, data + n);
            },
            nullptr);
        png_set_IHDR(png, info, layout.width, layout.height, layout.bitDepth, layout.colorType,
                     layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        std::vector<png_color> colors;
        for (const auto& c : layout.palette)
            colors.push_back({c[0], c[1], c[2]});
        if (!colors.empty())
            png_set_PLTE(png, info, colors.data(), static_cast<int>(colors.size()));
        // Palette files take transparency as one alpha per palette entry; for other colour types a
        // non-empty transparency only switches on a single key colour, and its bytes are not read.
        if (layout.colorType == PNG_COLOR_TYPE_PALETTE && !layout.transparency.empty()) {
            png_set_tRNS(png, info, layout.transparency.data(), static_cast<int>(layout.transparency.size()), nullptr);
        } else if (!layout.transparency.empty()) {
            png_color_16 key{};
            // gray and red both take [0], so the key is right whichever field the colour type
            // uses.
            key.gray = layout.transparentColor[0];
            key.red = layout.transparentColor[0];
            key.green = layout.transparentColor[1];
            key.blue = layout.transparentColor[2];
            png_set_tRNS(png, info, nullptr, 0, &key);
        }
        png_write_info(png, info);
        // 16-bit rows hold the low byte first, and the swap makes libpng write the high byte
        // first.
        if (layout.bitDepth == 16)
            png_set_swap(png);  // rows hold little-endian samples
        // All rows have one size, derived from the buffer: a 4x2 RGB 8-bit image with 24 bytes
        // gives 12 bytes per row.
        const std::size_t rowBytes = layout.rows.size() / layout.height;
        std::vector<png_bytep> rows;
        for (int y = 0; y < layout.height; ++y)
            rows.push_back(const_cast<png_bytep>(layout.rows.data() + y * rowBytes));
        png_write_image(png, rows.data());
        png_write_end(png, info);
    } catch (...) {
        png_destroy_write_struct(&png, &info);
        throw;
    }
    png_destroy_write_struct(&png, &info);
    return out;
}

PngInfo readPngInfo(const RawData& data)
{
    struct Source {
        const RawData* data;
        std::size_t pos;
    } source{&data, 0};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, fail, nullptr);
    png_infop info = png_create_info_struct(png);
    PngInfo result{};
    try {
        png_set_read_fn(png, &source, [](png_structp p, png_bytep out, png_size_t n) {
            auto* s = static_cast<Source*>(png_get_io_ptr(p));
            // Comparing the remainder avoids overflow in pos + n; a read past the end raises a
            // libpng error, which fail turns into an exception.
            if (s->data->size() - s->pos < n)
                png_error(p, "short");
            std::memcpy(out, s->data->data() + s->pos, n);
            s->pos += n;
        });
        png_read_info(png, info);
        result.width = static_cast<int>(png_get_image_width(png, info));
        result.height = static_cast<int>(png_get_image_height(png, info));
        result.colorType = png_get_color_type(png, info);
        result.bitDepth = png_get_bit_depth(png, info);
        result.hasTransparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
        // paletteSize stays 0 from the value-initialised result when there is no PLTE chunk.
        png_colorp palette = nullptr;
        int count = 0;
        if (png_get_PLTE(png, info, &palette, &count) != 0)
            result.paletteSize = count;
    } catch (...) {
        png_destroy_read_struct(&png, &info, nullptr);
        throw;
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return result;
}

}  // namespace marlo::image::test
