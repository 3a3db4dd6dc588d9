/*
 * Checks the WebP codec against libwebp itself: outputs are decoded by libwebp's decoder through
 * decodeWebp and compared byte for byte with what its one-call encoders write. A quality selects
 * lossy encoding and boost::none lossless. The tests also cover alpha, row stride, channel and
 * size errors, and an allocation failure reported as std::bad_alloc, provoked in a forked child
 * with a capped address space.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <new>
#include <stdexcept>
#include <string>

#include <webp/decode.h>
#include <webp/encode.h>

#include <marlo/webp/Codec.h>

#include "Pictures.h"
#include "support/Thrown.h"

using namespace marlo::image;
using namespace marlo::image::test;

using marlo::test::thrownText;

namespace {

struct Decoded {
    int width = 0, height = 0;
    bool hasAlpha = false;
    bool lossless = false;
    std::vector<uint8_t> rgba;
};

// Reads the bitstream features first for the alpha flag and the format, where 2 is libwebp's
// lossless value, then always decodes to 4-byte RGBA: 45x33 gives 5940 bytes, copied before the
// libwebp buffer is freed.
Decoded decodeWebp(const RawData& data)
{
    Decoded out;
    WebPBitstreamFeatures features;
    if (WebPGetFeatures(data.data(), data.size(), &features) != VP8_STATUS_OK)
        throw std::runtime_error("not a WebP file");
    out.hasAlpha = features.has_alpha != 0;
    out.lossless = features.format == 2;
    uint8_t* pixels = WebPDecodeRGBA(data.data(), data.size(), &out.width, &out.height);
    if (pixels == nullptr)
        throw std::runtime_error("WebP decoding failed");
    out.rgba.assign(pixels, pixels + std::size_t(out.width) * out.height * 4);
    WebPFree(pixels);
    return out;
}

}  // namespace

TEST(WebpCodec, LosslessKeepsEveryVisiblePixel)
{
    webp::Codec codec;
    for (int channels : {3, 4}) {
        const auto image = makePicture(Pattern::Noise, 45, 33, channels, 6);
        const auto encoded = codec.encode(image, boost::none);
        const auto decoded = decodeWebp(encoded);
        EXPECT_TRUE(decoded.lossless);
        EXPECT_EQ(decoded.hasAlpha, channels == 4);
        ASSERT_EQ(decoded.width, 45);
        ASSERT_EQ(decoded.height, 33);
        const auto original = packedPixels(image);
        for (std::size_t px = 0; px < std::size_t(45) * 33; ++px) {
            const uint8_t* src = original.data() + px * channels;
            const uint8_t* dst = decoded.rgba.data() + px * 4;
            // A 3-channel source decodes as fully opaque, so its expected alpha is 255.
            const uint8_t alpha = channels == 4 ? src[3] : 255;
            ASSERT_EQ(dst[3], alpha) << px;
            // Colour under a fully transparent pixel is not kept.
            if (alpha != 0) {
                ASSERT_EQ(dst[0], src[0]) << px;
                ASSERT_EQ(dst[1], src[1]) << px;
                ASSERT_EQ(dst[2], src[2]) << px;
            }
        }
    }
}

TEST(WebpCodec, LossyKeepsAlphaAndTakesQualityEnds)
{
    webp::Codec codec;
    const auto rgba = makePicture(Pattern::Photo, 80, 60, 4);
    const auto low = codec.encode(rgba, 0);
    const auto high = codec.encode(rgba, 100);
    // Quality 0 must give a smaller file than 100, which shows the quality reaches the encoder at
    // both ends of its range.
    EXPECT_LT(low.size(), high.size());
    for (const auto* encoded : {&low, &high}) {
        const auto decoded = decodeWebp(*encoded);
        EXPECT_FALSE(decoded.lossless);
        EXPECT_TRUE(decoded.hasAlpha);
    }
    EXPECT_FALSE(decodeWebp(codec.encode(makePicture(Pattern::Photo, 80, 60, 3), 50)).hasAlpha);
}

TEST(WebpCodec, RowsAreReadThroughTheStride)
{
    webp::Codec codec;
    for (int channels : {3, 4}) {
        const auto packed = makePicture(Pattern::Photo, 50, 20, channels);
        // The lossy path at 75 and the lossless path with no quality must each give identical
        // bytes for the padded and the packed copy.
        for (const boost::optional<int> quality : {boost::optional<int>(75), boost::optional<int>()})
            EXPECT_EQ(codec.encode(repad(packed, 9), quality), codec.encode(packed, quality)) << channels;
    }
}

TEST(WebpCodec, Errors)
{
    webp::Codec codec;
    for (int channels : {1, 2})
        EXPECT_EQ(thrownText([&] { codec.encode(makePicture(Pattern::Gradient, 8, 8, channels), 50); }),
                  "webp::Codec::encode: unsupported channels number");
    EXPECT_EQ(thrownText([&] { codec.decode(RawData{1, 2, 3}); }), "webp::Codec::decode: not implemented");
    // Beyond the format's 16383-pixel limit the library returns nothing.
    const Image tooWide(std::vector<uint8_t>(16384 * 3, 7), 16384, 1, 16384 * 3, 3);
    EXPECT_EQ(thrownText([&] { codec.encode(tooWide, 50); }), "webp::Codec::encode: error occured");
}

// The codec tells why it failed, and otherwise writes what libwebp's
// one-call encoders write.
TEST(WebpCodec, WritesWhatTheOneCallEncodersWrite)
{
    webp::Codec codec;
    for (int channels : {3, 4}) {
        const auto image = makePicture(Pattern::Photo, 50, 20, channels);
        for (const boost::optional<int> quality : {boost::optional<int>(0), boost::optional<int>(75),
                                                    boost::optional<int>()}) {
            uint8_t* output = nullptr;
            // Chooses the encoder as the codec is expected to: lossy when a quality is set,
            // lossless otherwise, RGB or RGBA by channel count, with the image's own stride.
            const std::size_t size =
                quality ? (channels == 3 ? WebPEncodeRGB : WebPEncodeRGBA)(image.dataPtr(), image.width(),
                              image.height(), image.stride(), static_cast<float>(*quality), &output)
                        : (channels == 3 ? WebPEncodeLosslessRGB : WebPEncodeLosslessRGBA)(image.dataPtr(),
                              image.width(), image.height(), image.stride(), &output);
            // libwebp allocated the buffer, so its bytes are copied out before WebPFree releases
            // it.
            const RawData expected(output, output + size);
            WebPFree(output);
            EXPECT_EQ(codec.encode(image, quality), expected) << channels;
        }
    }
}

// Memory running out while encoding is told apart from the encoder's own
// failures. In a child whose address space ends a little above what it uses.
TEST(WebpCodec, RunningOutOfMemoryIsAnAllocationFailure)
{
    const auto image = makePicture(Pattern::Photo, 1024, 1024, 3);
    // The limit is set in a forked child so the test process keeps its own address space; the
    // outcome comes back only as an exit code.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::ifstream status("/proc/self/status");
        std::string line;
        long long used = 0;
        while (std::getline(status, line))
            if (line.rfind("VmSize:", 0) == 0)
                used = std::stoll(line.substr(7)) * 1024;
        // Allows 2 MiB (2 << 20 = 2097152 bytes) above the current size; the hard limit stays
        // unlimited.
        const rlimit limit{static_cast<rlim_t>(used + (2 << 20)), RLIM_INFINITY};
        // Exit 3 when VmSize was not found or the limit could not be set, so the parent can tell a
        // check that never ran from a failure.
        if (used == 0 || ::setrlimit(RLIMIT_AS, &limit) != 0)
            ::_exit(3);
        // _exit leaves without running exit handlers or flushing stdio buffers copied from the
        // parent.
        try {
            webp::Codec().encode(image, 75);
        } catch (const std::bad_alloc&) {
            ::_exit(0);
        } catch (...) {
            ::_exit(1);
        }
        ::_exit(2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child killed by a signal fails here instead of having its status read as an exit code.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: another failure, 2: encoded, 3: no limit set";
}
