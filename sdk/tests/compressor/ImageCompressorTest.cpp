/*
 * Unit tests for ImageCompressor and the code around it: the error category, constructor
 * validation with its exact messages, codec selection, the quality search toward a desired weight,
 * and how files are written or left alone on failure. Search tests run one job against FakeCodec
 * or FakePaletteCodec. Their output size is a function of quality, and they record every quality
 * requested, so a test can assert the whole sequence the search tried. runWith gathers the code,
 * that sequence, the written file and the logged warnings, and it checks that no temporary file
 * remains. The remaining tests go through ApplicationContext with real codecs and a scratch
 * folder.
 */
#include <marlo/compressor/ImageCompressor.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

#include <marlo/image/CodecFactory.h>
#include <marlo/jpeg/Codec.h>
#include <marlo/maheif/Codec.h>
#include <marlo/png/Codec.h>
#include <marlo/pnglossy/Codec.h>
#include <marlo/webp/Codec.h>

#include "ImageCompressorJob.h"
#include "TestSupport.h"
#include "support/FileSizeLimit.h"
#include "support/LogCapture.h"
#include "support/Thrown.h"

using marlo::test::thrownText;

namespace {

using namespace marlo::imagecompressor;
using marlo::compressor::test::FakeCodec;
using marlo::compressor::test::FakePaletteCodec;
using marlo::compressor::test::ScratchFolder;
using marlo::compressor::test::makePhoto;
using marlo::compressor::test::readFile;
using marlo::test::LogCapture;
using marlo::image::Image;
using Type = CompressionSettings::CompressionType;

// Logged when even quality 0 gives a file above the window. The window-size test also expects it
// on the "ImageCompressor" channel.
const std::string ZeroQualityWarning =
    "compressToDesiredWeightImpl: can't reach the desired weight even with zero quality";
const std::string DeviationWarning =
    "compressToDesiredWeightImpl: can't reach the desired weight with permitted deviation";
// Qualities tried when every size is too big: start at 25 and halve with truncation, giving 25,
// 12, 6, 3, 1, 0.
const std::vector<int> AlwaysTooBig{25, 12, 6, 3, 1, 0};
// Qualities tried when every size is too small: start at 25 and take the rounded-up midpoint with
// 100 each time. For example, (25 + 100) / 2 = 62.5 gives 63, then 82, 91, 96, 98, 99, 100.
const std::vector<int> AlwaysTooSmall{25, 63, 82, 91, 96, 98, 99, 100};

CompressionSettings lossy(boost::optional<std::size_t> quality, boost::optional<std::size_t> weight = boost::none)
{
    return CompressionSettings{quality, weight, Type::Lossy};
}

CompressionSettings lossless()
{
    return CompressionSettings{boost::none, boost::none, Type::Lossless};
}

// The buffer always holds 48 bytes of value 100, which fits the default 4 by 4 RGB image. The
// other parameters only change what the Image reports, which lets validation cases pass -1 and
// other values.
Image smallImage(int width = 4, int height = 4, int stride = 12, int channels = 3)
{
    return Image(std::vector<uint8_t>(48, 100), width, height, stride, channels);
}

// Outcome of one runWith call. fileSize stays 0 when no file was written.
struct SearchRun {
    std::error_code code;
    std::vector<int> qualities;
    bool written = false;
    std::size_t fileSize = 0;
    std::vector<marlo::test::LogRecord> warnings;
};

// Runs one job against a fake codec (FakeCodec or FakePaletteCodec).
template <typename Fake>
SearchRun runWith(CompressionSettings settings, std::unique_ptr<Fake> fake)
{
    ScratchFolder folder;
    LogCapture log;
    const std::string path = folder.file("out.bin");
    // Keeps a typed pointer before ownership moves to a CodecBase pointer, so the recorded
    // qualities can be read after perform. The pointer stays valid because owned lives until the
    // function returns.
    Fake* codec = fake.get();
    const std::unique_ptr<marlo::image::CodecBase> owned(fake.release());

    // The format given is Jpeg, but the encoding is done by the fake codec passed to perform.
    ImageCompressor job(smallImage(), settings, ImageFormat::Jpeg, path);
    SearchRun run;
    run.code = job.perform(owned);
    run.qualities = codec->qualities();
    // Only the existence and size of the file are recorded; its bytes are not inspected.
    run.written = std::filesystem::exists(path);
    if (run.written)
        run.fileSize = std::filesystem::file_size(path);
    // Only warnings are kept; errors and records of other severities are left out of SearchRun.
    for (auto& record : log.records()) {
        if (record.severity == boost::log::trivial::warning)
            run.warnings.push_back(record);
    }
    // Only the result may be left behind, never a temporary file.
    EXPECT_EQ(folder.entries(), run.written ? std::vector<std::string>{"out.bin"} : std::vector<std::string>{});
    return run;
}

// Runs one job against a codec whose output size is sizeOf(quality).
SearchRun runWithFakeCodec(CompressionSettings settings, std::function<std::size_t (int)> sizeOf)
{
    // The size function moves into the codec, which calls it for each quality the search tries.
    return runWith(settings, std::make_unique<FakeCodec>(std::move(sizeOf)));
}

TEST(ImageCompressor, ErrorCategory)
{
    // Values outside 0 to 2, negatives included, all map to the same fallback message.
    const auto& category = imagecompressor_category();
    EXPECT_STREQ(category.name(), "imagecompressor_error");
    EXPECT_EQ(category.message(0), "Success");
    EXPECT_EQ(category.message(1), "Unexpected error");
    EXPECT_EQ(category.message(2), "Unreachable desired weight");
    EXPECT_EQ(category.message(3), "Unsuported error");
    EXPECT_EQ(category.message(-1), "Unsuported error");
    // An Error converts implicitly to a std::error_code in this category that carries its numeric
    // value.
    const std::error_code code = Error::UnreachableDesiredWeight;
    EXPECT_EQ(code.value(), 2);
    EXPECT_EQ(&code.category(), &category);
}

TEST(ImageCompressor, ValidationRefusesWithExactTexts)
{
    struct Case {
        const char* name;
        Image image;
        CompressionSettings settings;
        std::string path;
        std::string expected;  // empty: accepted
    };
    const std::size_t above32Bits = (std::size_t{1} << 32) + 50;  // low 32 bits would read 50
    // Each case breaks one rule, and the expected text is that of the failing check. "width
    // checked first", with every field wrong, pins the width check as coming before the others.
    const Case cases[] = {
        {"no width", smallImage(-1), lossy(50), "out", "Cannot create ImageCompressor without image width"},
        {"no height", smallImage(4, -1), lossy(50), "out", "Cannot create ImageCompressor without image height"},
        {"no stride", smallImage(4, 4, -1), lossy(50), "out", "Cannot create ImageCompressor without image stride"},
        {"no channels", smallImage(4, 4, 12, -1), lossy(50), "out",
            "Cannot create ImageCompressor without image channel number"},
        {"width checked first", smallImage(-1, -1, -1, -1), lossy(500), "",
            "Cannot create ImageCompressor without image width"},
        {"lossless with quality", smallImage(), CompressionSettings{50, boost::none, Type::Lossless}, "out",
            "Cannot create lossless ImageCompressor with quality or desired weight"},
        {"lossless with weight", smallImage(), CompressionSettings{boost::none, 1000, Type::Lossless}, "out",
            "Cannot create lossless ImageCompressor with quality or desired weight"},
        {"unknown type", smallImage(), CompressionSettings{50, boost::none, static_cast<Type>(2)}, "out",
            "isLossless: CompressionType must be lossy or lossless"},
        {"quality 101", smallImage(), lossy(101), "out", "Cannot create ImageCompressor with quality greater than 100"},
        {"quality above 32 bits", smallImage(), lossy(above32Bits), "out",
            "Cannot create ImageCompressor with quality greater than 100"},
        {"lossy without anything", smallImage(), lossy(boost::none), "out",
            "Cannot create lossy ImageCompressor without quality and desired weight"},
        {"no path", smallImage(), lossy(50), "", "Cannot create ImageCompressor without result fullpath"},
        // Only -1 means missing.
        {"zero and negative sizes", smallImage(0, -2, 0, -3), lossy(50), "out", ""},
        {"quality 100", smallImage(), lossy(100), "out", ""},
        {"quality and weight", smallImage(), lossy(80, 1000), "out", ""},
        {"weight alone", smallImage(), lossy(boost::none, 1000), "out", ""},
        {"lossless alone", smallImage(), lossless(), "out", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A temporary ImageCompressor is only constructed. thrownText gives the exception text, or
        // nothingThrown when construction succeeds.
        const std::string text = thrownText([&] { ImageCompressor(c.image, c.settings, ImageFormat::Png, c.path); });
        EXPECT_EQ(text, c.expected.empty() ? marlo::test::nothingThrown : c.expected);
    }

    // The sub-context lets the refusal through instead of giving a code.
    const auto context = ApplicationContext::create();
    // Through ApplicationContext the validation exception reaches the caller unchanged rather than
    // as an error code.
    EXPECT_EQ(thrownText([&] { context->compress(smallImage(), lossy(101), ImageFormat::Jpeg, "out"); }),
        "Cannot create ImageCompressor with quality greater than 100");
}

TEST(ImageCompressor, CodecChoice)
{
    using marlo::image::CodecFactory;
    using marlo::image::SupportedCodecs;
    // Pairs each codec kind with a dynamic_cast test for the concrete class CodecFactory must
    // return.
    const std::vector<std::pair<SupportedCodecs, std::function<bool (marlo::image::CodecBase*)>>> kinds = {
        {SupportedCodecs::JpegCodec, [](auto* c) { return dynamic_cast<marlo::image::jpeg::Codec*>(c) != nullptr; }},
        {SupportedCodecs::PngCodec, [](auto* c) { return dynamic_cast<marlo::image::png::Codec*>(c) != nullptr; }},
        {SupportedCodecs::PngLossyCodec,
            [](auto* c) { return dynamic_cast<marlo::image::pnglossy::Codec*>(c) != nullptr; }},
        {SupportedCodecs::WebpCodec, [](auto* c) { return dynamic_cast<marlo::image::webp::Codec*>(c) != nullptr; }},
        {SupportedCodecs::HeifCodec, [](auto* c) { return dynamic_cast<marlo::image::maheif::Codec*>(c) != nullptr; }},
    };
    for (const auto& [kind, isExpected] : kinds) {
        const auto codec = CodecFactory::create(kind);
        EXPECT_TRUE(isExpected(codec.get())) << static_cast<int>(kind);
    }
    // The value 5 lies past the listed kinds, so the factory's default branch throws.
    EXPECT_EQ(thrownText([] { CodecFactory::create(static_cast<SupportedCodecs>(5)); }),
        "CodecFactory::create: unexpected default case");

    // Choice failures leave compress as exceptions, before anything is written.
    ScratchFolder folder;
    const auto context = ApplicationContext::create();
    const auto photo = makePhoto(16, 16, 3);
    // Lossless JPEG is refused while the codec is chosen, so compress throws instead of returning
    // an error code.
    EXPECT_EQ(thrownText([&] { context->compress(photo, lossless(), ImageFormat::Jpeg, folder.file("a.jpg")); }),
        "createImageCodec: lossless compression is not supported for Jpeg");
    EXPECT_EQ(thrownText([&] {
        context->compress(photo, lossy(50), static_cast<ImageFormat>(4), folder.file("a.bin"));
    }),
        "createImageCodec: unsupported ImageFormat");
    // Both refusals come before any output, so the scratch folder must still be empty.
    EXPECT_TRUE(folder.entries().empty());
}

TEST(ImageCompressor, SearchWindowAndQualitySequences)
{
    enum Outcome { Inside, TooBig, TooSmall };
    struct Case {
        std::size_t desired;
        std::size_t size;  // at every quality
        Outcome outcome;
    };
    // The deviation is 1024 bytes below a desired size of 10, otherwise 10 percent. The window is
    // the desired size plus or minus the deviation, both ends inclusive, with the lower end held
    // at 0 for tiny targets.
    const Case cases[] = {
        // Below 10 bytes the deviation is 1024: window 0..1029.
        {5, 1, Inside},
        {5, 1029, Inside},
        {5, 1030, TooBig},
        // Deviation 1: window 9..11.
        {10, 8, TooSmall},
        {10, 9, Inside},
        {10, 11, Inside},
        {10, 12, TooBig},
        // Deviation 100 000: window 900 000..1 100 000.
        {1000000, 899999, TooSmall},
        {1000000, 900000, Inside},
        {1000000, 1100000, Inside},
        {1000000, 1100001, TooBig},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("desired " + std::to_string(c.desired) + ", size " + std::to_string(c.size));
        // The fake gives the same size at every quality, so the first try at 25 already decides
        // whether the size is inside.
        const auto run = runWithFakeCodec(lossy(boost::none, c.desired), [&](int) { return c.size; });
        switch (c.outcome) {
        case Inside:
            EXPECT_EQ(run.code, Error::Success);
            EXPECT_EQ(run.qualities, std::vector<int>{25});
            EXPECT_TRUE(run.written);
            EXPECT_EQ(run.fileSize, c.size);
            EXPECT_TRUE(run.warnings.empty());
            break;
        case TooBig:
            // Written at quality 0 all the same.
            EXPECT_EQ(run.code, Error::UnreachableDesiredWeight);
            EXPECT_EQ(run.qualities, AlwaysTooBig);
            // Even when quality 0 is still too big, its file is left on disk next to the error
            // code.
            EXPECT_TRUE(run.written);
            EXPECT_EQ(run.fileSize, c.size);
            ASSERT_EQ(run.warnings.size(), 1u);
            EXPECT_EQ(run.warnings[0].message, ZeroQualityWarning);
            EXPECT_EQ(run.warnings[0].channel, "ImageCompressor");
            break;
        case TooSmall:
            EXPECT_EQ(run.code, Error::UnreachableDesiredWeight);
            EXPECT_EQ(run.qualities, AlwaysTooSmall);
            // When quality 100 is still too small, no file is written, unlike the too-big case.
            EXPECT_FALSE(run.written);
            ASSERT_EQ(run.warnings.size(), 1u);
            EXPECT_EQ(run.warnings[0].message, DeviationWarning);
            break;
        }
    }
}

TEST(ImageCompressor, SearchEndings)
{
    const std::size_t desired = 10000;  // window 9000..11000
    struct Case {
        const char* name;
        std::function<std::size_t (int)> sizeOf;
        std::vector<int> qualities;
        Error code;
        long fileSize;  // -1: no file
        std::string warning;
    };
    // With q*800, quality 25 gives 20000 (too big) and 12 gives 9600 (inside). With q*200, 25
    // gives 5000 (too small), 63 gives 12600 (too big), 44 gives 8800 (too small) and the rounded
    // midpoint 54 gives 10800 (inside). In the oscillation case the bounds narrow through 44, 35,
    // 30, 28 and 27 to 26, and the midpoint of 26 and 27 rounds up to 27, which has already been
    // tried.
    const Case cases[] = {
        {"hit on the way down", [](int q) { return std::size_t(q) * 800; }, {25, 12}, Error::Success, 9600, ""},
        {"hit on the way up", [](int q) { return std::size_t(q) * 200; }, {25, 63, 44, 54}, Error::Success, 10800, ""},
        // Quality 0 inside the window is a hit like any other.
        {"zero quality inside the window", [](int q) { return q == 0 ? std::size_t(10000) : std::size_t(50000); },
            AlwaysTooBig, Error::Success, 10000, ""},
        {"zero quality still too big", [](int) { return std::size_t(50000); }, AlwaysTooBig,
            Error::UnreachableDesiredWeight, 50000, ZeroQualityWarning},
        // Below the window up to 26, above it from 27: 27 is encoded twice and nothing is written.
        {"26/27 oscillation", [](int q) { return q <= 26 ? std::size_t(8000) : std::size_t(12000); },
            {25, 63, 44, 35, 30, 28, 27, 26, 27}, Error::UnreachableDesiredWeight, -1, DeviationWarning},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto run = runWithFakeCodec(lossy(boost::none, desired), c.sizeOf);
        EXPECT_EQ(run.qualities, c.qualities);
        EXPECT_EQ(run.code, c.code);
        // A fileSize of -1 means the job must leave no file at all.
        EXPECT_EQ(run.written, c.fileSize >= 0);
        if (c.fileSize >= 0) {
            EXPECT_EQ(run.fileSize, std::size_t(c.fileSize));
        }
        ASSERT_EQ(run.warnings.size(), c.warning.empty() ? 0u : 1u);
        if (!c.warning.empty()) {
            EXPECT_EQ(run.warnings[0].message, c.warning);
        }
    }

    // A quality wins over a desired weight: one encoding, no search.
    const auto fixed = runWithFakeCodec(lossy(80, desired), [](int) { return std::size_t(1); });
    EXPECT_EQ(fixed.qualities, std::vector<int>{80});
    EXPECT_EQ(fixed.code, Error::Success);
    // The 1-byte result is far below the 9000-byte floor yet still succeeds, because with a fixed
    // quality the weight is never checked.
    EXPECT_EQ(fixed.fileSize, 1u);
}

TEST(ImageCompressor, PaletteRefusalsDoNotMisleadTheSearch)
{
    // Refusals that jump about with quality, as one real wallpaper's do
    // (7 and 21 to 25 refused, the rest accepted); sizes grow by 100 bytes
    // per quality step.
    const auto refuses = [](int q) { return q == 7 || (q >= 21 && q <= 25); };
    const auto sizeOf = [](int q) { return std::size_t(q) * 100; };
    {
        SCOPED_TRACE("the search aims without a floor and lands at 82");
        // Window 7650..9350; taking the refusal at 25 for "too big" would
        // have searched downwards and missed it.
        const auto run = runWith(lossy(boost::none, 8500), std::make_unique<FakePaletteCodec>(refuses, sizeOf));
        // Quality 25 is refused, 63 gives 6300 (below 7650) and 82 gives 8200 (inside). The
        // refusal at 25 was followed upward, as a too-small result would be.
        EXPECT_EQ(run.qualities, (std::vector<int>{25, 63, 82}));
        EXPECT_EQ(run.code, Error::Success);
        EXPECT_EQ(run.fileSize, 8200u);
    }
    {
        SCOPED_TRACE("at a fixed quality a refusal is an error");
        LogCapture log;
        // Quality 23 lies in the refused range 21 to 25, so without a search the refusal becomes
        // Error::Unexpected and no file is written. Quality 30 is accepted and gives 3000 bytes.
        const auto refused = runWith(lossy(23), std::make_unique<FakePaletteCodec>(refuses, sizeOf));
        EXPECT_EQ(refused.code, Error::Unexpected);
        EXPECT_FALSE(refused.written);
        const auto accepted = runWith(lossy(30), std::make_unique<FakePaletteCodec>(refuses, sizeOf));
        EXPECT_EQ(accepted.code, Error::Success);
        EXPECT_EQ(accepted.fileSize, 3000u);
    }
}

TEST(ImageCompressor, RealPaletteRefusalIsSearchedBelow)
{
    // Random noise cannot be held by 256 colours at any useful quality.
    std::vector<uint8_t> noise(96 * 96 * 3);
    // A fixed seed and a linear congruential step give the same noise on every run; the top byte
    // of each state is used.
    uint32_t state = 12345;
    for (auto& byte : noise) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<uint8_t>(state >> 24);
    }
    const Image image(std::move(noise), 96, 96, 96 * 3, 3);
    marlo::image::pnglossy::Codec codec;
    // The real lossy PNG codec refuses this image at 25, the search's first try, but encodes it at
    // 0, whose size becomes the target.
    ASSERT_EQ(thrownText([&] { codec.encode(image, 25); }), "pnglossy::Codec::quantizeImage: error 99");
    const std::size_t sizeAtZero = codec.encode(image, 0).size();

    ScratchFolder folder;
    LogCapture log;
    const auto context = ApplicationContext::create();
    // Only the absence of Error::Unexpected is asserted. The run may still end as unreachable, but
    // the file at path must decode as a 96 by 96 PNG.
    const auto [code, path] =
        context->compress(image, lossy(boost::none, sizeAtZero), ImageFormat::Png, folder.file("noise.png"));
    // The search is never refused, so it never gives up with an error.
    EXPECT_NE(code, Error::Unexpected);
    EXPECT_TRUE(log.containing("perform: encode exception").empty());
    const auto decoded = marlo::image::png::Codec().decode(readFile(path));
    EXPECT_EQ(decoded.width(), 96);
    EXPECT_EQ(decoded.height(), 96);
}

TEST(ImageCompressor, Files)
{
    const auto context = ApplicationContext::create();
    const auto photo = makePhoto(40, 30, 3);

    {
        SCOPED_TRACE("missing folders are created");
        ScratchFolder folder;
        const std::string path = folder.file("new/deeper/out.png");
        const auto [code, resultPath] = context->compress(photo, lossless(), ImageFormat::Png, path);
        EXPECT_EQ(code, Error::Success);
        EXPECT_EQ(resultPath, path);
        EXPECT_EQ(marlo::compressor::test::packedPixels(marlo::image::png::Codec().decode(readFile(path)), 3),
            marlo::compressor::test::packedPixels(photo, 3));
        // entries lists directories as well as files, with paths relative to the scratch folder.
        EXPECT_EQ(folder.entries(), (std::vector<std::string>{"new", "new/deeper", "new/deeper/out.png"}));
    }
    {
        SCOPED_TRACE("an existing file is replaced");
        ScratchFolder folder;
        const std::string path = folder.file("out.jpg");
        // Non-JPEG content at the path. Afterwards the file must begin with the JPEG
        // start-of-image bytes 0xFF 0xD8 and remain the only entry.
        std::ofstream(path) << std::string(100000, 'x');
        EXPECT_EQ(context->compress(photo, lossy(50), ImageFormat::Jpeg, path).first, Error::Success);
        const auto bytes = readFile(path);
        ASSERT_GT(bytes.size(), 2u);
        EXPECT_EQ(bytes[0], 0xFF);
        EXPECT_EQ(bytes[1], 0xD8);
        EXPECT_EQ(folder.entries(), std::vector<std::string>{"out.jpg"});
    }
    {
        SCOPED_TRACE("a folder that cannot be made");
        ScratchFolder folder;
        // A regular file named plain blocks the creation of plain/sub, so compress returns
        // not_a_directory as its code.
        std::ofstream(folder.file("plain")) << "not a folder";
        LogCapture log;
        const auto [code, path] = context->compress(photo, lossy(50), ImageFormat::Jpeg, folder.file("plain/sub/out.jpg"));
        EXPECT_EQ(code, std::errc::not_a_directory) << code.message();
        const auto lines = log.containing("perform: encode exception: ");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].message.find("ImageCompressor::writeToFile: file opening error"), std::string::npos);
        EXPECT_EQ(lines[0].severity, boost::log::trivial::error);
        // The blocking file stays as it was, and nothing else is created.
        EXPECT_EQ(folder.entries(), std::vector<std::string>{"plain"});
    }
    {
        SCOPED_TRACE("a folder at the result path stays untouched");
        ScratchFolder folder;
        // A directory with content occupies the result path. compress returns is_a_directory and
        // removes neither the directory nor its content.
        std::filesystem::create_directories(folder.file("out.jpg/inside"));
        EXPECT_EQ(context->compress(photo, lossy(50), ImageFormat::Jpeg, folder.file("out.jpg")).first,
            std::errc::is_a_directory);
        EXPECT_EQ(folder.entries(), (std::vector<std::string>{"out.jpg", "out.jpg/inside"}));
    }
}

