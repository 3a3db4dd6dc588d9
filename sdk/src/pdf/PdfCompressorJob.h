#pragma once

// One PDF job: copies the source document into the result, replacing the
// raster images that pages reference directly with JPEG re-encodings.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <boost/optional/optional.hpp>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjGen.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <marlo/Logger.h>
#include <marlo/SaveFile.h>
#include <marlo/compressor/PdfCompressor.h>
#include <marlo/image/Image.h>

namespace marlo::pdfcompressor {

class PdfCompressor {
public:
    struct ImageParameters {
        std::int64_t width = 0;
        std::int64_t height = 0;
        std::int64_t bitsPerComponent = 0;
        std::string colorSpace;
        // Cleared for non-images and for images whose transparency or
        // decode mapping a plain JPEG cannot carry.
        bool replaceableImage = true;
    };

    PdfCompressor(CompressionSettings settings, std::string sourcePath, std::string resultPath);
    ~PdfCompressor();

    PdfCompressor(const PdfCompressor&) = delete;
    PdfCompressor& operator=(const PdfCompressor&) = delete;

    // An Error value; never throws.
    int perform();

private:
    Error init();
    void parsePage(QPDFObjectHandle page);
    void compressXObject(QPDFObjectHandle object);
    ImageParameters getImageParameters(QPDFObjectHandle dictionary) const;
    std::string getColorSpace(QPDFObjectHandle dictionary) const;
    bool parametersValid(const ImageParameters& parameters) const;
    boost::optional<image::Image> readBufferAndCreateImage(const ImageParameters& parameters,
        QPDFObjectHandle stream) const;
    // Decodes a stream whose only filter is DCTDecode; false leaves the
    // picture unchanged.
    bool readJpegSamples(QPDFObjectHandle stream, const ImageParameters& parameters, int components,
        std::vector<uint8_t>& bytes) const;
    bool replaceSourceObjectsAndCopyPDF();
    void printer(QPDFObjectHandle dictionary) const;

    bool openOutput();
    void discardOutput() noexcept;

    logger_t<false> m_logger;
    std::unique_ptr<QPDF> m_pdf;
    CompressionSettings m_settings;
    std::string m_sourcePath;
    std::string m_resultPath;
    // The result only appears when complete.
    std::unique_ptr<SaveFile> m_output;
    bool m_outputFailed = false;
    std::set<QPDFObjGen> m_treated;
    std::vector<QPDFObjectHandle> m_candidates;
};

}  // namespace marlo::pdfcompressor
