#pragma once

// URL rewrites, redirect resolution, typed header readers and response tests.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <boost/system/error_code.hpp>

#include <marlo/http/HttpHeaders.h>
#include <marlo/http/HttpSimpleResponse.h>

namespace marlo::http {

// Begins with "http://" or "https://" (lower case) and has more after it.
bool IsAbsoluteUrl(const std::string& text);
// The reference joined to the base textually: a reference starting with "/"
// replaces the base's path, any other is appended to the base's directory.
// Throws UriException when the base cannot be parsed.
std::string BuildUrlFromHref(std::string base, std::string href);
// The location resolved against the current URL by RFC 3986 (escapes kept as
// written), after percent-encoding non-ASCII bytes of both. Throws
// UriException when either is no URI (reference).
std::string GetRedirectLocationUrl(const std::string& currentUrl, const std::string& location);
// The first "Location" header's value.
std::string redirectLocation(const HttpHeaders& headers);
// Every run of non-ASCII bytes percent-encoded.
std::string FixUnicodeInUrl(const std::string& text);
// The address as it is logged and reported: without the user name, the
// password and the fragment. Any text will do, well-formed or not: the
// authority is what follows the scheme's "//" up to the next "/" or "?", as
// the URI parser reads it, and everything in it up to its last "@" goes.
std::string RedactedUrl(std::string_view url);
// "https:" before a text that begins with "//".
std::string addSchemeToUrl(std::string text);
// Removes "." and ".." segments in place; throws the text "Can't build Url"
// (a std::string) when a ".." climbs above the first segment.
void RebuildUrl(std::string& url);
// "m.host" to "www.host" and back; texts without such a host stay unchanged.
std::string replaceMobileSubdomainToGlobal(std::string url);
std::string replaceGlobalSubdomainToMobile(std::string url);

struct HttpContentRange {
    std::uint64_t first = 0;
    std::uint64_t last = 0;
    std::uint64_t total = 0;

    bool operator==(const HttpContentRange&) const = default;
};

std::string GetHttpContentType(const HttpHeaders& headers);
// Some "Transfer-Encoding" header is exactly "chunked", in any case.
bool GetChunkedEncoding(const HttpHeaders& headers);
// The first header of that name whose value reads as an unsigned number.
std::optional<std::uint64_t> GetHttpContentSizeOpt(const HttpHeaders& headers, const std::string& name);
std::optional<std::uint64_t> GetHttpContentSizeOpt(const HttpHeaders& headers);
std::uint64_t GetHttpContentSize(const HttpHeaders& headers, std::uint64_t defaultSize);
// "bytes first-last/total"; ranges with "*" give nothing.
std::optional<HttpContentRange> ExtractHttpContentRange(const std::string& text);
std::optional<HttpContentRange> GetHttpContentRange(const HttpHeaders& headers);

// These read only the value of the response's error, whatever its category.
bool IsOk(const HttpSimpleResponse& response);
bool IsCreated(const HttpSimpleResponse& response);
bool IsRedirect(const HttpSimpleResponse& response);
bool IsNotFound(const HttpSimpleResponse& response);
bool IsTooManyRequests(const HttpSimpleResponse& response);
// One log line naming the URL, the error and, when present, the HTTP status.
std::string ErrorMessage(const HttpSimpleResponse& response);
// "name : value" lines.
std::string dbgFormatHeaders(const HttpSimpleResponse& response);

// A TLS peer that closed without close_notify: the normal end of a body.
bool isSslShortRead(const boost::system::error_code& error);

}  // namespace marlo::http
