// Benchmark driver: each subcommand does one measured thing through the
// engine's public API and prints its numbers on one line, so that bench/run
// can time it as a process beside the stock tools.
//
//   encode FORMAT SETTING INPUT OUTPUT     one picture at a quality or lossless
//   search FORMAT PIXELS TARGET...         target-size search, one run per target
//   scan FORMAT PIXELS [THREADS]           output size at every quality 0..100
//   front MODE QUALITY COUNT OUTDIR PIC... JPEG batch through the engine front
//   memjob FORMAT SETTING INPUT OUTPUT     peak resident memory of one front job
//   pdf QUALITY INPUT OUTPUT               one PDF job
//   jpegref QUALITY INPUT OUTDIR REPS      JPEG: engine vs libjpeg used as cjpeg uses it
//
// FORMAT is jpeg, webp, png or heic; SETTING a quality 0..100 or "lossless"
// (png with a quality is the palette encoder). Pictures are read from PPM/PGM,
// PNG, JPEG or HEIC files by the engine's own decoders.

#include <malloc.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <random>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <jpeglib.h>

#include <boost/log/attributes/value_extraction.hpp>
#include <boost/log/core/core.hpp>
#include <boost/log/sinks/basic_sink_backend.hpp>
#include <boost/log/sinks/sync_frontend.hpp>
#include <boost/make_shared.hpp>

#include <marlo/compressor/ApplicationContext.h>
#include <marlo/compressor/CompressionTask.h>
#include <marlo/compressor/ImageCompressor.h>
#include <marlo/compressor/PdfCompressor.h>
#include <marlo/image/CodecFactory.h>
#include <marlo/jpeg/Codec.h>
#include <marlo/maheif/Codec.h>
#include <marlo/png/Codec.h>

#include "maheif/HelperProcess.h"
#include "maheif/decoder/HeifDecoder.h"

namespace {

using marlo::image::Image;
using marlo::image::RawData;
using marlo::imagecompressor::CompressionSettings;
using marlo::imagecompressor::ImageFormat;
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

RawData readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot open " + path);
    in.seekg(0, std::ios::end);
    RawData data(static_cast<std::size_t>(in.tellg()));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size()));
    if (!in)
        throw std::runtime_error("cannot read " + path);
    return data;
}

bool endsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Binary PPM (P6) or PGM (P5) with a maximum value of 255.
Image readPnm(RawData data)
{
    std::size_t pos = 0;
    auto token = [&]() {
        for (;;) {
            while (pos < data.size() && std::isspace(data[pos]))
                ++pos;
            if (pos < data.size() && data[pos] == '#') {
                while (pos < data.size() && data[pos] != '\n')
                    ++pos;
                continue;
            }
            break;
        }
        std::string t;
        while (pos < data.size() && !std::isspace(data[pos]))
            t.push_back(static_cast<char>(data[pos++]));
        return t;
    };
    const std::string magic = token();
    const int channels = magic == "P6" ? 3 : magic == "P5" ? 1 : 0;
    if (channels == 0)
        throw std::runtime_error("not a binary PPM/PGM file");
    const int width = std::stoi(token());
    const int height = std::stoi(token());
    if (std::stoi(token()) != 255)
        throw std::runtime_error("only 8-bit PPM/PGM files");
    ++pos;  // the single whitespace before the samples
    const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * channels;
    if (data.size() - pos < size)
        throw std::runtime_error("PPM/PGM file is truncated");
    if (pos == 0)
        return Image(std::move(data), width, height, width * channels, channels);
    // Shift the samples to the front instead of copying them elsewhere, so
    // that reading costs one buffer, as in the stock tools.
    std::memmove(data.data(), data.data() + pos, size);
    data.resize(size);
    return Image(std::move(data), width, height, width * channels, channels);
}

