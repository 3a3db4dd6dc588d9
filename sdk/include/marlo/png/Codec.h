#pragma once

// Lossless 8-bit PNG in memory (libpng).

#include <memory>

#include <marlo/image/CodecBase.h>

namespace marlo::image::png {

class Codec : public CodecBase {
public:
    Codec();
    ~Codec() override;

    // Any PNG to 8-bit samples: palettes expanded, transparency as alpha.
    Image decode(RawData data) override;
    // quality must be absent; 1 to 4 channels.
    RawData encode(const Image& image, boost::optional<int> quality) override;

    class Impl;

private:
    std::unique_ptr<Impl> m_impl;
};

}  // namespace marlo::image::png
