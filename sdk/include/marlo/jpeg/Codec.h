#pragma once

// Baseline JPEG in memory (libjpeg-turbo).

#include <memory>

#include <marlo/image/CodecBase.h>

namespace marlo::image::jpeg {

class Codec : public CodecBase {
public:
    Codec();
    ~Codec() override;

    Image decode(RawData data) override;
    // quality 0..100 is required; 1- or 3-channel images only.
    RawData encode(const Image& image, boost::optional<int> quality) override;

    // Width and height of the decoder's output; no pixels, stride and
    // channels number -1.
    Image decodeHeader(const RawData& data);

    class Impl;

private:
    std::unique_ptr<Impl> m_impl;
};

}  // namespace marlo::image::jpeg