Image readPicture(const std::string& path)
{
    RawData data = readFile(path);
    if (endsWith(path, ".ppm") || endsWith(path, ".pgm"))
        return readPnm(std::move(data));
    if (endsWith(path, ".png"))
        return marlo::image::png::Codec().decode(std::move(data));
    if (endsWith(path, ".jpg") || endsWith(path, ".jpeg"))
        return marlo::image::jpeg::Codec().decode(std::move(data));
    if (endsWith(path, ".heic"))
        return marlo::image::maheif::Codec().decode(std::move(data));
    throw std::runtime_error("unknown picture type: " + path);
}

ImageFormat parseFormat(const std::string& name)
{
    if (name == "jpeg")
        return ImageFormat::Jpeg;
    if (name == "webp")
        return ImageFormat::Webp;
    if (name == "png")
        return ImageFormat::Png;
    if (name == "heic")
        return ImageFormat::Heif;
    throw std::runtime_error("unknown format: " + name);
}

CompressionSettings parseSetting(const std::string& setting)
{
    CompressionSettings settings;
    if (setting == "lossless") {
        settings.type = CompressionSettings::CompressionType::Lossless;
    } else {
        settings.quality = static_cast<std::size_t>(std::stoul(setting));
    }
    return settings;
}

// The codec the image compressor picks for a lossy job of this format.
marlo::image::SupportedCodecs lossyCodec(ImageFormat format)
{
    using marlo::image::SupportedCodecs;
    switch (format) {
    case ImageFormat::Jpeg: return SupportedCodecs::JpegCodec;
    case ImageFormat::Png: return SupportedCodecs::PngLossyCodec;
    case ImageFormat::Webp: return SupportedCodecs::WebpCodec;
    case ImageFormat::Heif: return SupportedCodecs::HeifCodec;
    }
    throw std::runtime_error("unknown format");
}

std::uintmax_t fileSize(const std::string& path)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    return error ? 0 : size;
}

// Keeps the engine's log records off the console, and collects the qualities
// the target-size search tries: it logs one record per encode.
class SearchLog {
public:
    static SearchLog& instance()
    {
        static SearchLog log;
        return log;
    }

    std::vector<int> take()
    {
        std::lock_guard<std::mutex> lock(m_backend->mutex);
        return std::exchange(m_backend->qualities, {});
    }

private:
    struct Backend : boost::log::sinks::basic_sink_backend<boost::log::sinks::synchronized_feeding> {
        void consume(const boost::log::record_view& view)
        {
            static const std::string prefix = "compressToDesiredWeightImpl: with ";
            const auto message = boost::log::extract<std::string>("Message", view);
            if (!message || message->compare(0, prefix.size(), prefix) != 0)
                return;
            const int quality = std::atoi(message->c_str() + prefix.size());
            std::lock_guard<std::mutex> lock(mutex);
            qualities.push_back(quality);
        }

        std::mutex mutex;
        std::vector<int> qualities;
    };
    using Sink = boost::log::sinks::synchronous_sink<Backend>;

    SearchLog() : m_backend(boost::make_shared<Backend>())
    {
        boost::log::core::get()->add_sink(boost::make_shared<Sink>(m_backend));
    }

    boost::shared_ptr<Backend> m_backend;
};

struct Memory {
    long rssKb = 0;
    long hwmKb = 0;
};

Memory readMemory()
{
    Memory memory;
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            memory.rssKb = std::atol(line.c_str() + 6);
        else if (line.rfind("VmHWM:", 0) == 0)
            memory.hwmKb = std::atol(line.c_str() + 6);
    }
    return memory;
}

// Starts a new high-water mark at the current resident size.
bool resetPeakMemory()
{
    std::ofstream out("/proc/self/clear_refs");
    out << "5";
    out.flush();
    return static_cast<bool>(out);
}

// ---------------------------------------------------------------- commands

