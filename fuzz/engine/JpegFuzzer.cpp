// JPEG files into pictures: a picture or the codec's exception, never a
// picture padded over missing data.

#include <cstddef>
#include <cstdint>
#include <exception>

#include <marlo/image/Error.h>
#include <marlo/jpeg/Codec.h>

#include "DecodedImage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const marlo::image::RawData bytes(data, data + size);
    marlo::image::jpeg::Codec codec;
    int headerWidth = -1;
    try {
        headerWidth = codec.decodeHeader(bytes).width();
    } catch (const marlo::errors::error&) {
    }
    try {
        const auto image = codec.decode(bytes);
        checkDecodedImage(image);
        FUZZ_CHECK(image.width() == headerWidth);
    } catch (const marlo::errors::error&) {
    }
    return 0;
}
