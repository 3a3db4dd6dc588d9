#include "PdfCompressorJob.h"

#include <cstdio>
#include <exception>
#include <limits>
#include <stdexcept>
#include <utility>

#include <sys/stat.h>

#include <boost/exception/diagnostic_information.hpp>

#include <qpdf/Constants.h>
#include <qpdf/Pipeline.hh>
#include <qpdf/QPDFWriter.hh>

#include <marlo/image/Error.h>
#include <marlo/jpeg/Codec.h>

#include "../image/Layout.h"

namespace marlo::pdfcompressor {

namespace {

const std::string deviceGray = "DeviceGray";
const std::string deviceCMYK = "DeviceCMYK";

int componentsOf(const std::string& colorSpace)
{
    if (colorSpace == deviceGray)
        return 1;
    if (colorSpace == deviceCMYK)
        return 4;
    return 3;
}

// Collects decoded samples up to the size the image dictionary promises and
// drops the rest, so a stream that inflates far beyond it is never held in
// memory. It never throws: the decoders that call it may be C code, which an
// exception would cross without running its clean-up.
class BoundedSink : public Pipeline {
public:
    BoundedSink(std::vector<uint8_t>& out, std::size_t limit)
        : Pipeline("image samples", nullptr)
        , m_out(out)
        , m_limit(limit)
    {
    }

    void write(unsigned char const* data, size_t len) override
    {
        if (m_overflowed || len > m_limit - m_out.size()) {
            m_overflowed = true;
            return;
        }
        m_out.insert(m_out.end(), data, data + len);
    }

    void finish() override {}

