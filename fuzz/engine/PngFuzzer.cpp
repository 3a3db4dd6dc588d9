// PNG files into 8-bit pictures: a picture or std::runtime_error.

#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include <marlo/png/Codec.h>

#include "DecodedImage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    marlo::image::png::Codec codec;
    try {
        checkDecodedImage(codec.decode(marlo::image::RawData(data, data + size)));
    } catch (const std::runtime_error&) {
    }
    return 0;
}
