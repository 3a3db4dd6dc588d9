// The HEIF decoder helper: serves the engine's pictures one after another on
// descriptor 3 (see Wire.h). libheif may abort, crash or allocate without
// bound on damaged files; in this process that only ends this process, and
// the engine reports a failed decode and starts another helper for the next
// picture.

#include <fcntl.h>
#include <malloc.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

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

using wire::Fd;

// A "Vm...:" line of /proc/self/status, in bytes.
std::uint64_t memoryInUse(const char* field)
{
    std::uint64_t kilobytes = 0;
    if (FILE* file = std::fopen("/proc/self/status", "r")) {
        char line[256];
        const std::size_t length = std::strlen(field);
        while (std::fgets(line, sizeof line, file) != nullptr)
            if (std::strncmp(line, field, length) == 0 && line[length] == ':') {
                kilobytes = std::strtoull(line + length + 1, nullptr, 10);
                break;
            }
        std::fclose(file);
    }
    return kilobytes * 1024;
}

#ifdef MARLO_SANITIZED
// Sanitizers reserve terabytes of address space for their shadow memory, so
// an address-space limit cannot hold there; a watchdog holds the resident
// set to the same allowance instead.
std::atomic<std::uint64_t> residentLimit{0};

void watchResidentSet()
{
    std::thread([] {
        for (;;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            const std::uint64_t limit = residentLimit.load();
            if (limit != 0 && memoryInUse("VmRSS") > limit)
                std::_Exit(4);
        }
    }).detach();
}
#endif

// Bounds this picture by what the engine allows it from its declared size,
// on top of what the helper already holds: a file that lies about its size
// fails here instead of taking the machine's memory. The limit is on data
// actually mapped writable, not on address space, which the allocator's
// per-thread arenas reserve by the hundred megabytes: under an address-space
// limit the decoder's threads lost them and decoding took a third longer.
// Processor time bounds a decoder that loops.
void limitResources(const wire::Request& request)
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    rlimit cpu{};
    ::getrlimit(RLIMIT_CPU, &cpu);
    const rlim_t used = static_cast<rlim_t>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + 1);
    cpu.rlim_cur = cpu.rlim_max == RLIM_INFINITY ? used + request.cpuSeconds
                                                 : std::min<rlim_t>(used + request.cpuSeconds, cpu.rlim_max);
    ::setrlimit(RLIMIT_CPU, &cpu);
#ifdef MARLO_SANITIZED
    residentLimit = memoryInUse("VmRSS") + request.memory;
#else
    rlimit data{};
    ::getrlimit(RLIMIT_DATA, &data);
    const rlim_t wanted = memoryInUse("VmData") + request.memory;
    data.rlim_cur = data.rlim_max == RLIM_INFINITY ? wanted : std::min<rlim_t>(wanted, data.rlim_max);
    ::setrlimit(RLIMIT_DATA, &data);
#endif
}

// The decoded rows at the start of the pixel file, grown to hold them; its
// pages stay for the next picture of the batch.
void sharePixels(const PlaneView& plane)
{
    const std::size_t bytes = static_cast<std::size_t>(plane.height) * static_cast<std::size_t>(plane.stride);
    struct stat info {};
    if (::fstat(wire::PixelsFd, &info) != 0)
        throw std::system_error(errno, std::generic_category(), "the pixel file");
    if (static_cast<std::uint64_t>(info.st_size) < bytes && ::ftruncate(wire::PixelsFd, static_cast<off_t>(bytes)) != 0)
        throw std::system_error(errno, std::generic_category(), "growing the pixel file");
    if (!wire::writeAll(wire::PixelsFd, plane.pixels, bytes, 0))
        throw std::system_error(errno, std::generic_category(), "writing the pixels");
}

// Between batches: the allocator's free memory and the pixel file's pages go
// back to the system (the file keeps its size, so the engine's mapping stays
// valid).
void giveBackMemory()
{
    ::malloc_trim(0);
    struct stat info {};
    if (::fstat(wire::PixelsFd, &info) == 0 && info.st_size > 0)
        ::fallocate(wire::PixelsFd, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, 0, info.st_size);
}

// Decodes the file in input and answers; false when the engine is gone.
bool serve(const wire::Request& request, int input)
{
    wire::Answer answer;
    DecodeFailure failure;
    struct stat info {};
    const void* mapped = MAP_FAILED;
    if (::fstat(input, &info) != 0 || info.st_size < 0) {
        failure.message = "maheif::Codec::decode: can't read the file";
    } else {
        const auto size = static_cast<std::size_t>(info.st_size);
        if (size > 0)
            mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, input, 0);
        if (size > 0 && mapped == MAP_FAILED) {
            failure.message = "maheif::Codec::decode: can't map the file";
        } else {
            limitResources(request);
            const auto* data = size > 0 ? static_cast<const uint8_t*>(mapped) : nullptr;
            const bool decoded = decodeWith(
                data, size,
                [&](const PlaneView& plane) {
                    sharePixels(plane);
                    answer.width = plane.width;
                    answer.height = plane.height;
                    answer.stride = plane.stride;
                    answer.channels = plane.channels;
                },
                failure);
            if (decoded)
                answer.status = wire::Status::Decoded;
            else
                answer.status = failure.libraryError ? wire::Status::LibraryError : wire::Status::OtherError;
            if (size > 0)
                ::munmap(const_cast<void*>(mapped), size);
        }
    }
    if (answer.status != wire::Status::Decoded) {
        answer.code = failure.code;
        answer.subcode = failure.subcode;
        if (failure.message.size() > wire::MaxMessage)
            failure.message.resize(wire::MaxMessage);
        answer.messageLength = static_cast<std::uint32_t>(failure.message.size());
    }
    std::vector<char> packet(sizeof answer + answer.messageLength);
    std::memcpy(packet.data(), &answer, sizeof answer);
    std::memcpy(packet.data() + sizeof answer, failure.message.data(), answer.messageLength);
    return wire::send(wire::SocketFd, packet.data(), packet.size(), -1);
}

}  // namespace

int main()
{
#ifdef MARLO_SANITIZED
    watchResidentSet();
#endif
    // Within a batch the next picture comes at once; a helper left waiting
    // gives its free memory back, and one nobody asks for ends.
    bool trimmed = false;
    for (;;) {
        pollfd waiting{wire::SocketFd, POLLIN, 0};
        int ready = 0;
        do {
            ready = ::poll(&waiting, 1, (trimmed ? wire::IdleSeconds : wire::TrimSeconds) * 1000);
        } while (ready < 0 && errno == EINTR);
        if (ready == 0 && !trimmed) {
            giveBackMemory();
            trimmed = true;
            continue;
        }
        if (ready <= 0)
            return 0;  // idle: the batch is over
        trimmed = false;

        wire::Request request;
        int received = -1;
        const ssize_t n = wire::receive(wire::SocketFd, &request, sizeof request, received);
        const Fd input(received);
        if (n == 0)
            return 0;  // the engine closed its end
        if (n != static_cast<ssize_t>(sizeof request) || request.magic != wire::RequestMagic || input.get() < 0)
            return 2;
        if (!serve(request, input.get()))
            return 3;
    }
}