int encodeCommand(const std::vector<std::string>& args)
{
    if (args.size() != 4)
        throw std::runtime_error("usage: encode FORMAT SETTING INPUT OUTPUT");
    const ImageFormat format = parseFormat(args[0]);
    const CompressionSettings settings = parseSetting(args[1]);

    auto start = Clock::now();
    Image image = readPicture(args[2]);
    const double decodeMs = msSince(start);

    auto context = marlo::imagecompressor::ApplicationContext::create();
    start = Clock::now();
    const auto result = context->compress(std::move(image), settings, format, args[3]);
    const double encodeMs = msSince(start);

    std::printf("decode_ms=%.3f encode_ms=%.3f bytes=%ju code=%d\n", decodeMs, encodeMs, fileSize(args[3]),
                result.first.value());
    return 0;
}

int searchCommand(const std::vector<std::string>& args)
{
    if (args.size() < 3)
        throw std::runtime_error("usage: search FORMAT PIXELS TARGET...");
    const ImageFormat format = parseFormat(args[0]);
    const Image image = readPicture(args[1]);
    const auto output = std::filesystem::temp_directory_path() / ("marlo-bench-search-" + std::to_string(::getpid()));
    auto context = marlo::imagecompressor::ApplicationContext::create();
    SearchLog::instance().take();

    for (std::size_t i = 2; i < args.size(); ++i) {
        CompressionSettings settings;
        settings.desiredWeight = static_cast<std::size_t>(std::stoull(args[i]));
        Image copy = image;
        std::filesystem::remove(output);
        const auto start = Clock::now();
        const auto result = context->compress(std::move(copy), settings, format, output.string());
        const double ms = msSince(start);
        const std::vector<int> qualities = SearchLog::instance().take();
        std::printf("{\"target\": %s, \"code\": %d, \"bytes\": %ju, \"ms\": %.3f, \"qualities\": [", args[i].c_str(),
                    result.first.value(), fileSize(output.string()), ms);
        for (std::size_t q = 0; q < qualities.size(); ++q)
            std::printf("%s%d", q == 0 ? "" : ", ", qualities[q]);
        std::printf("]}\n");
    }
    std::filesystem::remove(output);
    return 0;
}

int scanCommand(const std::vector<std::string>& args)
{
    if (args.size() < 2 || args.size() > 3)
        throw std::runtime_error("usage: scan FORMAT PIXELS [THREADS]");
    const auto kind = lossyCodec(parseFormat(args[0]));
    const Image image = readPicture(args[1]);
    const unsigned threads = args.size() == 3 ? static_cast<unsigned>(std::stoul(args[2])) : 1;

    std::vector<long long> sizes(101, -1);
    std::atomic<int> next{0};
    auto work = [&] {
        auto codec = marlo::image::CodecFactory::create(kind);
        for (int q = next++; q <= 100; q = next++) {
            try {
                sizes[static_cast<std::size_t>(q)] = static_cast<long long>(codec->encode(image, q).size());
            } catch (const std::exception&) {
                // The palette quantiser refuses qualities it cannot reach: -1.
            }
        }
    };
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t)
        pool.emplace_back(work);
    work();
    for (auto& thread : pool)
        thread.join();

    std::printf("{\"sizes\": [");
    for (std::size_t q = 0; q < sizes.size(); ++q)
        std::printf("%s%lld", q == 0 ? "" : ", ", sizes[q]);
    std::printf("]}\n");
    return 0;
}

// Waits for the completions of a batch of front jobs.
class Completions {
public:
    marlo::compressor::ApplicationContext::CompletionHandler handler()
    {
        return [this](std::error_code code, std::string) {
            std::lock_guard<std::mutex> lock(m_mutex);
            ++m_done;
            if (code)
                ++m_failed;
            m_changed.notify_all();
        };
    }

    void waitFor(int count)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (!m_changed.wait_for(lock, std::chrono::minutes(30), [&] { return m_done >= count; }))
            throw std::runtime_error("engine jobs did not finish");
    }

    int failed() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_failed;
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_done = 0;
    int m_failed = 0;
};

