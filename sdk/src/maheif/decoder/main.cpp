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
#include <utility>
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

// The decoded rows in a memory file of their own, which the engine keeps
// mapped as the picture's pixels: sealed first, so that nothing, this
// process included, can change or shrink it under the engine.
void sharePixels(const PlaneView& plane, Fd& file)
{
    const std::size_t bytes = static_cast<std::size_t>(plane.height) * static_cast<std::size_t>(plane.stride);
    file.reset(::memfd_create("heif-pixels", MFD_CLOEXEC | MFD_ALLOW_SEALING));
    if (file.get() < 0 || !wire::writeAll(file.get(), plane.pixels, bytes, 0)
        || ::fcntl(file.get(), F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) != 0)
        throw std::system_error(errno, std::generic_category(), "sharing the pixels");
}

// Sends the answer, with the failure's message or the picture's pixel file;
// false when the engine is gone.
bool reply(wire::Answer answer, std::string message, int pixels)
{
    if (message.size() > wire::MaxMessage)
        message.resize(wire::MaxMessage);
    answer.messageLength = static_cast<std::uint32_t>(message.size());
    std::vector<char> packet(sizeof answer + message.size());
    std::memcpy(packet.data(), &answer, sizeof answer);
    std::memcpy(packet.data() + sizeof answer, message.data(), message.size());
    return wire::send(wire::SocketFd, packet.data(), packet.size(), pixels);
}

// Decodes the file in input and answers; false when the engine is gone.
bool serve(const wire::Request& request, int input)
{
    DecodeFailure failure;
    bool replied = false;
    bool delivered = false;
    struct stat info {};
    if (::fstat(input, &info) != 0 || info.st_size < 0) {
        failure.message = "maheif::Codec::decode: can't read the file";
    } else {
        const auto size = static_cast<std::size_t>(info.st_size);
        const void* mapped = size > 0 ? ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, input, 0) : nullptr;
        if (mapped == MAP_FAILED) {
            failure.message = "maheif::Codec::decode: can't map the file";
        } else {
            limitResources(request);
            decodeWith(
                static_cast<const uint8_t*>(mapped), size,
                [&](const PlaneView& plane) {
                    Fd pixels;
                    sharePixels(plane, pixels);
                    wire::Answer answer;
                    answer.status = wire::Status::Decoded;
                    answer.width = plane.width;
                    answer.height = plane.height;
                    answer.stride = plane.stride;
                    answer.channels = plane.channels;
                    // Before the library frees its planes: the engine goes
                    // on with the picture meanwhile.
                    delivered = reply(answer, {}, pixels.get());
                    replied = true;
                },
                failure);
            if (size > 0)
                ::munmap(const_cast<void*>(mapped), size);
        }
    }
    if (replied)
        return delivered;
    wire::Answer answer;
    answer.status = failure.libraryError ? wire::Status::LibraryError : wire::Status::OtherError;
    answer.code = failure.code;
    answer.subcode = failure.subcode;
    return reply(answer, std::move(failure.message), -1);
}

// Waits for the next request; false when none came within idle. A helper
// left waiting gives its free memory back first.
bool awaitRequest(std::chrono::milliseconds idle)
{
    using Clock = std::chrono::steady_clock;
    const auto since = Clock::now();
    const std::chrono::milliseconds trimAfter = std::chrono::seconds(wire::TrimSeconds);
    bool trimmed = trimAfter >= idle;
    for (;;) {
        const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since);
        const auto left = (trimmed ? idle : trimAfter) - waited;
        pollfd waiting{wire::SocketFd, POLLIN, 0};
        const int ready = ::poll(&waiting, 1, static_cast<int>(std::max<std::int64_t>(left.count(), 0)));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready != 0)
            return ready > 0;
        if (trimmed)
            return false;
        ::malloc_trim(0);
        trimmed = true;
    }
}

}  // namespace

int main()
{
#ifdef MARLO_SANITIZED
    watchResidentSet();
#endif
    // Within a batch the next picture comes at once; one nobody asks for
    // within the idle time the engine gave ends.
    std::chrono::milliseconds idle = std::chrono::seconds(wire::IdleSeconds);
    for (;;) {
        if (!awaitRequest(idle))
            return 0;  // idle: the batch is over

        wire::Request request;
        int received = -1;
        const ssize_t n = wire::receive(wire::SocketFd, &request, sizeof request, received);
        const Fd input(received);
        if (n == 0)
            return 0;  // the engine closed its end
        if (n != static_cast<ssize_t>(sizeof request) || request.magic != wire::RequestMagic || input.get() < 0)
            return 2;
        idle = std::chrono::milliseconds(request.idleMilliseconds);
        if (!serve(request, input.get()))
            return 3;
    }
}
