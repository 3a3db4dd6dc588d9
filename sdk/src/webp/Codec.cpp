/*
 * Encodes 3- or 4-channel images to WebP through libwebp's advanced API, lossy at the caller's
 * quality or lossless when no quality is given; decoding only throws. Encoded bytes collect in a
 * memory writer and are copied out. The writer is cleared on both paths, even when the copy
 * throws.
 */
#include <marlo/webp/Codec.h>

#include <new>
#include <stdexcept>

#include <webp/encode.h>

#include "../image/Layout.h"

namespace marlo::image::webp {

Image Codec::decode(RawData)
{
    throw std::runtime_error("webp::Codec::decode: not implemented");
}

namespace {

// As libwebp's one-call encoders do it, but telling why it failed: memory
// running out is no fault of the picture's.
RawData encodeWith(const Image& image, float quality, bool lossless)
{
    WebPConfig config;
    WebPPicture picture;
    if (!WebPConfigPreset(&config, WEBP_PRESET_DEFAULT, quality) || !WebPPictureInit(&picture))
        throw std::runtime_error("webp::Codec::encode: error occured");
    config.lossless = lossless ? 1 : 0;
    // Lossless encoding works from ARGB input, while lossy encoding works from YUV.
    picture.use_argb = lossless ? 1 : 0;
    picture.width = image.width();
    picture.height = image.height();
    WebPMemoryWriter writer;
    WebPMemoryWriterInit(&writer);
    picture.writer = WebPMemoryWrite;
    picture.custom_ptr = &writer;

    // stride is the byte distance between rows, which checkLayout validated before this call.
    const bool imported = image.channelsNumber() == 3
                              ? WebPPictureImportRGB(&picture, image.dataPtr(), image.stride()) != 0
                              : WebPPictureImportRGBA(&picture, image.dataPtr(), image.stride()) != 0;
    const bool encoded = imported && WebPEncode(&config, &picture) != 0;
    // Saved so the picture can be freed before the outcome is judged.
    const WebPEncodingError error = picture.error_code;
    WebPPictureFree(&picture);
    RawData result;
    try {
        if (encoded)
            result.assign(writer.mem, writer.mem + writer.size);
    } catch (...) {
        WebPMemoryWriterClear(&writer);
        throw;
    }
    WebPMemoryWriterClear(&writer);
    // Memory errors surface as std::bad_alloc. Any other failure leaves result empty and gives
    // runtime_error.
    if (error == VP8_ENC_ERROR_OUT_OF_MEMORY || error == VP8_ENC_ERROR_BITSTREAM_OUT_OF_MEMORY)
        throw std::bad_alloc();
    if (result.empty())
        throw std::runtime_error("webp::Codec::encode: error occured");
    return result;
}

}  // namespace

RawData Codec::encode(const Image& image, boost::optional<int> quality)
{
    const int channels = image.channelsNumber();
    if (channels != 3 && channels != 4)
        throw std::runtime_error("webp::Codec::encode: unsupported channels number");
    checkLayout(image, "webp::Codec::encode");
    // The lossless encoder's effort is the one-call encoder's.
    return quality ? encodeWith(image, static_cast<float>(*quality), false) : encodeWith(image, 70.0f, true);
}

}  // namespace marlo::image::webp
