// Stands in for the HEIF decoder helper: answers every request with a decoded
// 4x2 RGB picture (bytes 0..23) whose pixel file is made as the request's
// file names, so that the tests see what the engine takes from a helper.
// A file "MISDEED once|always FOLDER" makes it note its pid in FOLDER/requests
// and then die, stop, babble or spin on the first request any helper gets
// with it (once) or on every one (always); "pauses" stops it until it is
// continued, and then it serves; "serves always FOLDER" never misbehaves.
// "large always FOLDER" notes its request too and answers a 4000x3000 RGB
// picture whose pixel file is sealed but holds no written page.

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <sstream>
#include <string>

#include "decoder/Wire.h"

using namespace marlo::image::maheif;

namespace {

std::string contents(int fd)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return {};
    std::string text(static_cast<std::size_t>(info.st_size), '\0');
    if (::pread(fd, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size()))
        return {};
    return text;
}

// The pixel file the kind asks for; -1 for none.
int pixelFile(const std::string& kind)
{
    std::uint8_t pixels[24];
    std::iota(std::begin(pixels), std::end(pixels), std::uint8_t{0});
    if (kind == "none")
        return -1;
    if (kind == "plain") {
        char name[] = "/tmp/marlo-heif-fake-XXXXXX";
        const int file = ::mkstemp(name);
        ::unlink(name);
        wire::writeAll(file, pixels, sizeof pixels);
        return file;
    }
    int seals = F_SEAL_SHRINK | F_SEAL_WRITE;
    if (kind == "unsealed")
        seals = 0;
    else if (kind == "writable")
        seals = F_SEAL_SHRINK;
    else if (kind == "shrinkable")
        seals = F_SEAL_WRITE;
    const int file = ::memfd_create("heif-pixels", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    wire::writeAll(file, pixels, kind == "short" ? sizeof pixels - 1 : sizeof pixels);
    if (seals != 0)
        ::fcntl(file, F_ADD_SEALS, seals);
    return file;
}

// The pixel file of a 4000x3000 RGB picture, without a page written.
int largePixelFile()
{
    const int file = ::memfd_create("heif-pixels", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (::ftruncate(file, off_t{4000} * 3000 * 3) != 0)
        return -1;
    ::fcntl(file, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_WRITE | F_SEAL_GROW);
    return file;
}

// Notes the request and misbehaves as the file asks; false when it does not.
bool misbehave(const std::string& file)
{
    std::istringstream words(file);
    std::string deed;
    std::string when;
    std::string folder;
    if (!(words >> deed >> when >> folder))
        return false;
    const std::string line = std::to_string(::getpid()) + "\n";
    const wire::Fd requests(::open((folder + "/requests").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600));
    wire::writeAll(requests.get(), line.data(), line.size());
    const bool now = when == "always"
        || wire::Fd(::open((folder + "/done").c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600)).get() >= 0;
    if (!now || deed == "serves" || deed == "large")
        return false;
    if (deed == "pauses") {
        ::kill(::getpid(), SIGSTOP);
        return false;
    }
    if (deed == "spins") {
        volatile unsigned long turns = 0;
        for (;;)
            turns = turns + 1;
    }
    if (deed == "dies")
        ::kill(::getpid(), SIGKILL);
    if (deed == "stops")
        ::kill(::getpid(), SIGSTOP);
    const char nonsense[] = "no answer at all";
    wire::send(wire::SocketFd, nonsense, sizeof nonsense, -1);
    return true;
}

}  // namespace

int main()
{
    for (;;) {
        wire::Request request;
        int input = -1;
        if (wire::receive(wire::SocketFd, &request, sizeof request, input) <= 0)
            return 0;
        const wire::Fd file(input);
        const std::string kind = contents(file.get());
        if (misbehave(kind))
            continue;
        const bool large = kind.rfind("large ", 0) == 0;
        const wire::Fd pixels(large ? largePixelFile() : pixelFile(kind));
        wire::Answer answer;
        answer.status = wire::Status::Decoded;
        answer.width = large ? 4000 : 4;
        answer.height = large ? 3000 : 2;
        answer.stride = answer.width * 3;
        answer.channels = 3;
        if (!wire::send(wire::SocketFd, &answer, sizeof answer, pixels.get()))
            return 0;
    }
}
