#include <marlo/png/Codec.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>

#include <png.h>

#include <boost/throw_exception.hpp>

#include <marlo/Format.h>
#include <marlo/Log2.h>

#include "../image/Layout.h"
#include "Palette.h"

namespace marlo::image::png {

namespace {

void errorFunction(png_structp, png_const_charp message)
{
    throw std::runtime_error(std::string("png::Codec::errorFunction: ") + message);
}

void warningFunction(png_structp, png_const_charp message)
{
    marlo::Log2::write_impl(marlo::Log2::severity_level::warning, "png::Codec",
                            marlo::aux::format_safe("warningFunction: message = %1%", message));
}

void writeData(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<RawData*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

struct ReadSource {
    RawData data;
    std::size_t position = 0;
};

void readData(png_structp png, png_bytep data, png_size_t length)
{
    auto* source = static_cast<ReadSource*>(png_get_io_ptr(png));
    if (source->data.size() - source->position < length)
        png_error(png, "Unexpected end of data");
    std::memcpy(data, source->data.data() + source->position, length);
    source->position += length;
}

// An APNG: its animation control chunk comes before the first picture data.
// libpng knows nothing of animations and would give the default picture alone,
// one frame (or none) of the animation, as if it were the whole file.
bool animated(const RawData& data)
{
    std::size_t position = 8;
    while (data.size() - position >= 8) {
        const std::uint8_t* header = data.data() + position;
        const std::uint64_t length = std::uint64_t{header[0]} << 24 | std::uint64_t{header[1]} << 16 |
                                     std::uint64_t{header[2]} << 8 | header[3];
        if (std::memcmp(header + 4, "acTL", 4) == 0)
            return true;
        if (std::memcmp(header + 4, "IDAT", 4) == 0 || length + 12 > data.size() - position)
            return false;
        position += static_cast<std::size_t>(length) + 12;
    }
    return false;
}

}  // namespace

class Codec::Impl {
public:
    // Owner of one libpng context and its info structure.
    class LibPng {
    public:
        explicit LibPng(png_structp png) : m_png(png)
        {
            if (m_png == nullptr)
                boost::throw_exception(std::bad_alloc(), BOOST_CURRENT_LOCATION);
        }
        LibPng(const LibPng&) = delete;
        LibPng& operator=(const LibPng&) = delete;
        virtual ~LibPng() = default;

        png_structp png() const { return m_png; }

        // existingOnly: return what there is (maybe null) without creating.
        png_infop info(bool existingOnly) const
        {
            if (m_info == nullptr && !existingOnly) {
                m_info = png_create_info_struct(m_png);
                if (m_info == nullptr)
                    boost::throw_exception(std::bad_alloc(), BOOST_CURRENT_LOCATION);
            }
            return m_info;
        }

    protected:
        png_structp m_png;
        mutable png_infop m_info = nullptr;
    };

    class ReadInfoHolder : public LibPng {
    public:
        ReadInfoHolder()
            : LibPng(png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, errorFunction, warningFunction))
        {
        }
        ~ReadInfoHolder() override
        {
            png_infop info = this->info(true);
            png_destroy_read_struct(&m_png, info != nullptr ? &info : nullptr, nullptr);
        }
    };

    class WriteInfoHolder : public LibPng {
    public:
        WriteInfoHolder()
            : LibPng(png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, errorFunction, warningFunction))
        {
        }
        ~WriteInfoHolder() override
        {
            png_infop info = this->info(true);
            png_destroy_write_struct(&m_png, info != nullptr ? &info : nullptr);
        }
    };

    RawData encode(const Image& image)
    {
        WriteInfoHolder holder;
        return encodeImpl(image, &holder);
    }

