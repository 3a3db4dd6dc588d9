#pragma once

// Runs the decoder helper on one file: whatever libheif does with it (an
// assertion, a crash, a runaway allocation) ends only the helper.

#include <string>

#include <marlo/image/Image.h>

#include "decoder/HeifDecoder.h"

namespace marlo::image::maheif {

// Where the helper is: $MARLO_HEIF_DECODER, else "marlo-heif-decoder" beside
// the running program or in its ../libexec, else where the build put it.
std::string helperPath();

// Never throws; false with the failure filled in when there is no picture.
bool decodeInHelper(const RawData& data, Image& result, DecodeFailure& failure) noexcept;

}  // namespace marlo::image::maheif
