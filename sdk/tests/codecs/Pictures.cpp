/*
 * Builds the reproducible pictures and file helpers the codec tests share. makePicture fills each
 * sample from a pattern formula, drawing from a generator seeded by the caller where the pattern
 * needs randomness, so equal arguments give equal bytes. repad copies only each row's visible
 * pixels into a new stride, and packedPixels is repad with no padding. TempFile names a file from
 * the process id and a process-wide counter, and removes it on destruction. hostile and readFile
 * locate and load the stored regression inputs.
 */
#include "Pictures.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#include <unistd.h>

namespace marlo::image::test {

namespace {

uint8_t clampByte(int v)
{
    return static_cast<uint8_t>(std::clamp(v, 0, 255));
}

}  // namespace

Image makePicture(Pattern pattern, int width, int height, int channels, int padding, unsigned seed)
{
    const int stride = width * channels + padding;
    // Padding bytes keep the 0xAB fill; only visible samples are overwritten below.
    std::vector<uint8_t> bytes(static_cast<std::size_t>(stride) * height, 0xAB);
    // Noise and Photo draw from this generator in row, column, channel order, so the same
    // arguments always give the same picture.
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> any(0, 255);
    std::uniform_int_distribution<int> jitter(-6, 6);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* px = bytes.data() + static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x) * channels;
            for (int c = 0; c < channels; ++c) {
                int v = 0;
                switch (pattern) {
                case Pattern::Gradient:
                    // Channel 0 ramps with x, channel 1 with y, and channel 2 with x + y up to
                    // 127. At width 67, x = 66 gives 66 × 255 / 66 = 255.
                    v = (c % 3 == 0) ? x * 255 / std::max(1, width - 1)
                                     : (c % 3 == 1 ? y * 255 / std::max(1, height - 1) : (x + y) * 127 / std::max(1, width + height - 2));
                    break;
                case Pattern::Noise:
                    v = any(rng);
                    break;
                case Pattern::Blocks: {
                    const bool ink = ((x / 3) % 4 != 3) && ((y / 5) % 3 == 1) && ((x / 17 + y / 15) % 3 != 0);
                    v = ink ? 20 + 30 * c : 240 - 10 * c;
                    break;
                }
                case Pattern::Photo:
                    // For x = 10, y = 0, c = 0: (30 % 256) / 2 + 64 = 79, then jitter adds between
                    // -6 and 6.
                    v = (x * (c + 1) * 3 + y * (3 - c % 3) * 2) % 256 / 2 + 64 + jitter(rng);
                    break;
                }
                // Alpha of 4-channel pictures (and of gray+alpha) varies across the picture.
                if ((channels == 4 && c == 3) || (channels == 2 && c == 1))
                    v = pattern == Pattern::Noise ? v : (x * 255 / std::max(1, width - 1) + y) % 256;
                px[c] = clampByte(v);
            }
        }
    }
    return Image(std::move(bytes), width, height, stride, channels);
}

Image repad(const Image& image, int padding)
{
    const std::size_t row = static_cast<std::size_t>(image.width()) * image.channelsNumber();
    const std::size_t stride = row + static_cast<std::size_t>(padding);
    // New padding is filled with 0xCD, a different value from makePicture's 0xAB.
    std::vector<uint8_t> bytes(stride * image.height(), 0xCD);
    for (int y = 0; y < image.height(); ++y)
        std::copy_n(image.dataPtr() + static_cast<std::size_t>(y) * image.stride(), row, bytes.data() + y * stride);
    return Image(std::move(bytes), image.width(), image.height(), static_cast<int>(stride), image.channelsNumber());
}

std::vector<uint8_t> packedPixels(const Image& image)
{
    // With no padding the stride equals the row, so dataSize covers exactly the visible pixels.
    const Image packed = repad(image, 0);
    return std::vector<uint8_t>(packed.dataPtr(), packed.dataPtr() + packed.dataSize());
}

TempFile::TempFile(const std::string& suffix)
{
    // The counter is shared by every TempFile in the process, and the pid separates concurrent
    // test processes.
    static std::atomic<int> counter{0};
    m_path = (std::filesystem::temp_directory_path() /
              ("marlo-codecs-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + suffix))
                 .string();
}

TempFile::~TempFile()
{
    std::error_code ignored;
    // The error_code overload reports failure through ignored, so a missing file does not throw
    // from the destructor.
    std::filesystem::remove(m_path, ignored);
}

void TempFile::write(const std::vector<uint8_t>& bytes) const
{
    std::ofstream out(m_path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Checked after writing, so a failed open and a short write both raise.
    if (!out)
        throw std::runtime_error("cannot write " + m_path);
}

std::vector<uint8_t> TempFile::read() const
{
    std::ifstream in(m_path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + m_path);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::string hostile(const std::string& name)
{
    // MARLO_HOSTILE_DIR is a directory path supplied at build time.
    return std::string(MARLO_HOSTILE_DIR) + "/" + name;
}

std::vector<uint8_t> readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("can't read " + path);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace marlo::image::test
