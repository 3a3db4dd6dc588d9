#pragma once

// HEIC (HEVC-coded HEIF) in memory (libheif).

#include <stdexcept>

#include <marlo/image/CodecBase.h>

namespace marlo::image::maheif {

// The decoder was ended at a limit of its time (it spun, or hung): the file
// was neither decoded nor found damaged.
class DecodeStopped : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Codec : public CodecBase {
public:
    // Stores the picture into result and returns true; on failure logs it,
    // leaves result untouched and returns false. Throws, after logging,
    // std::bad_alloc only when the picture was decoded but this process had
    // no memory to take it, and DecodeStopped when the decoder was ended at
    // a limit of its time; nothing else.
    static bool decode(RawData data, Image& result);

    // Throws std::runtime_error when the static form fails.
    Image decode(RawData data) override;
    // Lossy with a quality, lossless without; 1, 3 or 4 channels.
    RawData encode(const Image& image, boost::optional<int> quality) override;
};

}  // namespace marlo::image::maheif