marlo::compressor::CompressionTask imageTask(Image image, const CompressionSettings& settings, ImageFormat format)
{
    marlo::compressor::CompressionTask task;
    task.image = marlo::compressor::ImageCompressionTask{std::move(image), settings, format};
    return task;
}

int frontCommand(const std::vector<std::string>& args)
{
    if (args.size() < 5)
        throw std::runtime_error("usage: front serial|parallel QUALITY COUNT OUTDIR PICTURE...");
    const bool parallel = args[0] == "parallel";
    if (!parallel && args[0] != "serial")
        throw std::runtime_error("mode must be serial or parallel");
    const CompressionSettings settings = parseSetting(args[1]);
    const int count = std::stoi(args[2]);
    const std::filesystem::path folder = args[3];
    std::filesystem::create_directories(folder);

    std::vector<Image> sources;
    for (std::size_t i = 4; i < args.size(); ++i)
        sources.push_back(readPicture(args[i]));
    // Every job owns its own pixels, as the application's jobs do.
    std::vector<Image> pictures;
    for (int i = 0; i < count; ++i)
        pictures.push_back(sources[static_cast<std::size_t>(i) % sources.size()]);
    sources.clear();
    std::uint64_t pixelBytes = 0;
    for (const auto& picture : pictures)
        pixelBytes += picture.dataSize();

    auto engine = marlo::compressor::ApplicationContext::create();
    Completions completions;
    const auto start = Clock::now();
    for (int i = 0; i < count; ++i) {
        const std::string path = (folder / ("front-" + std::to_string(i) + ".jpg")).string();
        engine->compress(imageTask(std::move(pictures[static_cast<std::size_t>(i)]), settings, ImageFormat::Jpeg),
                         path, completions.handler());
        if (!parallel)
            completions.waitFor(i + 1);
    }
    completions.waitFor(count);
    const double ms = msSince(start);
    engine->dispose();
    engine.reset();

    std::printf("ms=%.3f jobs=%d failed=%d pixel_bytes=%ju peak_rss_kb=%ld\n", ms, count, completions.failed(),
                static_cast<std::uintmax_t>(pixelBytes), readMemory().hwmKb);
    return 0;
}

int memjobCommand(const std::vector<std::string>& args)
{
    if (args.size() != 4)
        throw std::runtime_error("usage: memjob FORMAT SETTING INPUT OUTPUT");
    // Large blocks go straight back to the system when freed, so that the
    // high-water mark is what the job needs rather than what the allocator kept.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024);

    const ImageFormat format = parseFormat(args[0]);
    const CompressionSettings settings = parseSetting(args[1]);
    auto engine = marlo::compressor::ApplicationContext::create();
    Completions completions;

    const Memory base = readMemory();
    Image image = readPicture(args[2]);
    const std::size_t pictureBytes = image.dataSize();
    malloc_trim(0);
    const bool reset = resetPeakMemory();
    const Memory loaded = readMemory();

    engine->compress(imageTask(std::move(image), settings, format), args[3], completions.handler());
    completions.waitFor(1);
    const Memory after = readMemory();
    engine->dispose();

    std::printf("picture_bytes=%zu base_kb=%ld loaded_kb=%ld hwm_kb=%ld reset=%d failed=%d bytes=%ju\n", pictureBytes,
                base.rssKb, loaded.rssKb, after.hwmKb, reset ? 1 : 0, completions.failed(), fileSize(args[3]));
    return 0;
}

int pdfCommand(const std::vector<std::string>& args)
{
    if (args.size() != 3)
        throw std::runtime_error("usage: pdf QUALITY INPUT OUTPUT");
    marlo::pdfcompressor::CompressionSettings settings;
    settings.quality = std::stoll(args[0]);
    auto context = marlo::pdfcompressor::ApplicationContext::create();
    const auto start = Clock::now();
    const auto result = context->compress(settings, args[1], args[2]);
    const double ms = msSince(start);
    std::printf("ms=%.3f code=%d bytes=%ju\n", ms, result.first.value(), fileSize(args[2]));
    return 0;
}

