// Compiled as C++17: see PdfDocument.h. Include nothing of ours but that.
#include "PdfDocument.h"

#include <exception>

#include <qpdf/Constants.h>
#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjGen.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

namespace marlo::pdfcompressor {

namespace {

// Collects decoded samples up to a limit and drops the rest, so a stream that
// inflates far beyond it is never held in memory. It never throws: the
// decoders that call it may be C code, which an exception would cross without
// running its clean-up.
class BoundedSink : public Pipeline {
public:
    BoundedSink(std::vector<std::uint8_t>& out, std::size_t limit)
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
    std::vector<std::uint8_t>& m_out;
    std::size_t m_limit;
    bool m_overflowed = false;
};

// Entries of a picture's dictionary that decide whether and how it is drawn
// or read, none of which depends on how its samples are encoded: its
// optional-content layer, smoothing, rendering intent, place in the
// structure tree and its metadata.
const char* const carriedEntries[] = {"/OC", "/Interpolate", "/Intent", "/StructParent", "/Metadata"};

std::string keyText(const std::string& key)
{
    return key.empty() ? key : key.substr(1);
}

bool onlyDct(QPDFObjectHandle dictionary)
{
    auto filter = dictionary.getKey("/Filter");
    if (filter.isArray() && filter.getArrayNItems() == 1)
        filter = filter.getArrayItem(0);
    return filter.isName() && filter.getName() == "/DCTDecode";
}

std::vector<std::string> entryLines(QPDFObjectHandle dictionary)
{
    std::vector<std::string> lines;
    for (const auto& key : dictionary.getKeys()) {
        const std::string name = keyText(key);
        auto value = dictionary.getKey(key);
        if (value.isInteger()) {
            lines.push_back(name + " " + std::to_string(value.getIntValue()));
        } else if (value.isBool()) {
            lines.push_back(name + (value.getBoolValue() ? " 1" : " 0"));
        } else if (value.isName()) {
            lines.push_back(name + " " + keyText(value.getName()));
        } else if (value.isArray()) {
            for (auto& item : value.aitems()) {
                if (item.isName())
                    lines.push_back(name + " " + keyText(item.getName()) + " Array");
            }
        } else {
            lines.push_back(name);
        }
    }
    return lines;
}

}  // namespace

int componentsOf(const std::string& colorSpace)
{
    if (colorSpace == "DeviceGray")
        return 1;
    if (colorSpace == "DeviceCMYK")
        return 4;
    return 3;
}

struct PdfDocument::Impl {
    QPDF pdf;

