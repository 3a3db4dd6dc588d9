#include "Layout.h"

#include <cstdint>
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
    const auto needed = static_cast<std::int64_t>(image.height() - 1) * image.stride() + row;
    if (image.dataPtr() == nullptr || static_cast<std::uint64_t>(needed) > image.dataSize())
        throw std::runtime_error(where + ": image bytes do not hold all rows");
}

bool pictureSizeAllowed(std::int64_t width, std::int64_t height)
{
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