// libjpeg-turbo driven the way cjpeg drives it: defaults, the quality
// without forcing baseline tables, rows one at a time, straight to a file.
void referenceJpeg(const Image& image, int quality, const std::string& path)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        throw std::runtime_error("cannot write " + path);
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(image.width());
    info.image_height = static_cast<JDIMENSION>(image.height());
    info.input_components = image.channelsNumber();
    info.in_color_space = image.channelsNumber() == 3 ? JCS_RGB : JCS_GRAYSCALE;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, FALSE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(image.dataPtr() + static_cast<std::size_t>(image.stride()) * info.next_scanline);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(file);
}

// In one process, in turn: the engine's image job (encode, save, release
// the picture), the codec alone (encode to memory) and the reference above,
// plus the two costs only the job has: flushing its file to disk and
// releasing its picture. Prints the fastest and the median of each.
int jpegrefCommand(const std::vector<std::string>& args)
{
    if (args.size() != 4)
        throw std::runtime_error("usage: jpegref QUALITY INPUT OUTDIR REPS");
    const int quality = std::stoi(args[0]);
    const Image image = readPicture(args[1]);
    const std::filesystem::path folder = args[2];
    std::filesystem::create_directories(folder);
    const int reps = std::stoi(args[3]);
    const std::string enginePath = (folder / "engine.jpg").string();
    const std::string referencePath = (folder / "reference.jpg").string();

    auto context = marlo::imagecompressor::ApplicationContext::create();
    marlo::image::jpeg::Codec codec;
    CompressionSettings settings;
    settings.quality = static_cast<std::size_t>(quality);
    std::vector<double> engine, codecOnly, reference, release, flush;
    std::size_t codecBytes = 0;
    for (int i = 0; i < reps; ++i) {
        // Every side encodes a copy made just before it, so that all three
        // find the pixels in the same cache state; the order rotates.
        for (int k = 0; k < 3; ++k) {
            Image copy = image;
            const auto start = Clock::now();
            switch ((i + k) % 3) {
            case 0:
                // The job takes its picture by value and releases it at its end.
                if (context->compress(std::move(copy), settings, ImageFormat::Jpeg, enginePath).first)
                    throw std::runtime_error("engine job failed");
                engine.push_back(msSince(start));
                break;
            case 1:
                codecBytes = codec.encode(copy, quality).size();
                codecOnly.push_back(msSince(start));
                break;
            default:
                referenceJpeg(copy, quality, referencePath);
                reference.push_back(msSince(start));
                // What a save that waits for the disk adds (the engine's
                // result files are flushed before they are renamed into place).
                const auto flushStart = Clock::now();
                const int fd = ::open(referencePath.c_str(), O_WRONLY);
                if (fd < 0 || ::fsync(fd) != 0)
                    throw std::runtime_error("cannot flush " + referencePath);
                ::close(fd);
                flush.push_back(msSince(flushStart));
                break;
            }
        }

        // What the job pays at its end for releasing the picture it owns.
        Image doomed = image;
        const auto start = Clock::now();
        doomed = Image();
        release.push_back(msSince(start));
    }
    auto summary = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return std::make_pair(v.front(), v[v.size() / 2]);
    };
    const auto e = summary(engine), c = summary(codecOnly), r = summary(reference), f = summary(release),
               d = summary(flush);
    const bool same = readFile(enginePath) == readFile(referencePath);
    std::printf("engine_min=%.3f engine_median=%.3f codec_min=%.3f codec_median=%.3f reference_min=%.3f "
                "reference_median=%.3f release_min=%.3f release_median=%.3f flush_min=%.3f flush_median=%.3f bytes=%zu "
                "identical=%d\n",
                e.first, e.second, c.first, c.second, r.first, r.second, f.first, f.second, d.first, d.second,
                codecBytes, same ? 1 : 0);
    return 0;
}

}  // namespace

