/*
 * Checks the lossy PNG codec by encoding generated pictures and inspecting the output both as PNG
 * headers through readPngInfo and as decoded pixels. The tests cover palette output and its size
 * against the lossless codec, exact round trips for few-colour pictures, independence from row
 * padding, the quantizer refusing an unreachable quality, and argument errors with their exact
 * messages.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include <libimagequant.h>
#include <png.h>

#include <marlo/png/Codec.h>
#include <marlo/pnglossy/Codec.h>

#include "Pictures.h"
#include "PngFixtures.h"
#include "support/Thrown.h"

using namespace marlo::image;
using namespace marlo::image::test;

using marlo::test::thrownText;

namespace {

// Cuts the packed pixels into tuples of channelsNumber bytes, so a 3-channel picture gives 3-byte
// entries; the set size is the number of distinct colours.
std::set<std::vector<uint8_t>> distinctPixels(const Image& image)
{
    std::set<std::vector<uint8_t>> colours;
    const auto pixels = packedPixels(image);
    const auto n = static_cast<std::size_t>(image.channelsNumber());
    for (std::size_t i = 0; i < pixels.size(); i += n)
        colours.emplace(pixels.begin() + i, pixels.begin() + i + n);
    return colours;
}

}  // namespace

TEST(PngLossyCodec, WritesPaletteFileSmallerThanLossless)
{
    pnglossy::Codec lossy;
    png::Codec lossless;
    for (int channels : {3, 4}) {
        const auto image = makePicture(Pattern::Photo, 160, 120, channels);
        const auto encoded = lossy.encode(image, 60);
        const auto info = readPngInfo(encoded);
        EXPECT_EQ(info.colorType, PNG_COLOR_TYPE_PALETTE);
        EXPECT_EQ(info.bitDepth, 8);
        EXPECT_LE(info.paletteSize, 256);
        // The picture's alpha varies, so only then is there a tRNS chunk.
        EXPECT_EQ(info.hasTransparency, channels == 4);
        // The lossless codec takes no quality, so it gets boost::none.
        EXPECT_LT(encoded.size(), lossless.encode(image, boost::none).size()) << channels;

        const auto decoded = lossy.decode(encoded);
        EXPECT_EQ(decoded.width(), 160);
        EXPECT_EQ(decoded.height(), 120);
        EXPECT_EQ(decoded.channelsNumber(), channels);
        EXPECT_LE(distinctPixels(decoded).size(), 256u);
        // Close to the original everywhere, alpha included.
        const auto original = packedPixels(image);
        const auto result = packedPixels(decoded);
        ASSERT_EQ(result.size(), original.size());
        // Mean absolute difference per byte over all channels, alpha included; for 160x120 with 4
        // channels it divides by 76800.
        double error = 0;
        for (std::size_t i = 0; i < result.size(); ++i)
            error += std::abs(int(result[i]) - int(original[i]));
        EXPECT_LT(error / double(result.size()), 10.0) << channels;
    }
}

TEST(PngLossyCodec, FewColoursSurviveExactlyEvenAtFullQuality)
{
    pnglossy::Codec codec;
    const auto rgb = makePicture(Pattern::Blocks, 90, 60, 3);
    // Blocks has few enough colours for the palette to hold them all, so even at quality 100 the
    // decoded pixels match byte for byte.
    EXPECT_EQ(packedPixels(codec.decode(codec.encode(rgb, 100))), packedPixels(rgb));

    // Four colours of different opacity, one of them fully transparent.
    const uint8_t colours[4][4] = {{250, 10, 10, 255}, {10, 250, 10, 128}, {10, 10, 250, 0}, {90, 90, 90, 255}};
    std::vector<uint8_t> bytes;
    // The block index changes every 7 columns and every 5 rows: x=14, y=5 gives (2+1)%4 = 3, the
    // opaque grey.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            bytes.insert(bytes.end(), colours[(x / 7 + y / 5) % 4], colours[(x / 7 + y / 5) % 4] + 4);
    // Stride 160 is 40 pixels times 4 bytes, so the rows are packed.
    const Image rgba(bytes, 40, 30, 160, 4);
    const auto encoded = codec.encode(rgba, 100);
    EXPECT_TRUE(readPngInfo(encoded).hasTransparency);
    const auto got = packedPixels(codec.decode(encoded));
    ASSERT_EQ(got.size(), bytes.size());
    for (std::size_t i = 0; i < got.size(); i += 4) {
        ASSERT_EQ(got[i + 3], bytes[i + 3]) << i;
        // The colour of a fully transparent pixel is not kept.
        if (bytes[i + 3] != 0) {
            ASSERT_TRUE(std::equal(got.begin() + i, got.begin() + i + 3, bytes.begin() + i)) << i;
        }
    }

    // An opaque picture needs no tRNS chunk.
    const auto opaqueRgba = Image(std::vector<uint8_t>(20 * 10 * 4, 255), 20, 10, 80, 4);
    EXPECT_FALSE(readPngInfo(codec.encode(opaqueRgba, 90)).hasTransparency);
}

TEST(PngLossyCodec, PaddedRowsGiveTheSameFile)
{
    pnglossy::Codec codec;
    for (int channels : {3, 4}) {
        const auto packed = makePicture(Pattern::Photo, 64, 40, channels);
        // The padded copy must encode to identical bytes, so padding must not reach the output.
        EXPECT_EQ(codec.encode(repad(packed, 12), 50), codec.encode(packed, 50)) << channels;
    }
}

TEST(PngLossyCodec, RefusesQualityThePaletteCannotReach)
{
    pnglossy::Codec codec;
    const auto noise = makePicture(Pattern::Noise, 64, 64, 3);
    // Noise cannot be quantised to quality 100, and the libimagequant status code appears in the
    // message; quality 0 accepts whatever the quantizer reaches.
    EXPECT_EQ(thrownText([&] { codec.encode(noise, 100); }),
              "pnglossy::Codec::quantizeImage: error " + std::to_string(LIQ_QUALITY_TOO_LOW));
    EXPECT_NO_THROW(codec.encode(noise, 0));
}

TEST(PngLossyCodec, ArgumentErrors)
{
    pnglossy::Codec codec;
    for (int channels : {1, 2}) {
        const auto image = makePicture(Pattern::Gradient, 8, 8, channels);
        EXPECT_EQ(thrownText([&] { codec.encode(image, 50); }), "pnglossy::Codec::encode: unsupported channels number");
    }
    EXPECT_EQ(thrownText([&] { codec.encode(makePicture(Pattern::Gradient, 8, 8, 3), boost::none); }),
              "pnglossy::Codec::encode: quality must be initialized");
    // Decoding goes through png::Codec, so the message names that codec.
    EXPECT_EQ(thrownText([&] { codec.decode(RawData{1, 2, 3}); }), "png::Codec::decode: RawData must be PNG");
}
