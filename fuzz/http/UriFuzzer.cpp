// URL texts into the URI builder and back out as text, and redirect targets
// resolved against a base. The first line is a base, the rest a second text
// added to the same builder and resolved as a redirect location.

#include <cstddef>
#include <cstdint>
#include <string>

#include <boost/url/parse.hpp>

#include <marlo/http/HttpUtils.h>
#include <marlo/http/UriHandler.h>

#include "FuzzCheck.h"

namespace {

void checkUri(const marlo::http::Uri& uri)
{
    for (const auto& segment : uri.path())
        FUZZ_CHECK(!segment.empty() && segment != ".");
    const std::string text = uri();
    if (!uri.scheme().empty())
        FUZZ_CHECK(text.rfind(uri.scheme() + "://", 0) == 0);
    else
        FUZZ_CHECK(text.rfind(uri.authority() + "/", 0) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const auto newline = input.find('\n');
    const std::string first = input.substr(0, newline);
    const std::string second = newline == std::string::npos ? std::string() : input.substr(newline + 1);

    marlo::http::UriBuilder builder;
    try {
        builder.url(first);
    } catch (const marlo::http::UriException& error) {
        FUZZ_CHECK(!first.empty() || std::string(error.what()) == "Url is empty");
    }
    checkUri(static_cast<const marlo::http::UriBuilder&>(builder)());
    try {
        builder.url(second);
    } catch (const marlo::http::UriException&) {
    }
    builder.query(second).path(first);
    const marlo::http::Uri uri = builder();
    checkUri(uri);
    // Moving the parts out leaves the builder empty.
    FUZZ_CHECK(static_cast<const marlo::http::UriBuilder&>(builder)()() == "/");

    // What the transfer will fetch must itself be a URI.
    try {
        const std::string target = marlo::http::GetRedirectLocationUrl(first, second);
        FUZZ_CHECK(boost::urls::parse_uri(target).has_value());
        FUZZ_CHECK(marlo::http::GetRedirectLocationUrl(target, "") == target.substr(0, target.find('#')));
    } catch (const marlo::http::UriException&) {
    }
    return 0;
}
