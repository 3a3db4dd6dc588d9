/*
 * Holds decoded pixels with width, height, row stride and channel count. The bytes are either
 * owned in a vector that is copied or moved in, or held in an adopted shared buffer; dataPtr and
 * dataSize read whichever is present.
 */
#include <marlo/image/Image.h>

#include <cstdint>
#include <stdexcept>
#include <utility>

namespace marlo::image {

namespace {

// The product is taken in 64 bits: two ints never overflow it.
std::size_t checkedSize(int height, int stride)
{
    if (height < 0 || stride < 0)
        throw std::length_error("image::Image::Image: negative height or stride");
    const auto size = static_cast<std::uint64_t>(height) * static_cast<std::uint64_t>(stride);
    // Checked against the vector's max_size before assign. Example: height 1000 with stride 4000
    // gives 4,000,000 bytes.
    if (size > std::vector<uint8_t>().max_size())
        throw std::length_error("image::Image::Image: image is too large");
    return static_cast<std::size_t>(size);
}

}  // namespace

Image::Image() = default;

Image::Image(const std::vector<uint8_t>& data, int width, int height, int stride, int channelsNumber)
    : m_data(data), m_width(width), m_height(height), m_stride(stride), m_channelsNumber(channelsNumber)
{
}

Image::Image(std::vector<uint8_t>&& data, int width, int height, int stride, int channelsNumber)
    : m_data(std::move(data)), m_width(width), m_height(height), m_stride(stride), m_channelsNumber(channelsNumber)
{
}

Image::Image(const uint8_t* data, int width, int height, int stride, int channelsNumber)
    : m_width(width), m_height(height), m_stride(stride), m_channelsNumber(channelsNumber)
{
    const auto size = checkedSize(height, stride);
    // Zero height or stride copies nothing. Otherwise data must point at height * stride readable
    // bytes.
    if (size != 0)
        m_data.assign(data, data + size);
}

Image::Image(std::shared_ptr<const uint8_t> pixels, std::size_t size, int width, int height, int stride,
    int channelsNumber)
    : m_adopted(std::move(pixels)), m_adoptedSize(size), m_width(width), m_height(height), m_stride(stride),
      m_channelsNumber(channelsNumber)
{
    // The adopted buffer may be larger than height * stride; dataSize then reports the full size
    // given.
    if (checkedSize(height, stride) > size)
        throw std::length_error("image::Image::Image: fewer bytes than height * stride");
}

const uint8_t* Image::dataPtr() const
{
    return m_adopted ? m_adopted.get() : m_data.data();
}

std::size_t Image::dataSize() const
{
    return m_adopted ? m_adoptedSize : m_data.size();
}

int Image::width() const
{
    return m_width;
}

int Image::height() const
{
    return m_height;
}

int Image::stride() const
{
    return m_stride;
}

int Image::channelsNumber() const
{
    return m_channelsNumber;
}

}  // namespace marlo::image
