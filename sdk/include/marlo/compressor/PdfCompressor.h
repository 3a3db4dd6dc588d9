#pragma once

// The engine's PDF sub-context: copies a PDF document, re-encoding the raster
// images its pages use as JPEG.

#include <cstdint>
#include <memory>
#include <string>
#include <system_error>
#include <type_traits>
#include <utility>

namespace marlo::pdfcompressor {

struct CompressionSettings {
    // JPEG quality 0..100 for every re-encoded image; the codec gets the low
    // 32 bits.
    std::int64_t quality = 0;
};

// Result codes of the "pdfcompressor_error" category.
enum class Error : int {
    Success = 0,
    CopyFailed = 1,
    WriterStartFailed = 2,
    CopyingContextFailed = 3,
    ParserFailed = 4,
    Unexpected = 5,
};

const std::error_category& pdfcompressor_category() noexcept;
std::error_code make_error_code(Error error) noexcept;

class ApplicationContext {
public:
    virtual ~ApplicationContext();

    // Synchronous; the calling thread does the whole job. Returns the job's
    // code and resultPath. The result file is either complete or absent;
    // missing folders above it are created. Failures come back as codes, never
    // as exceptions: one that is none of the job's own gives Error::Unexpected;
    // a write of the result that the file system refused, its errno in
    // std::generic_category().
    virtual std::pair<std::error_code, std::string> compress(
        CompressionSettings settings, std::string sourcePath, std::string resultPath) = 0;

    static std::shared_ptr<ApplicationContext> create();
};

}  // namespace marlo::pdfcompressor

template <>
struct std::is_error_code_enum<marlo::pdfcompressor::Error> : std::true_type {};
