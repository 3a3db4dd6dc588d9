#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <marlo/Log2.h>
#include <marlo/compressor/PdfCompressor.h>
#include <marlo/image/Image.h>
#include <marlo/jpeg/Codec.h>

#include "PdfFixtures.h"

namespace {

using namespace pdftest;
using marlo::pdfcompressor::ApplicationContext;
using marlo::pdfcompressor::CompressionSettings;
using marlo::pdfcompressor::Error;

constexpr int kWidth = 16;
constexpr int kHeight = 8;
constexpr std::size_t kPixels = kWidth * kHeight;

std::pair<std::error_code, std::string> compress(const fs::path& source, const fs::path& result, int quality = 90)
{
    return ApplicationContext::create()->compress(CompressionSettings{quality}, source.string(), result.string());
}

std::string jpegOf(const std::string& rgb)
{
    marlo::image::Image picture(std::vector<uint8_t>(rgb.begin(), rgb.end()), kWidth, kHeight, kWidth * 3, 3);
    auto bytes = marlo::image::jpeg::Codec().encode(picture, 95);
    return std::string(bytes.begin(), bytes.end());
}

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
        PdfBuilder builder;
        builder.addPage({});
        builder.addPage({});
        auto& pdf = builder.pdf();
        pdf.getTrailer().replaceKey("/Info",
            pdf.makeIndirectObject(QPDFObjectHandle::newDictionary({{"/Title", QPDFObjectHandle::newString("t")}})));
        // Opens without a password; the copy must come out unencrypted.
        builder.write(source, "", "owner");
    }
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

TEST(PdfCompressor, ReencodesPicturesAsJpeg)
{
    const std::string rgb = repeat(kPixels, {200, 100, 50});
    const struct {
        const char* name;
        std::function<QPDFObjectHandle(PdfBuilder&)> picture;
        std::map<std::string, QPDFObjectHandle> resources;
        const char* colorSpace;
        std::vector<int> pixel;
        bool unfiltered = false;
    } cases[] = {
        {"rgb flate", [&](PdfBuilder& b) { return b.image(kWidth, kHeight, name("/DeviceRGB"), 8, rgb); }, {},
            "/DeviceRGB", {200, 100, 50}},
        {"rgb without any filter", [&](PdfBuilder& b) { return b.image(kWidth, kHeight, name("/DeviceRGB"), 8, rgb); },
            {}, "/DeviceRGB", {200, 100, 50}, true},
        {"gray flate",
            [](PdfBuilder& b) { return b.image(kWidth, kHeight, name("/DeviceGray"), 8, repeat(kPixels, {77})); },
            {}, "/DeviceGray", {77}},
        // (255-C)(255-K)/255 per channel: 163, 122, 81.
        {"cmyk flate",
            [](PdfBuilder& b) {
                return b.image(kWidth, kHeight, name("/DeviceCMYK"), 8, repeat(kPixels, {51, 102, 153, 51}));
            },
            {}, "/DeviceRGB", {163, 122, 81}},
        {"rgb with identity decode",
            [&](PdfBuilder& b) {
                auto picture = b.image(kWidth, kHeight, name("/DeviceRGB"), 8, rgb);
                picture.getDict().replaceKey("/Decode",
                    array({integer(0), integer(1), integer(0), integer(1), integer(0), integer(1)}));
                return picture;
            },
            {}, "/DeviceRGB", {200, 100, 50}},
        {"jpeg source",
            [&](PdfBuilder& b) {
                auto picture = b.image(kWidth, kHeight, name("/DeviceRGB"), 8, "");
                picture.replaceStreamData(jpegOf(rgb), name("/DCTDecode"), QPDFObjectHandle::newNull());
                return picture;
            },
            {}, "/DeviceRGB", {200, 100, 50}},
        {"colour space named by a page resource",
            [&](PdfBuilder& b) { return b.image(kWidth, kHeight, name("/CS0"), 8, rgb); },
            {{"/ColorSpace", QPDFObjectHandle::newDictionary({{"/CS0", name("/DeviceRGB")}})}}, "/DeviceRGB",
            {200, 100, 50}},
    };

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
        EXPECT_EQ(dict.getKey("/ColorSpace").getName(), c.colorSpace);
        EXPECT_EQ(dict.getKey("/Width").getIntValue(), kWidth);
        EXPECT_EQ(dict.getKey("/Height").getIntValue(), kHeight);
        EXPECT_EQ(dict.getKey("/BitsPerComponent").getIntValue(), 8);
        // The source picture is not carried along beside its replacement.
        EXPECT_EQ(imageStreams(*copy).size(), 1u);

        const std::string decoded = samples(picture, qpdf_dl_all);
        ASSERT_EQ(decoded.size(), kPixels * c.pixel.size());
        for (std::size_t i = 0; i < decoded.size(); ++i) {
            const int value = static_cast<uint8_t>(decoded[i]);
            ASSERT_NEAR(value, c.pixel[i % c.pixel.size()], 3) << "byte " << i;
        }
    }
}

