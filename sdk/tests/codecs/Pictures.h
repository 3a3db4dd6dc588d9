#pragma once

// Pictures made in code for the codec tests.

#include <cstdint>
#include <string>
#include <vector>

#include <marlo/image/Image.h>

namespace marlo::image::test {

enum class Pattern {
    Gradient,  // smooth ramps, few distinct colours per row
    Noise,     // every sample random: incompressible, unquantisable
    Blocks,    // flat rectangles with sharp edges, like text on a page
    Photo,     // gradient with mild noise: many colours, photo-like
};

// Tightly packed unless padding > 0; padding bytes are filled with 0xAB so
// that a codec reading them changes its output.
Image makePicture(Pattern pattern, int width, int height, int channels, int padding = 0, unsigned seed = 1);

// Same pixels with every row padded (or unpadded when padding is 0).
Image repad(const Image& image, int padding);

// The image's visible pixels, rows packed.
std::vector<uint8_t> packedPixels(const Image& image);

// Path of one of the hostile inputs kept as regression cases.
std::string hostile(const std::string& name);
// A whole file's bytes; throws std::runtime_error when it cannot be read.
std::vector<uint8_t> readFile(const std::string& path);

// Temporary file removed when the object goes.
class TempFile {
public:
    explicit TempFile(const std::string& suffix);
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    const std::string& path() const { return m_path; }
    void write(const std::vector<uint8_t>& bytes) const;
    std::vector<uint8_t> read() const;

private:
    std::string m_path;
};

}  // namespace marlo::image::test
