#include <marlo/http/HttpUtils.h>

#include <algorithm>
#include <charconv>
#include <vector>

#include <boost/asio/ssl/error.hpp>
#include <boost/lexical_cast.hpp>
#include <boost/url/parse.hpp>
#include <boost/url/url_view.hpp>

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <marlo/BoostRegex.h>
#include <marlo/DTStringUtils.h>
#include <marlo/Format.h>
#include <marlo/RegexUtils.h>
#include <marlo/http/HttpUrlEncode.h>
#include <marlo/http/UriHandler.h>

#include "HttpRegexReplace.h"

namespace marlo::http {

namespace {

[[noreturn]] void throwNotAUri(const std::string& text)
{
    throw UriException("Uri part '" + text + "' is incorrect");
}

// The components of a URI reference, still percent-encoded.
struct UriParts {
    std::optional<std::string> scheme;
    std::optional<std::string> authority;
    std::string path;
    std::optional<std::string> query;
    std::optional<std::string> fragment;
};

// Optionals keep "present but empty" apart from "absent": "x?" has an empty query, while "x" has
// none.
UriParts partsOf(const boost::urls::url_view& url)
{
    UriParts parts;
    if (url.has_scheme())
        parts.scheme = std::string(url.scheme());
    if (url.has_authority())
        parts.authority = std::string(url.encoded_authority());
    parts.path = std::string(url.encoded_path());
    if (url.has_query())
        parts.query = std::string(url.encoded_query());
    if (url.has_fragment())
        parts.fragment = std::string(url.encoded_fragment());
    return parts;
}

// RFC 3986 section 5.2.4; ".." above the root vanishes.
std::string removeDotSegments(std::string input)
{
    // For example, "/a/b/../c/./d" gives "/a/c/d": "/a" and "/b" are copied, "/../" drops "/b",
    // "/./" is skipped, and "/c" and "/d" are copied.
    std::string output;
    const auto dropLastSegment = [&output] {
        const auto slash = output.rfind('/');
        output.erase(slash == std::string::npos ? 0 : slash);
    };
    while (!input.empty()) {
        if (input.rfind("../", 0) == 0) {
            input.erase(0, 3);
        } else if (input.rfind("./", 0) == 0) {
            input.erase(0, 2);
        } else if (input.rfind("/./", 0) == 0) {
            input.erase(0, 2);
        } else if (input == "/.") {
            input = "/";
        } else if (input.rfind("/../", 0) == 0) {
            input.erase(0, 3);
            dropLastSegment();
        } else if (input == "/..") {
            input = "/";
            dropLastSegment();
        } else if (input == "." || input == "..") {
            input.clear();
        } else {
            // The next segment runs up to the following '/'. If there is none, end is npos and the
            // rest of the input is copied and consumed.
            const auto end = input.find('/', 1);
            output.append(input, 0, end);
            input.erase(0, end);
        }
    }
    return output;
}

// RFC 3986 section 5.2.2 (strict) and 5.3. Boost.URL 1.81's own resolve
// decodes escapes such as %2F in the path, which names another resource.
std::string resolveReference(const UriParts& base, const UriParts& reference)
{
    UriParts target;
    if (reference.scheme) {
        target = reference;
        target.path = removeDotSegments(reference.path);
    } else {
        if (reference.authority) {
            target.authority = reference.authority;
            target.path = removeDotSegments(reference.path);
            target.query = reference.query;
        } else {
            if (reference.path.empty()) {
                target.path = base.path;
                target.query = reference.query ? reference.query : base.query;
            } else {
                if (reference.path.front() == '/') {
                    target.path = removeDotSegments(reference.path);
                } else if (base.authority && base.path.empty()) {
                    target.path = removeDotSegments("/" + reference.path);
                } else {
                    // The base path is cut after its last '/', so base "/a/b" with reference "c"
                    // gives "/a/c".
                    const auto slash = base.path.rfind('/');
                    const std::string directory = slash == std::string::npos ? std::string() : base.path.substr(0, slash + 1);
                    target.path = removeDotSegments(directory + reference.path);
                }
                target.query = reference.query;
            }
            target.authority = base.authority;
        }
        target.scheme = base.scheme;
        target.fragment = reference.fragment;
    }

    std::string text = *target.scheme + ":";
    if (target.authority)
        text += "//" + *target.authority;
    else if (target.path.rfind("//", 0) == 0)
        text += "/.";  // a path may not pose as an authority
    text += target.path;
    if (target.query)
        text += "?" + *target.query;
    if (target.fragment)
        text += "#" + *target.fragment;
    return text;
}

// Replaces the host's prefix, found by a URI parse; other texts stay as they are.
std::string swapHostPrefix(std::string url, const std::string& from, const std::string& to)
{
    const auto parsed = boost::urls::parse_uri_reference(url);
    if (!parsed || !parsed->has_authority())
        return url;
    const auto host = parsed->encoded_host();
    if (host.substr(0, from.size()) != from)
        return url;
    // The host is a view into url, so its offset locates the prefix for the replace.
    const auto offset = static_cast<std::string::size_type>(host.data() - url.data());
    url.replace(offset, from.size(), to);
    return url;
}

// The whole string must be digits that fit in 64 bits; an overflow or any other character gives
// nullopt.
std::optional<std::uint64_t> toNumber(const std::string& digits)
{
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

// The value of the response's error code is read as the HTTP status, so 0 (no error) counts as OK.
int statusOf(const HttpSimpleResponse& response)
{
    return response.error.value();
}

}  // namespace

bool IsAbsoluteUrl(const std::string& text)
{
    static const std::string pattern = R"(https?:\/\/.+)";
    return GuardedRegexCall(pattern, [&] { return boost::regex_match(text, boost::regex(pattern)); });
}

std::string BuildUrlFromHref(std::string base, std::string href)
{
    if (IsAbsoluteUrl(href))
        return href;

    // An href starting with '/' keeps only the base's scheme and authority; a lone "/" gives the
    // base's root.
    if (!href.empty() && href.front() == '/') {
        UriBuilder builder;
        builder.url(std::move(base)).clearQuery().clearFragment().clearPath().clearResource();
        if (href != "/")
            builder.url(std::move(href));
        return builder()();
    }

    UriBuilder parsed;
    const Uri uri = parsed.url(std::move(base))();
    Uri::Path path = uri.path();
    std::string resource = uri.resource();
    // A base ending in a resource loses that resource; otherwise the last path segment is dropped,
    // so href is joined to the base's directory.
    if (!resource.empty())
        resource.clear();
    else if (!path.empty())
        path.pop_back();
    const Uri parent(uri.scheme(), uri.authority(), std::move(path), std::move(resource), uri.query(), uri.fragment());
    UriBuilder directoryBuilder;
    std::string directory = directoryBuilder.url(parent()).clearQuery().clearFragment()()();
    if (href.empty())
        return directory;
    if (directory.back() != '/')
        directory += '/';
    return directory + href;
}

std::string GetRedirectLocationUrl(const std::string& currentUrl, const std::string& location)
{
    const std::string base = FixUnicodeInUrl(currentUrl);
    const std::string reference = FixUnicodeInUrl(location);
    const auto baseUrl = boost::urls::parse_uri(base);
    if (!baseUrl)
        throwNotAUri(base);
    const auto referenceUrl = boost::urls::parse_uri_reference(reference);
    if (!referenceUrl)
        throwNotAUri(reference);
    return resolveReference(partsOf(*baseUrl), partsOf(*referenceUrl));
}

std::string redirectLocation(const HttpHeaders& headers)
{
    return headers.GetHeader("location");
}

std::string FixUnicodeInUrl(const std::string& text)
{
    static const std::string pattern = R"([^\x00-\x7F]+)";
    // Each run of non-ASCII bytes is percent-encoded as a whole.
    return detail::ReplaceRegex(text, pattern, [](const boost::smatch& match) { return UrlEncode(match.str()); });
}

std::string RedactedUrl(std::string_view url)
{
    std::string text(url.substr(0, url.find('#')));
    // The authority follows the first "//" when nothing before it could end
    // a scheme: no "/" and no "?".
    const std::size_t slashes = text.find("//");
    if (slashes == std::string::npos || text.find_first_of("/?") != slashes)
        return text;
    const std::size_t authority = slashes + 2;
    const std::size_t end = std::min(text.find_first_of("/?", authority), text.size());
    const std::size_t at = text.rfind('@', end - 1);
    if (at != std::string::npos && at >= authority)
        text.erase(authority, at + 1 - authority);
    return text;
}

std::string addSchemeToUrl(std::string text)
{
    if (text.rfind("//", 0) == 0)
        text.insert(0, "https:");
    return text;
}

void RebuildUrl(std::string& url)
{
    const auto separator = url.find("://");
    const std::string::size_type restStart = separator == std::string::npos ? 0 : separator + 3;
    const std::string rest = url.substr(restStart);

    std::vector<std::string> segments;
    if (!rest.empty())
        segments = SplitBySeparator(rest, "/", boost::algorithm::token_compress_off);

    std::vector<std::string> kept;
    for (auto& segment : segments) {
        if (segment == ".")
            continue;
        if (segment == "..") {
            if (kept.empty() || (kept.size() == 1 && kept.front().empty()))
                throw std::string("Can't build Url");
            kept.pop_back();
            continue;
        }
        kept.push_back(std::move(segment));
    }

    std::string rebuilt = url.substr(0, restStart);
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (i > 0)
            rebuilt += '/';
        rebuilt += kept[i];
    }
    url = std::move(rebuilt);
}

std::string replaceMobileSubdomainToGlobal(std::string url)
{
    return swapHostPrefix(std::move(url), "m.", "www.");
}

std::string replaceGlobalSubdomainToMobile(std::string url)
{
    return swapHostPrefix(std::move(url), "www.", "m.");
}

std::string GetHttpContentType(const HttpHeaders& headers)
{
    return headers.GetHeader("Content-Type");
}

bool GetChunkedEncoding(const HttpHeaders& headers)
{
    for (const auto& header : headers) {
        // The value must equal "chunked" as a whole under the header-name comparison, so "gzip,
        // chunked" does not match.
        if (HttpHeaderNamesEqual(header.name, "Transfer-Encoding") && HttpHeaderNamesEqual(header.value, "chunked"))
            return true;
    }
    return false;
}

std::optional<std::uint64_t> GetHttpContentSizeOpt(const HttpHeaders& headers, const std::string& name)
{
    for (const auto& header : headers) {
        if (!HttpHeaderNamesEqual(header.name, name))
            continue;
        try {
            // The first header with this name whose value parses wins; headers with values that do
            // not parse are skipped.
            return boost::lexical_cast<std::uint64_t>(header.value);
        } catch (const boost::bad_lexical_cast&) {
        }
    }
    return std::nullopt;
}

std::optional<std::uint64_t> GetHttpContentSizeOpt(const HttpHeaders& headers)
{
    return GetHttpContentSizeOpt(headers, "Content-Length");
}

std::uint64_t GetHttpContentSize(const HttpHeaders& headers, std::uint64_t defaultSize)
{
    return GetHttpContentSizeOpt(headers).value_or(defaultSize);
}

std::optional<HttpContentRange> ExtractHttpContentRange(const std::string& text)
{
    static const std::string pattern = R"(\s*bytes\s*(\d+)-(\d+)/(\d+))";
    const auto groups = GuardedRegexCall(pattern, [&] {
        return RegexMatchResultToGroupResult(SearchRegexResultsUnsafe(text, pattern));
    });
    if (groups.size() != 3)
        return std::nullopt;
    const auto first = toNumber(groups[0]);
    const auto last = toNumber(groups[1]);
    const auto total = toNumber(groups[2]);
    if (!first || !last || !total)
        return std::nullopt;
    return HttpContentRange{*first, *last, *total};
}

std::optional<HttpContentRange> GetHttpContentRange(const HttpHeaders& headers)
{
    const auto found = headers.Find("Content-Range");
    if (found == headers.end())
        return std::nullopt;
    return ExtractHttpContentRange(found->value);
}

bool IsOk(const HttpSimpleResponse& response)
{
    // Both no error (0) and 200 count as OK.
    return statusOf(response) == 0 || statusOf(response) == 200;
}

bool IsCreated(const HttpSimpleResponse& response)
{
    return statusOf(response) == 201;
}

bool IsRedirect(const HttpSimpleResponse& response)
{
    switch (statusOf(response)) {
    case 301:
    case 302:
    case 303:
    case 307:
    case 308:
        return true;
    default:
        return false;
    }
}

bool IsNotFound(const HttpSimpleResponse& response)
{
    return statusOf(response) == 404;
}

bool IsTooManyRequests(const HttpSimpleResponse& response)
{
    return statusOf(response) == 429;
}

std::string ErrorMessage(const HttpSimpleResponse& response)
{
    std::string message = aux::format_safe("Request to '%1%' failed with error: %2% (%3%).", response.url,
                                           response.error, response.error.message());
    if (response.httpError)
        message += aux::format_safe(" http error: %1% (%2%)", *response.httpError, response.httpError->message());
    return message;
}

std::string dbgFormatHeaders(const HttpSimpleResponse& response)
{
    std::string text;
    for (const auto& header : response.headers)
        text += header.name + " : " + header.value + "\n";
    return text;
}

// True for Asio's stream_truncated, and for OpenSSL's unexpected EOF reason in the SSL category.
bool isSslShortRead(const boost::system::error_code& error)
{
    if (error == boost::asio::ssl::error::stream_truncated)
        return true;
    // OpenSSL's own name for it, should Asio ever pass it through unmapped.
    const auto code = static_cast<unsigned long>(error.value());
    return error.category() == boost::asio::error::get_ssl_category() && ERR_GET_LIB(code) == ERR_LIB_SSL &&
           ERR_GET_REASON(code) == SSL_R_UNEXPECTED_EOF_WHILE_READING;
}

}  // namespace marlo::http
