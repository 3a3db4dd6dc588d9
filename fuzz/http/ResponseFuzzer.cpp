// Arbitrary bytes as a server's reply, read through the header and body
// coroutines over Beast's in-memory stream; the first byte sets how many
// bytes each socket read delivers and the size of the body buffer. The body
// then goes through the decoders its Content-Encoding lines name, a slice at
// a time, and the Set-Cookie lines through the cookie reader.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include <boost/beast/http/error.hpp>
#include <boost/log/core/core.hpp>
#include <boost/make_shared.hpp>

#include <marlo/http/HttpDecompressor.h>
#include <marlo/http/HttpHeaders.h>

#include "CountingOutput.h"
#include "FuzzCheck.h"
#include "ReadThrough.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The coroutines' trace records would be most of the work.
    static const bool quiet = [] {
        boost::log::core::get()->set_logging_enabled(false);
        return true;
    }();
    (void)quiet;
    if (size == 0)
        return 0;
    const std::size_t readSize = data[0] & 0x0f;
    const std::size_t bufferSize = 1 + (data[0] >> 4) * 97;
    const std::string_view reply(reinterpret_cast<const char*>(data + 1), size - 1);
    marlo::http::detail::OptionTree options;
    options.put(marlo::http::detail::maxBodyOption, "1048576");
    const auto outcome = marlo::http::test::readThrough(reply, readSize, bufferSize, options, 5000);

    std::size_t total = 0;
    for (const auto& [code, count] : outcome.reads) {
        FUZZ_CHECK(count <= bufferSize);
        if (code == boost::beast::http::error::need_buffer)
            FUZZ_CHECK(count == bufferSize);
        total += count;
    }
    FUZZ_CHECK(total == outcome.body.size());
    FUZZ_CHECK(outcome.body.size() <= 1048576);

    std::string codings;
    bool coded = false;
    for (const auto& field : outcome.fields) {
        if (!marlo::http::HttpHeaderNamesEqual(field.name, "Content-Encoding"))
            continue;
        codings += (coded ? ", " : "") + field.value;
        coded = true;
    }
    if (coded) {
        const auto decoded = boost::make_shared<CountingOutput>();
        constexpr std::uint64_t cap = 1 << 22;
        if (auto decoder = marlo::http::HttpDecompressor::create(codings, decoded, cap)) {
            try {
                decoder->queue(outcome.body.size(), outcome.body.data());
                while (decoder->pending())
                    decoder->decodeSome();
                decoder->flush();
                decoder->finish();
            } catch (...) {
                // Corrupt, cut or oversized bodies are reported by throwing.
            }
        }
        FUZZ_CHECK(decoded->total <= cap);
    }

    marlo::http::HttpCookies cookies;
    marlo::http::ParseHttpCookies(outcome.fields, cookies);
    for (const auto& cookie : cookies)
        FUZZ_CHECK(!cookie.second.empty());
    return 0;
}
