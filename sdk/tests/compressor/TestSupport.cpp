/*
 * Builds the shared inputs for the compressor tests: a synthetic photo-like image, a step that
 * repacks any image into tightly packed rows of a chosen channel count, a PSNR measure over such
 * packed bytes, a temporary folder that removes itself, a whole-file reader and two fake codecs.
 * Both sides of a comparison go through packedPixels before psnr, so images with different strides
 * or channel counts can be measured against each other. The fakes return filler bytes whose count
 * comes from a caller-supplied function and log every quality they are asked for, so a caller can
 * check which qualities a search tried, and in what order.
 */
#include "TestSupport.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#include <unistd.h>

namespace marlo::compressor::test {

namespace fs = std::filesystem;

marlo::image::Image makePhoto(int width, int height, int channels, unsigned seed)
{
    // The fixed seed makes the same seed give the same image on every run; the grain has a
    // standard deviation of 3 levels.
    std::mt19937 rng(seed);
    std::normal_distribution<double> grain(0.0, 3.0);
    // Rows carry no padding, so stride is exactly width times channels.
    const int stride = width * channels;
    std::vector<uint8_t> bytes(static_cast<std::size_t>(stride) * height);
    // For a 100x80 image, the disc is centred at (62, 32) with radius 24.
    const double cx = width * 0.62, cy = height * 0.4, radius = std::min(width, height) * 0.3;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Sky-to-ground shading with a lit disc and a darker hill.
            const double fy = double(y) / height, fx = double(x) / width;
            double rgb[3] = {90 + 120 * fy, 130 + 60 * std::sin(fx * 3.1), 210 - 140 * fy};
            const double d = std::hypot(x - cx, y - cy);
            // Disc weight ramps from 0 at the rim to 1 six pixels inside it; a pixel 3 pixels
            // inside gets 0.5, which gives a soft edge.
            const double disc = std::clamp((radius - d) / 6.0, 0.0, 1.0);
            // The hill's top edge waves across x around 75% of the height and blends in over 4
            // pixels.
            const double hill = std::clamp((y - height * (0.75 - 0.15 * std::sin(fx * 6.0))) / 4.0, 0.0, 1.0);
            const double lit[3] = {240, 200, 90}, ground[3] = {60, 110, 40};
            uint8_t* px = bytes.data() + static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x) * channels;
            // Only the first three channels get colour; with 1 or 2 channels only those are drawn,
            // and any channel past the fourth stays zero.
            for (int c = 0; c < 3 && c < channels; ++c) {
                double v = rgb[c] * (1 - disc) + lit[c] * disc;
                // Grain is added after both blends, so every region carries noise; the clamp keeps
                // values within 0..255.
                v = v * (1 - hill) + ground[c] * hill + grain(rng);
                px[c] = static_cast<uint8_t>(std::clamp(v, 0.0, 255.0));
            }
            // Alpha fades only inside the disc and more toward the right edge; with disc 1 at fx 1
            // it drops to 55, and everywhere outside the disc it stays 255.
            if (channels == 4)
                px[3] = static_cast<uint8_t>(std::clamp(255 - 200 * disc * fx, 0.0, 255.0));
        }
    }
    return marlo::image::Image(std::move(bytes), width, height, stride, channels);
}

// Walks rows through stride so any row padding is skipped; a requested channel the source lacks is
// filled with 255 and extra source channels are dropped. For example, a 3-channel pixel asked as 4
// yields R, G, B, 255.
std::vector<uint8_t> packedPixels(const marlo::image::Image& image, int channels)
{
    std::vector<uint8_t> out;
    out.reserve(static_cast<std::size_t>(image.width()) * image.height() * channels);
    for (int y = 0; y < image.height(); ++y) {
        const uint8_t* row = image.dataPtr() + static_cast<std::size_t>(y) * image.stride();
        for (int x = 0; x < image.width(); ++x) {
            const uint8_t* px = row + static_cast<std::size_t>(x) * image.channelsNumber();
            for (int c = 0; c < channels; ++c)
                out.push_back(c < image.channelsNumber() ? px[c] : uint8_t{255});
        }
    }
    return out;
}

double psnr(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    // Two empty inputs are also rejected, so the mean below never divides by zero.
    if (a.size() != b.size() || a.empty())
        throw std::invalid_argument("psnr: sizes differ");
    double sum = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const double d = double(a[i]) - double(b[i]);
        sum += d * d;
    }
    const double mse = sum / double(a.size());
    // Identical inputs would give infinity, so 99 dB stands in as a finite cap; an mse of 1 gives
    // 10*log10(65025) ≈ 48.1 dB.
    return mse == 0 ? 99.0 : 10 * std::log10(255.0 * 255.0 / mse);
}

ScratchFolder::ScratchFolder()
{
    // The counter is shared by every instance in the process; together with the pid it keeps names
    // distinct within one process and across concurrent test processes.
    static std::atomic<int> counter{0};
    m_path = fs::temp_directory_path() /
             ("marlo-compressor-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Clears anything left under the same name by an earlier process that had the same pid.
    fs::remove_all(m_path);
    fs::create_directories(m_path);
}

ScratchFolder::~ScratchFolder()
{
    // Errors are swallowed because a destructor must not throw.
    std::error_code ignored;
    // Restores owner permissions on the folder itself first, so a test that made it read-only
    // still leaves it removable.
    fs::permissions(m_path, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(m_path, ignored);
}

std::vector<std::string> ScratchFolder::entries() const
{
    std::vector<std::string> out;
    // Lists files and subfolders at every depth; sorting makes the result independent of directory
    // iteration order.
    for (const auto& entry : fs::recursive_directory_iterator(m_path))
        out.push_back(fs::relative(entry.path(), m_path).string());
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<uint8_t> readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    // Reads the whole file in binary mode, so bytes come back unchanged.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

marlo::image::Image FakeCodec::decode(marlo::image::RawData)
{
    // Any call to decode on this fake fails the test with a logic_error.
    throw std::logic_error("FakeCodec::decode: not used");
}

marlo::image::RawData FakeCodec::encode(const marlo::image::Image&, boost::optional<int> quality)
{
    if (!quality)
        throw std::logic_error("FakeCodec::encode: the search always passes a quality");
    m_qualities.push_back(*quality);
    // Every byte equals the quality cast to uint8_t, so only the length carries information; a
    // quality above 255 would wrap.
    return marlo::image::RawData(m_sizeOf(*quality), static_cast<uint8_t>(*quality));
}

marlo::image::RawData FakePaletteCodec::encode(const marlo::image::Image&, boost::optional<int> quality)
{
    m_qualities.push_back(*quality);
    // The quality is logged before a refusal, so refused attempts still appear in qualities().
    if (m_refuses(*quality))
        throw marlo::image::pnglossy::QualityTooLow("pnglossy::Codec::quantizeImage: error 99");
    return marlo::image::RawData(m_sizeOf(*quality), static_cast<uint8_t>(*quality));
}

marlo::image::RawData FakePaletteCodec::encodeAimingAt(const marlo::image::Image&, int quality)
{
    // Never refuses, and shares the log with encode, so the order of both kinds of calls stays
    // visible.
    m_qualities.push_back(quality);
    return marlo::image::RawData(m_sizeOf(quality), static_cast<uint8_t>(quality));
}

}  // namespace marlo::compressor::test
