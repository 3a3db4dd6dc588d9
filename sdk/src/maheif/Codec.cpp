#include <marlo/maheif/Codec.h>

#include <cstring>
#include <stdexcept>

#include <libheif/heif_cxx.h>

#include <boost/exception/diagnostic_information.hpp>

#include <marlo/Format.h>
#include <marlo/Log2.h>

#include "../image/Layout.h"
#include "Probe.h"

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

}  // namespace

RawData Codec::encode(const Image& image, boost::optional<int> quality)
{
    const int channels = image.channelsNumber();
    if (channels != 1 && channels != 3 && channels != 4)
        throw std::runtime_error("maheif::Codec::encode: unsupported channels number");
    checkLayout(image, "maheif::Codec::encode");

    heif::Encoder encoder(heif_compression_HEVC);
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
    try {
        heif::Context context;
        context.read_from_memory_without_copy(data.data(), data.size());
        heif::ImageHandle handle = context.get_primary_image_handle();

        const bool alpha = handle.has_alpha_channel();
        const heif_chroma interleaved = alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB;
        heif::Image decoded;
        heif_channel plane = heif_channel_interleaved;
        int channels = alpha ? 4 : 3;
        if (primaryIsMonochrome(data.data(), data.size()) == false) {
            // Colour HEVC never comes out of the library interleaved, so a
            // decode in the picture's own colour model would be thrown away.
            decoded = handle.decode_image(heif_colorspace_RGB, interleaved);
        } else {
            decoded = handle.decode_image(heif_colorspace_undefined, heif_chroma_undefined);
            if (decoded.get_colorspace() == heif_colorspace_monochrome) {
                plane = heif_channel_Y;
                channels = 1;
            } else if (decoded.get_chroma_format() == heif_chroma_interleaved_RGB) {
                channels = 3;
            } else if (decoded.get_chroma_format() == heif_chroma_interleaved_RGBA) {
                channels = 4;
            } else {
                decoded = handle.decode_image(heif_colorspace_RGB, interleaved);
            }
        }

        int stride = 0;
        const uint8_t* pixels = decoded.get_plane(plane, &stride);
        const int width = decoded.get_width(plane);
        const int height = decoded.get_height(plane);
        if (pixels == nullptr || width <= 0 || height <= 0 || stride < width * channels)
            throw std::runtime_error("maheif::Codec::decode: no decoded pixels");

        Image image(pixels, width, height, stride, channels);
        result = std::move(image);
        return true;
    } catch (const heif::Error& error) {
        logError(marlo::aux::format_safe(
            "decode: libheif excpetion: message = %1%; error code = %2%; internal error code = %3%;",
            error.get_message(), static_cast<int>(error.get_code()), static_cast<int>(error.get_subcode())));
    } catch (...) {
        logError(marlo::aux::format_safe("decode: unexpceted exception: %1%",
                                         boost::current_exception_diagnostic_information(true)));
    }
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
