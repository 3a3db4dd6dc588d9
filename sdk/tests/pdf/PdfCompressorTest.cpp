/*
 * Drives ApplicationContext::compress end to end on PDFs built with the pdftest fixtures or read
 * from a folder of crafted files. Each result is reopened with qpdf for checking. Each case writes
 * a source into a ScratchDir and calls compress with a fresh context and a JPEG quality. It then
 * compares the error code, the returned path, the picture streams and the decoded samples against
 * what it expects. The tests cover which pictures become JPEG and which stay byte for byte, which
 * dictionary entries survive, error codes and cleanup after failure, faults injected through a
 * Boost.Log sink, and the debug log of candidate dictionaries.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <boost/log/attributes/value_extraction.hpp>
#include <boost/log/core/core.hpp>
#include <boost/log/sinks/basic_sink_backend.hpp>
#include <boost/log/sinks/sync_frontend.hpp>
#include <boost/make_shared.hpp>

#include <marlo/Log2.h>
#include <marlo/compressor/PdfCompressor.h>
#include <marlo/image/Image.h>
#include <marlo/jpeg/Codec.h>

#include "PdfFixtures.h"
#include "support/FileSizeLimit.h"

namespace {

using namespace pdftest;
using marlo::pdfcompressor::ApplicationContext;
using marlo::pdfcompressor::CompressionSettings;
using marlo::pdfcompressor::Error;

constexpr int kWidth = 64;
constexpr int kHeight = 48;
// A count of pixels, not bytes: 64 * 48 = 3072, so an RGB picture of this size has 9216 sample
// bytes.
constexpr std::size_t kPixels = kWidth * kHeight;

// Smooth waves around a colour (one byte per component) with a grain of
// noise, like a photograph: JPEG keeps them closely in a fraction of the
// bytes plain Flate needs, so the compressor replaces such a picture unless
// something else forbids it.
std::string gradient(std::initializer_list<std::uint8_t> base)
{
    std::string out;
    // A fixed seed makes every call with the same base return the same bytes, so expected samples
    // and reference JPEGs can be recomputed anywhere in the tests.
    unsigned grain = 12345;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const double wave = 25 * std::sin(x * 0.11 + y * 0.05) + 15 * std::cos(x * 0.04 - y * 0.13);
            int component = 0;
            for (auto value : base) {
                // One linear congruential step per component; (grain >> 16) % 3 - 1 below gives
                // noise of -1, 0 or 1.
                grain = grain * 1103515245u + 12345u;
                const int noise = static_cast<int>((grain >> 16) % 3) - 1;
                // Each component is offset by 5 times its index and clamped to a byte. At x = y =
                // 0 the wave is 15 (25 * sin 0 + 15 * cos 0), so base 200 gives 214 to 216 for the
                // first component.
                out.push_back(static_cast<char>(
                    std::clamp(value + static_cast<int>(wave) + 5 * component++ + noise, 0, 255)));
            }
        }
    return out;
}

// (255-C)(255-K)/255 for each of C, M, Y.
std::string cmykToRgb(const std::string& cmyk)
{
    std::string out;
    // Walks whole CMYK quadruples; a trailing group of fewer than four bytes is skipped.
    for (std::size_t i = 0; i + 3 < cmyk.size(); i += 4) {
        const double k = static_cast<uint8_t>(cmyk[i + 3]);
        for (int c = 0; c < 3; ++c)
            out.push_back(static_cast<char>((255.0 - static_cast<uint8_t>(cmyk[i + c])) * (255.0 - k) / 255.0));
    }
    return out;
}

// Asks for no filters to be decoded, so the size is the stored, compressed byte count and
// comparisons measure what the file carries.
std::size_t rawSize(QPDFObjectHandle stream)
{
    return samples(stream, qpdf_dl_none).size();
}

std::pair<std::error_code, std::string> compress(const fs::path& source, const fs::path& result, int quality = 90)
{
    // A new context for every call, so no state carries from one job to the next; the pair holds
    // the error code and the result path.
    return ApplicationContext::create()->compress(CompressionSettings{quality}, source.string(), result.string());
}

std::string jpegOf(const std::string& samples, int quality, int width = kWidth, int height = kHeight)
{
    // The channel count follows from the sample length: 9216 bytes over 64 * 48 pixels gives 3,
    // and a gray string of 3072 bytes gives 1.
    const int channels = static_cast<int>(samples.size() / (static_cast<std::size_t>(width) * height));
    // Rows are packed without padding, so the stride is width times channels.
    marlo::image::Image picture(std::vector<uint8_t>(samples.begin(), samples.end()), width, height,
        width * channels, channels);
    auto bytes = marlo::image::jpeg::Codec().encode(picture, quality);
    return std::string(bytes.begin(), bytes.end());
}

fs::path hostile(const std::string& name)
{
    // MARLO_HOSTILE_DIR must be defined at build time as the folder that holds the crafted
    // documents.
    return fs::path(MARLO_HOSTILE_DIR) / name;
}

// Values 6 and -1 lie outside the listed errors and both map to the same fallback message; the
// category name must be the same for every value.
TEST(PdfCompressorErrors, CategoryNameAndMessages)
{
    const struct {
        int value;
        const char* message;
    } cases[] = {
        {0, "Success"},
        {1, "Can't copy PDF"},
        {2, "Can't start PDFWriter"},
        {3, "Can't create copying context"},
        {4, "Can't create parser PDF"},
        {5, "Unexpected error"},
        {6, "Unsuported error"},
        {-1, "Unsuported error"},
    };
    for (const auto& c : cases) {
        const std::error_code code = make_error_code(static_cast<Error>(c.value));
        EXPECT_STREQ(code.category().name(), "pdfcompressor_error");
        EXPECT_EQ(code.message(), c.message) << c.value;
    }
}

TEST(PdfCompressor, CopiesDocumentWithoutPicturesDroppingInfoAndEncryption)
{
    ScratchDir dir;
    const auto source = dir / "source.pdf";
    {
        // Two empty pages and an /Info dictionary. The source is encrypted with only an owner
        // password, so qpdf opens it without asking for one.
        PdfBuilder builder;
        builder.addPage({});
        builder.addPage({});
        auto& pdf = builder.pdf();
        pdf.getTrailer().replaceKey("/Info",
            pdf.makeIndirectObject(QPDFObjectHandle::newDictionary({{"/Title", QPDFObjectHandle::newString("t")}})));
        // Opens without a password; the copy must come out unencrypted.
        builder.write(source, "", "owner");
    }
    // The result folder exists beforehand so the last check can count exactly one entry there: no
    // temporary file is left beside the result.
    fs::create_directory(dir / "out");
    const auto result = dir / "out" / "result.pdf";

    const auto [code, path] = compress(source, result);

    EXPECT_EQ(code, make_error_code(Error::Success));
    EXPECT_EQ(path, result.string());
    ASSERT_TRUE(fs::exists(result));
    EXPECT_TRUE(passesQpdfCheck(result));
    auto copy = open(result);
    EXPECT_EQ(copy->getAllPages().size(), 2u);
    EXPECT_FALSE(copy->isEncrypted());
    EXPECT_FALSE(copy->getTrailer().hasKey("/Info"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "out"), fs::directory_iterator()), 1);
}

// Every case must end as a JPEG with the source's size and depth and fewer stored bytes. The
// expected samples are the source's own, except for CMYK, which comes back as DeviceRGB converted
// by cmykToRgb.
TEST(PdfCompressor, ReencodesPicturesAsJpeg)
{
    const std::string rgb = gradient({200, 100, 50});
    const std::string gray = gradient({77});
    const std::string cmyk = gradient({51, 102, 153, 51});
    const struct {
        const char* name;
        std::function<QPDFObjectHandle(PdfBuilder&)> picture;
        std::map<std::string, QPDFObjectHandle> resources;
        const char* colorSpace;
        std::string expected;
        // When true, the source is written without Flate, so the picture's samples are stored raw.
        bool unfiltered = false;
    } cases[] = {
        {"rgb flate", [&](PdfBuilder& b) { return b.image(kWidth, kHeight, name("/DeviceRGB"), 8, rgb); }, {},
            "/DeviceRGB", rgb},
        {"rgb without any filter", [&](PdfBuilder& b) { return b.image(kWidth, kHeight, name("/DeviceRGB"), 8, rgb); },
            {}, "/DeviceRGB", rgb, true},
        {"gray flate", [&](PdfBuilder& b) { return b.image(kWidth, kHeight, name("/DeviceGray"), 8, gray); }, {},
            "/DeviceGray", gray},
        {"cmyk flate", [&](PdfBuilder& b) { return b.image(kWidth, kHeight, name("/DeviceCMYK"), 8, cmyk); }, {},
            "/DeviceRGB", cmykToRgb(cmyk)},
        {"rgb with identity decode",
            [&](PdfBuilder& b) {
                auto picture = b.image(kWidth, kHeight, name("/DeviceRGB"), 8, rgb);
                picture.getDict().replaceKey("/Decode",
                    array({integer(0), integer(1), integer(0), integer(1), integer(0), integer(1)}));
                return picture;
            },
            {}, "/DeviceRGB", rgb},
        {"jpeg source",
            [&](PdfBuilder& b) {
                auto picture = b.image(kWidth, kHeight, name("/DeviceRGB"), 8, "");
                // The source is already a JPEG at quality 100. It must still be replaced, and the
                // rawSize check below requires the replacement to be smaller.
                picture.replaceStreamData(jpegOf(rgb, 100), name("/DCTDecode"), QPDFObjectHandle::newNull());
                return picture;
            },
            {}, "/DeviceRGB", rgb},
        {"colour space named by a page resource",
            [&](PdfBuilder& b) { return b.image(kWidth, kHeight, name("/CS0"), 8, rgb); },
            {{"/ColorSpace", QPDFObjectHandle::newDictionary({{"/CS0", name("/DeviceRGB")}})}}, "/DeviceRGB", rgb},
    };

    // The colour-space case names /CS0, which resolves through the page's /ColorSpace resources to
    // DeviceRGB; the result must show the resolved name.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        const auto source = dir / "source.pdf";
        {
            PdfBuilder builder;
            builder.addPage({{"/Im0", c.picture(builder)}}, c.resources);
            if (c.unfiltered)
                builder.writeUncompressed(source);
            else
                builder.write(source);
        }
        const auto result = dir / "result.pdf";

        ASSERT_EQ(compress(source, result).first, make_error_code(Error::Success));
        EXPECT_TRUE(passesQpdfCheck(result));

        auto copy = open(result);
        auto picture = pageXObject(*copy, 0, "/Im0");
        ASSERT_TRUE(picture.isStream());
        EXPECT_TRUE(isJpeg(picture));
        auto dict = picture.getDict();
        // CMYK sources are expected as DeviceRGB here, so the replacement changes the colour space
        // and not only the filter.
        EXPECT_EQ(dict.getKey("/ColorSpace").getName(), c.colorSpace);
        EXPECT_EQ(dict.getKey("/Width").getIntValue(), kWidth);
        EXPECT_EQ(dict.getKey("/Height").getIntValue(), kHeight);
        EXPECT_EQ(dict.getKey("/BitsPerComponent").getIntValue(), 8);
        // The source picture is not carried along beside its replacement.
        EXPECT_EQ(imageStreams(*copy).size(), 1u);
        // Compares stored bytes, so a replacement that decodes well but takes more room than the
        // source fails here.
        EXPECT_LT(rawSize(picture), rawSize(pageXObject(*open(source), 0, "/Im0")));

        const std::string decoded = samples(picture, qpdf_dl_all);
        ASSERT_EQ(decoded.size(), c.expected.size());
        // A tolerance of 5 per sample allows for JPEG loss; ASSERT stops the loop at the first
        // byte out of range.
        for (std::size_t i = 0; i < decoded.size(); ++i)
            ASSERT_NEAR(static_cast<uint8_t>(decoded[i]), static_cast<uint8_t>(c.expected[i]), 5) << "byte " << i;
    }
}

// The output must be byte-identical to encoding the same samples with the JPEG codec directly at
// that quality, so compress passes the quality through and changes nothing else in the encoding.
TEST(PdfCompressor, PicturesTakeTheChosenQuality)
{
    const std::string rgb = gradient({200, 100, 50});
    ScratchDir dir;
    const auto source = dir / "source.pdf";
    {
        PdfBuilder builder;
        builder.addPage({{"/Im0", builder.image(kWidth, kHeight, name("/DeviceRGB"), 8, rgb)}});
        builder.write(source);
    }
    for (int quality : {10, 50, 90}) {
        SCOPED_TRACE(quality);
        const auto result = dir / ("q" + std::to_string(quality) + ".pdf");
        // Reuses one source for all three qualities, each with its own result file.
        ASSERT_EQ(compress(source, result, quality).first, make_error_code(Error::Success));
        // Exactly what the codec makes of the samples at that quality.
        EXPECT_EQ(samples(pageXObject(*open(result), 0, "/Im0"), qpdf_dl_none), jpegOf(rgb, quality));
    }
}

TEST(PdfCompressor, ReplacementKeepsWhetherAndHowThePictureIsDrawn)
{
    ScratchDir dir;
    const auto source = dir / "source.pdf";
    {
        PdfBuilder builder;
        auto& pdf = builder.pdf();
        // /D /OFF below makes this layer hidden by default, so a replacement that lost /OC would
        // show a picture meant to stay hidden.
        auto layer = pdf.makeIndirectObject(
            QPDFObjectHandle::newDictionary({{"/Type", name("/OCG")}, {"/Name", QPDFObjectHandle::newString("off")}}));
        pdf.getRoot().replaceKey("/OCProperties",
            QPDFObjectHandle::newDictionary({{"/OCGs", array({layer})},
                {"/D", QPDFObjectHandle::newDictionary({{"/OFF", array({layer})}})}}));
        auto picture = builder.image(kWidth, kHeight, name("/DeviceRGB"), 8, gradient({10, 20, 30}));
        auto dict = picture.getDict();
        dict.replaceKey("/OC", layer);
        dict.replaceKey("/Interpolate", QPDFObjectHandle::newBool(true));
        dict.replaceKey("/Intent", name("/Perceptual"));
        dict.replaceKey("/StructParent", integer(7));
        dict.replaceKey("/Metadata", builder.stream("<x:xmpmeta/>", {{"/Type", name("/Metadata")}, {"/Subtype", name("/XML")}}));
        // Entries that belong to the old encoding go.
        dict.replaceKey("/DecodeParms", QPDFObjectHandle::newDictionary({{"/Predictor", integer(1)}}));
        builder.addPage({{"/Im0", picture}});
        builder.write(source);
    }
    const auto result = dir / "result.pdf";
    ASSERT_EQ(compress(source, result).first, make_error_code(Error::Success));
    EXPECT_TRUE(passesQpdfCheck(result));

    auto copy = open(result);
    auto picture = pageXObject(*copy, 0, "/Im0");
    ASSERT_TRUE(isJpeg(picture));
    auto dict = picture.getDict();
    auto layers = copy->getRoot().getKey("/OCProperties").getKey("/OCGs");
    // The /OC entry must remain a reference, and to the very object listed first in /OCGs, so the
    // viewer still ties the picture to that layer.
    ASSERT_TRUE(dict.getKey("/OC").isIndirect());
    EXPECT_EQ(dict.getKey("/OC").getObjGen(), layers.getArrayItem(0).getObjGen());
    EXPECT_TRUE(dict.getKey("/Interpolate").isBool() && dict.getKey("/Interpolate").getBoolValue());
    EXPECT_EQ(dict.getKey("/Intent").getName(), "/Perceptual");
    EXPECT_EQ(dict.getKey("/StructParent").getIntValue(), 7);
    EXPECT_EQ(samples(dict.getKey("/Metadata")), "<x:xmpmeta/>");
    // /DecodeParms described the Flate data and must not be carried onto the JPEG stream.
    EXPECT_FALSE(dict.hasKey("/DecodeParms"));
}

// Documents that once came out wrong: each picture keeps its layer and its
// smoothing, none grows, and a JPEG whose header lies stays as it is.
TEST(PdfCompressor, HostileDocumentsKeepWhatTheirAuthorsDrew)
{
    const struct {
        const char* file;
        const char* requiredEntry;  // every picture of the result has it; nullptr: none
        bool unchanged;             // every picture's stream is the source's
        bool check = true;          // qpdf's check decodes the pictures: not the bomb
    } cases[] = {
        {"F1-hidden-layer.pdf", "/OC", false},
        {"F2-interpolate.pdf", "/Interpolate", false},
        {"F3-jpeg-header-bomb-20000.pdf", nullptr, true, false},
        {"F5-jpeg-larger-than-dict.pdf", nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ScratchDir dir;
        const auto result = dir / "result.pdf";
        ASSERT_EQ(compress(hostile(c.file), result).first, make_error_code(Error::Success));
        if (c.check) {
            EXPECT_TRUE(passesQpdfCheck(result));
        }
        // Allows 1024 bytes of growth over the source for structure; the per-picture check below
        // is the stricter one.
        EXPECT_LE(fs::file_size(result), fs::file_size(hostile(c.file)) + 1024);

        auto original = open(hostile(c.file));
        auto copy = open(result);
        std::multiset<std::string> before;
        std::multiset<std::string> after;
        // The largest stored picture of the source, used as the ceiling for every picture of the
        // result.
        std::size_t largestBefore = 0;
        for (auto& picture : imageStreams(*original)) {
            before.insert(samples(picture, qpdf_dl_none));
            largestBefore = std::max(largestBefore, rawSize(picture));
        }
        ASSERT_FALSE(before.empty());
        for (auto& picture : imageStreams(*copy)) {
            after.insert(samples(picture, qpdf_dl_none));
            // No picture of the result may store more bytes than the largest picture of the
            // source.
            EXPECT_LE(rawSize(picture), largestBefore);
            if (c.requiredEntry) {
                EXPECT_TRUE(picture.getDict().hasKey(c.requiredEntry));
            }
        }
        // Multisets of stored bytes ignore object numbers and order, so each untouched picture
        // just has to reappear exactly once.
        if (c.unchanged) {
            EXPECT_TRUE(before == after);
        }
    }
}

// Streams the job leaves alone reach the result as they stand, however far
// they would inflate: a picture over the engine's limit that inflates to
// 269 MB, and a page whose content array names one stream of 1 GiB sixteen
// times (both flate twice, a few KB each).
TEST(PdfCompressor, UntouchedStreamsAreCopiedWithoutDecoding)
{
    // Each file holds one filtered stream that the job does not replace.
    for (const char* file : {"F4-flate-bomb.pdf", "F6-content-array.pdf"}) {
        SCOPED_TRACE(file);
        ScratchDir dir;
        const auto result = dir / "result.pdf";
        ASSERT_EQ(compress(hostile(file), result).first, make_error_code(Error::Success));
        // The result may not be larger than the source at all.
        EXPECT_LE(fs::file_size(result), fs::file_size(hostile(file)));

        auto original = open(hostile(file));
        auto copy = open(result);
        std::multiset<std::string> copied;
        for (auto& object : copy->getAllObjects())
            if (object.isStream())
                copied.insert(samples(object, qpdf_dl_none));
        std::size_t filtered = 0;
        for (auto& object : original->getAllObjects()) {
            // Only filtered streams are compared. The stored bytes of each must occur once among
            // the copy's streams, which shows they were carried over as stored and not decoded and
            // compressed again.
            if (object.isStream() && object.getDict().hasKey("/Filter")) {
                ++filtered;
                EXPECT_EQ(copied.count(samples(object, qpdf_dl_none)), 1u) << object.unparse();
            }
        }
        // Guards the premise: each file has exactly one filtered stream, so the check above is not
        // vacuous.
        EXPECT_EQ(filtered, 1u);
    }
}

// Both pages reference one image object. The copy must keep a single shared JPEG whose bytes equal
// those of a one-page run of the same samples.
TEST(PdfCompressor, SharedPictureIsReplacedOnceForEveryPage)
{
    const std::string noisy = gradient({90, 140, 190});

    ScratchDir dir;
    // Builds the shared two-page document and the one-page reference from the same samples, so
    // their replacements can be compared byte for byte.
    auto build = [&](const fs::path& path, bool twoPages) {
        PdfBuilder builder;
        auto picture = builder.image(kWidth, kHeight, name("/DeviceRGB"), 8, noisy);
        builder.addPage({{"/Im0", picture}});
        if (twoPages)
            builder.addPage({{"/Pic", picture}});
        builder.write(path);
    };
    build(dir / "shared.pdf", true);
    build(dir / "single.pdf", false);

    ASSERT_EQ(compress(dir / "shared.pdf", dir / "shared-out.pdf").first, make_error_code(Error::Success));
    ASSERT_EQ(compress(dir / "single.pdf", dir / "single-out.pdf").first, make_error_code(Error::Success));
    EXPECT_TRUE(passesQpdfCheck(dir / "shared-out.pdf"));

    auto copy = open(dir / "shared-out.pdf");
    auto first = pageXObject(*copy, 0, "/Im0");
    auto second = pageXObject(*copy, 1, "/Pic");
    EXPECT_TRUE(isJpeg(first));
    // Equal object and generation numbers mean both pages still share one object and the copy
    // holds no second version.
    EXPECT_EQ(first.getObjGen(), second.getObjGen());
    EXPECT_EQ(imageStreams(*copy).size(), 1u);

    auto reference = open(dir / "single-out.pdf");
    EXPECT_TRUE(samples(first, qpdf_dl_none) == samples(pageXObject(*reference, 0, "/Im0"), qpdf_dl_none))
        << "the shared picture was encoded more than once";
}

// Each case builds a picture that would be replaced but for the one property its name gives. The
// result must have a checkable structure and the same decoded samples as the source, taken as a
// multiset over all image streams. Among the cases are a 20000 by 20000 picture whose data holds
// only 3072 bytes and dimensions of 2 to the 40th each, whose product of 2 to the 80th does not
// fit in 64 bits.
TEST(PdfCompressor, LeavesPicturesItCannotCarryUnchanged)
{
    // Each picture would be replaced but for the one reason its case names.
    const std::string rgb = gradient({200, 100, 50});
    const std::string gray = gradient({77});
    // Keeps the first half of a valid JPEG and appends the end-of-image marker FF D9, so the
    // stream ends properly but its scan data stops early.
    std::string cutJpeg = jpegOf(rgb, 90);
    cutJpeg.resize(cutJpeg.size() / 2);
    cutJpeg += "\xFF\xD9";
    auto rgbImage = [&](PdfBuilder& b) { return b.image(kWidth, kHeight, name("/DeviceRGB"), 8, rgb); };
    auto onPage = [](PdfBuilder& b, QPDFObjectHandle picture) { b.addPage({{"/Im0", picture}}); };

    const struct {
        const char* name;
        std::function<void(PdfBuilder&)> build;
        bool checkable = true;  // qpdf's check reports a damaged source picture as well
    } cases[] = {
        {"soft mask",
            [&](PdfBuilder& b) {
                auto picture = rgbImage(b);
                picture.getDict().replaceKey("/SMask",
                    b.image(kWidth, kHeight, name("/DeviceGray"), 8, repeat(kPixels, {128})));
                onPage(b, picture);
            }},
        {"colour-key mask",
            [&](PdfBuilder& b) {
                auto picture = rgbImage(b);
                // A colour-key range of 0 to 10 for each of the three components.
                picture.getDict().replaceKey("/Mask",
                    array({integer(0), integer(10), integer(0), integer(10), integer(0), integer(10)}));
                onPage(b, picture);
            }},
        {"inverting decode",
            [&](PdfBuilder& b) {
                auto picture = b.image(kWidth, kHeight, name("/DeviceGray"), 8, gray);
                // Decode [1 0] inverts gray; the identity decode accepted in
                // ReencodesPicturesAsJpeg keeps the mapping as it is.
                picture.getDict().replaceKey("/Decode", array({integer(1), integer(0)}));
                onPage(b, picture);
            }},
        {"1 bit", [&](PdfBuilder& b) { onPage(b, b.image(kWidth, kHeight, name("/DeviceGray"), 1, repeat(16, {0xA5}))); }},
        {"2 bits", [&](PdfBuilder& b) { onPage(b, b.image(kWidth, kHeight, name("/DeviceGray"), 2, repeat(32, {0x1B}))); }},
        {"4 bits", [&](PdfBuilder& b) { onPage(b, b.image(kWidth, kHeight, name("/DeviceGray"), 4, repeat(64, {0x3C}))); }},
        {"16 bits",
            [&](PdfBuilder& b) {
                onPage(b, b.image(kWidth, kHeight, name("/DeviceRGB"), 16, repeat(kPixels, {1, 2, 3, 4, 5, 6})));
            }},
        {"ICC-based colour space",
            [&](PdfBuilder& b) {
                // /N 3 matches the samples' three components, so only the ICCBased space itself
                // keeps the picture unchanged.
                auto profile = b.stream("not really a profile", {{"/N", integer(3)}});
                onPage(b, b.image(kWidth, kHeight, array({name("/ICCBased"), profile}), 8, rgb));
            }},
        {"indexed colour space",
            [&](PdfBuilder& b) {
                auto palette = QPDFObjectHandle::newString(repeat(2, {255, 0, 0}));
                // Indexed over DeviceRGB with highest index 1, so the palette string has two
                // entries.
                auto space = array({name("/Indexed"), name("/DeviceRGB"), integer(1), palette});
                onPage(b, b.image(kWidth, kHeight, space, 8, repeat(kPixels / 2, {0, 1})));
            }},
        {"width given by reference",
            [&](PdfBuilder& b) {
                auto picture = rgbImage(b);
                // The same width, given as an indirect object instead of a direct integer.
                picture.getDict().replaceKey("/Width", b.pdf().makeIndirectObject(integer(kWidth)));
                onPage(b, picture);
            }},
        // The resource name hides a four-component space: 4n bytes, not 3n.
        {"four components under a resource name",
            [&](PdfBuilder& b) {
                auto profile = b.stream("not really a profile", {{"/N", integer(4)}});
                auto space = array({name("/ICCBased"), profile});
                b.addPage({{"/Im0", b.image(kWidth, kHeight, name("/CS0"), 8, gradient({1, 2, 3, 4}))}},
                    {{"/ColorSpace", QPDFObjectHandle::newDictionary({{"/CS0", space}})}});
            }},
        {"samples one byte short",
            [&](PdfBuilder& b) {
                // 9215 bytes where 64 * 48 * 3 = 9216 are needed.
                onPage(b, b.image(kWidth, kHeight, name("/DeviceRGB"), 8, rgb.substr(0, rgb.size() - 1)));
            }},
        {"samples three bytes too many",
            [&](PdfBuilder& b) { onPage(b, b.image(kWidth, kHeight, name("/DeviceRGB"), 8, rgb + "abc")); }},
        // Within the engine's limit, but the JPEG codec refuses it: the
        // codec's exception leaves this picture alone and the job goes on.
        {"wider than a JPEG can be",
            [&](PdfBuilder& b) { onPage(b, b.image(65501, 1, name("/DeviceGray"), 8, repeat(65501, {9}))); }},
        {"over the engine's picture limit",
            [&](PdfBuilder& b) { onPage(b, b.image(20000, 20000, name("/DeviceGray"), 8, gray)); }},
        {"JPEG whose data is cut short",
            [&](PdfBuilder& b) {
                auto picture = b.image(kWidth, kHeight, name("/DeviceRGB"), 8, "");
                picture.replaceStreamData(cutJpeg, name("/DCTDecode"), QPDFObjectHandle::newNull());
                onPage(b, picture);
            },
            false},
        {"JPEG larger than its dictionary says",
            [&](PdfBuilder& b) {
                // The dictionary claims 32 by 24 while the JPEG data encodes 64 by 48.
                auto picture = b.image(kWidth / 2, kHeight / 2, name("/DeviceRGB"), 8, "");
                picture.replaceStreamData(jpegOf(rgb, 100), name("/DCTDecode"), QPDFObjectHandle::newNull());
                onPage(b, picture);
            }},
        {"already a smaller JPEG",
            [&](PdfBuilder& b) {
                auto picture = b.image(kWidth, kHeight, name("/DeviceRGB"), 8, "");
                // The source is already a JPEG at quality 20, well below the default 90 this test
                // uses.
                picture.replaceStreamData(jpegOf(rgb, 20), name("/DCTDecode"), QPDFObjectHandle::newNull());
                onPage(b, picture);
            }},
        {"too small to gain from JPEG",
            [&](PdfBuilder& b) { onPage(b, b.image(2, 2, name("/DeviceRGB"), 8, repeat(4, {1, 2, 3}))); }},
        {"dimensions whose product overflows",
            [&](PdfBuilder& b) { onPage(b, b.image(1LL << 40, 1LL << 40, name("/DeviceRGB"), 8, rgb)); }},
        {"negative width", [&](PdfBuilder& b) { onPage(b, b.image(-kWidth, kHeight, name("/DeviceRGB"), 8, rgb)); }},
        {"filter that cannot be decoded",
            [&](PdfBuilder& b) {
                auto picture = rgbImage(b);
                // The stream claims JPX data that cannot be decoded, so its samples cannot be
                // read.
                picture.replaceStreamData("not JPEG 2000", name("/JPXDecode"), QPDFObjectHandle::newNull());
                onPage(b, picture);
            }},
        {"inside a form XObject",
            [&](PdfBuilder& b) {
                // The picture sits only in the form's own resources, and the page names just the
                // form.
                auto resources = QPDFObjectHandle::newDictionary(
                    {{"/XObject", QPDFObjectHandle::newDictionary({{"/Im0", rgbImage(b)}})}});
                auto form = b.stream("/Im0 Do",
                    {{"/Type", name("/XObject")}, {"/Subtype", name("/Form")},
                        {"/BBox", array({integer(0), integer(0), integer(1), integer(1)})}, {"/Resources", resources}});
                b.addPage({{"/Fm0", form}});
            }},
        {"resources inherited from the page tree",
            [&](PdfBuilder& b) {
                auto page = b.addPage({});
                // The page keeps no /Resources of its own, so the picture is reachable only
                // through the /Pages node.
                page.removeKey("/Resources");
                b.pdf().getRoot().getKey("/Pages").replaceKey("/Resources",
                    QPDFObjectHandle::newDictionary(
                        {{"/XObject", QPDFObjectHandle::newDictionary({{"/Im0", rgbImage(b)}})}}));
            }},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        const auto source = dir / "source.pdf";
        {
            PdfBuilder builder;
            c.build(builder);
            builder.write(source);
        }
        const auto result = dir / "result.pdf";

        // Every case still succeeds: leaving a picture alone is not an error.
        ASSERT_EQ(compress(source, result).first, make_error_code(Error::Success));
        if (c.checkable) {
            EXPECT_TRUE(passesQpdfCheck(result));
        }

        auto original = open(source);
        auto copy = open(result);
        std::multiset<std::string> before;
        std::multiset<std::string> after;
        for (auto& picture : imageStreams(*original))
            before.insert(samples(picture));
        // A replaced picture's samples would be JPEG bytes here.
        for (auto& picture : imageStreams(*copy))
            after.insert(samples(picture));
        EXPECT_FALSE(before.empty());
        // Fails if any picture was replaced, dropped or duplicated.
        EXPECT_TRUE(before == after) << "image samples differ";
    }
}

// Each case prepares a folder that makes the job fail at a given stage. The code must match, the
// returned path must still be the requested one, and no result, temporary part file or newly
// created folder may remain.
TEST(PdfCompressor, FailedJobLeavesNoOutput)
{
    const struct {
        const char* name;
        // Prepares the folder; returns the source and result paths.
        std::function<std::pair<fs::path, fs::path>(const ScratchDir&)> prepare;
        std::error_code expected;
    } cases[] = {
        {"missing source", [](const ScratchDir& d) { return std::pair{d / "absent.pdf", d / "out" / "result.pdf"}; },
            Error::CopyingContextFailed},
        {"wrong password",
            [](const ScratchDir& d) {
                PdfBuilder builder;
                builder.addPage({});
                // The source needs the user password "secret", which the job never supplies.
                builder.write(d / "locked.pdf", "secret", "owner");
                return std::pair{d / "locked.pdf", d / "out" / "result.pdf"};
            },
            Error::CopyingContextFailed},
        {"not a PDF",
            [](const ScratchDir& d) {
                std::ofstream(d / "text.pdf") << "just some text, no PDF structure at all\n";
                return std::pair{d / "text.pdf", d / "out" / "result.pdf"};
            },
            Error::CopyingContextFailed},
        // Parses, but there is no document root to copy.
        {"trailer without a root",
            [](const ScratchDir& d) {
                // A parseable file with one object and a valid cross-reference table, but a
                // trailer that has no /Root.
                std::ofstream(d / "noroot.pdf") << "%PDF-1.4\n1 0 obj\n<< /Type /Foo >>\nendobj\n"
                                                   "xref\n0 2\n0000000000 65535 f \n0000000009 00000 n \n"
                                                   "trailer\n<< /Size 2 >>\nstartxref\n41\n%%EOF\n";
                return std::pair{d / "noroot.pdf", d / "out" / "result.pdf"};
            },
            Error::CopyFailed},
        // A file stands where a folder would have to be created.
        {"uncreatable result folder",
            [](const ScratchDir& d) {
                PdfBuilder builder;
                builder.addPage({});
                builder.write(d / "source.pdf");
                fs::create_directory(d / "out");
                std::ofstream(d / "out" / "blocker") << "x";
                // The folder "sub" would have to be created under a regular file, which fails.
                return std::pair{d / "source.pdf", d / "out" / "blocker" / "sub" / "result.pdf"};
            },
            Error::WriterStartFailed},
        // Refused before any work.
        {"result path is a folder",
            [](const ScratchDir& d) {
                PdfBuilder builder;
                builder.addPage({});
                builder.write(d / "source.pdf");
                // The result path is an existing folder with contents, which cannot be replaced by
                // a file.
                fs::create_directories(d / "out" / "result.pdf" / "inside");
                return std::pair{d / "source.pdf", d / "out" / "result.pdf"};
            },
            Error::WriterStartFailed},
        // Sources that are not regular files would be read without end.
        {"endless device",
            [](const ScratchDir& d) { return std::pair{fs::path("/dev/zero"), d / "out" / "result.pdf"}; },
            Error::CopyingContextFailed},
        {"FIFO without a writer",
            [](const ScratchDir& d) {
                ::mkfifo((d / "pipe.pdf").c_str(), 0600);
                // Opening a FIFO with no writer for reading can block; the expected code shows the
                // source is refused instead.
                return std::pair{d / "pipe.pdf", d / "out" / "result.pdf"};
            },
            Error::CopyingContextFailed},
        {"folder as source",
            [](const ScratchDir& d) {
                fs::create_directory(d / "folder.pdf");
                return std::pair{d / "folder.pdf", d / "out" / "result.pdf"};
            },
            Error::CopyingContextFailed},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        const auto [source, result] = c.prepare(dir);
        // Recorded before the job so the check afterwards can tell whether compress created the
        // folder and then left it behind.
        const bool folderExisted = fs::exists(result.parent_path());

        const auto [code, path] = compress(source, result);

        EXPECT_EQ(code, c.expected) << code.message();
        EXPECT_EQ(path, result.string());
        // is_regular_file rather than exists, since in one case the result path is a folder that
        // was there before.
        EXPECT_FALSE(fs::is_regular_file(result));
        EXPECT_TRUE(leftoverPartFiles(dir.path()).empty());
        // A failed job leaves no empty folders behind.
        EXPECT_EQ(fs::exists(result.parent_path()), folderExisted);
    }
}

// A log sink that fails on one record: the seam through which a fault
// reaches the job in the middle of its work.
template <typename Fault>
class FailingBackend
    : public boost::log::sinks::basic_sink_backend<boost::log::sinks::synchronized_feeding> {
public:
    explicit FailingBackend(std::string message) : m_message(std::move(message)) {}

    // Called for each record through the synchronous frontend. A record whose Message attribute is
    // a std::string equal to m_message makes it throw, and every other record passes.
    void consume(const boost::log::record_view& view)
    {
        if (auto message = boost::log::extract<std::string>("Message", view); message && *message == m_message)
            throw Fault();
    }

private:
    std::string m_message;
};

// Derives from nothing, so throwing it reaches only the job's handlers for exceptions that are not
// std::exception.
struct NotAnException {};

// A std::exception, which the job handles while reading a picture.
struct StandardFault : std::runtime_error {
    StandardFault() : std::runtime_error("the log failed") {}
};

// Wraps the backend in a synchronous_sink for the global Boost.Log core; the caller must remove it
// again, as FaultsMidJob does, or every later record with that message would throw.
template <typename Fault>
boost::shared_ptr<boost::log::sinks::sink> failOn(const std::string& message)
{
    return boost::make_shared<boost::log::sinks::synchronous_sink<FailingBackend<Fault>>>(
        boost::make_shared<FailingBackend<Fault>>(message));
}

// A fault that is none of the job's own ends it with 5 and no output; one
// the job knows (a std::exception) while a picture is read costs only that
// picture.
// A disk that fills up while the copy is written: the file system's reason
// comes back, and nothing half-written stays.
TEST(PdfCompressor, AFullDiskGivesTheSystemsReason)
{
    ScratchDir dir;
    PdfBuilder builder;
    builder.addPage({});
    builder.write(dir / "source.pdf");
    const fs::path result = dir / "out" / "result.pdf";

    std::pair<std::error_code, std::string> outcome;
    {
        // The 64-byte file size limit holds only inside this block, so the checks below are not
        // limited.
        const marlo::test::FileSizeLimit limit(64);
        outcome = compress(dir / "source.pdf", result);
    }
    // std::errc::file_too_large is the portable name for EFBIG, the error a write past the size
    // limit gives.
    EXPECT_EQ(outcome.first, std::errc::file_too_large) << outcome.first.message();
    EXPECT_FALSE(fs::exists(result));
    EXPECT_TRUE(leftoverPartFiles(dir.path()).empty());
}

// The fault is thrown when the log records "Subtype Image", the record the job writes while
// dumping a candidate picture's dictionary (see DumpsCandidateDictionaries).
TEST(PdfCompressor, FaultsMidJob)
{
    const std::string rgb = gradient({30, 160, 90});
    // Without a fault the picture is replaced. A thrown non-std exception ends the job with
    // Unexpected and no output. A std::exception keeps the job successful but leaves that picture
    // as it was.
    const struct {
        const char* name;
        boost::shared_ptr<boost::log::sinks::sink> sink;
        Error expected;
        bool replaced;
    } cases[] = {
        {"no fault", nullptr, Error::Success, true},
        {"not a std::exception", failOn<NotAnException>("Subtype Image"), Error::Unexpected, false},
        {"std::exception", failOn<StandardFault>("Subtype Image"), Error::Success, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        const auto source = dir / "source.pdf";
        {
            PdfBuilder builder;
            builder.addPage({{"/Im0", builder.image(kWidth, kHeight, name("/DeviceRGB"), 8, rgb)}});
            builder.write(source);
        }
        const auto result = dir / "out" / "result.pdf";
        // The sink is attached only around compress and removed right after, so later cases and
        // tests log normally.
        if (c.sink)
            boost::log::core::get()->add_sink(c.sink);
        const auto [code, path] = compress(source, result);
        if (c.sink)
            boost::log::core::get()->remove_sink(c.sink);

        EXPECT_EQ(code, c.expected) << code.message();
        EXPECT_EQ(path, result.string());
        EXPECT_TRUE(leftoverPartFiles(dir.path()).empty());
        if (c.expected != Error::Success) {
            // "out" did not exist before the job, so a failed job must not leave it behind.
            EXPECT_FALSE(fs::exists(result.parent_path()));
            continue;
        }
        ASSERT_TRUE(fs::is_regular_file(result));
        const auto copy = open(result);
        const auto picture = pageXObject(*copy, 0, "/Im0");
        EXPECT_EQ(isJpeg(picture), c.replaced);
        if (!c.replaced) {
            // The untouched picture decodes to exactly the source samples.
            EXPECT_EQ(samples(picture, qpdf_dl_all), rgb);
        }
    }
}

TEST(PdfCompressor, CreatesMissingResultFolders)
{
    ScratchDir dir;
    const auto source = dir / "source.pdf";
    {
        PdfBuilder builder;
        builder.addPage({{"/Im0", builder.image(kWidth, kHeight, name("/DeviceGray"), 8, gradient({5}))}});
        builder.write(source);
    }
    // Two folder levels are missing; compress must create both.
    const auto result = dir / "Pictures" / "Vexo" / "result.pdf";

    ASSERT_EQ(compress(source, result).first, make_error_code(Error::Success));
    EXPECT_TRUE(passesQpdfCheck(result));
    EXPECT_TRUE(isJpeg(pageXObject(*open(result), 0, "/Im0")));
    EXPECT_TRUE(leftoverPartFiles(dir.path()).empty());
}

// Only a file with a PDF header within its first 1024 bytes reaches qpdf.
// Each source is a readable document that qpdf would recover; the one whose
// header starts too late is refused before qpdf sees it, as a large file
// that is no PDF must be (qpdf would scan all of it, again and again).
TEST(PdfCompressor, OnlyAFileWithAPdfHeaderIsRead)
{
    // Writes a valid one-picture document, then reads its bytes back for the damage functions.
    const auto document = [](const fs::path& path) {
        PdfBuilder builder;
        builder.addPage({{"/Im0", builder.image(kWidth, kHeight, name("/DeviceRGB"), 8, gradient({200, 100, 50}))}});
        builder.write(path);
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // Offsets that point nowhere: qpdf rebuilds the table by scanning.
    const auto breakCrossReferences = [](std::string pdf) {
        // rfind finds the last table; in this file it is the only one.
        const auto table = pdf.rfind("\nxref\n");
        for (auto entry = pdf.find(" 00000 n", table); entry != std::string::npos;
             entry = pdf.find(" 00000 n", entry + 1))
            pdf.replace(entry - 10, 10, "0000000003");
        return pdf;
    };
    // 1019 filler bytes put the five-byte "%PDF-" at offsets 1019 to 1023, the last start that
    // keeps it within the first 1024 bytes. With 1020 filler bytes it ends at offset 1024, outside
    // that range.
    const struct {
        const char* name;
        std::function<std::string(std::string)> damage;
        std::error_code expected;
        bool rebuilt = false;  // qpdf's check finds the source damaged
    } cases[] = {
        {"header after 1019 other bytes", [](std::string pdf) { return std::string(1019, '#') + pdf; },
            Error::Success},
        {"header after 1020 other bytes", [](std::string pdf) { return std::string(1020, '#') + pdf; },
            Error::CopyingContextFailed},
        {"no header at all", [](std::string pdf) { return pdf.replace(0, 5, "%XYZ-"); },
            Error::CopyingContextFailed},
        {"broken cross-reference table", breakCrossReferences, Error::Success, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        const auto source = dir / "source.pdf";
        const std::string damaged = c.damage(document(source));
        std::ofstream(source, std::ios::binary | std::ios::trunc) << damaged;
        // Confirms that the damaged source really needs qpdf's recovery, so the Success case below
        // proves the job reads rebuilt files.
        if (c.rebuilt) {
            EXPECT_FALSE(passesQpdfCheck(source));
        }
        const auto result = dir / "result.pdf";

        EXPECT_EQ(compress(source, result).first, c.expected);
        if (c.expected == Error::Success) {
            ASSERT_TRUE(fs::is_regular_file(result));
            EXPECT_TRUE(passesQpdfCheck(result));
            EXPECT_TRUE(isJpeg(pageXObject(*open(result), 0, "/Im0")));
        } else {
            EXPECT_FALSE(fs::exists(result));
        }
    }
}

// Each candidate's dictionary goes to the debug log, one record per entry,
// references resolved.
TEST(PdfCompressorLog, DumpsCandidateDictionaries)
{
    ScratchDir dir;
    const auto source = dir / "source.pdf";
    {
        PdfBuilder builder;
        auto profile = builder.stream("not really a profile", {{"/N", integer(3)}});
        // ICCBased space and an indirect width keep this picture unchanged, but it is still a
        // candidate whose dictionary gets logged.
        auto picture = builder.image(kWidth, kHeight, array({name("/ICCBased"), profile}), 8,
            repeat(kPixels, {1, 2, 3}));
        auto dict = picture.getDict();
        // Logged below as "Width 64", the resolved value and not the reference.
        dict.replaceKey("/Width", builder.pdf().makeIndirectObject(integer(kWidth)));
        dict.replaceKey("/Interpolate", QPDFObjectHandle::newBool(true));
        dict.replaceKey("/Decode", array({integer(0), integer(1), integer(0), integer(1), integer(0), integer(1)}));
        dict.replaceKey("/SMask", builder.image(kWidth, kHeight, name("/DeviceGray"), 8, repeat(kPixels, {9})));
        builder.addPage({{"/Im0", picture}});
        builder.write(source);
    }
    fs::create_directory(dir / "log");
    // Trace level, so debug records reach the file.
    marlo::Log2::init((dir / "log").string(), "app", boost::log::trivial::trace);

    ASSERT_EQ(compress(source, dir / "result.pdf").first, make_error_code(Error::Success));
    // The log file is read only after shutdown, once the job's records have been written.
    marlo::Log2::shutdown();

    std::ifstream file(marlo::Log2::logFile("app").string());
    // Level, then channel twice; only the text after this prefix is kept for comparison.
    const std::string prefix = "[debug] [PdfCompressor] [PdfCompressor] ";
    std::vector<std::string> records;
    for (std::string line; std::getline(file, line);) {
        const auto at = line.find(prefix);
        if (at != std::string::npos)
            records.push_back(line.substr(at + prefix.size()));
    }
    // Numbers inside arrays (the /Decode entry) give no record; /Length
    // depends on the compressed size and is left out here.
    std::erase_if(records, [](const std::string& r) { return r.rfind("Length ", 0) == 0; });
    // One record per entry in key order. The ICCBased array shows its first name and "Array",
    // /SMask gets a bare record, and /Decode, whose array holds only numbers, gives none.
    const std::vector<std::string> expected = {
        "BitsPerComponent 8",
        "ColorSpace ICCBased Array",
        "Filter FlateDecode",
        "Height 48",
        "Interpolate 1",
        "SMask",
        "Subtype Image",
        "Type XObject",
        "Width 64",
    };
    EXPECT_EQ(records, expected);
}

}  // namespace
