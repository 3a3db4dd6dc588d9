#pragma once

// Small animations, each frame a flat colour of its own, for the suites that
// check that no animation is taken for a still picture.

#include <cstdint>
#include <vector>

namespace marlo::test {

using Bytes = std::vector<std::uint8_t>;

// An APNG whose first frame is also its default picture (the one a reader
// without animation support shows). RGB, written chunk by chunk.
Bytes animatedPng(int frames, int width, int height);
// Through libwebp's animation encoder, lossless.
Bytes animatedWebP(int frames, int width, int height);
// One pixel per frame, two colours.
Bytes animatedGif(int frames);

}  // namespace marlo::test
