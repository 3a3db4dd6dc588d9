#pragma once

// Fixtures for the compressor tests: photo-like pictures made in code, a
// scratch folder and a codec whose output size is a function of the quality.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <marlo/image/CodecBase.h>
#include <marlo/pnglossy/Codec.h>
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

// A palette codec whose quantiser refuses the qualities `refuses` names at a
// fixed quality, and whose output size is sizeOf(quality) when it aims at a
// quality without a floor, as the target-size search asks it to.
class FakePaletteCodec : public marlo::image::pnglossy::Codec {
public:
    FakePaletteCodec(std::function<bool (int)> refuses, std::function<std::size_t (int)> sizeOf)
        : m_refuses(std::move(refuses)), m_sizeOf(std::move(sizeOf))
    {
    }

    marlo::image::RawData encode(const marlo::image::Image& image, boost::optional<int> quality) override;
    marlo::image::RawData encodeAimingAt(const marlo::image::Image& image, int quality) override;

    const std::vector<int>& qualities() const { return m_qualities; }

private:
    std::function<bool (int)> m_refuses;
    std::function<std::size_t (int)> m_sizeOf;
    std::vector<int> m_qualities;
};

}  // namespace marlo::compressor::test
