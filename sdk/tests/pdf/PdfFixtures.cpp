/*
 * Test fixtures that build small PDFs in memory with qpdf, write them to disk and inspect what
 * comes back. ScratchDir makes a private temporary folder and deletes it with its contents on
 * destruction. PdfBuilder starts from an empty PDF, adds image streams and pages that draw them,
 * then writes the file compressed (optionally AES-256 encrypted) or with streams left as their
 * dictionaries say. The free functions reopen a written file and pull out image streams, decoded
 * samples, page XObjects, the result of a structural check and stray ".part" files.
 */
#include "PdfFixtures.h"

#include <cstdlib>
#include <stdexcept>

#include <qpdf/Pl_String.hh>
#include <qpdf/QPDFJob.hh>
#include <qpdf/QPDFWriter.hh>

namespace pdftest {

ScratchDir::ScratchDir()
{
    // mkdtemp needs a template ending in six X characters, which it overwrites in place;
    // string::data() is writable since C++17.
    std::string pattern = (fs::temp_directory_path() / "pdfcompressor-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
}

ScratchDir::~ScratchDir()
{
    // The error_code overload keeps the destructor from throwing; a failed removal is silently
    // ignored.
    std::error_code ec;
    fs::remove_all(m_path, ec);
}

std::string repeat(std::size_t count, std::initializer_list<std::uint8_t> pixel)
{
    std::string out;
    // For example, repeat(4, {255, 0, 0}) yields 12 bytes: four RGB red pixels.
    out.reserve(count * pixel.size());
    for (std::size_t i = 0; i < count; ++i)
        for (auto byte : pixel)
            out.push_back(static_cast<char>(byte));
    return out;
}

H name(const std::string& text)
{
    return H::newName(text);
}

H integer(long long value)
{
    return H::newInteger(value);
}

H array(std::initializer_list<H> items)
{
    return H::newArray(std::vector<H>(items));
}

PdfBuilder::PdfBuilder()
{
    m_pdf.emptyPDF();
}

H PdfBuilder::stream(const std::string& data, const std::map<std::string, H>& dictionary)
{
    H result = H::newStream(&m_pdf, data);
    // The stream's dictionary is replaced wholesale by the given entries.
    result.replaceDict(H::newDictionary(dictionary));
    return result;
}

H PdfBuilder::image(long long width, long long height, H colorSpace, int bitsPerComponent, const std::string& samples)
{
    return stream(samples,
        {
            {"/Type", name("/XObject")},
            {"/Subtype", name("/Image")},
            {"/Width", integer(width)},
            {"/Height", integer(height)},
            {"/ColorSpace", colorSpace},
            {"/BitsPerComponent", integer(bitsPerComponent)},
        });
}

H PdfBuilder::addPage(const std::map<std::string, H>& xobjects, const std::map<std::string, H>& extraResources)
{
    std::string content;
    for (const auto& [key, object] : xobjects)
        content += "q 50 0 0 50 10 10 cm " + key + " Do Q\n";

    auto resources = H::newDictionary(extraResources);
    // An "/XObject" entry in extraResources is overwritten here.
    resources.replaceKey("/XObject", H::newDictionary(xobjects));
    auto page = m_pdf.makeIndirectObject(H::newDictionary({
        {"/Type", name("/Page")},
        {"/MediaBox", array({integer(0), integer(0), integer(100), integer(100)})},
        {"/Resources", resources},
        {"/Contents", H::newStream(&m_pdf, content)},
    }));
    // false appends the page at the end rather than the front.
    m_pdf.addPage(page, false);
    return page;
}

void PdfBuilder::write(const fs::path& path, const char* userPassword, const char* ownerPassword)
{
    QPDFWriter writer(m_pdf, path.c_str());
    writer.setCompressStreams(true);
    if (userPassword || ownerPassword) {
        // A missing password becomes the empty string; every permission flag is granted, with full
        // printing.
        writer.setR6EncryptionParameters(userPassword ? userPassword : "", ownerPassword ? ownerPassword : "",
            true, true, true, true, true, true, qpdf_r3p_full, true);
    }
    writer.write();
}

void PdfBuilder::writeUncompressed(const fs::path& path)
{
    QPDFWriter writer(m_pdf, path.c_str());
    writer.setCompressStreams(false);
    // With no decoding, existing stream data is copied as is, not re-filtered.
    writer.setDecodeLevel(qpdf_dl_none);
    writer.write();
}

std::unique_ptr<QPDF> open(const fs::path& path)
{
    auto pdf = std::make_unique<QPDF>();
    pdf->processFile(path.c_str());
    return pdf;
}

std::vector<H> imageStreams(QPDF& pdf)
{
    std::vector<H> result;
    for (auto& object : pdf.getAllObjects()) {
        if (!object.isStream())
            continue;
        auto subtype = object.getDict().getKey("/Subtype");
        // Streams without /Subtype give a null handle, which the isName check skips.
        if (subtype.isName() && subtype.getName() == "/Image")
            result.push_back(object);
    }
    return result;
}

bool isJpeg(H stream)
{
    auto filter = stream.getDict().getKey("/Filter");
    return filter.isName() && filter.getName() == "/DCTDecode";
}

std::string samples(H stream, qpdf_stream_decode_level_e level)
{
    std::string out;
    Pl_String sink("samples", nullptr, out);
    // No re-encoding (flags 0), and warnings are suppressed.
    stream.pipeStreamData(&sink, nullptr, 0, level, true);
    return out;
}

H pageXObject(QPDF& pdf, int pageIndex, const std::string& key)
{
    // at() throws on an out-of-range index; a negative index casts to a huge value and throws too.
    H page = pdf.getAllPages().at(static_cast<std::size_t>(pageIndex));
    return page.getKey("/Resources").getKey("/XObject").getKey(key);
}

bool passesQpdfCheck(const fs::path& path)
{
    const std::string file = path.string();
    // initializeFromArgv expects a null-terminated argv whose first entry is the program name.
    char const* argv[] = {"qpdf", "--check", file.c_str(), nullptr};
    QPDFJob job;
    job.initializeFromArgv(argv);
    job.run();
    return job.getExitCode() == 0;  // no errors, no warnings
}

std::vector<fs::path> leftoverPartFiles(const fs::path& folder)
{
    std::vector<fs::path> result;
    // The iterator throws if folder does not exist.
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string file = entry.path().filename().string();
        if (file.size() >= 5 && file.compare(file.size() - 5, 5, ".part") == 0)
            result.push_back(entry.path());
    }
    return result;
}

}  // namespace pdftest
