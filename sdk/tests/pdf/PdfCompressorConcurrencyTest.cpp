#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <marlo/Logger.h>
#include <marlo/compressor/PdfCompressor.h>

#include "PdfFixtures.h"

namespace {

using namespace pdftest;

double mean(const std::string& bytes)
{
    double sum = 0;
    for (char byte : bytes)
        sum += static_cast<std::uint8_t>(byte);
    return bytes.empty() ? 0 : sum / static_cast<double>(bytes.size());
}
using marlo::pdfcompressor::ApplicationContext;
using marlo::pdfcompressor::CompressionSettings;
using marlo::pdfcompressor::Error;

// The engine runs two PDF jobs at once on one sub-context, writing into the
// same output folder.
TEST(PdfCompressorConcurrency, ParallelJobsIntoOneFolderKeepTheirOwnResults)
{
    // As in the application, logging is in use on the main thread before any
    // job starts; Boost.Log's one-time set-up happens in its uninstrumented
    // library, where ThreadSanitizer cannot see its synchronisation.
    const marlo::logger_t<false> mainThreadLogger("test", "PdfCompressorConcurrency");

    ScratchDir dir;
    constexpr int kJobsPerThread = 3;
    constexpr int kThreads = 2;
    // Each document gets its own grey level so that a mix-up shows, with a
    // texture that makes JPEG worth its while (a flat picture stays Flate).
    std::vector<fs::path> sources;
    std::vector<double> means;
    for (int i = 0; i < kThreads * kJobsPerThread; ++i) {
        PdfBuilder builder;
        std::string samples;
        unsigned grain = 99u + static_cast<unsigned>(i);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                grain = grain * 1103515245u + 12345u;
                const int wave = static_cast<int>(8 * std::sin(x * 0.3) + 8 * std::cos(y * 0.2));
                samples.push_back(static_cast<char>(20 + 30 * i + wave + static_cast<int>((grain >> 16) % 3)));
            }
        means.push_back(mean(samples));
        builder.addPage({{"/Im0", builder.image(32, 32, name("/DeviceGray"), 8, samples)}});
        sources.push_back(dir / ("source" + std::to_string(i) + ".pdf"));
        builder.write(sources.back());
    }

    auto context = ApplicationContext::create();
    std::vector<std::error_code> codes(sources.size());
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int j = 0; j < kJobsPerThread; ++j) {
                const int i = t * kJobsPerThread + j;
                const auto result = dir / "out" / ("result" + std::to_string(i) + ".pdf");
                codes[i] = context->compress(CompressionSettings{90}, sources[i].string(), result.string()).first;
            }
        });
    }
    for (auto& thread : threads)
        thread.join();

    for (std::size_t i = 0; i < sources.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(codes[i], make_error_code(Error::Success));
        auto copy = open(dir / "out" / ("result" + std::to_string(i) + ".pdf"));
        auto picture = pageXObject(*copy, 0, "/Im0");
        EXPECT_TRUE(isJpeg(picture));
        const std::string decoded = samples(picture, qpdf_dl_all);
        ASSERT_EQ(decoded.size(), 32u * 32u);
        EXPECT_NEAR(mean(decoded), means[i], 2);
    }
    EXPECT_TRUE(leftoverPartFiles(dir.path()).empty());
}

}  // namespace
