// HEIF files through the engine's decoder: libheif runs in the helper process,
// so whatever it does with a file (an assertion, a crash, a runaway
// allocation) must come back here as a failed decode, never end this process.

#include <cstddef>
#include <cstdint>

#include <marlo/Log2.h>
#include <marlo/maheif/Codec.h>

#include "DecodedImage.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Failures are logged; without a started log nothing is written.
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    marlo::image::Image image;
    if (marlo::image::maheif::Codec::decode(marlo::image::RawData(data, data + size), image))
        checkDecodedImage(image);
    else
        FUZZ_CHECK(image.width() == -1);  // untouched on failure
    return 0;
}