using marlo::test::FileSizeLimit;

TEST(ImageCompressor, NoPartialFileAfterAFailedWrite)
{
    // fresh has no file yet, while existing holds earlier content; both are written under the same
    // size limit.
    ScratchFolder folder;
    const std::string fresh = folder.file("fresh.bin");
    const std::string existing = folder.file("existing.bin");
    std::ofstream(existing) << "previous result";

    LogCapture log;
    std::error_code freshCode, existingCode;
    {
        // The disk "fills up" after 4 KiB of a 64 KiB file.
        FileSizeLimit limit(4096);
        // Each target gets its own FakeCodec producing 65536 bytes, well past the 4096-byte limit.
        // The limit applies only inside this scope, so the checks below read files without it.
        for (auto* target : {&fresh, &existing}) {
            auto codec = std::unique_ptr<marlo::image::CodecBase>(new FakeCodec([](int) { return std::size_t(65536); }));
            ImageCompressor job(smallImage(), lossy(50), ImageFormat::Jpeg, *target);
            (target == &fresh ? freshCode : existingCode) = job.perform(codec);
        }
    }
    // The file system's reason, not the encoder's, with its errno in the log.
    EXPECT_EQ(freshCode, std::errc::file_too_large) << freshCode.message();
    EXPECT_EQ(existingCode, std::errc::file_too_large) << existingCode.message();
    // One log line per target, each naming EFBIG from the failed write.
    EXPECT_EQ(log.containing("ImageCompressor::writeToFile: image saving error (errno " + std::to_string(EFBIG) + ")")
                  .size(),
        2u);
    // Nothing half-written: the new file is absent, the old one intact, no temporary left.
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"existing.bin"});
    const auto kept = readFile(existing);
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "previous result");
}

// Each failure keeps its own code: only the search says a target size cannot
// be met.
TEST(ImageCompressor, FailuresKeepTheirOwnCodes)
{
    struct Case {
        const char* what;
        std::function<std::size_t (int)> sizeOf;
        CompressionSettings settings;
        std::error_code code;
    };
    // bad_alloc becomes errc::not_enough_memory and any other exception becomes Error::Unexpected.
    // Only the search gives UnreachableDesiredWeight: 100000 bytes at every quality against a
    // 1000-byte target, window 900 to 1100, is too big even at quality 0.
    const Case cases[] = {
        {"the encoder runs out of memory", [](int) -> std::size_t { throw std::bad_alloc(); }, lossy(50),
            std::make_error_code(std::errc::not_enough_memory)},
        {"the encoder fails", [](int) -> std::size_t { throw std::runtime_error("encoder failure"); }, lossy(50),
            Error::Unexpected},
        {"the target size is out of reach", [](int) { return std::size_t(100000); }, lossy(boost::none, 1000),
            Error::UnreachableDesiredWeight},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(runWithFakeCodec(c.settings, c.sizeOf).code, c.code);
    }
}

}  // namespace
