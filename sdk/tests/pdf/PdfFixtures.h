#pragma once

// Builds small PDF documents with qpdf and reads back what the compressor wrote.

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <qpdf/Constants.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

namespace pdftest {

namespace fs = std::filesystem;
using H = QPDFObjectHandle;

// A fresh folder under the system's temporary folder, removed with its contents.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const fs::path& path() const { return m_path; }
    fs::path operator/(const std::string& name) const { return m_path / name; }

private:
    fs::path m_path;
};

// count repetitions of one pixel's bytes.
std::string repeat(std::size_t count, std::initializer_list<std::uint8_t> pixel);

H name(const std::string& text);
H integer(long long value);
H array(std::initializer_list<H> items);

class PdfBuilder {
public:
    PdfBuilder();

    QPDF& pdf() { return m_pdf; }

    // An image XObject with uncompressed samples; the writer stores it with
    // /FlateDecode unless the dictionary names another filter.
    H image(long long width, long long height, H colorSpace, int bitsPerComponent, const std::string& samples);
    H stream(const std::string& data, const std::map<std::string, H>& dictionary);

    // A page drawing each of its XObjects; extraResources go beside /XObject.
    H addPage(const std::map<std::string, H>& xobjects, const std::map<std::string, H>& extraResources = {});

    void write(const fs::path& path, const char* userPassword = nullptr, const char* ownerPassword = nullptr);
    // Streams keep exactly the filters their dictionaries name (none by default).
    void writeUncompressed(const fs::path& path);

private:
    QPDF m_pdf;
};

std::unique_ptr<QPDF> open(const fs::path& path);

std::vector<H> imageStreams(QPDF& pdf);
bool isJpeg(H stream);
// Decoded as far as qpdf can at the given level; the raw data otherwise.
std::string samples(H stream, qpdf_stream_decode_level_e level = qpdf_dl_generalized);
H pageXObject(QPDF& pdf, int pageIndex, const std::string& key);

// What `qpdf --check` reports, run in-process.
bool passesQpdfCheck(const fs::path& path);

// Every file below folder whose name ends in ".part".
std::vector<fs::path> leftoverPartFiles(const fs::path& folder);

}  // namespace pdftest
