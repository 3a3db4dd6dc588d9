/*
 * Implements the image sub-context: each compress call builds an ImageCompressor, which validates
 * the picture and settings on construction and then performs once. perform picks a codec from the
 * format and compression type. It then encodes at a fixed quality, searches qualities for a size
 * near a desired weight, or encodes losslessly, and writes the bytes through SaveFile. Failures
 * after the codec choice come back as codes: file errors keep their errno, bad_alloc becomes
 * not_enough_memory, and anything else becomes Unexpected in the imagecompressor category.
 * Construction and codec-choice errors leave compress as exceptions.
 */
#include <marlo/compressor/ImageCompressor.h>

#include <cerrno>
#include <cstdio>
#include <new>
#include <limits>
#include <stdexcept>
#include <system_error>

#include <boost/exception/diagnostic_information.hpp>

#include <marlo/Format.h>
#include <marlo/Log2.h>
#include <marlo/MakeSharedHelper.h>
#include <marlo/SaveFile.h>
#include <marlo/image/CodecFactory.h>
#include <marlo/pnglossy/Codec.h>

#include "ImageCompressorJob.h"

namespace marlo::imagecompressor {

namespace {

using marlo::image::CodecBase;
using marlo::image::CodecFactory;
using marlo::image::SupportedCodecs;
using CompressionType = CompressionSettings::CompressionType;
using severity = boost::log::trivial::severity_level;

constexpr const char* LogChannel = "ImageCompressor";

class ErrorCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "imagecompressor_error"; }

    std::string message(int value) const override
    {
        // Any value other than the three known ones gets the fallback text.
        switch (value) {
        case 0:
            return "Success";
        case 1:
            return "Unexpected error";
        case 2:
            return "Unreachable desired weight";
        default:
            return "Unsuported error";
        }
    }
};

class ApplicationContextImpl
    : public ApplicationContext
    , public std::enable_shared_from_this<ApplicationContextImpl> {
public:
    std::pair<std::error_code, std::string> compress(
        marlo::image::Image image, CompressionSettings settings, ImageFormat format, std::string resultPath) override
    {
        // A fresh job is built for each call, and exceptions from its constructor or the codec
        // choice propagate to the caller. The returned path is the one asked for, whatever the
        // code.
        auto job = std::make_shared<ImageCompressor>(std::move(image), settings, format, resultPath);
        return {job->perform(), std::move(resultPath)};
    }

protected:
    ApplicationContextImpl() = default;
};

void log(severity level, const std::string& text)
{
    Log2::write_impl(level, LogChannel, text);
}

bool isLossless(CompressionType type)
{
    switch (type) {
    case CompressionType::Lossy:
        return false;
    case CompressionType::Lossless:
        return true;
    }
    // Reached only for a value outside the two enumerators, which is refused rather than guessed.
    throw std::runtime_error("isLossless: CompressionType must be lossy or lossless");
}

std::unique_ptr<CodecBase> createImageCodec(ImageFormat format, CompressionType type)
{
    // Only PNG honours the type by choosing between two codecs. JPEG rejects lossless, and WebP
    // and HEIF take one codec whatever the type.
    switch (format) {
    case ImageFormat::Jpeg:
        if (isLossless(type))
            throw std::runtime_error("createImageCodec: lossless compression is not supported for Jpeg");
        return CodecFactory::create(SupportedCodecs::JpegCodec);
    case ImageFormat::Png:
        return CodecFactory::create(isLossless(type) ? SupportedCodecs::PngCodec : SupportedCodecs::PngLossyCodec);
    case ImageFormat::Webp:
        return CodecFactory::create(SupportedCodecs::WebpCodec);
    case ImageFormat::Heif:
        return CodecFactory::create(SupportedCodecs::HeifCodec);
    }
    throw std::runtime_error("createImageCodec: unsupported ImageFormat");
}

unsigned long newQualityBinarySearch(unsigned long minQuality, unsigned long maxQuality)
{
    if (maxQuality < minQuality)
        throw std::logic_error("newQualityBinarySearch: min value must not be greater than max");
    // Takes the midpoint rounded down: (0, 25) gives 12, and (13, 25) gives 19. The two bounds are
    // never added, so large bounds cannot overflow.
    return minQuality + static_cast<unsigned long>(static_cast<double>(maxQuality - minQuality) * 0.5);
}

