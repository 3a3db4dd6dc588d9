// PDF documents through the PDF compressor, from a file as the engine gets
// them: a result code, and a complete output only on success.

#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <marlo/compressor/PdfCompressor.h>

#include "FuzzCheck.h"

namespace {

std::string folder;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::string pattern = "/tmp/marlo-fuzz-pdf-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr)
        std::abort();
    folder = pattern;
    std::atexit([] {
        std::remove((folder + "/source.pdf").c_str());
        std::remove((folder + "/result.pdf").c_str());
        ::rmdir(folder.c_str());
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    // The first byte picks the quality; the rest is the document.
    const int quality = data[0] % 101;
    const std::string source = folder + "/source.pdf";
    const std::string result = folder + "/result.pdf";
    std::remove(result.c_str());
    FILE* file = std::fopen(source.c_str(), "wb");
    FUZZ_CHECK(file != nullptr);
    FUZZ_CHECK(std::fwrite(data + 1, 1, size - 1, file) == size - 1);
    std::fclose(file);

    const auto [code, path] = marlo::pdfcompressor::ApplicationContext::create()->compress(
        marlo::pdfcompressor::CompressionSettings{quality}, source, result);
    FUZZ_CHECK(path == result);
    FUZZ_CHECK(code.value() >= 0 && code.value() <= 5);
    struct stat info {};
    const bool written = ::stat(result.c_str(), &info) == 0;
    FUZZ_CHECK(written == (code.value() == 0));
    return 0;
}
