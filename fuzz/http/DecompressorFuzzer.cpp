// Arbitrary bytes through the content decoders: the first byte picks the
// codings and the size of each write, the rest is the body.

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include <boost/make_shared.hpp>

#include <marlo/http/HttpDecompressor.h>

#include "CountingOutput.h"
#include "FuzzCheck.h"

namespace {

constexpr std::uint64_t cap = 1 << 22;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    static const char* const codings[] = {"gzip", "deflate", "gzip, deflate", "x-gzip,identity"};
    const auto out = boost::make_shared<CountingOutput>();
    auto pipeline = marlo::http::HttpDecompressor::create(codings[data[0] % 4], out, cap);
    FUZZ_CHECK(pipeline);
    const std::size_t piece = 1 + (data[0] >> 2);
    const char* body = reinterpret_cast<const char*>(data + 1);
    const std::size_t length = size - 1;
    try {
        for (std::size_t at = 0; at < length; at += piece)
            pipeline->write(std::min(piece, length - at), body + at);
        pipeline->flush();
        pipeline->finish();
    } catch (...) {
        // Corrupt, cut or oversized bodies are reported by throwing.
    }
    FUZZ_CHECK(out->total <= cap);
    return 0;
}
