#pragma once

// Makes a codec by kind, for callers that pick the output format at run time.

#include <cstdint>
#include <memory>

#include <marlo/image/CodecBase.h>

namespace marlo::image {

enum class SupportedCodecs : std::int32_t {
    JpegCodec = 0,
    PngCodec = 1,
    PngLossyCodec = 2,
    WebpCodec = 3,
    HeifCodec = 4,
};

class CodecFactory {
public:
    // A new default-constructed codec; an unknown kind throws std::runtime_error.
    static std::unique_ptr<CodecBase> create(SupportedCodecs codec);
};

}  // namespace marlo::image
