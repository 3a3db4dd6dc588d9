#pragma once

// Fixtures for the compressor tests: photo-like pictures made in code, a
// scratch folder, a log sink that can be waited on, and a codec whose output
// size is a function of the quality.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include <boost/log/sinks/basic_sink_backend.hpp>
#include <boost/log/sinks/sync_frontend.hpp>
#include <boost/log/trivial.hpp>
#include <boost/shared_ptr.hpp>

#include <marlo/image/CodecBase.h>
#include <marlo/image/Image.h>

namespace marlo::compressor::test {

// Generous: only keeps a broken build from hanging.
constexpr std::chrono::seconds HangGuard{60};

// Smooth shading, soft-edged shapes and mild sensor-like noise.
marlo::image::Image makePhoto(int width, int height, int channels, unsigned seed = 7);

// Visible pixels, rows packed, as the given number of channels (3 or 4
// from 3 or 4; alpha dropped or made opaque).
std::vector<uint8_t> packedPixels(const marlo::image::Image& image, int channels);
double psnr(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b);

class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::string file(const std::string& relative) const { return (m_path / relative).string(); }
    // Every entry below the folder, relative, sorted.
    std::vector<std::string> entries() const;

private:
    std::filesystem::path m_path;
};

std::vector<uint8_t> readFile(const std::string& path);

struct LogRecord {
    boost::log::trivial::severity_level severity = boost::log::trivial::trace;
    std::string channel;
    std::string message;
};

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogRecord> records() const;
    std::vector<LogRecord> containing(const std::string& text) const;
    // False when fewer than count such records came within the hang guard.
    bool waitFor(const std::string& text, std::size_t count = 1) const;

private:
    struct Backend : boost::log::sinks::basic_sink_backend<boost::log::sinks::synchronized_feeding> {
        void consume(const boost::log::record_view& view);

        mutable std::mutex mutex;
        mutable std::condition_variable changed;
        std::vector<LogRecord> records;
    };
    using Sink = boost::log::sinks::synchronous_sink<Backend>;

    boost::shared_ptr<Backend> m_backend;
    boost::shared_ptr<Sink> m_sink;
};

// Encodes nothing: returns sizeOf(quality) bytes and remembers each quality.
class FakeCodec : public marlo::image::CodecBase {
public:
    explicit FakeCodec(std::function<std::size_t (int)> sizeOf) : m_sizeOf(std::move(sizeOf)) {}

    marlo::image::Image decode(marlo::image::RawData) override;
    marlo::image::RawData encode(const marlo::image::Image& image, boost::optional<int> quality) override;

    const std::vector<int>& qualities() const { return m_qualities; }

private:
    std::function<std::size_t (int)> m_sizeOf;
    std::vector<int> m_qualities;
};

}  // namespace marlo::compressor::test