    RawData encodeImpl(const Image& image, const LibPng* lib)
    {
        RawData result;
        png_structp png = lib->png();
        png_infop info = lib->info(false);
        startWriting(png, &result);

        int colorType = 0;
        switch (image.channelsNumber()) {
        case 4: colorType = PNG_COLOR_TYPE_RGB_ALPHA; break;
        case 3: colorType = PNG_COLOR_TYPE_RGB; break;
        case 2: colorType = PNG_COLOR_TYPE_GRAY_ALPHA; break;
        case 1: colorType = PNG_COLOR_TYPE_GRAY; break;
        default: throw std::runtime_error("png::Codec::encodeImpl: unsupported color type");
        }
        checkLayout(image, "png::Codec::encodeImpl");

        png_set_IHDR(png, info, static_cast<png_uint_32>(image.width()), static_cast<png_uint_32>(image.height()), 8,
                     colorType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);

        std::vector<png_bytep> rows(static_cast<std::size_t>(image.height()));
        for (std::size_t r = 0; r < rows.size(); ++r)
            rows[r] = const_cast<png_bytep>(image.dataPtr() + r * static_cast<std::size_t>(image.stride()));
        png_write_image(png, rows.data());
        png_write_end(png, info);
        return result;
    }

    RawData encodePalette(const std::vector<uint8_t>& indices, int width, int height,
                          const std::vector<PaletteEntry>& palette)
    {
        if (width <= 0 || height <= 0 || palette.empty() || palette.size() > PNG_MAX_PALETTE_LENGTH ||
            indices.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
            throw std::runtime_error("png::Codec::encodePalette: invalid palette image");

        WriteInfoHolder holder;
        RawData result;
        png_structp png = holder.png();
        png_infop info = holder.info(false);
        startWriting(png, &result);
        // Row filters predict sample values; palette indices are not values,
        // so filtering them only costs time and usually makes deflate's job
        // harder (about a fifth larger on photographs).
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);

        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                     PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        std::vector<png_color> colors;
        std::vector<png_byte> alphas;
        for (const auto& entry : palette) {
            colors.push_back(png_color{entry.r, entry.g, entry.b});
            alphas.push_back(entry.a);
        }
        png_set_PLTE(png, info, colors.data(), static_cast<int>(colors.size()));
        // Entries past the tRNS chunk count as opaque, so it ends at the last
        // translucent one.
        const auto lastTranslucent =
            std::find_if(alphas.rbegin(), alphas.rend(), [](png_byte a) { return a != 255; });
        const auto transparentCount = static_cast<int>(alphas.rend() - lastTranslucent);
        if (transparentCount > 0)
            png_set_tRNS(png, info, alphas.data(), transparentCount, nullptr);
        png_write_info(png, info);

        std::vector<png_bytep> rows(static_cast<std::size_t>(height));
        for (std::size_t r = 0; r < rows.size(); ++r)
            rows[r] = const_cast<png_bytep>(indices.data() + r * static_cast<std::size_t>(width));
        png_write_image(png, rows.data());
        png_write_end(png, info);
        return result;
    }

    Image decode(RawData data)
    {
        if (data.size() < 8 || png_sig_cmp(data.data(), 0, 8) != 0)
            throw std::runtime_error("png::Codec::decode: RawData must be PNG");
        if (animated(data))
            throw std::runtime_error("png::Codec::decode: animated PNG is not supported");
        ReadSource source{std::move(data), 0};
        ReadInfoHolder holder;
        limitReading(holder.png());
        png_set_read_fn(holder.png(), &source, readData);
        return decodeImpl(&holder, source);
    }

