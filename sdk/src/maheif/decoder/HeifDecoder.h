#pragma once

// Decodes a HEIF file's primary picture with libheif in the calling process.
// The library may abort or crash on damaged files, so the engine runs this
// only inside the decoder helper (and the fuzzing harness).

#include <cstddef>
#include <cstdint>
#include <string>

#include <marlo/image/Image.h>

namespace marlo::image::maheif {

struct DecodeFailure {
    // A libheif error, with its code and sub-code; otherwise any other
    // failure, described by the message alone.
    bool libraryError = false;
    int code = 0;
    int subcode = 0;
    std::string message;
};

// Never throws; false with the failure filled in when there is no picture.
// Files the probe refuses (too large, coded larger than declared) fail
// before the library sees them.
bool decodeInProcess(const uint8_t* data, std::size_t size, Image& result, DecodeFailure& failure) noexcept;

}  // namespace marlo::image::maheif
