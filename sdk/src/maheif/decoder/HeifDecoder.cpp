/*
 * Decodes a HEIF file's primary picture in the calling process. The probe's refusal is checked
 * first, then libheif reads the bytes in place and the header's size is checked again. The picture
 * is then decoded either straight to interleaved RGB(A), or in its own colour model with
 * interleaved RGB(A) as a fallback. decodePrimary throws on every failure, and decodeWith turns
 * any exception into a DecodeFailure. The view handed to take points into the library's image,
 * which is released when decodePrimary returns.
 */
#include "HeifDecoder.h"

#include <exception>
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>

#include <libheif/heif_cxx.h>

#include <marlo/image/Limits.h>
#include "../Probe.h"

namespace marlo::image::maheif {

namespace {

// The library's error as the exception its C++ wrapper throws.
void check(const heif_error& error)
{
    if (error.code != heif_error_Ok)
        throw heif::Error(error);
}

// A deleter that calls a libheif release function; the handle and image releasers take const
// pointers, to which the held pointers convert.
template <typename T, void (*Release)(T*)>
struct Releaser {
    void operator()(T* p) const { Release(p); }
};
using ContextPtr = std::unique_ptr<heif_context, Releaser<heif_context, heif_context_free>>;
using HandlePtr = std::unique_ptr<heif_image_handle, Releaser<const heif_image_handle, heif_image_handle_release>>;
using ImagePtr = std::unique_ptr<heif_image, Releaser<const heif_image, heif_image_release>>;

// The image is owned as soon as it exists, so a later throw releases it.
ImagePtr decodeAs(heif_image_handle* handle, heif_colorspace space, heif_chroma chroma)
{
    heif_image* image = nullptr;
    check(heif_decode_image(handle, &image, space, chroma, nullptr));
    return ImagePtr(image);
}

void decodePrimary(const uint8_t* data, std::size_t size, const std::function<void(const PlaneView&)>& take)
{
    const std::string refusal = decodeRefusal(data, size);
    if (!refusal.empty())
        throw std::runtime_error("maheif::Codec::decode: " + refusal);

    // Declared before the handle and the decoded image, so it is destroyed after both, as they
    // depend on it.
    const ContextPtr context(heif_context_alloc());
    if (!context)
        throw std::bad_alloc();
    // Each side; the probe has checked the area where it could.
    heif_context_set_maximum_image_size_limit(context.get(), static_cast<int>(MaxSide));
    // Nothing is copied, so data must stay valid until the context is freed at the end of this
    // function.
    check(heif_context_read_from_memory_without_copy(context.get(), data, size, nullptr));
    heif_image_handle* rawHandle = nullptr;
    check(heif_context_get_primary_image_handle(context.get(), &rawHandle));
    const HandlePtr handle(rawHandle);
    const int declaredWidth = heif_image_handle_get_width(handle.get());
    const int declaredHeight = heif_image_handle_get_height(handle.get());
    // This catches a size in the header that the probe could not read.
    if (!pictureSizeAllowed(declaredWidth, declaredHeight))
        throw std::runtime_error("maheif::Codec::decode: " + pictureTooLarge(declaredWidth, declaredHeight));

    const bool alpha = heif_image_handle_has_alpha_channel(handle.get()) != 0;
    const heif_chroma interleaved = alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB;
    ImagePtr decoded;
    heif_channel plane = heif_channel_interleaved;
    int channels = alpha ? 4 : 3;
    // Only HEVC with chroma compares equal to false; an empty answer (other codecs, unreadable
    // files) takes the else branch.
    if (primaryIsMonochrome(data, size) == false) {
        // Colour HEVC never comes out of the library interleaved, so a
        // decode in the picture's own colour model would be thrown away.
        decoded = decodeAs(handle.get(), heif_colorspace_RGB, interleaved);
    } else {
        // With no colour model asked for, a monochrome picture keeps its single Y plane, and
        // interleaved output is taken as it comes; for anything else the picture is decoded again
        // as interleaved RGB(A), and the first image is released by the assignment.
        decoded = decodeAs(handle.get(), heif_colorspace_undefined, heif_chroma_undefined);
        if (heif_image_get_colorspace(decoded.get()) == heif_colorspace_monochrome) {
            plane = heif_channel_Y;
            channels = 1;
        } else if (heif_image_get_chroma_format(decoded.get()) == heif_chroma_interleaved_RGB) {
            channels = 3;
        } else if (heif_image_get_chroma_format(decoded.get()) == heif_chroma_interleaved_RGBA) {
            channels = 4;
        } else {
            decoded = decodeAs(handle.get(), heif_colorspace_RGB, interleaved);
        }
    }

    int stride = 0;
    const uint8_t* pixels = heif_image_get_plane_readonly(decoded.get(), plane, &stride);
    const int width = heif_image_get_width(decoded.get(), plane);
    const int height = heif_image_get_height(decoded.get(), plane);
    // Each row must hold width times channels bytes: for example, a picture 100 wide in RGB needs
    // a stride of at least 300.
    if (pixels == nullptr || width <= 0 || height <= 0 || stride < width * channels)
        throw std::runtime_error("maheif::Codec::decode: no decoded pixels");
    take(PlaneView{pixels, width, height, stride, channels});
}

}  // namespace

bool decodeWith(const uint8_t* data, std::size_t size, const std::function<void(const PlaneView&)>& take,
    DecodeFailure& failure) noexcept
{
    try {
        // A library error keeps its code and sub-code; any other exception keeps only its message.
        decodePrimary(data, size, take);
        return true;
    } catch (const heif::Error& error) {
        failure = DecodeFailure{true, static_cast<int>(error.get_code()), static_cast<int>(error.get_subcode()),
                                error.get_message()};
    } catch (const std::exception& error) {
        failure = DecodeFailure{false, 0, 0, error.what()};
    } catch (...) {
        failure = DecodeFailure{false, 0, 0, "unknown exception"};
    }
    return false;
}

bool decodeInProcess(const uint8_t* data, std::size_t size, Image& result, DecodeFailure& failure) noexcept
{
    return decodeWith(
        data, size,
        [&result](const PlaneView& plane) {
            // This runs inside take, while the library's planes still exist.
            result = Image(plane.pixels, plane.width, plane.height, plane.stride, plane.channels);
        },
        failure);
}

}  // namespace marlo::image::maheif
