#pragma once

// One PDF job: copies the source document into the result, replacing the
// raster images that pages reference directly with JPEG re-encodings.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <boost/optional/optional.hpp>

#include <marlo/Logger.h>
#include <marlo/SaveFile.h>
#include <marlo/compressor/PdfCompressor.h>
#include <marlo/image/Image.h>

#include "PdfDocument.h"

namespace marlo::pdfcompressor {

class PdfCompressor {
public:
    PdfCompressor(CompressionSettings settings, std::string sourcePath, std::string resultPath);
    ~PdfCompressor();

    PdfCompressor(const PdfCompressor&) = delete;
    PdfCompressor& operator=(const PdfCompressor&) = delete;

    // An Error value; never throws.
    int perform();
    // The errno of a failed write of the result, 0 when there was none.
    int outputError() const { return m_outputError; }

private:
    Error init();
    void compressXObject(ObjectId object);
    bool parametersValid(const PictureDictionary& picture) const;
    boost::optional<image::Image> readBufferAndCreateImage(const PictureDictionary& picture, ObjectId object) const;
    // Decodes a stream whose only filter is DCTDecode; false leaves the
    // picture unchanged.
    bool readJpegSamples(ObjectId object, const PictureDictionary& picture, int components,
        std::vector<uint8_t>& bytes) const;
    bool replaceSourceObjectsAndCopyPDF();
    void printer(const PictureDictionary& picture) const;

    bool openOutput();
    void discardOutput() noexcept;

    logger_t<false> m_logger;
    std::unique_ptr<PdfDocument> m_pdf;
    CompressionSettings m_settings;
    std::string m_sourcePath;
    std::string m_resultPath;
    // The result only appears when complete.
    std::unique_ptr<SaveFile> m_output;
    bool m_outputFailed = false;
    int m_outputError = 0;
    std::set<ObjectId> m_treated;
    std::vector<ObjectId> m_candidates;
};

}  // namespace marlo::pdfcompressor
