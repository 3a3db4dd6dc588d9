#include "PdfCompressorJob.h"

#include <cerrno>
#include <cstdio>
#include <exception>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <utility>

#include <sys/stat.h>

#include <boost/exception/diagnostic_information.hpp>

#include <marlo/image/Error.h>
#include <marlo/jpeg/Codec.h>

#include "../image/Layout.h"

namespace marlo::pdfcompressor {

namespace {

bool isRegularFile(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Whether a file can be made at path: it is not a folder, and the nearest
// existing folder above it is one (missing folders are made when the
// result is written).
bool resultPathUsable(const std::string& path)
{
    struct stat info {};
    if (path.empty() || path.back() == '/' || (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)))
        return false;
    std::string folder = path;
    for (;;) {
        const auto slash = folder.find_last_of('/');
        if (slash == std::string::npos)
            return true;  // relative to the current folder
        folder.resize(slash);
        if (folder.empty())
            return true;  // the root
        if (::stat(folder.c_str(), &info) == 0)
            return S_ISDIR(info.st_mode);
    }
}

// A PDF may carry bytes before its header, but no more than 1024. Without a
// header qpdf still tries to rebuild the document by scanning the whole file,
// again and again: a large file that is no PDF would hold a job thread for
// minutes.
bool hasPdfHeader(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    char head[1024];
    const std::size_t length = std::fread(head, 1, sizeof head, file);
    std::fclose(file);
    return std::string_view(head, length).find("%PDF-") != std::string_view::npos;
}

}  // namespace

PdfCompressor::PdfCompressor(CompressionSettings settings, std::string sourcePath, std::string resultPath)
    : m_logger("PdfCompressor", "PdfCompressor")
    , m_settings(settings)
    , m_sourcePath(std::move(sourcePath))
    , m_resultPath(std::move(resultPath))
{
}

PdfCompressor::~PdfCompressor()
{
    discardOutput();
}

int PdfCompressor::perform()
{
    try {
        const Error started = init();
        if (started != Error::Success) {
            discardOutput();
            return static_cast<int>(started);
        }

        m_candidates = m_pdf->pagePictures();
        for (const auto& candidate : m_candidates) {
            try {
                compressXObject(candidate);
            } catch (const std::exception&) {
                m_logger.warning_f("PdfCompressor::compressXObject: object %1% %2% left unchanged: %3%",
                    candidate.first, candidate.second, boost::current_exception_diagnostic_information(true));
            }
        }

        if (!replaceSourceObjectsAndCopyPDF()) {
            discardOutput();
            return static_cast<int>(m_outputFailed ? Error::WriterStartFailed : Error::CopyFailed);
        }
        return static_cast<int>(Error::Success);
    } catch (...) {
        m_logger.error_f("PdfCompressor::perform: %1%", boost::current_exception_diagnostic_information(true));
    }
    discardOutput();
    return static_cast<int>(Error::Unexpected);
}

Error PdfCompressor::init()
{
    // Both refusals come before any work and before any file or folder is
    // made. A device or a FIFO would be read without end.
    if (!resultPathUsable(m_resultPath))
        return Error::WriterStartFailed;
    if (!isRegularFile(m_sourcePath))
        return Error::CopyingContextFailed;
    if (!hasPdfHeader(m_sourcePath)) {
        m_logger.warning_f("PdfCompressor::init: no PDF header in the first 1024 bytes of %1%", m_sourcePath);
        return Error::CopyingContextFailed;
    }

    try {
        m_pdf = std::make_unique<PdfDocument>(m_sourcePath);
    } catch (const std::exception&) {
        return Error::CopyingContextFailed;
    }
    return Error::Success;
}

void PdfCompressor::compressXObject(ObjectId object)
{
    // A picture shared by several pages is replaced once; after the swap its
    // object number already holds the JPEG, which must not be re-encoded again.
    if (!m_treated.insert(object).second)
        return;
    if (!m_pdf->isStream(object))
        return;
    const PictureDictionary picture = m_pdf->describe(object);
    printer(picture);
    if (!parametersValid(picture))
        return;
    // Every 8x8 block of a JPEG takes at least two bits (its DC and
    // end-of-block codes). A stream smaller than that (a flat picture, a
    // flate bomb) could only grow, so it stays as it is, unread.
    const std::size_t sourceSize = m_pdf->rawSize(object);
    const std::uint64_t blocks = static_cast<std::uint64_t>((picture.width + 7) / 8)
        * static_cast<std::uint64_t>((picture.height + 7) / 8);
    if (blocks / 4 >= sourceSize)
        return;

    boost::optional<image::Image> samples = readBufferAndCreateImage(picture, object);
    if (!samples)
        return;

    image::RawData jpeg;
    {
        image::jpeg::Codec codec;
        jpeg = codec.encode(*samples, static_cast<int>(m_settings.quality));
    }
    const int channels = samples->channelsNumber();
    samples.reset();
    // A compressor must not grow what it compresses: tiny pictures, high
    // qualities and pictures that already are small JPEGs stay as they are.
    if (jpeg.size() >= sourceSize) {
        m_logger.debug_f("PdfCompressor::compressXObject: object %1% %2% kept: %3% bytes as JPEG, %4% now",
            object.first, object.second, jpeg.size(), sourceSize);
        return;
    }
    m_pdf->replaceWithJpeg(object, picture.width, picture.height, channels == 1, jpeg);
}

bool PdfCompressor::parametersValid(const PictureDictionary& picture) const
{
    // Pictures over the engine's limit stay as they are, unread.
    return picture.image && !picture.masked && picture.identityDecode && picture.bitsPerComponent == 8
        && picture.width >= 1 && picture.height >= 1 && image::pictureSizeAllowed(picture.width, picture.height)
        && !picture.colorSpace.empty();
}

boost::optional<image::Image> PdfCompressor::readBufferAndCreateImage(const PictureDictionary& picture,
    ObjectId object) const
{
    const int components = componentsOf(picture.colorSpace);
    const int channels = components == 4 ? 3 : components;
    // Both dimensions are within the picture limit, so none of these overflows.
    const std::uint64_t pixels =
        static_cast<std::uint64_t>(picture.width) * static_cast<std::uint64_t>(picture.height);
    const std::uint64_t required = pixels * static_cast<std::uint64_t>(components);

    std::vector<uint8_t> bytes;
    if (picture.onlyDct) {
        // Our own decoder, which checks the picture's size from its header
        // and fails on missing data instead of padding with grey.
        if (!readJpegSamples(object, picture, components, bytes))
            return boost::none;
    } else if (!m_pdf->losslessSamples(object, static_cast<std::size_t>(required), bytes)) {
        return boost::none;
    }
    // Anything but the exact sample count means the dictionary does not
    // describe the data (a four-component space under a resource name, a
    // truncated stream): re-encoding it would replace the picture with noise.
    if (bytes.size() != required)
        return boost::none;

    if (components == 4) {
        // In place: output byte 3i never overtakes input byte 4i.
        for (std::uint64_t i = 0; i < pixels; ++i) {
            const double c = bytes[4 * i];
            const double m = bytes[4 * i + 1];
            const double y = bytes[4 * i + 2];
            const double k = bytes[4 * i + 3];
            bytes[3 * i] = static_cast<uint8_t>((255.0 - c) * (255.0 - k) / 255.0);
            bytes[3 * i + 1] = static_cast<uint8_t>((255.0 - m) * (255.0 - k) / 255.0);
            bytes[3 * i + 2] = static_cast<uint8_t>((255.0 - y) * (255.0 - k) / 255.0);
        }
        bytes.resize(static_cast<std::size_t>(pixels * 3));
        bytes.shrink_to_fit();
    }

    const int width = static_cast<int>(picture.width);
    return image::Image(std::move(bytes), width, static_cast<int>(picture.height), width * channels, channels);
}

bool PdfCompressor::readJpegSamples(ObjectId object, const PictureDictionary& picture, int components,
    std::vector<uint8_t>& bytes) const
{
    const image::RawData file = m_pdf->rawData(object);
    image::jpeg::Codec codec;
    try {
        // The header first: a picture other than the dictionary says (larger,
        // or with other components) is not what the page draws.
        const image::Image header = codec.decodeHeader(file);
        if (header.width() != picture.width || header.height() != picture.height)
            return false;
        image::Image decoded = codec.decode(file);
        if (decoded.channelsNumber() != components || decoded.stride() != decoded.width() * components)
            return false;
        bytes.assign(decoded.dataPtr(), decoded.dataPtr() + decoded.dataSize());
        return true;
    } catch (const errors::error& error) {
        m_logger.debug_f("PdfCompressor::readJpegSamples: %1%", error.what());
        return false;
    }
}

bool PdfCompressor::replaceSourceObjectsAndCopyPDF()
{
    try {
        // Only the document root travels; /Info and the rest of the source
        // trailer stay behind.
        if (!m_pdf->keepOnlyRoot())
            return false;
        // The result (and any missing folder above it) appears only now, so a
        // job that failed earlier leaves nothing behind.
        if (!openOutput()) {
            m_outputFailed = true;
            m_outputError = m_output->error();
            return false;
        }
        errno = 0;
        m_pdf->write(m_output->temporaryPath(), m_output->get());
    } catch (const std::exception&) {
        // A write the file system refused (a full disk) is told apart from
        // a document that cannot be copied.
        if (m_output && m_output->get() && std::ferror(m_output->get()))
            m_outputError = errno != 0 ? errno : EIO;
        return false;
    }
    if (m_output->commit())
        return true;
    m_outputError = m_output->error();
    return false;
}

void PdfCompressor::printer(const PictureDictionary& picture) const
{
    for (const auto& entry : picture.entries)
        m_logger.debug_f("%1%", entry);
}

bool PdfCompressor::openOutput()
{
    m_output = std::make_unique<SaveFile>(m_resultPath);
    return m_output->isOpen();
}

void PdfCompressor::discardOutput() noexcept
{
    m_output.reset();
}

}  // namespace marlo::pdfcompressor
