/*
 * Maps each SupportedCodecs value to a new instance of the matching codec class, handing ownership
 * to the caller.
 */
#include <marlo/image/CodecFactory.h>

#include <stdexcept>

#include <marlo/jpeg/Codec.h>
#include <marlo/maheif/Codec.h>
#include <marlo/png/Codec.h>
#include <marlo/pnglossy/Codec.h>
#include <marlo/webp/Codec.h>

namespace marlo::image {

std::unique_ptr<CodecBase> CodecFactory::create(SupportedCodecs codec)
{
    switch (codec) {
    case SupportedCodecs::JpegCodec:
        return std::make_unique<jpeg::Codec>();
    case SupportedCodecs::PngCodec:
        return std::make_unique<png::Codec>();
    case SupportedCodecs::PngLossyCodec:
        return std::make_unique<pnglossy::Codec>();
    case SupportedCodecs::WebpCodec:
        return std::make_unique<webp::Codec>();
    case SupportedCodecs::HeifCodec:
        return std::make_unique<maheif::Codec>();
    }
    // Reached only when codec matches no case, for example an integer cast to the enum.
    throw std::runtime_error("CodecFactory::create: unexpected default case");
}

}  // namespace marlo::image
