#pragma once

// Uncompressed 8-bit interleaved pixels, and the bytes of an encoded file.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace marlo::image {

using RawData = std::vector<uint8_t>;

// Rows run top to bottom; row r starts at byte r * stride. -1 in any number
// means "not known". Channels: 1 gray, 2 gray+alpha, 3 RGB, 4 RGBA.
class Image {
public:
    Image();
    Image(const std::vector<uint8_t>& data, int width, int height, int stride, int channelsNumber);
    Image(std::vector<uint8_t>&& data, int width, int height, int stride, int channelsNumber);
    // Copies height * stride bytes; throws std::length_error when that size is
    // negative or cannot be held.
    Image(const uint8_t* data, int width, int height, int stride, int channelsNumber);
    // Adopts size bytes held elsewhere (a mapped file, say) without copying
    // them; they are released with the last copy of the image, as copies
    // share them. Throws std::length_error when height * stride exceeds size.
    Image(std::shared_ptr<const uint8_t> pixels, std::size_t size, int width, int height, int stride,
        int channelsNumber);

    const uint8_t* dataPtr() const;
    // Number of bytes held (lets encoders check the rows fit).
    std::size_t dataSize() const;
    int width() const;
    int height() const;
    int stride() const;
    int channelsNumber() const;

private:
    std::vector<uint8_t> m_data;
    // Adopted pixels; m_data stays empty beside them.
    std::shared_ptr<const uint8_t> m_adopted;
    std::size_t m_adoptedSize = 0;
    int m_width = -1;
    int m_height = -1;
    int m_stride = -1;
    int m_channelsNumber = -1;
};

}  // namespace marlo::image
