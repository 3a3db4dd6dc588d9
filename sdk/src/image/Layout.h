#pragma once

// Checks that encoders make before they read an image's bytes.

#include <cstdint>
#include <string>

#include <marlo/image/Image.h>
#include <marlo/image/Limits.h>

namespace marlo::image {

// The image's bytes must hold `height` rows of width * channels bytes, each
// starting stride bytes after the previous one. Throws std::runtime_error
// with `where` (e.g. "jpeg::Codec::encode") in front of the reason.
void checkLayout(const Image& image, const std::string& where);

// For libraries that survive neither a thread they cannot start (they wait
// for it for ever, or end the process) nor most allocations that fail: under
// an address-space limit, throws std::bad_alloc unless the space left holds
// `threads` new threads and bytesPerPixel for each of the image's pixels,
// plus 32 MiB. Without a limit it checks nothing.
void ensureRoomFor(const Image& image, std::uint64_t bytesPerPixel, int threads);

// Bytes a row of pixels takes without padding.
inline std::size_t rowBytes(const Image& image)
{
    return static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.channelsNumber());
}

}  // namespace marlo::image
