#pragma once

// The interface every image codec implements. Failures are exceptions.

#include <boost/optional/optional.hpp>

#include <marlo/image/Image.h>

namespace marlo::image {

class CodecBase {
public:
    virtual Image decode(RawData data) = 0;
    // Meaning of the quality (and whether it may be absent) is per codec.
    virtual RawData encode(const Image& image, boost::optional<int> quality) = 0;
    virtual ~CodecBase() = default;
};

}  // namespace marlo::image
