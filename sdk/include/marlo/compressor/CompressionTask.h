#pragma once

// What the engine is asked to do: one image or one PDF job.

#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include <boost/optional/optional.hpp>

#include <marlo/compressor/ImageCompressor.h>
#include <marlo/compressor/PdfCompressor.h>
#include <marlo/image/Image.h>

namespace marlo::compressor {

struct ImageCompressionTask {
    marlo::image::Image image;
    marlo::imagecompressor::CompressionSettings settings;
    marlo::imagecompressor::ImageFormat format = marlo::imagecompressor::ImageFormat::Jpeg;
};

struct PdfCompressionTask {
    marlo::pdfcompressor::CompressionSettings settings;
    // UTF-8 path of the source document.
    std::string sourcePath;
};

// Lets the one who submitted a task call it off. A task called off before it
// starts never runs; one already running finishes its work, but its output
// never reaches the result path. Its completion then comes with
// std::errc::operation_canceled.
class Cancellation {
public:
    // False when the output had reached the result path before the call.
    bool cancel();
    bool cancelled() const;
    // Runs publish, which moves the output onto the result path and tells
    // whether there was one, unless the task was called off: cancel waits for
    // it, so an output appears before cancel returns or never. False when
    // called off.
    bool publishUnlessCancelled(const std::function<bool ()>& publish);

private:
    mutable std::mutex m_mutex;
    bool m_cancelled = false;
    bool m_published = false;
};

// Set exactly one part. With both, only the image is compressed; with
// neither, the task is dropped without a completion.
struct CompressionTask {
    boost::optional<ImageCompressionTask> image;
    boost::optional<PdfCompressionTask> pdf;
    // Optional. With it the job writes beside the result path and moves its
    // output there at the end, unless called off.
    std::shared_ptr<Cancellation> cancellation;
};

}  // namespace marlo::compressor
