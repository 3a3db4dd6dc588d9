/*
 * Implements the pdf compressor's error category and the ApplicationContext that runs one
 * compression job. compress builds a PdfCompressor job, calls perform and turns its int result
 * into an error_code in this category. When the job fails and has recorded an errno from writing
 * the result, that errno is returned in the generic category instead. Instances are made through
 * create, since the implementation's constructor is protected.
 */
#include <marlo/compressor/PdfCompressor.h>

#include <exception>
#include <memory>

#include <boost/exception/diagnostic_information.hpp>

#include <marlo/Log2.h>
#include <marlo/MakeSharedHelper.h>

#include "PdfCompressorJob.h"

namespace marlo::pdfcompressor {

namespace {

class ErrorCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "pdfcompressor_error"; }

    std::string message(int value) const override
    {
        switch (value) {
        case 0:
            return "Success";
        case 1:
            return "Can't copy PDF";
        case 2:
            return "Can't start PDFWriter";
        case 3:
            return "Can't create copying context";
        case 4:
            return "Can't create parser PDF";
        case 5:
            return "Unexpected error";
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
        CompressionSettings settings, std::string sourcePath, std::string resultPath) override
    {
        // Stays Unexpected if building the job throws, so the catch below still ends in a failure
        // code.
        int result = static_cast<int>(Error::Unexpected);
        try {
            auto job = std::make_shared<PdfCompressor>(settings, std::move(sourcePath), resultPath);
            result = job->perform();
            // The file system's refusal keeps its errno, for the log and the caller.
            if (result != static_cast<int>(Error::Success) && job->outputError() != 0) {
                // generic_category makes message() give the system's text for the errno rather
                // than this category's texts.
                const std::error_code code(job->outputError(), std::generic_category());
                Log2::write_impl(boost::log::trivial::error, "PdfCompressor",
                    "ApplicationContextImpl::compress: can't write " + resultPath + ": " + code.message() +
                        " (errno " + std::to_string(code.value()) + ")");
                return {code, std::move(resultPath)};
            }
        } catch (...) {
            // Only allocation can get here; the job catches its own failures.
            Log2::write_impl(boost::log::trivial::error, "PdfCompressor",
                "ApplicationContextImpl::compress: " + boost::current_exception_diagnostic_information(true));
        }
        // Either Success or the job's own Error; the result path is handed back in both cases.
        return {make_error_code(static_cast<Error>(result)), std::move(resultPath)};
    }

protected:
    ApplicationContextImpl() = default;
};

}  // namespace

const std::error_category& pdfcompressor_category() noexcept
{
    // A function-local static gives a single category object, and error_category equality compares
    // object addresses.
    static const ErrorCategory category;
    return category;
}

std::error_code make_error_code(Error error) noexcept
{
    return {static_cast<int>(error), pdfcompressor_category()};
}

ApplicationContext::~ApplicationContext() = default;

std::shared_ptr<ApplicationContext> ApplicationContext::create()
{
    // The constructor is protected, so construction goes through MakeSharedHelper.
    return std::make_shared<MakeSharedHelper<ApplicationContextImpl>>();
}

}  // namespace marlo::pdfcompressor
