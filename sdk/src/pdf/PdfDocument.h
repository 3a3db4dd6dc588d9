#pragma once

// A PDF document as the PDF job sees it: the pictures its pages use, their
// dictionaries and data, the swap of a picture for a JPEG and the written
// copy. The only door to qpdf: its source is the one file that includes
// qpdf's headers and is compiled as C++17 (clang with libstdc++ 12 rejects
// qpdf 11.3's <qpdf/JSON.hh> as C++20), so this header stays C++17 too.
// Every function may throw what qpdf throws (std::exception).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace marlo::pdfcompressor {

// Object number and generation.
using ObjectId = std::pair<int, int>;

// Samples per pixel of a device colour space name (without its slash);
// everything else counts as three.
int componentsOf(const std::string& colorSpace);

// What decides whether a picture can be re-encoded, from its dictionary.
struct PictureDictionary {
    // A direct /Subtype /Image.
    bool image = false;
    // /SMask or /Mask: transparency a JPEG would lose.
    bool masked = false;
    // Direct integers only, else 0.
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::int64_t bitsPerComponent = 0;
    // The space's name without its slash; empty unless a direct name.
    std::string colorSpace;
    // No /Decode, or the identity mapping for the space's components.
    bool identityDecode = true;
    // The only filter is DCTDecode: the raw data is a JPEG file.
    bool onlyDct = false;
    // One line per entry for the debug log: "Width 64", "ColorSpace ICCBased Array", "SMask".
    std::vector<std::string> entries;
};

class PdfDocument {
public:
    // Reads the whole cross-reference structure; throws when qpdf cannot.
    explicit PdfDocument(const std::string& path);
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    // The indirect objects each page names in its /XObject resources, page by
    // page, keys in byte order. Unreadable pages and page trees add nothing.
    std::vector<ObjectId> pagePictures();

    bool isStream(ObjectId object);
    PictureDictionary describe(ObjectId object);
    std::size_t rawSize(ObjectId object);
    std::vector<std::uint8_t> rawData(ObjectId object);
    // The samples behind lossless filters, at most limit bytes. False for
    // filters that are not (CCITT, JBIG2, JPX, DCT and the like), for damaged
    // data and for data that inflates beyond limit, which is never held.
    bool losslessSamples(ObjectId object, std::size_t limit, std::vector<std::uint8_t>& samples);

    // Every reference to object reaches an 8-bit JPEG picture instead,
    // carrying the entries that decide whether and how it is drawn.
    void replaceWithJpeg(ObjectId object, std::int64_t width, std::int64_t height, bool gray,
        const std::vector<std::uint8_t>& jpeg);

    // Keeps only /Root of the trailer (the writer makes /Size and /ID, and
    // drops /Encrypt); false when there is no usable root.
    bool keepOnlyRoot();
    // The document, unencrypted, PDF 1.4 at least; streams without a filter
    // are compressed, the others are copied without decoding.
    void write(const std::string& description, std::FILE* file);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace marlo::pdfcompressor