// Codecs take the low 32 bits of the quality.
boost::optional<int> codecQuality(unsigned long quality)
{
    // Always engaged. For the 0 to 100 qualities used here, the value passes through unchanged.
    return static_cast<int>(static_cast<std::uint32_t>(quality));
}

}  // namespace

const std::error_category& imagecompressor_category() noexcept
{
    static const ErrorCategory category;
    return category;
}

std::error_code make_error_code(Error error) noexcept
{
    return {static_cast<int>(error), imagecompressor_category()};
}

ApplicationContext::~ApplicationContext() = default;

std::shared_ptr<ApplicationContext> ApplicationContext::create()
{
    return std::make_shared<MakeSharedHelper<ApplicationContextImpl>>();
}

ImageCompressor::ImageCompressor(
    marlo::image::Image image, CompressionSettings settings, ImageFormat format, std::string resultPath)
    : m_image(std::move(image)), m_settings(settings), m_format(format), m_resultPath(std::move(resultPath))
{
    // A value of -1 is treated as an unset dimension.
    if (m_image.width() == -1)
        throw std::runtime_error("Cannot create ImageCompressor without image width");
    if (m_image.height() == -1)
        throw std::runtime_error("Cannot create ImageCompressor without image height");
    if (m_image.stride() == -1)
        throw std::runtime_error("Cannot create ImageCompressor without image stride");
    if (m_image.channelsNumber() == -1)
        throw std::runtime_error("Cannot create ImageCompressor without image channel number");
    // Lossless takes neither setting, while lossy needs at least one. When both are set, perform
    // uses quality.
    if (isLossless(m_settings.type) && (m_settings.quality || m_settings.desiredWeight))
        throw std::runtime_error("Cannot create lossless ImageCompressor with quality or desired weight");
    if (m_settings.quality && *m_settings.quality > 100)
        throw std::runtime_error("Cannot create ImageCompressor with quality greater than 100");
    if (m_settings.type == CompressionType::Lossy && !m_settings.quality && !m_settings.desiredWeight)
        throw std::runtime_error("Cannot create lossy ImageCompressor without quality and desired weight");
    if (m_resultPath.empty())
        throw std::runtime_error("Cannot create ImageCompressor without result fullpath");
}

std::error_code ImageCompressor::perform()
{
    const std::unique_ptr<CodecBase> codec = createImageCodec(m_format, m_settings.type);
    return perform(codec);
}

std::error_code ImageCompressor::perform(const std::unique_ptr<CodecBase>& codec)
{
    try {
        // Quality takes precedence over desired weight. With neither set, the type is lossless, so
        // the image is encoded without a quality.
        if (m_settings.quality) {
            log(severity::info, aux::format_safe("perform: with %1% quality", *m_settings.quality));
            writeToFile(codec->encode(m_image, codecQuality(*m_settings.quality)));
            return make_error_code(Error::Success);
        }
        if (m_settings.desiredWeight) {
            log(severity::info, aux::format_safe("perform: with %1%B desired weight", *m_settings.desiredWeight));
            return compressToDesiredWeight(codec);
        }
        log(severity::info, "perform: lossless");
        writeToFile(codec->encode(m_image, boost::none));
        return make_error_code(Error::Success);
    } catch (...) {
        log(severity::error,
            aux::format_safe("perform: encode exception: %1%", boost::current_exception_diagnostic_information(true)));
        // The file system's and the memory's failures keep their own codes,
        // so that they are not taken for the encoder's.
        try {
            // Rethrowing inside the handler is how the exception's type is tested. A runtime_error
            // from writeToFile's empty check falls through to Unexpected.
            throw;
        } catch (const std::system_error& error) {
            return error.code();
        } catch (const std::bad_alloc&) {
            return std::make_error_code(std::errc::not_enough_memory);
        } catch (...) {
            return make_error_code(Error::Unexpected);
        }
    }
}

std::error_code ImageCompressor::compressToDesiredWeight(const std::unique_ptr<CodecBase>& codec)
{
    // The search starts at quality 25 within the full 0 to 100 range.
    return compressToDesiredWeightImpl(codec, *m_settings.desiredWeight, 25, 0, 100);
}

