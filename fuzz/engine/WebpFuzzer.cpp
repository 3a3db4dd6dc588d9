// The WebP codec only encodes, so its outside input is a picture: any size,
// row padding, channel count and quality, with any pixels. A file or the
// codec's exception; never a read outside the picture's rows.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include <boost/optional/optional.hpp>

#include <marlo/webp/Codec.h>

#include "FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 5)
        return 0;
    const int width = 1 + data[0] % 64;
    const int height = 1 + data[1] % 64;
    const int channels = data[2] % 6;           // 0, 1, 2 and 5 must be refused
    const int padding = data[3] % 8;
    const int quality = data[4] <= 100 ? data[4] : -1;  // above 100: lossless
    data += 5;
    size -= 5;

    const std::size_t stride = static_cast<std::size_t>(width * channels + padding);
    std::vector<std::uint8_t> pixels(stride * static_cast<std::size_t>(height));
    for (std::size_t i = 0; i < pixels.size() && size > 0; ++i)
        pixels[i] = data[i % size];
    // Sometimes fewer bytes than the rows need: the codec must notice.
    if (padding == 7 && !pixels.empty())
        pixels.pop_back();
    const marlo::image::Image image(std::move(pixels), width, height, static_cast<int>(stride), channels);

    try {
        const auto file = marlo::image::webp::Codec().encode(
            image, quality >= 0 ? boost::optional<int>(quality) : boost::none);
        FUZZ_CHECK(file.size() > 12);
        FUZZ_CHECK(file[0] == 'R' && file[8] == 'W');
        FUZZ_CHECK(channels == 3 || channels == 4);
    } catch (const std::runtime_error&) {
    }
    return 0;
}
