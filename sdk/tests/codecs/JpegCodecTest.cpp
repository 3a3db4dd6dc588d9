/*
 * Tests of jpeg::Codec. They cover its argument checks, the lossy round trip for gray and RGB,
 * whether padding is ignored, size against quality, and errors for missing or damaged data. They
 * also cover defects libjpeg tolerates, the size limit read from the frame header, whether a
 * failed encode frees memory, and byte-for-byte agreement with cjpeg. The local helpers feed these
 * tests: netpbm writes input cjpeg reads, progressiveJpeg drives libjpeg directly to get a
 * multi-scan file, and scanStart finds where to cut that file. Pictures and round-trip images come
 * from the shared Pictures helpers.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <malloc.h>
#include <stdexcept>
#include <string>

#include <boost/exception/errinfo_api_function.hpp>
#include <boost/exception/get_error_info.hpp>

#include <marlo/image/Error.h>
#include <marlo/jpeg/Codec.h>

#include <jpeglib.h>

#include "Pictures.h"

using namespace marlo::image;
using namespace marlo::image::test;
using testing::HasSubstr;

namespace {

// Averages over a's size while summing only the common prefix; a size mismatch is recorded as a
// test failure. Empty input returns 0 instead of dividing by zero.
double meanAbsDiff(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    EXPECT_EQ(a.size(), b.size());
    double sum = 0;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        sum += std::abs(int(a[i]) - int(b[i]));
    return a.empty() ? 0 : sum / double(a.size());
}

// Netpbm file cjpeg reads: P6 for RGB, P5 for gray.
std::vector<uint8_t> netpbm(const Image& image)
{
    // Any channel count other than 3 is written as P5, so only 1-channel images suit the gray
    // case. Maxval 255 means one byte per sample.
    const std::string header = std::string(image.channelsNumber() == 3 ? "P6" : "P5") + "\n" +
                               std::to_string(image.width()) + " " + std::to_string(image.height()) + "\n255\n";
    std::vector<uint8_t> out(header.begin(), header.end());
    // Netpbm has no row padding, so the visible pixels are packed first.
    const auto pixels = packedPixels(image);
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}

// The same picture as a progressive JPEG (the codec itself writes baseline).
RawData progressiveJpeg(const Image& image)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates and grows the buffer itself; it is copied into out and then released with
    // std::free.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(image.width());
    info.image_height = static_cast<JDIMENSION>(image.height());
    // Always 3-component RGB, so the image passed in must have 3 channels.
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    // Must follow jpeg_set_defaults, which sets the single-scan layout that this call replaces
    // with a progressive scan script.
    jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // Each row's address comes from the stride, so padding is never handed to the library. The
        // const_cast is needed because JSAMPROW is a non-const pointer.
        JSAMPROW row = const_cast<JSAMPROW>(image.dataPtr() + image.stride() * info.next_scanline);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    RawData out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

// Offset of the start-of-scan marker of scan number n (counted from 1).
std::size_t scanStart(const RawData& jpeg, int n)
{
    int seen = 0;
    // 0xFF 0xDA is the start-of-scan marker. In scan data an 0xFF is stuffed with 0x00 or followed
    // by a restart marker, so the pair only appears at real scan starts. With fewer than n scans,
    // the whole size is returned and nothing is cut.
    for (std::size_t i = 0; i + 1 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDA && ++seen == n)
            return i;
    return jpeg.size();
}

}  // namespace

TEST(JpegCodec, ArgumentErrorsComeBeforeTheLibrary)
{
    jpeg::Codec codec;
    for (int channels : {2, 4, 0}) {
        // For 0 channels a 1-channel picture is built. Its bytes are then relabelled with the
        // unsupported count, so only encode's own channel check can reject them.
        const auto image = makePicture(Pattern::Gradient, 8, 8, std::max(channels, 1));
        const Image relabelled(packedPixels(image), 8, 8, image.stride(), channels);
        try {
            codec.encode(relabelled, 80);
            ADD_FAILURE() << channels;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "jpeg::Codec::encode: unsupported channels number");
        }
    }
    try {
        codec.encode(makePicture(Pattern::Gradient, 8, 8, 3), boost::none);
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "jpeg::Codec::encode: quality must be initialized");
    }
}

TEST(JpegCodec, RoundTripKeepsColourModelAndPixels)
{
    jpeg::Codec codec;
    for (int channels : {1, 3}) {
        const auto image = makePicture(Pattern::Gradient, 67, 41, channels);
        const auto encoded = codec.encode(image, 95);
        ASSERT_GT(encoded.size(), 2u);
        EXPECT_EQ(encoded[0], 0xFF);
        EXPECT_EQ(encoded[1], 0xD8);

        const auto decoded = codec.decode(encoded);
        EXPECT_EQ(decoded.width(), 67);
        EXPECT_EQ(decoded.height(), 41);
        EXPECT_EQ(decoded.channelsNumber(), channels);
        EXPECT_EQ(decoded.stride(), 67 * channels);
        // At quality 95 the average error per sample must stay under 2 levels.
        EXPECT_LT(meanAbsDiff(packedPixels(decoded), packedPixels(image)), 2.0) << channels;

        const auto header = codec.decodeHeader(encoded);
        EXPECT_EQ(header.width(), 67);
        EXPECT_EQ(header.height(), 41);
        // decodeHeader fills only width and height; stride, channels and data stay as in a default
        // Image.
        EXPECT_EQ(header.stride(), -1);
        EXPECT_EQ(header.channelsNumber(), -1);
        EXPECT_EQ(header.dataSize(), 0u);
    }
}

TEST(JpegCodec, PaddingBytesAreNotEncoded)
{
    jpeg::Codec codec;
    for (int channels : {1, 3}) {
        const auto packed = makePicture(Pattern::Photo, 50, 30, channels);
        // repad fills the 13 extra bytes per row with 0xCD. Identical output shows the encoder
        // never reads them.
        EXPECT_EQ(codec.encode(repad(packed, 13), 70), codec.encode(packed, 70)) << channels;
    }
}

TEST(JpegCodec, LowerQualityGivesSmallerFile)
{
    jpeg::Codec codec;
    const auto image = makePicture(Pattern::Photo, 120, 90, 3);
    EXPECT_LT(codec.encode(image, 10).size(), codec.encode(image, 90).size());
    // Both ends of the quality range are accepted and produce output.
    EXPECT_FALSE(codec.encode(image, 0).empty());
    EXPECT_FALSE(codec.encode(image, 100).empty());
}

TEST(JpegCodec, MissingOrDamagedPictureDataIsAnErrorNeverGreyPadding)
{
    jpeg::Codec codec;
    const auto good = codec.encode(makePicture(Pattern::Photo, 64, 64, 3), 90);
    const auto progressive = progressiveJpeg(makePicture(Pattern::Photo, 64, 64, 3));
    const RawData endMarker{0xFF, 0xD9};
    // The first half of the picture data followed by a proper end marker.
    RawData halfWithEnd(good.begin(), good.begin() + good.size() / 2);
    halfWithEnd.insert(halfWithEnd.end(), endMarker.begin(), endMarker.end());
    // A restart marker in the middle of a scan that has none: the data
    // before it is lost.
    RawData strayMarker = good;
    strayMarker[good.size() / 2] = 0xFF;
    strayMarker[good.size() / 2 + 1] = 0xD3;
    // Only the first scans of a progressive file: every row, but coarse.
    const RawData firstScans(progressive.begin(), progressive.begin() + scanStart(progressive, 3));

    struct Case {
        const char* name;
        RawData bytes;
        const char* message;
    };
    const Case cases[] = {
        {"empty", {}, "Empty input file"},
        {"not a jpeg", {'h', 'e', 'l', 'l', 'o', ' ', 'j', 'p', 'e', 'g'}, "Not a JPEG file"},
        {"cut in the header", RawData(good.begin(), good.begin() + 40), "Premature end of JPEG file"},
        {"cut in the scan", RawData(good.begin(), good.begin() + good.size() / 2), "premature end of data segment"},
        {"half the scan, then the end marker", halfWithEnd, "premature end of data segment"},
        {"stray restart marker", strayMarker, "Corrupt JPEG data"},
        {"progressive, later scans missing", firstScans, "Premature end of JPEG file"},
    };
    for (const auto& c : cases) {
        // libjpeg's message must appear both on stderr and in the thrown text, so stderr is
        // captured around each decode.
        testing::internal::CaptureStderr();
        std::string what = "<nothing thrown>";
        try {
            codec.decode(c.bytes);
        } catch (const marlo::errors::error& e) {
            what = e.what();
        }
        const std::string stderrText = testing::internal::GetCapturedStderr();
        EXPECT_THAT(what, HasSubstr(c.message)) << c.name;
        EXPECT_THAT(what, testing::StartsWith("jpeg::Codec: ")) << c.name;
        EXPECT_THAT(stderrText, HasSubstr(c.message)) << c.name;
    }
}

TEST(JpegCodec, HarmlessDefectsDecodeLikeTheFullFile)
{
    jpeg::Codec codec;
    const auto picture = makePicture(Pattern::Photo, 64, 48, 3);
    const auto baseline = codec.encode(picture, 90);
    const auto progressive = progressiveJpeg(picture);
    // Stray bytes before the end marker: the library skips them.
    RawData stray(baseline.begin(), baseline.end() - 2);
    stray.insert(stray.end(), {0x12, 0x34, 0xFF, 0xD9});

    struct Case {
        const char* name;
        RawData full;
        RawData damaged;
    };
    const Case cases[] = {
        {"baseline without its end marker", baseline, RawData(baseline.begin(), baseline.end() - 2)},
        {"progressive without its end marker", progressive, RawData(progressive.begin(), progressive.end() - 2)},
        {"stray bytes before a marker", baseline, stray},
    };
    for (const auto& c : cases) {
        const Image expected = codec.decode(c.full);
        testing::internal::CaptureStderr();
        Image decoded;
        // If decode throws, decoded stays a default Image, and the pixel comparison then fails
        // instead of reading stale data.
        EXPECT_NO_THROW(decoded = codec.decode(c.damaged)) << c.name;
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(packedPixels(decoded), packedPixels(expected)) << c.name;
    }
}

TEST(JpegCodec, PictureOverTheLimitIsRefusedFromItsHeader)
{
    jpeg::Codec codec;
    const auto good = codec.encode(makePicture(Pattern::Photo, 16, 16, 3), 90);
    // The frame header's height and width sit right after its precision byte.
    const auto withSize = [&good](unsigned width, unsigned height) {
        RawData bytes = good;
        // Only the first SOF0 marker is patched. The bound i + 8 keeps all four size bytes inside
        // the file.
        for (std::size_t i = 0; i + 8 < bytes.size(); ++i) {
            if (bytes[i] == 0xFF && bytes[i + 1] == 0xC0) {
                bytes[i + 5] = static_cast<uint8_t>(height >> 8);
                bytes[i + 6] = static_cast<uint8_t>(height);
                bytes[i + 7] = static_cast<uint8_t>(width >> 8);
                bytes[i + 8] = static_cast<uint8_t>(width);
                break;
            }
        }
        return bytes;
    };
    struct Case {
        const char* name;
        RawData bytes;
        const char* message;
    };
    // The accepted 16384 × 16384 is 268,435,456 pixels and the refused 65500 × 4100 is
    // 268,550,000, so the area bound lies between them.
    const Case cases[] = {
        {"claims 20000×20000", withSize(20000, 20000), "jpeg::Codec::decode: picture too large: 20000×20000"},
        {"claims 65500×4100", withSize(65500, 4100), "jpeg::Codec::decode: picture too large: 65500×4100"},
        {"min-oom-codec205.jpg", readFile(hostile("min-oom-codec205.jpg")),
         "jpeg::Codec::decode: picture too large: 65498×65481"},
        {"min-oom-libjpeg-progressive.jpg", readFile(hostile("min-oom-libjpeg-progressive.jpg")),
         "jpeg::Codec::decode: picture too large: 65263×63509"},
    };
    for (const auto& c : cases) {
        std::string what = "<nothing thrown>";
        try {
            codec.decodeHeader(c.bytes);
        } catch (const marlo::errors::error& e) {
            what = e.what();
        }
        EXPECT_EQ(what, c.message) << c.name;
        // The full decode must refuse the same files, not only the header read.
        EXPECT_THROW(codec.decode(c.bytes), marlo::errors::error) << c.name;
    }
    // At the limit the header is accepted.
    EXPECT_EQ(codec.decodeHeader(withSize(16384, 16384)).width(), 16384);
}

TEST(JpegCodec, FailedEncodeFreesTheOutputBuffer)
{
    // Wider than the library allows: jpeg_start_compress fails after the
    // output buffer exists.
    jpeg::Codec codec;
    // One row of 65501 single-channel samples, one sample wider than libjpeg accepts.
    const Image tooWide(std::vector<uint8_t>(65501, 128), 65501, 1, 65501, 1);
    auto failOnce = [&] {
        testing::internal::CaptureStderr();
        EXPECT_THROW(codec.encode(tooWide, 75), marlo::errors::error);
        testing::internal::GetCapturedStderr();
    };
    // The first failure runs before measuring, so any one-time allocation it makes is not counted
    // as growth.
    failOnce();
    // mallinfo2's uordblks is glibc's count of bytes currently allocated.
    const auto before = mallinfo2().uordblks;
    for (int i = 0; i < 200; ++i)
        failOnce();
    const auto after = mallinfo2().uordblks;
    // A leak would be 4 KiB per call.
    EXPECT_LT(after, before + 100 * 4096);
}

TEST(JpegCodec, SameBytesAsCjpeg)
{
#ifndef MARLO_CJPEG
    // MARLO_CJPEG, when defined at build time, holds the command used to run cjpeg.
    GTEST_SKIP() << "cjpeg not installed";
#else
    jpeg::Codec codec;
    struct Case {
        Pattern pattern;
        int width, height, channels, quality;
    };
    // Large enough for the library to grow its output buffer several times.
    const Case cases[] = {
        {Pattern::Photo, 333, 217, 3, 75}, {Pattern::Blocks, 160, 120, 3, 90}, {Pattern::Noise, 64, 48, 3, 100},
        {Pattern::Gradient, 101, 77, 1, 50}, {Pattern::Photo, 90, 60, 3, 25}, {Pattern::Photo, 90, 60, 3, 10},
    };
    for (const auto& c : cases) {
        // Padding of 5 bytes per row means encode must skip padding, while cjpeg is given the
        // packed pixels from netpbm.
        const auto image = makePicture(c.pattern, c.width, c.height, c.channels, 5);
        TempFile input(c.channels == 3 ? ".ppm" : ".pgm");
        TempFile output(".jpg");
        input.write(netpbm(image));
        // Below 25 the encoder keeps 8-bit tables (baseline), as cjpeg does
        // only when asked.
        const std::string command = std::string(MARLO_CJPEG) + " -quality " + std::to_string(c.quality) +
                                    (c.quality < 25 ? " -baseline" : "") + " -outfile " + output.path() + " " +
                                    input.path();
        // std::system returns 0 when the command succeeds.
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        EXPECT_EQ(codec.encode(image, c.quality), output.read()) << command;
    }
#endif
}
