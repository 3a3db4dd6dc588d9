#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <marlo/Logger.h>
#include <marlo/compressor/PdfCompressor.h>

#include "PdfFixtures.h"

namespace {

using namespace pdftest;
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
    // Each document gets its own grey level so that a mix-up shows.
    std::vector<fs::path> sources;
    for (int i = 0; i < kThreads * kJobsPerThread; ++i) {
        PdfBuilder builder;
        const auto level = static_cast<std::uint8_t>(20 + 30 * i);
        builder.addPage({{"/Im0", builder.image(32, 32, name("/DeviceGray"), 8, repeat(32 * 32, {level}))}});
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
        ASSERT_FALSE(decoded.empty());
        EXPECT_NEAR(static_cast<std::uint8_t>(decoded[0]), 20 + 30 * static_cast<int>(i), 3);
    }
    EXPECT_TRUE(leftoverPartFiles(dir.path()).empty());
}

}  // namespace
