#pragma once

// The largest picture the engine's decoders accept. Callers that read a
// picture some other way check its declared size against the same limit
// before they allocate anything for it.

#include <cstdint>
#include <string>

namespace marlo::image {

// 16384 x 16384. Decoders check it from the file's header, before they
// allocate anything for the pixels, so a few bytes claiming a huge picture
// cost nothing.
inline constexpr std::uint64_t MaxPixels = std::uint64_t{1} << 28;
// And no side longer than this, which keeps a single row's buffers small.
inline constexpr std::uint64_t MaxSide = 65535;

// The largest file that could hold such a picture: MaxPixels at four 16-bit
// channels stored without compression (8 bytes a pixel), plus an eighth for
// the file's framing and metadata. Files over it are refused unread.
inline constexpr std::uint64_t MaxFileBytes = MaxPixels * 9;

// Whether a width x height picture is within MaxPixels and MaxSide (0 is,
// negative is not).
bool pictureSizeAllowed(std::int64_t width, std::int64_t height);
// "picture too large: W×H", the text of every decoder's refusal.
std::string pictureTooLarge(std::int64_t width, std::int64_t height);

}  // namespace marlo::image
