#pragma once

// WebP encoding (libwebp): lossy with a quality, lossless without.

#include <marlo/image/CodecBase.h>

namespace marlo::image::webp {

class Codec : public CodecBase {
public:
    // Not supported: always throws.
    Image decode(RawData data) override;
    // 3- or 4-channel images only.
    RawData encode(const Image& image, boost::optional<int> quality) override;
};

}  // namespace marlo::image::webp
