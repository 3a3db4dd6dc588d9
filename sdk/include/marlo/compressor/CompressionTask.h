#pragma once

// What the engine is asked to do: one image or one PDF job.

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

// Set exactly one part. With both, only the image is compressed; with
// neither, the task is dropped without a completion.
struct CompressionTask {
    boost::optional<ImageCompressionTask> image;
    boost::optional<PdfCompressionTask> pdf;
};

}  // namespace marlo::compressor
