#include <marlo/webp/Codec.h>

#include <stdexcept>

#include <webp/encode.h>

#include "../image/Layout.h"

namespace marlo::image::webp {

Image Codec::decode(RawData)
{
    throw std::runtime_error("webp::Codec::decode: not implemented");
}

RawData Codec::encode(const Image& image, boost::optional<int> quality)
{
    const int channels = image.channelsNumber();
    if (channels != 3 && channels != 4)
        throw std::runtime_error("webp::Codec::encode: unsupported channels number");
    checkLayout(image, "webp::Codec::encode");

    uint8_t* output = nullptr;
    std::size_t size = 0;
    if (quality) {
        const auto factor = static_cast<float>(*quality);
        size = channels == 3
                   ? WebPEncodeRGB(image.dataPtr(), image.width(), image.height(), image.stride(), factor, &output)
                   : WebPEncodeRGBA(image.dataPtr(), image.width(), image.height(), image.stride(), factor, &output);
    } else {
        size = channels == 3
                   ? WebPEncodeLosslessRGB(image.dataPtr(), image.width(), image.height(), image.stride(), &output)
                   : WebPEncodeLosslessRGBA(image.dataPtr(), image.width(), image.height(), image.stride(), &output);
    }
    RawData result;
    if (output != nullptr) {
        result.assign(output, output + size);
        WebPFree(output);
    }
    if (result.empty())
        throw std::runtime_error("webp::Codec::encode: error occured");
    return result;
}

}  // namespace marlo::image::webp
