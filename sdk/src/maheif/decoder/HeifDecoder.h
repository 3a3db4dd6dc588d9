#pragma once

// Decodes a HEIF file's primary picture with libheif in the calling process.
// The library may abort or crash on damaged files, so the engine runs this
// only inside the decoder helper (and the fuzzing harness).

#include <cstddef>
#include <cstdint>
#include <functional>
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
    // The picture was decoded, but this process had no memory to take it.
    bool outOfMemory = false;
    // The helper was ended at a limit of its time, which tells nothing of
    // the file's format.
    bool stoppedAtLimit = false;
};

// The decoded primary picture as the library holds it.
struct PlaneView {
    const uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
    int channels = 0;
};

// Decodes and hands the picture to take, whose view is valid during the call
// only; an exception from take is a failure like the library's. Never throws.
bool decodeWith(const uint8_t* data, std::size_t size, const std::function<void(const PlaneView&)>& take,
    DecodeFailure& failure) noexcept;

// Never throws; false with the failure filled in when there is no picture.
// Files the probe refuses (too large, coded larger than declared) fail
// before the library sees them.
bool decodeInProcess(const uint8_t* data, std::size_t size, Image& result, DecodeFailure& failure) noexcept;

}  // namespace marlo::image::maheif
