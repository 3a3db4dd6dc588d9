#pragma once

// Checks that encoders make before they read an image's bytes.

#include <cstdint>
#include <string>

#include <marlo/image/Image.h>

namespace marlo::image {

// The image's bytes must hold `height` rows of width * channels bytes, each
// starting stride bytes after the previous one. Throws std::runtime_error
// with `where` (e.g. "jpeg::Codec::encode") in front of the reason.
void checkLayout(const Image& image, const std::string& where);

// The largest picture any decoder accepts (16384 x 16384). Decoders check it
// from the file's header, before they allocate anything for the pixels, so a
// few bytes claiming a huge picture cost nothing.
inline constexpr std::uint64_t MaxPixels = std::uint64_t{1} << 28;
// And no side longer than this, which keeps a single row's buffers small.
inline constexpr std::uint64_t MaxSide = 65535;

// Whether a width x height picture is within MaxPixels and MaxSide (0 is,
// negative is not).
bool pictureSizeAllowed(std::int64_t width, std::int64_t height);
// "picture too large: W×H", the text of every decoder's refusal.
std::string pictureTooLarge(std::int64_t width, std::int64_t height);

// Bytes a row of pixels takes without padding.
inline std::size_t rowBytes(const Image& image)
{
    return static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.channelsNumber());
}

}  // namespace marlo::image