TEST(PdfCompressor, SharedPictureIsReplacedOnceForEveryPage)
{
    // Busy content, so that encoding the JPEG a second time would change it.
    std::string noisy;
    for (std::size_t i = 0; i < kPixels * 3; ++i)
        noisy.push_back(static_cast<char>((i * 37 + i / 7 * 91) & 0xFF));

    ScratchDir dir;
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
    EXPECT_EQ(first.getObjGen(), second.getObjGen());
    EXPECT_EQ(imageStreams(*copy).size(), 1u);

    auto reference = open(dir / "single-out.pdf");
    EXPECT_TRUE(samples(first, qpdf_dl_none) == samples(pageXObject(*reference, 0, "/Im0"), qpdf_dl_none))
        << "the shared picture was encoded more than once";
}

TEST(PdfCompressor, LeavesPicturesItCannotCarryUnchanged)
{
    const std::string rgb = repeat(kPixels, {200, 100, 50});
    auto rgbImage = [&](PdfBuilder& b) { return b.image(kWidth, kHeight, name("/DeviceRGB"), 8, rgb); };
    auto onPage = [](PdfBuilder& b, QPDFObjectHandle picture) { b.addPage({{"/Im0", picture}}); };

    const struct {
        const char* name;
        std::function<void(PdfBuilder&)> build;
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
                picture.getDict().replaceKey("/Mask",
                    array({integer(0), integer(10), integer(0), integer(10), integer(0), integer(10)}));
                onPage(b, picture);
            }},
        {"inverting decode",
            [&](PdfBuilder& b) {
                auto picture = b.image(kWidth, kHeight, name("/DeviceGray"), 8, repeat(kPixels, {77}));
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
                auto profile = b.stream("not really a profile", {{"/N", integer(3)}});
                onPage(b, b.image(kWidth, kHeight, array({name("/ICCBased"), profile}), 8, rgb));
            }},
        {"indexed colour space",
            [&](PdfBuilder& b) {
                auto palette = QPDFObjectHandle::newString(repeat(2, {255, 0, 0}));
                auto space = array({name("/Indexed"), name("/DeviceRGB"), integer(1), palette});
                onPage(b, b.image(kWidth, kHeight, space, 8, repeat(kPixels / 2, {0, 1})));
            }},
        {"width given by reference",
            [&](PdfBuilder& b) {
                auto picture = rgbImage(b);
                picture.getDict().replaceKey("/Width", b.pdf().makeIndirectObject(integer(kWidth)));
                onPage(b, picture);
            }},
        // The resource name hides a four-component space: 4n bytes, not 3n.
        {"four components under a resource name",
            [&](PdfBuilder& b) {
                auto profile = b.stream("not really a profile", {{"/N", integer(4)}});
                auto space = array({name("/ICCBased"), profile});
                b.addPage({{"/Im0", b.image(kWidth, kHeight, name("/CS0"), 8, repeat(kPixels, {1, 2, 3, 4}))}},
                    {{"/ColorSpace", QPDFObjectHandle::newDictionary({{"/CS0", space}})}});
            }},
        {"samples one byte short",
            [&](PdfBuilder& b) {
                onPage(b, b.image(kWidth, kHeight, name("/DeviceRGB"), 8, rgb.substr(0, rgb.size() - 1)));
            }},
        {"samples three bytes too many",
            [&](PdfBuilder& b) { onPage(b, b.image(kWidth, kHeight, name("/DeviceRGB"), 8, rgb + "abc")); }},
        {"wider than a JPEG can be",
            [&](PdfBuilder& b) { onPage(b, b.image(65501, 1, name("/DeviceGray"), 8, repeat(65501, {9}))); }},
        {"dimensions whose product overflows",
            [&](PdfBuilder& b) { onPage(b, b.image(1LL << 40, 1LL << 40, name("/DeviceRGB"), 8, rgb)); }},
        {"negative width", [&](PdfBuilder& b) { onPage(b, b.image(-kWidth, kHeight, name("/DeviceRGB"), 8, rgb)); }},
        {"filter that cannot be decoded",
            [&](PdfBuilder& b) {
                auto picture = rgbImage(b);
                picture.replaceStreamData("not JPEG 2000", name("/JPXDecode"), QPDFObjectHandle::newNull());
                onPage(b, picture);
            }},
        {"inside a form XObject",
            [&](PdfBuilder& b) {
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

        ASSERT_EQ(compress(source, result).first, make_error_code(Error::Success));
        EXPECT_TRUE(passesQpdfCheck(result));

        auto original = open(source);
        auto copy = open(result);
        std::multiset<std::string> before;
        std::multiset<std::string> after;
        for (auto& picture : imageStreams(*original))
            before.insert(samples(picture));
        for (auto& picture : imageStreams(*copy)) {
            EXPECT_FALSE(isJpeg(picture));
            after.insert(samples(picture));
        }
        EXPECT_FALSE(before.empty());
        EXPECT_TRUE(before == after) << "image samples differ";
    }
}