// The cost of decoding HEIF in the helper process: a 4000x3000 photo-like
// picture encoded at quality 90, decoded in this process and through the
// helper, alternately; the fastest of each is printed. The helper serves the
// runs one after another, as it serves a batch; the first run starts it.
// The helpers' comings and goings go to standard error; the runs count the
// pictures that needed a second helper.
class HelperLog {
public:
    HelperLog() : m_backend(boost::make_shared<Backend>())
    {
        boost::log::core::get()->add_sink(boost::make_shared<Sink>(m_backend));
    }

    int secondTries() const { return m_backend->secondTries; }

private:
    struct Backend : boost::log::sinks::basic_sink_backend<boost::log::sinks::synchronized_feeding> {
        void consume(const boost::log::record_view& view)
        {
            const auto channel = boost::log::extract<std::string>("Channel", view);
            const auto message = boost::log::extract<std::string>("Message", view);
            if (!channel || !message || (*channel != "maheif::Helper" && *channel != "maheif::Codec"))
                return;
            std::fprintf(stderr, "%s: %s\n", channel->c_str(), message->c_str());
            secondTries += message->find("tried once more") != std::string::npos;
        }

        std::atomic<int> secondTries{0};
    };
    using Sink = boost::log::sinks::synchronous_sink<Backend>;

    boost::shared_ptr<Backend> m_backend;
};

int heifdecodeCommand(const std::vector<std::string>& args)
{
    const HelperLog helperLog;
    const int runs = args.empty() ? 9 : std::stoi(args[0]);
    const int width = 4000;
    const int height = 3000;
    std::vector<uint8_t> pixels(static_cast<std::size_t>(width) * height * 3);
    std::minstd_rand noise(7);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c)
                pixels[(static_cast<std::size_t>(y) * width + x) * 3 + c] =
                    static_cast<uint8_t>((x * (c + 1) / 20 + y / 15 + static_cast<int>(noise() % 9)) & 0xFF);
    const Image picture(std::move(pixels), width, height, width * 3, 3);
    const RawData file = marlo::image::maheif::Codec().encode(picture, 90);

    double inProcess = 1e300;
    double helper = 1e300;
    for (int run = 0; run < runs; ++run) {
        auto start = Clock::now();
        Image a;
        marlo::image::maheif::DecodeFailure failure;
        if (!marlo::image::maheif::decodeInProcess(file.data(), file.size(), a, failure))
            throw std::runtime_error("in-process decode failed: " + failure.message);
        inProcess = std::min(inProcess, msSince(start));
        start = Clock::now();
        Image b;
        if (!marlo::image::maheif::decodeInHelper(file, b, failure))
            throw std::runtime_error("helper decode failed: " + failure.message);
        helper = std::min(helper, msSince(start));
    }
    std::printf("file %zu bytes; in process %.1f ms; helper %.1f ms; added %.1f ms (%.1f%%); helper / in process %.3f; "
        "second tries %d\n",
        file.size(), inProcess, helper, helper - inProcess, 100.0 * (helper - inProcess) / inProcess,
        helper / inProcess, helperLog.secondTries());
    return 0;
}

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s encode|search|scan|front|memjob|pdf|jpegref|heifdecode ...\n", argv[0]);
        return 2;
    }
    const std::string command = argv[1];
    const std::vector<std::string> args(argv + 2, argv + argc);
    SearchLog::instance();
    try {
        if (command == "encode")
            return encodeCommand(args);
        if (command == "search")
            return searchCommand(args);
        if (command == "scan")
            return scanCommand(args);
        if (command == "front")
            return frontCommand(args);
        if (command == "memjob")
            return memjobCommand(args);
        if (command == "pdf")
            return pdfCommand(args);
        if (command == "jpegref")
            return jpegrefCommand(args);
        if (command == "heifdecode")
            return heifdecodeCommand(args);
        std::fprintf(stderr, "unknown command: %s\n", command.c_str());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", command.c_str(), e.what());
        return 1;
    }
}