    bool overflowed() const { return m_overflowed; }

private:
    std::vector<uint8_t>& m_out;
    std::size_t m_limit;
    bool m_overflowed = false;
};

// Entries of a picture's dictionary that decide whether and how it is drawn
// or read, none of which depends on how its samples are encoded: its
// optional-content layer, smoothing, rendering intent, place in the
// structure tree and its metadata.
const char* const carriedEntries[] = {"/OC", "/Interpolate", "/Intent", "/StructParent", "/Metadata"};

// Whether the stream's only filter is DCTDecode, i.e. its raw data is a JPEG file.
bool onlyDct(QPDFObjectHandle dictionary)
{
    auto filter = dictionary.getKey("/Filter");
    if (filter.isArray() && filter.getArrayNItems() == 1)
        filter = filter.getArrayItem(0);
    return filter.isName() && filter.getName() == "/DCTDecode";
}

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

std::string keyText(const std::string& key)
{
    return key.empty() ? key : key.substr(1);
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

        std::vector<QPDFObjectHandle> pages;
        try {
            pages = m_pdf->getAllPages();
        } catch (const std::exception&) {
            // A broken page tree yields no candidates; the copy decides the result.
        }
        for (auto& page : pages)
            parsePage(page);

        for (auto& candidate : m_candidates) {
            try {
                compressXObject(candidate);
            } catch (const std::exception&) {
                m_logger.warning_f("PdfCompressor::compressXObject: object %1% left unchanged: %2%",
                    candidate.getObjGen().unparse(' '), boost::current_exception_diagnostic_information(true));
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

    m_pdf = std::make_unique<QPDF>();
    // Damage that qpdf recovers from is not the user's concern.
    m_pdf->setSuppressWarnings(true);
    try {
        m_pdf->processFile(m_sourcePath.c_str(), nullptr);
    } catch (const std::exception&) {
        return Error::CopyingContextFailed;
    }
    return Error::Success;
}

void PdfCompressor::parsePage(QPDFObjectHandle page)
{
    try {
        if (!page.isDictionary())
            return;
        auto resources = page.getKey("/Resources");
        if (!resources.isDictionary())
            return;
        auto xobjects = resources.getKey("/XObject");
        if (!xobjects.isDictionary())
            return;
        // getKeys is ordered byte-wise.
        for (const auto& key : xobjects.getKeys()) {
            auto value = xobjects.getKey(key);
            if (value.isIndirect())
                m_candidates.push_back(value);
        }
    } catch (const std::exception&) {
        // An unreadable page adds nothing.
    }
}

void PdfCompressor::compressXObject(QPDFObjectHandle object)
{
    // A picture shared by several pages is replaced once; after the swap its
    // object number already holds the JPEG, which must not be re-encoded again.
    if (!m_treated.insert(object.getObjGen()).second)
        return;
    if (!object.isStream())
        return;
    auto dictionary = object.getDict();
    printer(dictionary);

    const ImageParameters parameters = getImageParameters(dictionary);
    if (!parametersValid(parameters))
        return;

    boost::optional<image::Image> samples = readBufferAndCreateImage(parameters, object);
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
    const std::size_t sourceSize = object.getRawStreamData()->getSize();
    if (jpeg.size() >= sourceSize) {
        m_logger.debug_f("PdfCompressor::compressXObject: object %1% kept: %2% bytes as JPEG, %3% now",
            object.getObjGen().unparse(' '), jpeg.size(), sourceSize);
        return;
    }

    auto replacement = QPDFObjectHandle::newStream(m_pdf.get(), std::string(jpeg.begin(), jpeg.end()));
    jpeg = {};
    auto replacementDictionary = QPDFObjectHandle::newDictionary({
        {"/Type", QPDFObjectHandle::newName("/XObject")},
        {"/Subtype", QPDFObjectHandle::newName("/Image")},
        {"/Width", QPDFObjectHandle::newInteger(parameters.width)},
        {"/Height", QPDFObjectHandle::newInteger(parameters.height)},
        {"/ColorSpace", QPDFObjectHandle::newName(channels == 1 ? "/DeviceGray" : "/DeviceRGB")},
        {"/BitsPerComponent", QPDFObjectHandle::newInteger(8)},
        {"/Filter", QPDFObjectHandle::newName("/DCTDecode")},
    });
    for (const char* key : carriedEntries)
        if (dictionary.hasKey(key))
            replacementDictionary.replaceKey(key, dictionary.getKey(key));
    replacement.replaceDict(replacementDictionary);
    // Every reference to the source picture now reaches the JPEG; the source
    // picture moves to the new object number, which nothing references, so the
    // writer leaves it out.
    m_pdf->swapObjects(object.getObjGen(), replacement.getObjGen());
}

PdfCompressor::ImageParameters PdfCompressor::getImageParameters(QPDFObjectHandle dictionary) const
{
    ImageParameters parameters;

    auto subtype = dictionary.getKey("/Subtype");
    if (subtype.isIndirect() || !subtype.isName() || subtype.getName() != "/Image") {
        parameters.replaceableImage = false;
        return parameters;
    }
    // A soft mask or a colour-key/stencil mask is transparency that the JPEG
    // would lose.
    if (dictionary.hasKey("/SMask") || dictionary.hasKey("/Mask")) {
        parameters.replaceableImage = false;
        return parameters;
    }

    auto directInteger = [&dictionary](const char* key) -> std::int64_t {
        auto value = dictionary.getKey(key);
        if (value.isIndirect() || !value.isInteger())
            return 0;
        return value.getIntValue();
    };
    parameters.height = directInteger("/Height");
    parameters.width = directInteger("/Width");
    parameters.bitsPerComponent = directInteger("/BitsPerComponent");
    parameters.colorSpace = getColorSpace(dictionary);

    // Only the identity mapping survives re-encoding; anything else (an
    // inverted image, say) would come out with other colours.
    if (dictionary.hasKey("/Decode")) {
        auto decode = dictionary.getKey("/Decode");
        const int components = componentsOf(parameters.colorSpace);
        bool identity = decode.isArray() && decode.getArrayNItems() == 2 * components;
        for (int i = 0; identity && i < 2 * components; ++i) {
            auto item = decode.getArrayItem(i);
            identity = item.isNumber() && item.getNumericValue() == (i % 2 == 0 ? 0.0 : 1.0);
        }
        if (!identity)
            parameters.replaceableImage = false;
    }
    return parameters;
}

std::string PdfCompressor::getColorSpace(QPDFObjectHandle dictionary) const
{
    auto colorSpace = dictionary.getKey("/ColorSpace");
    if (!colorSpace.isName())
        return {};
    return keyText(colorSpace.getName());
}

bool PdfCompressor::parametersValid(const ImageParameters& parameters) const
{
    // Pictures over the engine's limit stay as they are, unread.
    return parameters.replaceableImage && parameters.bitsPerComponent == 8 && parameters.width >= 1
        && parameters.height >= 1 && image::pictureSizeAllowed(parameters.width, parameters.height)
        && !parameters.colorSpace.empty();
}

boost::optional<image::Image> PdfCompressor::readBufferAndCreateImage(const ImageParameters& parameters,
    QPDFObjectHandle stream) const
{
    const int components = componentsOf(parameters.colorSpace);
    const int channels = components == 4 ? 3 : components;
    // Both dimensions are within the picture limit, so none of these overflows.
    const std::uint64_t pixels =
        static_cast<std::uint64_t>(parameters.width) * static_cast<std::uint64_t>(parameters.height);
    const std::uint64_t required = pixels * static_cast<std::uint64_t>(components);

    std::vector<uint8_t> bytes;
    if (onlyDct(stream.getDict())) {
        // Our own decoder, which checks the picture's size from its header
        // and fails on missing data instead of padding with grey.
        if (!readJpegSamples(stream, parameters, components, bytes))
            return boost::none;
    } else {
        // Lossless filters only: qpdf's JPEG decoder has neither check.
        bool decodable = false;
        if (!stream.pipeStreamData(nullptr, &decodable, 0, qpdf_dl_specialized, true) || !decodable)
            return boost::none;  // CCITT, JBIG2, JPX, JPEG under other filters and the like stay as they are
        BoundedSink sink(bytes, static_cast<std::size_t>(required));
        bool decoded = false;
        if (!stream.pipeStreamData(&sink, &decoded, 0, qpdf_dl_specialized, true) || !decoded || sink.overflowed())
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

    const int width = static_cast<int>(parameters.width);
    return image::Image(std::move(bytes), width, static_cast<int>(parameters.height), width * channels, channels);
}

bool PdfCompressor::readJpegSamples(QPDFObjectHandle stream, const ImageParameters& parameters, int components,
    std::vector<uint8_t>& bytes) const
{
    auto raw = stream.getRawStreamData();
    const image::RawData file(raw->getBuffer(), raw->getBuffer() + raw->getSize());
    raw.reset();
    image::jpeg::Codec codec;
    try {
        // The header first: a picture other than the dictionary says (larger,
        // or with other components) is not what the page draws.
        const image::Image header = codec.decodeHeader(file);
        if (header.width() != parameters.width || header.height() != parameters.height)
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
        auto trailer = m_pdf->getTrailer();
        auto root = trailer.getKey("/Root");
        if (!root.isIndirect() || !root.isDictionary())
            return false;
        // Only the document root travels; /Info and the rest of the source
        // trailer stay behind. The writer supplies /Size and a new /ID and
        // drops /Encrypt itself.
        for (const auto& key : trailer.getKeys()) {
            if (key != "/Root" && key != "/Size" && key != "/Encrypt")
                trailer.removeKey(key);
        }

        // The result (and any missing folder above it) appears only now, so a
        // job that failed earlier leaves nothing behind.
        if (!openOutput()) {
            m_outputFailed = true;
            return false;
        }
        QPDFWriter writer(*m_pdf);
        writer.setOutputFile(m_output->temporaryPath().c_str(), m_output->get(), false);
        writer.setCompressStreams(true);
        writer.setPreserveEncryption(false);
        writer.setMinimumPDFVersion("1.4");
        writer.write();
    } catch (const std::exception&) {
        return false;
    }
    return m_output->commit();
}

void PdfCompressor::printer(QPDFObjectHandle dictionary) const
{
    for (const auto& key : dictionary.getKeys()) {
        const std::string name = keyText(key);
        auto value = dictionary.getKey(key);
        if (value.isInteger()) {
            m_logger.debug_f("%1% %2%", name, static_cast<long long>(value.getIntValue()));
        } else if (value.isBool()) {
            m_logger.debug_f("%1% %2%", name, value.getBoolValue() ? 1 : 0);
        } else if (value.isName()) {
            m_logger.debug_f("%1% %2%", name, keyText(value.getName()));
        } else if (value.isArray()) {
            for (auto& item : value.aitems()) {
                if (item.isName())
                    m_logger.debug_f("%1% %2% Array", name, keyText(item.getName()));
            }
        } else {
            m_logger.debug_f("%1%", name);
        }
    }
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
