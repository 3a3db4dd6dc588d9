#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>

#include <png.h>
#include <zlib.h>

#include <marlo/png/Codec.h>

#include "Pictures.h"
#include "PngFixtures.h"
#include "support/AnimatedPictures.h"
#include "support/Thrown.h"

using namespace marlo::image;
using namespace marlo::image::test;
using testing::ElementsAreArray;

using marlo::test::thrownText;

namespace {

// The file with another picture size in its header (IHDR's width and height
// are bytes 16..23; its checksum covers bytes 12..28).
RawData withDeclaredSize(RawData bytes, uint32_t width, uint32_t height)
{
    for (int i = 0; i < 4; ++i) {
        bytes[16 + i] = static_cast<uint8_t>(width >> (24 - 8 * i));
        bytes[20 + i] = static_cast<uint8_t>(height >> (24 - 8 * i));
    }
    const uint32_t crc = static_cast<uint32_t>(crc32(0, bytes.data() + 12, 17));
    for (int i = 0; i < 4; ++i)
        bytes[29 + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
    return bytes;
}

}  // namespace

TEST(PngCodec, LosslessRoundTripForEveryChannelCount)
{
    png::Codec codec;
    const int colorTypes[] = {0, PNG_COLOR_TYPE_GRAY, PNG_COLOR_TYPE_GRAY_ALPHA, PNG_COLOR_TYPE_RGB,
                              PNG_COLOR_TYPE_RGB_ALPHA};
    for (int channels = 1; channels <= 4; ++channels) {
        for (auto pattern : {Pattern::Noise, Pattern::Blocks}) {
            const auto image = makePicture(pattern, 37, 23, channels);
            const auto encoded = codec.encode(image, boost::none);
            const auto info = readPngInfo(encoded);
            EXPECT_EQ(info.colorType, colorTypes[channels]);
            EXPECT_EQ(info.bitDepth, 8);

            const auto decoded = codec.decode(encoded);
            EXPECT_EQ(decoded.channelsNumber(), channels);
            EXPECT_EQ(decoded.stride(), 37 * channels);
            EXPECT_EQ(packedPixels(decoded), packedPixels(image)) << channels;
        }
    }
}

TEST(PngCodec, PaddingIsSkippedAndOutputIsStable)
{
    png::Codec codec;
    for (int channels : {1, 4}) {
        const auto packed = makePicture(Pattern::Photo, 41, 19, channels);
        const auto first = codec.encode(packed, boost::none);
        EXPECT_EQ(codec.encode(packed, boost::none), first);
        EXPECT_EQ(codec.encode(repad(packed, 7), boost::none), first);
    }
}

TEST(PngCodec, ArgumentErrors)
{
    png::Codec codec;
    const auto rgb = makePicture(Pattern::Gradient, 4, 4, 3);
    EXPECT_EQ(thrownText([&] { codec.encode(rgb, 50); }), "png::Codec::encode: quality must not be initialized");
    const Image five(std::vector<uint8_t>(4 * 4 * 5), 4, 4, 20, 5);
    EXPECT_EQ(thrownText([&] { codec.encode(five, boost::none); }), "png::Codec::encodeImpl: unsupported color type");
    for (const RawData& notPng : {RawData{1, 2, 3, 4, 5}, RawData{}, RawData(64, 'x')})
        EXPECT_EQ(thrownText([&] { codec.decode(notPng); }), "png::Codec::decode: RawData must be PNG");
}

TEST(PngCodec, DecodesEveryKindOfFileToEightBitSamples)
{
    const int w = 5, h = 3;
    // Palette of four colours; pixel (x, y) uses entry (x + y) % 4.
    const std::vector<std::array<uint8_t, 3>> palette{{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {10, 20, 30}};
    std::vector<uint8_t> indices;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            indices.push_back(static_cast<uint8_t>((x + y) % 4));
    std::vector<uint8_t> expectedRgb, expectedRgba;
    const uint8_t alphas[] = {0, 128, 255, 255};
    for (auto i : indices) {
        expectedRgb.insert(expectedRgb.end(), palette[i].begin(), palette[i].end());
        expectedRgba.insert(expectedRgba.end(), palette[i].begin(), palette[i].end());
        expectedRgba.push_back(alphas[i]);
    }

    // 16-bit RGB: each sample s is written as s * 257, which strips back to s.
    std::vector<uint8_t> rgb16, rgb8;
    for (int i = 0; i < w * h * 3; ++i) {
        const uint8_t s = static_cast<uint8_t>(i * 17);
        rgb8.push_back(s);
        rgb16.push_back(s);  // little-endian s * 257: both bytes s
        rgb16.push_back(s);
    }

    // 1-bit gray: a checkerboard, expanded to 0 and 255.
    std::vector<uint8_t> gray1, gray1Expected;
    for (int y = 0; y < h; ++y) {
        uint8_t packed = 0;
        for (int x = 0; x < w; ++x) {
            const bool on = (x + y) % 2 == 0;
            packed |= static_cast<uint8_t>(on << (7 - x));
            gray1Expected.push_back(on ? 255 : 0);
        }
        gray1.push_back(packed);
    }

    // 8-bit gray with a key colour (value 7) that becomes transparent.
    std::vector<uint8_t> grayKey, grayKeyExpected;
    for (int i = 0; i < w * h; ++i) {
        const uint8_t v = i % 3 == 0 ? 7 : static_cast<uint8_t>(100 + i);
        grayKey.push_back(v);
        grayKeyExpected.push_back(v);
        grayKeyExpected.push_back(v == 7 ? 0 : 255);
    }

    struct Case {
        const char* name;
        PngLayout layout;
        int channels;
        std::vector<uint8_t> pixels;
    };
    const Case cases[] = {
        {"palette", {w, h, PNG_COLOR_TYPE_PALETTE, 8, false, indices, palette, {}, {}}, 3, expectedRgb},
        {"palette+tRNS", {w, h, PNG_COLOR_TYPE_PALETTE, 8, false, indices, palette, {0, 128}, {}}, 4, expectedRgba},
        {"rgb16", {w, h, PNG_COLOR_TYPE_RGB, 16, false, rgb16, {}, {}, {}}, 3, rgb8},
        {"gray1", {w, h, PNG_COLOR_TYPE_GRAY, 1, false, gray1, {}, {}, {}}, 1, gray1Expected},
        {"gray+key", {w, h, PNG_COLOR_TYPE_GRAY, 8, false, grayKey, {}, {1}, {7, 0, 0}}, 2, grayKeyExpected},
        {"interlaced rgb", {w, h, PNG_COLOR_TYPE_RGB, 8, true, rgb8, {}, {}, {}}, 3, rgb8},
    };
    png::Codec codec;
    for (const auto& c : cases) {
        const auto decoded = codec.decode(writePng(c.layout));
        EXPECT_EQ(decoded.width(), w) << c.name;
        EXPECT_EQ(decoded.height(), h) << c.name;
        EXPECT_EQ(decoded.channelsNumber(), c.channels) << c.name;
        EXPECT_EQ(decoded.stride(), w * c.channels) << c.name;
        EXPECT_EQ(packedPixels(decoded), c.pixels) << c.name;
    }
}

TEST(PngCodec, DamagedFilesRaiseLibraryErrors)
{
    png::Codec codec;
    const auto good = codec.encode(makePicture(Pattern::Noise, 30, 30, 3), boost::none);
    // IHDR ends at byte 33; the first IDAT's data follows its 8-byte head.
    RawData badCrc = good;
    badCrc[29] ^= 0xFF;  // a byte of IHDR's data
    RawData badData = good;
    for (std::size_t i = 41; i < 61; ++i)
        badData[i] ^= 0x5A;

    struct Case {
        const char* name;
        RawData bytes;
        const char* text;
    };
    const Case cases[] = {
        {"cut after the header", RawData(good.begin(), good.begin() + 33),
         "png::Codec::errorFunction: Unexpected end of data"},
        {"cut in the data", RawData(good.begin(), good.begin() + good.size() / 2),
         "png::Codec::errorFunction: Unexpected end of data"},
        {"header checksum", badCrc, "png::Codec::errorFunction: IHDR: CRC error"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(thrownText([&] { codec.decode(c.bytes); }), c.text) << c.name;
    // Scrambled compressed data: some library error, never a picture.
    EXPECT_THAT(thrownText([&] { codec.decode(badData); }), testing::StartsWith("png::Codec::errorFunction: "));
}

// libpng reads an APNG as its default picture alone: the animation is
// refused rather than turned into one of its frames. Without its animation
// control chunk the same file is a still whose frame chunks are unknown
// ancillary ones, which decodes.
TEST(PngCodec, AnAnimationIsRefused)
{
    const RawData animated = marlo::test::animatedPng(2, 8, 6);
    EXPECT_EQ(thrownText([&] { png::Codec().decode(animated); }), "png::Codec::decode: animated PNG is not supported");

    // acTL follows IHDR (bytes 8..32) and takes 20 bytes.
    ASSERT_EQ(std::string(animated.begin() + 37, animated.begin() + 41), "acTL");
    RawData still(animated.begin(), animated.begin() + 33);
    still.insert(still.end(), animated.begin() + 53, animated.end());
    const Image decoded = png::Codec().decode(still);
    EXPECT_EQ(decoded.width(), 8);
    EXPECT_EQ(decoded.height(), 6);
    EXPECT_EQ(decoded.channelsNumber(), 3);
}

TEST(PngCodec, SizesComeFromTheHeaderAndAreBoundedBeforeAnyAllocation)
{
    png::Codec codec;
    const auto good = codec.encode(makePicture(Pattern::Gradient, 8, 8, 3), boost::none);
    const auto withSize = [&good](uint32_t width, uint32_t height) { return withDeclaredSize(good, width, height); };
    struct Case {
        const char* name;
        RawData bytes;
        const char* text;
    };
    const Case cases[] = {
        {"area over the limit", withSize(20000, 20000), "png::Codec::decode: picture too large: 20000×20000"},
        {"one side over the limit", withSize(70000, 1), "png::Codec::errorFunction: Invalid IHDR data"},
        // A text chunk whose length field claims 2 GB after a valid header.
        {"min-oom-libpng-chunk.png", readFile(hostile("min-oom-libpng-chunk.png")),
         "png::Codec::errorFunction: Unexpected end of data"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(thrownText([&] { codec.decode(c.bytes); }), c.text) << c.name;
    // The unchanged file still decodes: the patching itself is sound.
    EXPECT_EQ(codec.decode(withSize(8, 8)).width(), 8);
}

// An interlaced picture is made whole before its first row is read, so its
// size is trusted only as far as the rest of the file could inflate to it.
// Flat pictures compress close to deflate's best and must still decode.
TEST(PngCodec, InterlacedPicturesAreMadeOnlyWhenTheDataCanFillThem)
{
    png::Codec codec;
    const auto flat = [](int width, int height, int bitDepth, uint8_t byte) {
        PngLayout layout{width, height, PNG_COLOR_TYPE_GRAY, bitDepth, true, {}, {}, {}, {}};
        layout.rows.assign(static_cast<std::size_t>((width * bitDepth + 7) / 8) * height, byte);
        return writePng(layout);
    };
    const auto small = flat(8, 8, 8, 0x80);
    const auto oneBit = flat(16, 16, 1, 0xFF);
    struct Case {
        const char* name;
        RawData bytes;
        const char* text;  // empty: decodes
        int width, height;
        uint8_t sample;
    };
    const Case cases[] = {
        {"flat 8-bit", flat(6000, 2000, 8, 0x80), "", 6000, 2000, 0x80},
        {"flat 1-bit", flat(16000, 4000, 1, 0xFF), "", 16000, 4000, 0xFF},
        {"8×8 data declared 16000×16000", withDeclaredSize(small, 16000, 16000),
         "png::Codec::decode: picture data too short for 16000×16000", 0, 0, 0},
        {"16×16 1-bit data declared 16384×16384", withDeclaredSize(oneBit, 16384, 16384),
         "png::Codec::decode: picture data too short for 16384×16384", 0, 0, 0},
        // Within what its data could inflate to: read, and short of rows.
        {"8×8 data declared 64×64", withDeclaredSize(small, 64, 64), "png::Codec::errorFunction: Not enough image data",
         0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (*c.text) {
            EXPECT_EQ(thrownText([&] { codec.decode(c.bytes); }), c.text);
            continue;
        }
        const Image decoded = codec.decode(c.bytes);
        ASSERT_EQ(decoded.width(), c.width);
        ASSERT_EQ(decoded.height(), c.height);
        ASSERT_EQ(decoded.channelsNumber(), 1);
        const auto* data = decoded.dataPtr();
        EXPECT_EQ(std::count(data, data + decoded.dataSize(), c.sample),
                  static_cast<std::ptrdiff_t>(decoded.dataSize()));
    }
}
