#pragma once

// One image job of the image sub-context: validated on construction, run once.

#include <cstdint>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include <marlo/compressor/ImageCompressor.h>
#include <marlo/image/CodecBase.h>

namespace marlo::imagecompressor {

class ImageCompressor {
public:
    // Throws std::runtime_error when the picture or the settings are unusable.
    ImageCompressor(marlo::image::Image image, CompressionSettings settings, ImageFormat format, std::string resultPath);

    // Chooses the codec by format and type (a choice that cannot be made
    // throws), then encodes and writes; everything after the choice is
    // reported as a code.
    std::error_code perform();
    // Same, with a codec chosen by the caller.
    std::error_code perform(const std::unique_ptr<marlo::image::CodecBase>& codec);

private:
    std::error_code compressToDesiredWeight(const std::unique_ptr<marlo::image::CodecBase>& codec);
    std::error_code compressToDesiredWeightImpl(const std::unique_ptr<marlo::image::CodecBase>& codec,
        unsigned long desiredWeight, unsigned long currentQuality, unsigned long minQuality, unsigned long maxQuality);
    void writeToFile(const std::vector<uint8_t>& bytes);

    marlo::image::Image m_image;
    CompressionSettings m_settings;
    ImageFormat m_format;
    std::string m_resultPath;
};

}  // namespace marlo::imagecompressor