    QPDFObjectHandle object(ObjectId id) { return pdf.getObjectByID(id.first, id.second); }
};

PdfDocument::PdfDocument(const std::string& path) : m_impl(std::make_unique<Impl>())
{
    // Damage that qpdf recovers from is not the user's concern.
    m_impl->pdf.setSuppressWarnings(true);
    m_impl->pdf.processFile(path.c_str(), nullptr);
}

PdfDocument::~PdfDocument() = default;

std::vector<ObjectId> PdfDocument::pagePictures()
{
    std::vector<QPDFObjectHandle> pages;
    try {
        pages = m_impl->pdf.getAllPages();
    } catch (const std::exception&) {
        return {};
    }
    std::vector<ObjectId> pictures;
    for (auto& page : pages) {
        try {
            if (!page.isDictionary())
                continue;
            auto resources = page.getKey("/Resources");
            if (!resources.isDictionary())
                continue;
            auto xobjects = resources.getKey("/XObject");
            if (!xobjects.isDictionary())
                continue;
            // getKeys is ordered byte-wise.
            for (const auto& key : xobjects.getKeys()) {
                auto value = xobjects.getKey(key);
                if (value.isIndirect())
                    pictures.emplace_back(value.getObjectID(), value.getGeneration());
            }
        } catch (const std::exception&) {
            // An unreadable page adds nothing.
        }
    }
    return pictures;
}

bool PdfDocument::isStream(ObjectId object)
{
    return m_impl->object(object).isStream();
}

PictureDictionary PdfDocument::describe(ObjectId object)
{
    PictureDictionary picture;
    auto dictionary = m_impl->object(object).getDict();
    picture.entries = entryLines(dictionary);

    auto subtype = dictionary.getKey("/Subtype");
    picture.image = !subtype.isIndirect() && subtype.isName() && subtype.getName() == "/Image";
    if (!picture.image)
        return picture;
    picture.masked = dictionary.hasKey("/SMask") || dictionary.hasKey("/Mask");
    if (picture.masked)
        return picture;

    auto directInteger = [&dictionary](const char* key) -> std::int64_t {
        auto value = dictionary.getKey(key);
        if (value.isIndirect() || !value.isInteger())
            return 0;
        return value.getIntValue();
    };
    picture.height = directInteger("/Height");
    picture.width = directInteger("/Width");
    picture.bitsPerComponent = directInteger("/BitsPerComponent");
    auto colorSpace = dictionary.getKey("/ColorSpace");
    if (colorSpace.isName())
        picture.colorSpace = keyText(colorSpace.getName());

    // Only the identity mapping survives re-encoding; anything else (an
    // inverted image, say) would come out with other colours.
    if (dictionary.hasKey("/Decode")) {
        auto decode = dictionary.getKey("/Decode");
        const int components = componentsOf(picture.colorSpace);
        bool identity = decode.isArray() && decode.getArrayNItems() == 2 * components;
        for (int i = 0; identity && i < 2 * components; ++i) {
            auto item = decode.getArrayItem(i);
            identity = item.isNumber() && item.getNumericValue() == (i % 2 == 0 ? 0.0 : 1.0);
        }
        picture.identityDecode = identity;
    }
    picture.onlyDct = onlyDct(dictionary);
    return picture;
}

std::size_t PdfDocument::rawSize(ObjectId object)
{
    return m_impl->object(object).getRawStreamData()->getSize();
}

std::vector<std::uint8_t> PdfDocument::rawData(ObjectId object)
{
    auto raw = m_impl->object(object).getRawStreamData();
    return std::vector<std::uint8_t>(raw->getBuffer(), raw->getBuffer() + raw->getSize());
}

bool PdfDocument::losslessSamples(ObjectId object, std::size_t limit, std::vector<std::uint8_t>& samples)
{
    auto stream = m_impl->object(object);
    // The specialized level leaves lossy filters undecoded: qpdf's JPEG
    // decoder checks neither the picture's size nor missing data.
    bool decodable = false;
    if (!stream.pipeStreamData(nullptr, &decodable, 0, qpdf_dl_specialized, true) || !decodable)
        return false;
    BoundedSink sink(samples, limit);
    bool decoded = false;
    return stream.pipeStreamData(&sink, &decoded, 0, qpdf_dl_specialized, true) && decoded && !sink.overflowed();
}

void PdfDocument::replaceWithJpeg(ObjectId object, std::int64_t width, std::int64_t height, bool gray,
    const std::vector<std::uint8_t>& jpeg)
{
    auto source = m_impl->object(object);
    auto dictionary = source.getDict();
    auto replacement = QPDFObjectHandle::newStream(&m_impl->pdf, std::string(jpeg.begin(), jpeg.end()));
    auto replacementDictionary = QPDFObjectHandle::newDictionary({
        {"/Type", QPDFObjectHandle::newName("/XObject")},
        {"/Subtype", QPDFObjectHandle::newName("/Image")},
        {"/Width", QPDFObjectHandle::newInteger(width)},
        {"/Height", QPDFObjectHandle::newInteger(height)},
        {"/ColorSpace", QPDFObjectHandle::newName(gray ? "/DeviceGray" : "/DeviceRGB")},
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
    m_impl->pdf.swapObjects(source.getObjGen(), replacement.getObjGen());
}

bool PdfDocument::keepOnlyRoot()
{
    auto trailer = m_impl->pdf.getTrailer();
    auto root = trailer.getKey("/Root");
    if (!root.isIndirect() || !root.isDictionary())
        return false;
    for (const auto& key : trailer.getKeys()) {
        if (key != "/Root" && key != "/Size" && key != "/Encrypt")
            trailer.removeKey(key);
    }
    return true;
}

void PdfDocument::write(const std::string& description, std::FILE* file)
{
    // Streams that carry a filter are copied as they stand. Decoding them to
    // compress them again (which the writer does to anything but plain Flate
    // once it compresses) costs their whole inflated size: a flate bomb the
    // job left alone came out thousands of times larger, after seconds.
    for (auto& object : m_impl->pdf.getAllObjects())
        if (object.isStream() && object.getDict().hasKey("/Filter"))
            object.setFilterOnWrite(false);
    QPDFWriter writer(m_impl->pdf);
    writer.setOutputFile(description.c_str(), file, false);
    // Only streams without a filter are compressed.
    writer.setCompressStreams(true);
    writer.setDecodeLevel(qpdf_dl_none);
    writer.setPreserveEncryption(false);
    writer.setMinimumPDFVersion("1.4");
    writer.write();
}

}  // namespace marlo::pdfcompressor
