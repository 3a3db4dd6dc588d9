#pragma once

// The compression engine's entry point: tasks in, files written on the
// engine's own threads, results back as error codes.

#include <functional>
#include <memory>
#include <string>
#include <system_error>

#include <marlo/compressor/CompressionTask.h>

namespace marlo {
class AsyncContext;
}

namespace marlo::compressor {

class ApplicationContext {
public:
    // Error code ("imagecompressor_error" or "pdfcompressor_error"; the errno
    // of a file the system refused to write, std::errc::not_enough_memory for
    // a job that ran out of memory and std::errc::operation_canceled for one
    // called off, all in std::generic_category()) and the result path given
    // to compress.
    using CompletionHandler = std::function<void (std::error_code, std::string)>;

    // Stops the engine and joins its threads: tasks not yet started are
    // dropped without a completion, running ones finish and write their
    // output whole. Must not be called from an engine thread.
    virtual void dispose() = 0;
    virtual ~ApplicationContext();

    // Returns at once. onComplete is called at most once, later, on the
    // working strand of the asynchronous context. A job that throws (settings
    // the image compressor refuses among them) completes with its category's
    // unexpected error.
    virtual void compress(CompressionTask task, std::string resultPath, CompletionHandler onComplete) = 0;

    // For posting decoding work; expires when the engine is gone.
    virtual std::weak_ptr<marlo::AsyncContext> asyncContextWeakPtr() = 0;

    static std::shared_ptr<ApplicationContext> create();
};

}  // namespace marlo::compressor
