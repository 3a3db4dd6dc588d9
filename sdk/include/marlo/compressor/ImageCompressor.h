#pragma once

// The engine's image sub-context: encodes one picture at a quality, losslessly
// or at the quality that meets a target file size, and writes the file.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <system_error>
#include <type_traits>
#include <utility>

#include <boost/optional/optional.hpp>

#include <marlo/image/Image.h>

namespace marlo::imagecompressor {

struct CompressionSettings {
    enum class CompressionType : std::int32_t {
        Lossy = 0,
        Lossless = 1,
    };

    // 0..100, meaning per codec. Wins over desiredWeight when both are set.
    boost::optional<std::size_t> quality;
    // Target size of the output file in bytes.
    boost::optional<std::size_t> desiredWeight;
    // Lossless takes neither a quality nor a desired weight.
    CompressionType type = CompressionType::Lossy;
};

enum class ImageFormat : std::int32_t {
    Jpeg = 0,
    Png = 1,
    Webp = 2,
    Heif = 3,
};

// Result codes of the "imagecompressor_error" category.
enum class Error : int {
    Success = 0,
    Unexpected = 1,
    UnreachableDesiredWeight = 2,
};

const std::error_category& imagecompressor_category() noexcept;
std::error_code make_error_code(Error error) noexcept;

class ApplicationContext {
public:
    virtual ~ApplicationContext();

    // Synchronous. Returns the job's code and resultPath; a failed job never
    // leaves a partly written file at resultPath. A file the system refused
    // to write gives its errno, running out of memory
    // std::errc::not_enough_memory (both in std::generic_category()). Settings that fail validation,
    // and a format the settings cannot be encoded to, throw
    // std::runtime_error instead of giving a code.
    virtual std::pair<std::error_code, std::string> compress(
        marlo::image::Image image, CompressionSettings settings, ImageFormat format, std::string resultPath) = 0;

    static std::shared_ptr<ApplicationContext> create();
};

}  // namespace marlo::imagecompressor

template <>
struct std::is_error_code_enum<marlo::imagecompressor::Error> : std::true_type {};
