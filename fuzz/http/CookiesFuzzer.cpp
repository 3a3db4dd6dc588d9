// Set-Cookie values into cookies, and cookies back into a Cookie header. Each
// input line is one Set-Cookie field.

#include <cstddef>
#include <cstdint>
#include <string>

#include <marlo/http/HttpHeaders.h>

#include "FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);

    // Reads the whole input as a single field: whatever it returns, the name holds no '=' and the
    // value no ';'.
    const auto [name, value] = marlo::http::ExtractHttpCookie(input);
    FUZZ_CHECK(name.find('=') == std::string::npos);
    FUZZ_CHECK(value.find(';') == std::string::npos);

    const marlo::http::HttpCookies all = marlo::http::ExtractHttpCookies(input);
    for (const auto& [cookieName, cookieValue] : all) {
        // Cookies with empty values are never reported.
        FUZZ_CHECK(!cookieValue.empty());
        FUZZ_CHECK(cookieName.find('=') == std::string::npos);
    }

    marlo::http::HttpHeaders headers;
    std::string::size_type start = 0;
    // Using <= makes an empty input, or a final newline, still add one empty field.
    while (start <= input.size()) {
        const auto end = input.find('\n', start);
        // The parity of the offset picks the field name's spelling, so both spellings occur. At
        // the last line end is npos, and substr takes the rest of the input.
        headers.add(start % 2 ? "set-cookie" : "Set-Cookie", input.substr(start, end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    // Starts non-empty, so the checks also cover a set that already holds a cookie.
    marlo::http::HttpCookies parsed(marlo::http::HttpCookie{"keep", "1"});
    marlo::http::ParseHttpCookies(headers, parsed);
    for (const auto& cookie : parsed)
        FUZZ_CHECK(!cookie.second.empty());

    const marlo::http::HttpHeaders request = marlo::http::ApplyCookies({{"Accept", "*/*"}}, parsed);
    // ApplyCookies adds a Cookie header next to Accept only when there is at least one cookie.
    FUZZ_CHECK(request.size() == (parsed.empty() ? 1u : 2u));
    FUZZ_CHECK(request.GetHeader("cookie") == marlo::http::UseHttpCookies(parsed));
    return 0;
}
