/*
 * Checks the compression engine end to end on a synthetic photo for each output format, both at a
 * fixed quality or lossless and at a target file size. runCases submits every Case to one engine
 * at once and collects the asynchronous completions by output path in a Results object. It then
 * decodes each written file with that case's decoder and compares the pixels with the original,
 * either exactly or against a PSNR floor. Each test adds its own checks through a callback that
 * receives the case, the file bytes, the original and the decoded image.
 */
#include <marlo/compressor/ApplicationContext.h>

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <webp/decode.h>

#include <marlo/jpeg/Codec.h>
#include <marlo/maheif/Codec.h>
#include <marlo/png/Codec.h>
#include <marlo/webp/Codec.h>

#include "TestSupport.h"

namespace {

using marlo::compressor::ApplicationContext;
using marlo::compressor::CompressionTask;
using marlo::compressor::ImageCompressionTask;
using marlo::compressor::test::HangGuard;
using marlo::compressor::test::ScratchFolder;
using marlo::compressor::test::makePhoto;
using marlo::compressor::test::packedPixels;
using marlo::compressor::test::psnr;
using marlo::compressor::test::readFile;
using marlo::image::Image;
using namespace marlo::imagecompressor;
using Type = CompressionSettings::CompressionType;

// Every case uses a photo of this size, and runCases requires each decoded file to have exactly
// these dimensions.
constexpr int Width = 320;
constexpr int Height = 240;

Image decodeWebp(const std::vector<uint8_t>& bytes, int channels)
{
    int width = 0, height = 0;
    // libwebp allocates the output buffer. With 4 channels it is RGBA, otherwise RGB, so the
    // caller must pick the layout the case compares.
    uint8_t* pixels = channels == 4 ? WebPDecodeRGBA(bytes.data(), bytes.size(), &width, &height)
                                    : WebPDecodeRGB(bytes.data(), bytes.size(), &width, &height);
    if (!pixels)
        throw std::runtime_error("not a WebP file");
    // Rows are packed with no padding, so the stride is width times channels, e.g. 320 * 3 = 960
    // bytes.
    Image image(pixels, width, height, width * channels, channels);
    // The libwebp buffer is released right after the Image has been constructed from it, on the
    // success path.
    WebPFree(pixels);
    return image;
}

Image decodeHeif(const std::vector<uint8_t>& bytes)
{
    Image image;
    // The codec reports failure through its return value, which is turned into an exception so
    // that a bad file fails the current case.
    if (!marlo::image::maheif::Codec::decode(bytes, image))
        throw std::runtime_error("not a HEIC file");
    return image;
}

struct Case {
    std::string name;
    ImageFormat format;
    CompressionSettings settings;
    // Channel count of the generated photo, also used when packing both images for comparison.
    int channels;
    std::function<Image (const std::vector<uint8_t>&)> decode;
    // Any value of 99 or more switches runCases from a PSNR floor to an exact pixel comparison.
    double minPsnr;  // 99: exact
};

// Collects completions by path.
class Results {
public:
    // Every handler writes into the same map, so the mutex serialises completions that arrive from
    // engine threads. The Results object must outlive every handler it hands out.
    ApplicationContext::CompletionHandler handler()
    {
        return [this](std::error_code code, std::string path) {
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                // The map is keyed by path, so two cases with the same name would share one entry,
                // and waitFor would never reach the full count.
                m_codes[path] = code;
            }
            // The notify happens after the lock is released, so the woken waiter can take the
            // mutex at once.
            m_changed.notify_all();
        };
    }
    bool waitFor(std::size_t count)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // Returns false if fewer than count completions arrive within HangGuard, so the test does
        // not block forever.
        return m_changed.wait_for(lock, HangGuard, [&] { return m_codes.size() >= count; });
    }
    std::map<std::string, std::error_code> codes()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Returns a copy, so callers can read the codes without holding the lock.
        return m_codes;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::map<std::string, std::error_code> m_codes;
};

void runCases(const std::vector<Case>& cases,
    const std::function<void (const Case&, const std::vector<uint8_t>&, const Image&, const Image&)>& check)
{
    ScratchFolder folder;
    const auto engine = ApplicationContext::create();
    Results results;
    // Keeps each source image so that the decoded output can be compared after the engine has
    // finished.
    std::map<std::string, Image> originals;
    for (const auto& c : cases) {
        originals[c.name] = makePhoto(Width, Height, c.channels);
        CompressionTask task;
        // The task is built from originals[c.name], so the stored original is exactly the image
        // that was compressed.
        task.image = ImageCompressionTask{originals[c.name], c.settings, c.format};
        // compress only queues the work. The result arrives later through the handler, keyed by
        // the output path.
        engine->compress(std::move(task), folder.file(c.name), results.handler());
    }
    // Waits for one completion per case; all cases were submitted before this wait.
    const bool all = results.waitFor(cases.size());
    // dispose runs before the assertion, so the engine is shut down even when the wait timed out
    // and the test stops here.
    engine->dispose();
    ASSERT_TRUE(all);

    const auto codes = results.codes();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case must have reported exactly once, under its own path.
        ASSERT_EQ(codes.count(folder.file(c.name)), 1u);
        EXPECT_EQ(codes.at(folder.file(c.name)), Error::Success);
        const auto bytes = readFile(folder.file(c.name));
        const Image decoded = c.decode(bytes);
        const Image& original = originals[c.name];
        ASSERT_EQ(decoded.width(), Width);
        ASSERT_EQ(decoded.height(), Height);
        // Both images go through packedPixels with the same channel count, so the comparison
        // covers the same layout.
        const auto expected = packedPixels(original, c.channels);
        const auto actual = packedPixels(decoded, c.channels);
        if (c.minPsnr >= 99)
            EXPECT_EQ(actual, expected);
        else
            EXPECT_GE(psnr(actual, expected), c.minPsnr);
        check(c, bytes, original, decoded);
    }
    // Nothing else in the folder: no temporary files.
    EXPECT_EQ(folder.entries().size(), cases.size());
}

