#pragma once

// PNG reduced to a palette of at most 256 colours (libimagequant).

#include <memory>
#include <stdexcept>

#include <marlo/image/CodecBase.h>

namespace marlo::image::pnglossy {

// The quantiser cannot reach the requested quality with 256 colours; a lower
// quality may still be reachable.
class QualityTooLow : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Codec : public CodecBase {
public:
    Codec();
    ~Codec() override;

    // Same as the PNG codec's decode.
    Image decode(RawData data) override;
    // quality 0..100 is required and is the least the quantiser must reach;
    // 3- or 4-channel images only.
    RawData encode(const Image& image, boost::optional<int> quality) override;
    // The quantiser aims at the quality but never refuses: whether a quality
    // is reachable jumps about with it, while the size this gives grows with
    // it, which is what a search for a file size needs.
    virtual RawData encodeAimingAt(const Image& image, int quality);

    class Impl;

private:
    std::unique_ptr<Impl> m_impl;
};

}  // namespace marlo::image::pnglossy
