#include <marlo/maheif/Codec.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>

#include <libheif/heif_cxx.h>

#include <marlo/Format.h>
#include <marlo/Log2.h>

#include "../image/Layout.h"
#include "HelperProcess.h"

namespace marlo::image::maheif {

namespace {

class Writer : public heif::Context::Writer {
public:
    explicit Writer(RawData* output) : m_output(output) {}

    heif_error write(const void* data, size_t size) override
    {
        const auto* bytes = static_cast<const uint8_t*>(data);
        m_output->insert(m_output->end(), bytes, bytes + size);
        return heif_error{heif_error_Ok, heif_suberror_Unspecified, "Ok"};
    }

private:
    RawData* m_output;
};

void logError(const std::string& message)
{
    marlo::Log2::write_impl(marlo::Log2::severity_level::error, "maheif::Codec", message);
}

// The encoder's worker threads for one picture: its rows of coding blocks
// are what it codes at once, and no more than the processors run.
int encoderThreads(const Image& image)
{
    constexpr int BlockSide = 64;
    const int rows = (image.height() + BlockSide - 1) / BlockSide;
    const int processors = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    return std::clamp(rows, 1, processors);
}

}  // namespace

RawData Codec::encode(const Image& image, boost::optional<int> quality)
{
    const int channels = image.channelsNumber();
    if (channels != 1 && channels != 3 && channels != 4)
        throw std::runtime_error("maheif::Codec::encode: unsupported channels number");
    checkLayout(image, "maheif::Codec::encode");

    const int threads = encoderThreads(image);
    // x265 waits for ever on a worker it could not start and crashes on
    // most failed allocations. Measured on photographs: about 21 bytes a
    // pixel lossy and 38 lossless, with its frame thread besides the workers.
    ensureRoomFor(image, quality ? 32 : 48, threads + 1);
    heif::Encoder encoder(heif_compression_HEVC);
    // One picture is one frame: frames coded in parallel would only be
    // threads waiting.
    encoder.set_string_parameter("x265:frame-threads", "1");
    encoder.set_string_parameter("x265:pools", std::to_string(threads));
    if (quality) {
        encoder.set_lossy_quality(*quality);
    } else {
        encoder.set_lossless(true);
        // Lossless coding alone still goes through 4:2:0 YCbCr, which loses
        // colour; full chroma with the identity matrix keeps every sample.
        encoder.set_string_parameter("chroma", "444");
    }

    heif::Context context;
    const heif::Context::EncodingOptions options;

    heif::Image heifImage;
    const heif_channel plane = channels == 1 ? heif_channel_Y : heif_channel_interleaved;
    if (channels == 1)
        heifImage.create(image.width(), image.height(), heif_colorspace_monochrome, heif_chroma_monochrome);
    else
        heifImage.create(image.width(), image.height(), heif_colorspace_RGB,
                         channels == 3 ? heif_chroma_interleaved_RGB : heif_chroma_interleaved_RGBA);
    heifImage.add_plane(plane, image.width(), image.height(), 8);
    if (!quality && channels != 1) {
        heif::ColorProfile_nclx nclx;
        nclx.set_matrix_coefficients(heif_matrix_coefficients_RGB_GBR);
        nclx.set_full_range_flag(true);
        heifImage.set_nclx_color_profile(nclx);
    }

    int planeStride = 0;
    uint8_t* planeData = heifImage.get_plane(plane, &planeStride);
    if (planeData == nullptr)
        throw std::runtime_error("maheif::Codec::encode: no image plane");
    const std::size_t row = rowBytes(image);
    for (int r = 0; r < image.height(); ++r)
        std::memcpy(planeData + static_cast<std::size_t>(r) * static_cast<std::size_t>(planeStride),
                    image.dataPtr() + static_cast<std::size_t>(r) * static_cast<std::size_t>(image.stride()), row);

    context.encode_image(heifImage, encoder, options);

    RawData result;
    Writer writer(&result);
    context.write(writer);
    return result;
}

bool Codec::decode(RawData data, Image& result)
{
    // libheif keeps its assertions on and trusts the sizes a file declares,
    // so outside files are decoded in a helper process of their own.
    Image decoded;
    DecodeFailure failure;
    if (decodeInHelper(data, decoded, failure)) {
        result = std::move(decoded);
        return true;
    }
    if (failure.libraryError)
        logError(marlo::aux::format_safe(
            "decode: libheif excpetion: message = %1%; error code = %2%; internal error code = %3%;",
            failure.message, failure.code, failure.subcode));
    else
        logError(marlo::aux::format_safe("decode: unexpceted exception: %1%", failure.message));
    // Not the file's fault: the caller tells the user so.
    if (failure.outOfMemory)
        throw std::bad_alloc();
    if (failure.stoppedAtLimit)
        throw DecodeStopped(failure.message);
    return false;
}

Image Codec::decode(RawData data)
{
    Image result;
    if (!decode(std::move(data), result))
        throw std::runtime_error("maheif::Codec::decode: can't decode image");
    return result;
}

}  // namespace marlo::image::maheif