// The case decoders. webp3 and webp4 differ only in whether libwebp is asked for RGB or RGBA.
const auto jpeg = [](const std::vector<uint8_t>& b) { return marlo::image::jpeg::Codec().decode(b); };
const auto png = [](const std::vector<uint8_t>& b) { return marlo::image::png::Codec().decode(b); };
const auto webp3 = [](const std::vector<uint8_t>& b) { return decodeWebp(b, 3); };
const auto webp4 = [](const std::vector<uint8_t>& b) { return decodeWebp(b, 4); };
const auto heif = [](const std::vector<uint8_t>& b) { return decodeHeif(b); };

// Lossy settings with a quality and no desired weight, so no size search takes place.
CompressionSettings atQuality(std::size_t quality)
{
    return {quality, boost::none, Type::Lossy};
}

// Lossless settings carry neither a quality nor a weight, as validation requires.
const CompressionSettings Lossless{boost::none, boost::none, Type::Lossless};

TEST(EnginePhoto, AtAQualityAndLossless)
{
    // The cases with minPsnr 99 must reproduce the pixels exactly, including the alpha channel in
    // the two 4-channel cases.
    const std::vector<Case> cases = {
        {"q80.jpg", ImageFormat::Jpeg, atQuality(80), 3, jpeg, 30},
        {"lossless.png", ImageFormat::Png, Lossless, 3, png, 99},
        {"lossless-alpha.png", ImageFormat::Png, Lossless, 4, png, 99},
        {"q60.png", ImageFormat::Png, atQuality(60), 3, png, 28},
        {"q75.webp", ImageFormat::Webp, atQuality(75), 3, webp3, 30},
        {"lossless.webp", ImageFormat::Webp, Lossless, 3, webp3, 99},
        {"lossless-alpha.webp", ImageFormat::Webp, Lossless, 4, webp4, 99},
        {"q60.heic", ImageFormat::Heif, atQuality(60), 3, heif, 30},
        {"lossless.heic", ImageFormat::Heif, Lossless, 3, heif, 99},
    };
    runCases(cases, [](const Case& c, const std::vector<uint8_t>& bytes, const Image& original, const Image& decoded) {
        if (c.name == "q60.png") {
            // Reduced to a palette, and smaller than the lossless file.
            std::set<uint32_t> colours;
            // Each colour is packed into 24 bits with red in the top byte, so identical RGB
            // triples collapse into one set entry.
            const auto pixels = packedPixels(decoded, 3);
            for (std::size_t i = 0; i < pixels.size(); i += 3)
                colours.insert(uint32_t(pixels[i]) << 16 | uint32_t(pixels[i + 1]) << 8 | pixels[i + 2]);
            EXPECT_LE(colours.size(), 256u);
            EXPECT_LT(bytes.size(), marlo::image::png::Codec().encode(original, boost::none).size());
        }
        if (c.name == "q80.jpg") {
            // The engine's JPEG at quality 80 must be byte-identical to encoding the same photo
            // directly with the JPEG codec at 80.
            EXPECT_EQ(bytes, marlo::image::jpeg::Codec().encode(original, 80));
        }
    });
}

TEST(EnginePhoto, AtATargetSize)
{
    const Image photo = makePhoto(Width, Height, 3);
    // Targets that some quality reaches: the size each codec gives at a middle quality.
    const std::size_t jpegTarget = marlo::image::jpeg::Codec().encode(photo, 60).size();
    const std::size_t webpTarget = marlo::image::webp::Codec().encode(photo, 50).size();
    const std::size_t heifTarget = marlo::image::maheif::Codec().encode(photo, 40).size();
    // The callback looks up each case's target here by name.
    const std::map<std::string, std::size_t> targets = {
        {"target.jpg", jpegTarget}, {"target.webp", webpTarget}, {"target.heic", heifTarget}};
    // The PSNR floor of 25 is lower than in the fixed-quality cases, because the quality the size
    // search settles on is not known in advance.
    const std::vector<Case> cases = {
        {"target.jpg", ImageFormat::Jpeg, {boost::none, jpegTarget, Type::Lossy}, 3, jpeg, 25},
        {"target.webp", ImageFormat::Webp, {boost::none, webpTarget, Type::Lossy}, 3, webp3, 25},
        {"target.heic", ImageFormat::Heif, {boost::none, heifTarget, Type::Lossy}, 3, heif, 25},
    };
    runCases(cases, [&](const Case& c, const std::vector<uint8_t>& bytes, const Image&, const Image&) {
        const double target = double(targets.at(c.name));
        // The written size must fall within 10 percent of the target either way, e.g. 9000 to
        // 11000 bytes for a 10000-byte target.
        EXPECT_GE(double(bytes.size()), target * 0.9);
        EXPECT_LE(double(bytes.size()), target * 1.1);
    });
}

}  // namespace
