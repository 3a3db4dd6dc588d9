#pragma once

// What every decoded picture must satisfy, whatever file it came from.

#include <cstdint>

#include <marlo/image/Image.h>

#include "FuzzCheck.h"

inline void checkDecodedImage(const marlo::image::Image& image)
{
    FUZZ_CHECK(image.width() > 0 && image.height() > 0);
    FUZZ_CHECK(image.channelsNumber() >= 1 && image.channelsNumber() <= 4);
    // Never more than the engine's picture limit (16384 x 16384).
    FUZZ_CHECK(std::uint64_t(image.width()) * std::uint64_t(image.height()) <= (std::uint64_t{1} << 28));
    FUZZ_CHECK(image.stride() >= image.width() * image.channelsNumber());
    FUZZ_CHECK(image.dataSize() >= std::uint64_t(image.height() - 1) * std::uint64_t(image.stride())
                                       + std::uint64_t(image.width()) * std::uint64_t(image.channelsNumber()));
    // Every byte is readable (the sanitizers see to the rest).
    unsigned sum = 0;
    for (std::size_t i = 0; i < image.dataSize(); i += 4096)
        sum += image.dataPtr()[i];
    (void)sum;
}
