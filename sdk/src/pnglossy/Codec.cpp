/*
 * Quantises an RGB or RGBA picture to a palette with libimagequant and writes one palette index
 * per pixel as a palette PNG through png::encodePalette; decoding goes to the plain png::Codec
 * held in Impl. Each libimagequant object sits in a LiqPtr, so it is destroyed on every exit path,
 * including the exceptions thrown when a step fails. encode uses one given quality as both minimum
 * and target, while encodeAimingAt passes 0 as the minimum, so the quantiser has no lower bound to
 * refuse at.
 */
#include <marlo/pnglossy/Codec.h>

#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

#include <libimagequant.h>

#include <marlo/png/Codec.h>

#include "../image/Layout.h"
#include "../png/Palette.h"

namespace marlo::image::pnglossy {

namespace {

// The deleter is a std::function, so each pointer carries the liq_*_destroy call that matches the
// object it holds.
template <typename T>
using LiqPtr = std::unique_ptr<T, std::function<void(T*)>>;

// A null attribute can only mean the library could not allocate one, hence bad_alloc.
LiqPtr<liq_attr> createLiqAttr()
{
    LiqPtr<liq_attr> attr(liq_attr_create(), liq_attr_destroy);
    if (!attr)
        throw std::bad_alloc();
    return attr;
}

// libimagequant reads the pixels where they lie, so rgba must stay alive until the returned image
// is destroyed.
LiqPtr<liq_image> createLiqImage(const LiqPtr<liq_attr>& attr, const Image& rgba)
{
    // liq_image_create_rgba takes one contiguous bitmap with rows width*4 bytes apart, which is
    // why encode first builds a packed RGBA picture.
    LiqPtr<liq_image> image(liq_image_create_rgba(attr.get(), rgba.dataPtr(), rgba.width(), rgba.height(), 0),
                            liq_image_destroy);
    if (!image)
        throw std::runtime_error("pnglossy::Codec::createLiqImage: invalid image");
    return image;
}

// The result is wrapped before the code is checked, so whatever the library handed back is
// released even when this throws.
LiqPtr<liq_result> quantizeImage(const LiqPtr<liq_image>& image, const LiqPtr<liq_attr>& attr)
{
    liq_result* result = nullptr;
    const liq_error code = liq_image_quantize(image.get(), attr.get(), &result);
    LiqPtr<liq_result> owned(result, liq_result_destroy);
    // A separate exception type lets callers tell a quantisation that fell below the minimum
    // quality apart from other failures.
    if (code == LIQ_QUALITY_TOO_LOW)
        throw QualityTooLow("pnglossy::Codec::quantizeImage: error " + std::to_string(static_cast<int>(code)));
    if (code != LIQ_OK)
        throw std::runtime_error("pnglossy::Codec::quantizeImage: error " + std::to_string(static_cast<int>(code)));
    return owned;
}

}  // namespace

class Codec::Impl {
public:
    // The quantiser aims at `target` and refuses below `minimum`.
    RawData encode(const Image& image, int minimum, int target)
    {
        const int channels = image.channelsNumber();
        if (channels != 3 && channels != 4)
            throw std::runtime_error("pnglossy::Codec::encode: unsupported channels number");
        checkLayout(image, "pnglossy::Codec::encode");

        // The quantiser's OpenMP threads end the whole process when one
        // cannot start; it keeps a float copy of the picture and more.
        ensureRoomFor(image, 32, static_cast<int>(std::thread::hardware_concurrency()));
        // Objects are destroyed in reverse order: liqImage, then rgba, then attr, so the quantiser
        // image never outlives the pixels it reads.
        auto attr = createLiqAttr();
        const Image rgba = asRGBAWithoutExtraStrideSpace(image);
        auto liqImage = createLiqImage(attr, rgba);
        // One index byte per pixel in packed rows of width bytes, the layout encodePalette
        // expects.
        std::vector<uint8_t> indices(static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height()), 0);

        if (liq_set_quality(attr.get(), minimum, target) != LIQ_OK)
            throw std::runtime_error("pnglossy::Codec::encode: quality out of range");
        auto result = quantizeImage(liqImage, attr);
        // Fills indices with the palette slot chosen for each pixel; the buffer size is passed so
        // the library can check it against width*height.
        if (liq_write_remapped_image(result.get(), liqImage.get(), indices.data(), indices.size()) != LIQ_OK)
            throw std::runtime_error("pnglossy::Codec::encode: remapping failed");

        // The palette belongs to result, so its entries are copied out here, before result is
        // destroyed at the end of encode.
        const liq_palette* liqPalette = liq_get_palette(result.get());
        std::vector<png::PaletteEntry> palette;
        palette.reserve(liqPalette->count);
        for (unsigned i = 0; i < liqPalette->count; ++i) {
            const liq_color& c = liqPalette->entries[i];
            // A 3-channel picture stays opaque whatever the quantiser says.
            palette.push_back({c.r, c.g, c.b, channels == 4 ? c.a : uint8_t{255}});
        }
        // A palette file decodes to the very pixels the truecolour expansion
        // of these indices would hold, in a fraction of the bytes.
        return png::encodePalette(indices, image.width(), image.height(), palette);
    }

    // Decoding needs no quantiser: a palette PNG decodes like any other PNG.
    png::Codec png;

private:
    // Returns a 4-channel picture whose rows are exactly width*4 bytes apart.
    static Image asRGBAWithoutExtraStrideSpace(const Image& image)
    {
        const int channels = image.channelsNumber();
        if (channels != 3 && channels != 4)
            throw std::logic_error("pnglossy::Codec::asRGBAWithoutExtraStrideSpace: unsupported channels number");
        const auto width = static_cast<std::size_t>(image.width());
        const auto height = static_cast<std::size_t>(image.height());
        // Packed RGBA is passed on from the same pixel pointer, without the copy loop.
        if (channels == 4 && static_cast<std::size_t>(image.stride()) == width * 4)
            return Image(image.dataPtr(), image.width(), image.height(), image.stride(), 4);

        // Otherwise every pixel is copied; e.g. a 3-channel 2×2 picture with stride 8 is read at
        // row offsets 0 and 8, the 2 padding bytes of each row are skipped, and 16 bytes are
        // written with alpha 255.
        std::vector<uint8_t> out(width * height * 4);
        uint8_t* dst = out.data();
        for (std::size_t y = 0; y < height; ++y) {
            const uint8_t* src = image.dataPtr() + y * static_cast<std::size_t>(image.stride());
            for (std::size_t x = 0; x < width; ++x, src += channels, dst += 4) {
                dst[0] = src[0];
                dst[1] = src[1];
                dst[2] = src[2];
                dst[3] = channels == 4 ? src[3] : 255;
            }
        }
        return Image(std::move(out), image.width(), image.height(), image.width() * 4, 4);
    }
};

Codec::Codec() : m_impl(std::make_unique<Impl>()) {}

Codec::~Codec() = default;

// A missing quality is rejected rather than defaulted; the given value serves as both the minimum
// and the target.
RawData Codec::encode(const Image& image, boost::optional<int> quality)
{
    if (!quality)
        throw std::runtime_error("pnglossy::Codec::encode: quality must be initialized");
    return m_impl->encode(image, *quality, *quality);
}

// With a minimum of 0, the quantiser aims at quality but accepts whatever it reaches.
RawData Codec::encodeAimingAt(const Image& image, int quality)
{
    return m_impl->encode(image, 0, quality);
}

Image Codec::decode(RawData data)
{
    return m_impl->png.decode(std::move(data));
}

}  // namespace marlo::image::pnglossy