TEST(PdfCompressor, FailedJobLeavesNoOutput)
{
    const struct {
        const char* name;
        // Prepares the folder; returns the source and result paths.
        std::function<std::pair<fs::path, fs::path>(const ScratchDir&)> prepare;
        Error expected;
    } cases[] = {
        {"missing source", [](const ScratchDir& d) { return std::pair{d / "absent.pdf", d / "out" / "result.pdf"}; },
            Error::CopyingContextFailed},
        {"wrong password",
            [](const ScratchDir& d) {
                PdfBuilder builder;
                builder.addPage({});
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
                return std::pair{d / "source.pdf", d / "out" / "blocker" / "sub" / "result.pdf"};
            },
            Error::WriterStartFailed},
        // Everything is written, but the finished file cannot take its name.
        {"result path is a folder",
            [](const ScratchDir& d) {
                PdfBuilder builder;
                builder.addPage({});
                builder.write(d / "source.pdf");
                fs::create_directories(d / "out" / "result.pdf" / "inside");
                return std::pair{d / "source.pdf", d / "out" / "result.pdf"};
            },
            Error::CopyFailed},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        const auto [source, result] = c.prepare(dir);

        const auto [code, path] = compress(source, result);

        EXPECT_EQ(code, make_error_code(c.expected));
        EXPECT_EQ(path, result.string());
        EXPECT_FALSE(fs::is_regular_file(result));
        EXPECT_TRUE(leftoverPartFiles(dir.path()).empty());
    }
}

TEST(PdfCompressor, CreatesMissingResultFolders)
{
    ScratchDir dir;
    const auto source = dir / "source.pdf";
    {
        PdfBuilder builder;
        builder.addPage({{"/Im0", builder.image(kWidth, kHeight, name("/DeviceGray"), 8, repeat(kPixels, {5}))}});
        builder.write(source);
    }
    const auto result = dir / "Pictures" / "Vexo" / "result.pdf";

    ASSERT_EQ(compress(source, result).first, make_error_code(Error::Success));
    EXPECT_TRUE(passesQpdfCheck(result));
    EXPECT_TRUE(isJpeg(pageXObject(*open(result), 0, "/Im0")));
    EXPECT_TRUE(leftoverPartFiles(dir.path()).empty());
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
        auto picture = builder.image(kWidth, kHeight, array({name("/ICCBased"), profile}), 8,
            repeat(kPixels, {1, 2, 3}));
        auto dict = picture.getDict();
        dict.replaceKey("/Width", builder.pdf().makeIndirectObject(integer(kWidth)));
        dict.replaceKey("/Interpolate", QPDFObjectHandle::newBool(true));
        dict.replaceKey("/Decode", array({integer(0), integer(1), integer(0), integer(1), integer(0), integer(1)}));
        dict.replaceKey("/SMask", builder.image(kWidth, kHeight, name("/DeviceGray"), 8, repeat(kPixels, {9})));
        builder.addPage({{"/Im0", picture}});
        builder.write(source);
    }
    fs::create_directory(dir / "log");
    marlo::Log2::init((dir / "log").string(), "app", boost::log::trivial::trace);

    ASSERT_EQ(compress(source, dir / "result.pdf").first, make_error_code(Error::Success));
    marlo::Log2::shutdown();

    std::ifstream file(marlo::Log2::logFile("app").string());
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
    const std::vector<std::string> expected = {
        "BitsPerComponent 8",
        "ColorSpace ICCBased Array",
        "Filter FlateDecode",
        "Height 8",
        "Interpolate 1",
        "SMask",
        "Subtype Image",
        "Type XObject",
        "Width 16",
    };
    EXPECT_EQ(records, expected);
}

}  // namespace