std::error_code ImageCompressor::compressToDesiredWeightImpl(const std::unique_ptr<CodecBase>& codec,
    unsigned long desiredWeight, unsigned long currentQuality, unsigned long minQuality, unsigned long maxQuality)
{
    log(severity::debug,
        aux::format_safe("compressToDesiredWeightImpl: with %1% currentQuality, %2% minQuality and %3% maxQuality",
            currentQuality, minQuality, maxQuality));

    const auto unreachable = [](const char* warning) {
        log(severity::warning, warning);
        return make_error_code(Error::UnreachableDesiredWeight);
    };
    constexpr const char* evenWithZero = "compressToDesiredWeightImpl: can't reach the desired weight even with zero quality";

    // The encoded bytes live inside the braces, so each level frees its encoding before recursing
    // and only one encoding is held at a time.
    unsigned long nextQuality = 0;
    {
        // The quantiser's refusals are not monotonic in quality (a picture
        // may refuse 21 and accept 26 to 98), so inside the search it aims
        // at the quality without a floor; its sizes then grow with quality.
        auto* palette = dynamic_cast<image::pnglossy::Codec*>(codec.get());
        const std::vector<uint8_t> bytes = palette != nullptr
            ? palette->encodeAimingAt(m_image, *codecQuality(currentQuality))
            : codec->encode(m_image, codecQuality(currentQuality));

        // The accepted window is the weight ±10%: 50000 bytes gives 45000 to 55000. Below 10 bytes
        // the 10% rounds to 0, so 1024 is used instead, and low and high clamp at 0 and the
        // unsigned maximum rather than wrapping.
        unsigned long deviation = static_cast<unsigned long>(static_cast<double>(desiredWeight) * 0.1);
        if (deviation == 0)
            deviation = 1024;
        const unsigned long low = deviation > desiredWeight ? 0 : desiredWeight - deviation;
        const unsigned long high = desiredWeight > std::numeric_limits<unsigned long>::max() - deviation
                                       ? std::numeric_limits<unsigned long>::max()
                                       : desiredWeight + deviation;
        const unsigned long size = bytes.size();
        const bool tooBig = size > high;
        const bool tooSmall = size < low;

        if (!tooBig && !tooSmall) {
            writeToFile(bytes);
            return make_error_code(Error::Success);
        }
        // At quality 0 the output is still written, so the file exists even though the code
        // reports UnreachableDesiredWeight.
        if (currentQuality == 0) {
            writeToFile(bytes);
            return unreachable(evenWithZero);
        }
        // Once the range has closed to one value, that value is tried next. For 50000 bytes: 25
        // gives 80000, too big, so max becomes 25 and next is 12; 12 gives 30000, too small, so
        // min becomes 13 and next is 19.
        if (minQuality == maxQuality) {
            nextQuality = minQuality;
        } else if (tooBig) {
            maxQuality = currentQuality;
            nextQuality = newQualityBinarySearch(minQuality, maxQuality);
        } else {
            minQuality = currentQuality + 1;
            nextQuality = newQualityBinarySearch(minQuality, maxQuality);
        }
    }

    // Trying the same quality again would give the same size, so the search stops here without
    // writing a file.
    if (nextQuality == currentQuality)
        return unreachable("compressToDesiredWeightImpl: can't reach the desired weight with permitted deviation");
    return compressToDesiredWeightImpl(codec, desiredWeight, nextQuality, minQuality, maxQuality);
}

void ImageCompressor::writeToFile(const std::vector<uint8_t>& bytes)
{
    // An empty encoding is refused before any file is opened.
    if (bytes.empty())
        throw std::runtime_error("ImageCompressor::writeToFile: image is empty");
    // The errno goes with the failure, to the log and to the caller.
    const auto fileError = [](int error, const char* what) {
        // A failure that left errno at 0 is reported as EIO, so the code never reads as success.
        if (error == 0)
            error = EIO;
        return std::system_error(error, std::generic_category(),
            std::string("ImageCompressor::writeToFile: ") + what + " (errno " + std::to_string(error) + ")");
    };
    SaveFile file(m_resultPath);
    if (!file.isOpen())
        throw fileError(file.error(), "file opening error");
    // Cleared first, so a stale errno from an earlier call is not blamed on fwrite.
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size())
        throw fileError(errno, "image saving error");
    // A failed commit is reported with SaveFile's own error value, as a failed open is.
    if (!file.commit())
        throw fileError(file.error(), "image saving error");
}

}  // namespace marlo::imagecompressor