    Image decodeImpl(const LibPng* lib, const ReadSource& source)
    {
        png_structp png = lib->png();
        png_infop info = lib->info(false);
        png_read_info(png, info);

        const png_uint_32 width = png_get_image_width(png, info);
        const png_uint_32 height = png_get_image_height(png, info);
        if (!pictureSizeAllowed(width, height))
            throw std::runtime_error("png::Codec::decode: " + pictureTooLarge(width, height));
        const int colorType = png_get_color_type(png, info);
        const int bitDepth = png_get_bit_depth(png, info);
        if (bitDepth == 0)
            throw std::runtime_error("png::Codec::decodeImpl: can't get bit depth");
        // Before any transformation: the samples as stored in the file.
        const std::uint64_t storedBytes =
            std::uint64_t{width} * height * static_cast<std::uint64_t>(bitDepth * png_get_channels(png, info)) / 8;

        if (colorType == PNG_COLOR_TYPE_PALETTE)
            png_set_palette_to_rgb(png);
        if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8)
            png_set_expand_gray_1_2_4_to_8(png);
        if (png_get_valid(png, info, PNG_INFO_tRNS) != 0)
            png_set_tRNS_to_alpha(png);
        if (bitDepth == 16)
            png_set_strip_16(png);
        // Interlaced files are read pass by pass into the whole picture.
        const int passes = png_set_interlace_handling(png);
        png_read_update_info(png, info);

        const std::size_t rowLength = png_get_rowbytes(png, info);
        const int channels = png_get_channels(png, info);
        std::vector<uint8_t> pixels;
        if (passes > 1) {
            // Later passes fill in rows of earlier ones, so the whole picture
            // is made before the first row is read: only when the rest of
            // the file can inflate to at least the samples it declares.
            // Deflate yields at most 1032 bytes per byte read.
            const std::uint64_t available = source.data.size() - source.position;
            if (storedBytes > 1032 * available)
                throw std::runtime_error("png::Codec::decode: picture data too short for " +
                                         std::to_string(width) + "×" + std::to_string(height));
            pixels.resize(rowLength * height);
            for (int pass = 0; pass < passes; ++pass)
                for (png_uint_32 r = 0; r < height; ++r)
                    png_read_row(png, pixels.data() + r * rowLength, nullptr);
        } else {
            // Reserved, not filled: memory follows the rows the file really has.
            pixels.reserve(rowLength * height);
            for (png_uint_32 r = 0; r < height; ++r) {
                pixels.resize(rowLength * (r + 1));
                png_read_row(png, pixels.data() + r * rowLength, nullptr);
            }
        }
        return Image(std::move(pixels), static_cast<int>(width), static_cast<int>(height),
                     static_cast<int>(rowLength), channels);
    }

private:
    // What a file may make the library allocate, besides the picture itself.
    static void limitReading(png_structp png)
    {
        png_set_user_limits(png, static_cast<png_uint_32>(MaxSide), static_cast<png_uint_32>(MaxSide));
        // The library reads text, profiles and other ancillary chunks whole
        // into memory of the size their length field claims, even past a
        // "too large" warning. None of them changes the samples we return,
        // so they are skipped unread; only tRNS is kept.
        static const png_byte ignored[] = "bKGD\0cHRM\0eXIf\0gAMA\0hIST\0iCCP\0iTXt\0oFFs\0pCAL\0pHYs\0"
                                          "sBIT\0sCAL\0sPLT\0sRGB\0tEXt\0tIME\0zTXt";
        png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
        png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, ignored, static_cast<int>(sizeof ignored / 5));
        png_set_chunk_malloc_max(png, png_alloc_size_t{16} << 20);
        png_set_chunk_cache_max(png, 1000);
    }

    static void startWriting(png_structp png, RawData* result)
    {
        png_set_write_fn(png, result, writeData, nullptr);
        png_set_compression_level(png, 9);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_ALL_FILTERS);
        png_set_compression_strategy(png, 0);
    }
};

Codec::Codec() : m_impl(std::make_unique<Impl>()) {}

Codec::~Codec() = default;

RawData Codec::encode(const Image& image, boost::optional<int> quality)
{
    if (quality)
        throw std::runtime_error("png::Codec::encode: quality must not be initialized");
    return m_impl->encode(image);
}

Image Codec::decode(RawData data)
{
    return m_impl->decode(std::move(data));
}

RawData encodePalette(const std::vector<uint8_t>& indices, int width, int height,
                      const std::vector<PaletteEntry>& palette)
{
    return Codec::Impl().encodePalette(indices, width, height, palette);
}

}  // namespace marlo::image::png
