/*
 * Implements the checks encoders make before reading pixels. These cover whether an image's bytes
 * hold every row, whether the address-space limit leaves room for an encode, and whether a
 * picture's sides and area stay within MaxSide and MaxPixels.
 */
#include "Layout.h"

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <new>
#include <stdexcept>

namespace marlo::image {

void checkLayout(const Image& image, const std::string& where)
{
    if (image.width() <= 0 || image.height() <= 0)
        throw std::runtime_error(where + ": invalid image size");
    if (image.channelsNumber() <= 0)
        throw std::runtime_error(where + ": invalid channels number");
    const auto row = static_cast<std::int64_t>(image.width()) * image.channelsNumber();
    if (image.stride() < row)
        throw std::runtime_error(where + ": stride is less than a row of pixels");
    // The last row needs only its pixel bytes, not a whole stride. Example: width 4, 3 channels,
    // height 3 and stride 16 need 2 * 16 + 12 = 44 bytes.
    const auto needed = static_cast<std::int64_t>(image.height() - 1) * image.stride() + row;
    if (image.dataPtr() == nullptr || static_cast<std::uint64_t>(needed) > image.dataSize())
        throw std::runtime_error(where + ": image bytes do not hold all rows");
}

void ensureRoomFor(const Image& image, std::uint64_t bytesPerPixel, int threads)
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return;
    std::uint64_t pages = 0;
    // The first field of /proc/self/statm is the process's virtual size in pages. If it cannot be
    // read, nothing is checked.
    if (!(std::ifstream("/proc/self/statm") >> pages))
        return;
    const std::uint64_t used = pages * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
    // 8 MiB stands as each thread's stack when the default thread attributes cannot be read.
    std::size_t stack = std::size_t{8} << 20;
    pthread_attr_t attributes;
    if (::pthread_getattr_default_np(&attributes) == 0) {
        ::pthread_attr_getstacksize(&attributes, &stack);
        ::pthread_attr_destroy(&attributes);
    }
    const std::uint64_t pixels = static_cast<std::uint64_t>(std::max(image.width(), 0))
        * static_cast<std::uint64_t>(std::max(image.height(), 0));
    // Each thread's stack comes with its guard page and a little of its own.
    const std::uint64_t needed = (std::uint64_t{32} << 20) + bytesPerPixel * pixels
        + static_cast<std::uint64_t>(std::max(threads, 0)) * (stack + (std::uint64_t{1} << 20));
    if (used + needed > limit.rlim_cur)
        throw std::bad_alloc();
}

bool pictureSizeAllowed(std::int64_t width, std::int64_t height)
{
    // Negative sides are rejected here, before the casts to unsigned would turn them into huge
    // values.
    if (width < 0 || height < 0)
        return false;
    const auto w = static_cast<std::uint64_t>(width);
    const auto h = static_cast<std::uint64_t>(height);
    return w <= MaxSide && h <= MaxSide && w * h <= MaxPixels;
}

std::string pictureTooLarge(std::int64_t width, std::int64_t height)
{
    return "picture too large: " + std::to_string(width) + "\u00d7" + std::to_string(height);
}

}  // namespace marlo::image
