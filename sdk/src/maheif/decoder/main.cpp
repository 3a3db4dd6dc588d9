// The HEIF decoder helper: decodes one file handed over on descriptor 3 and
// writes the picture to descriptor 4. libheif may abort, crash or allocate
// without bound on damaged files; in this process that only ends this
// process, and the engine reports a failed decode.

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "../../image/Layout.h"
#include "../Probe.h"
#include "HeifDecoder.h"
#include "Wire.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define MARLO_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define MARLO_SANITIZED 1
#endif
#endif

namespace {

using namespace marlo::image;
using namespace marlo::image::maheif;

bool readAll(int fd, std::vector<uint8_t>& bytes)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0 || info.st_size < 0)
        return false;
    bytes.resize(static_cast<std::size_t>(info.st_size));
    return wire::readAt(fd, bytes.data(), bytes.size(), 0);
}

// Bounds the process by what the declared picture can need: the decoder's
// planes, the interleaved conversion and our copy come to well under 32 bytes
// a pixel; a file that lies about its size fails here instead of taking the
// machine's memory. CPU time bounds a decoder that loops.
void limitResources(const std::vector<uint8_t>& input)
{
    const auto extent = primaryExtent(input.data(), input.size());
    const std::uint64_t pixels =
        extent && pictureSizeAllowed(extent->width, extent->height)
            ? std::uint64_t{extent->width} * extent->height
            : MaxPixels;
    const rlimit cpu{60, 60};
    ::setrlimit(RLIMIT_CPU, &cpu);
#ifndef MARLO_SANITIZED
    // Sanitizers reserve terabytes of address space for their shadow memory.
    const rlim_t memory = (std::uint64_t{256} << 20) + 4 * input.size() + 32 * pixels;
    const rlimit space{memory, memory};
    ::setrlimit(RLIMIT_AS, &space);
#endif
}

}  // namespace

int main()
{
    std::vector<uint8_t> input;
    if (!readAll(wire::InputFd, input))
        return 2;
    limitResources(input);

    Image image;
    DecodeFailure failure;
    wire::Header header;
    if (decodeInProcess(input.data(), input.size(), image, failure)) {
        header.status = wire::Status::Decoded;
        header.width = image.width();
        header.height = image.height();
        header.stride = image.stride();
        header.channels = image.channelsNumber();
    } else {
        header.status = failure.libraryError ? wire::Status::LibraryError : wire::Status::OtherError;
        header.code = failure.code;
        header.subcode = failure.subcode;
        header.messageLength = static_cast<std::uint32_t>(failure.message.size());
    }
    input = {};
    const bool written = wire::writeAll(wire::OutputFd, &header, sizeof header)
        && wire::writeAll(wire::OutputFd, failure.message.data(), failure.message.size())
        && wire::writeAll(wire::OutputFd, image.dataPtr(), image.dataSize());
    return written ? 0 : 3;
}
