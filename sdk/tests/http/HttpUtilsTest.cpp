#include <marlo/http/HttpUtils.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include <boost/asio/error.hpp>
#include <boost/asio/ssl/error.hpp>
#include <gtest/gtest.h>

#include <marlo/http/HttpErrors.h>
#include <marlo/http/UriHandler.h>

namespace {

using marlo::http::HttpContentRange;
using marlo::http::HttpHeaders;
using marlo::http::HttpSimpleResponse;

struct UrlCase {
    std::string base;
    std::string reference;
    std::string expected;
};

TEST(GetRedirectLocationUrl, ResolvesTheRfc3986Examples)
{
    const std::string base = "http://a/b/c/d;p?q";
    const UrlCase cases[] = {
        // Normal examples.
        {base, "g:h", "g:h"},
        {base, "g", "http://a/b/c/g"},
        {base, "./g", "http://a/b/c/g"},
        {base, "g/", "http://a/b/c/g/"},
        {base, "/g", "http://a/g"},
        {base, "//g", "http://g"},
        {base, "?y", "http://a/b/c/d;p?y"},
        {base, "g?y", "http://a/b/c/g?y"},
        {base, "#s", "http://a/b/c/d;p?q#s"},
        {base, "g#s", "http://a/b/c/g#s"},
        {base, "g?y#s", "http://a/b/c/g?y#s"},
        {base, ";x", "http://a/b/c/;x"},
        {base, "g;x", "http://a/b/c/g;x"},
        {base, "g;x?y#s", "http://a/b/c/g;x?y#s"},
        {base, "", "http://a/b/c/d;p?q"},
        {base, ".", "http://a/b/c/"},
        {base, "./", "http://a/b/c/"},
        {base, "..", "http://a/b/"},
        {base, "../", "http://a/b/"},
        {base, "../g", "http://a/b/g"},
        {base, "../..", "http://a/"},
        {base, "../../", "http://a/"},
        {base, "../../g", "http://a/g"},
        // Abnormal examples.
        {base, "../../../g", "http://a/g"},
        {base, "../../../../g", "http://a/g"},
        {base, "/./g", "http://a/g"},
        {base, "/../g", "http://a/g"},
        {base, "g.", "http://a/b/c/g."},
        {base, ".g", "http://a/b/c/.g"},
        {base, "g..", "http://a/b/c/g.."},
        {base, "..g", "http://a/b/c/..g"},
        {base, "./../g", "http://a/b/g"},
        {base, "./g/.", "http://a/b/c/g/"},
        {base, "g/./h", "http://a/b/c/g/h"},
        {base, "g/../h", "http://a/b/c/h"},
        {base, "g;x=1/./y", "http://a/b/c/g;x=1/y"},
        {base, "g;x=1/../y", "http://a/b/c/y"},
        {base, "g?y/./x", "http://a/b/c/g?y/./x"},
        {base, "g?y/../x", "http://a/b/c/g?y/../x"},
        {base, "g#s/./x", "http://a/b/c/g#s/./x"},
        {base, "g#s/../x", "http://a/b/c/g#s/../x"},
        {base, "http:g", "http:g"},
        {base, "../../../..", "http://a/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reference);
        EXPECT_EQ(marlo::http::GetRedirectLocationUrl(c.base, c.reference), c.expected);
    }
}

TEST(GetRedirectLocationUrl, ResolvesRedirectsOfOtherShapes)
{
    const UrlCase cases[] = {
        {"ftp://h/a/b.html", "c.html", "ftp://h/a/c.html"},
        {"ftp://h/a/b.html", "/x/../y.html", "ftp://h/y.html"},
        {"ftp://h/a/b/", "c", "ftp://h/a/b/c"},
        {"ftp://h/a/b/", "//other/p", "ftp://other/p"},
        {"ftp://h/a/b/", "HTTPS://x/y", "HTTPS://x/y"},
        {"http://127.0.0.1:8080/a?x=1", "https://127.0.0.1/b", "https://127.0.0.1/b"},
        // Non-ASCII bytes arrive percent-encoded, in the base too.
        {"http://h/a/", "\xC3\xBC/\xE2\x82\xAC?q=\xC3\xA4", "http://h/a/%C3%BC/%E2%82%AC?q=%C3%A4"},
        {"http://h/\xC3\xA4/x", "y", "http://h/%C3%A4/y"},
        // Escapes stay as written: %2F inside a segment is not a separator.
        {"http://h/a", "/x%2Fy?a=%26", "http://h/x%2Fy?a=%26"},
        {"http://h/a%2Fb/c", "d%41", "http://h/a%2Fb/d%41"},
        {"http://h", "g", "http://h/g"},
        {"http://h?q", "#f", "http://h?q#f"},
        {"file:/a/b", "../../..//x", "file:/.//x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.base + " + " + c.reference);
        EXPECT_EQ(marlo::http::GetRedirectLocationUrl(c.base, c.reference), c.expected);
    }
}

TEST(GetRedirectLocationUrl, RejectsTextsThatAreNoUri)
{
    const UrlCase cases[] = {
        {"http://h/a", "a b", ""},
        {"http://h/a", "http://h/%zz", ""},
        {"/relative/base", "g", ""},
        {"", "g", ""},
        {"http://h/a b", "g", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.base + " + " + c.reference);
        EXPECT_THROW(marlo::http::GetRedirectLocationUrl(c.base, c.reference), marlo::http::UriException);
    }
}

TEST(BuildUrlFromHref, JoinsTextually)
{
    const UrlCase cases[] = {
        {"ftp://h/a/b.html", "c.html", "ftp://h/a/c.html"},
        {"ftp://h/a/b.html", "/x/../y.html", "ftp://h/y.html"},
        {"ftp://h/a/b.html", "https://x/p", "https://x/p"},
        // The base's last directory goes too.
        {"ftp://h/a/b/", "c", "ftp://h/a/c"},
        {"ftp://h/a/b/", "//other/p", "ftp://h/other/p"},
        {"ftp://h/a/b/", "HTTPS://x/y", "ftp://h/a/HTTPS://x/y"},
        {"ftp://h/a/b.html?x=1#f", "", "ftp://h/a/"},
        {"ftp://h/a/b.html?x=1#f", "/", "ftp://h/"},
        {"ftp://h/a/b.html", "../c", "ftp://h/a/../c"},
        {"ftp://h/a/b.html", "/p?q=1#top", "ftp://h/p?q=1#top"},
        {"ftp://h", "x", "ftp://h/x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.base + " + " + c.reference);
        EXPECT_EQ(marlo::http::BuildUrlFromHref(c.base, c.reference), c.expected);
    }
    EXPECT_THROW(marlo::http::BuildUrlFromHref("", "x"), marlo::http::UriException);
    EXPECT_THROW(marlo::http::BuildUrlFromHref("ftp://h/p#a#b", "/x"), marlo::http::UriException);
}

TEST(UrlRewrites, SchemesDotSegmentsAndNonAscii)
{
    EXPECT_TRUE(marlo::http::IsAbsoluteUrl("http://h"));
    EXPECT_TRUE(marlo::http::IsAbsoluteUrl("https://h/p"));
    EXPECT_FALSE(marlo::http::IsAbsoluteUrl("https://"));
    EXPECT_FALSE(marlo::http::IsAbsoluteUrl("HTTP://h"));
    EXPECT_FALSE(marlo::http::IsAbsoluteUrl("ftp://h"));
    EXPECT_FALSE(marlo::http::IsAbsoluteUrl(" http://h"));

    EXPECT_EQ(marlo::http::addSchemeToUrl("//h/p"), "https://h/p");
    EXPECT_EQ(marlo::http::addSchemeToUrl("/p"), "/p");

    EXPECT_EQ(marlo::http::FixUnicodeInUrl("http://h/\xC3\xA4 b\xE2\x82\xAC"), "http://h/%C3%A4 b%E2%82%AC");
    EXPECT_EQ(marlo::http::FixUnicodeInUrl("plain text"), "plain text");
    EXPECT_EQ(marlo::http::FixUnicodeInUrl(""), "");

    struct Case {
        std::string url;
        std::string rebuilt;
    };
    const Case cases[] = {
        {"ftp://h/a/./b/../c/", "ftp://h/a/c/"},
        {"ftp://h/../x", "ftp://x"},
        {"ftp://h/..", "ftp://"},
        {"a//b/./", "a//b/"},
        {"ftp://h/a?x=/../y", "ftp://h/y"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        std::string url = c.url;
        marlo::http::RebuildUrl(url);
        EXPECT_EQ(url, c.rebuilt);
    }
    for (const std::string bad : {"../x", "/../x", "ftp://h/a/../../../x", "ftp://.."}) {
        SCOPED_TRACE(bad);
        std::string url = bad;
        try {
            marlo::http::RebuildUrl(url);
            ADD_FAILURE() << "nothing thrown";
        } catch (const std::string& text) {
            EXPECT_EQ(text, "Can't build Url");
        }
        EXPECT_EQ(url, bad);
    }
}

TEST(UrlRewrites, RedactedUrlDropsCredentialsAndFragment)
{
    struct Case {
        std::string url;
        std::string redacted;
    };
    const Case cases[] = {
        {"http://user:s3cret@127.0.0.1:8080/a/b?x=1#part", "http://127.0.0.1:8080/a/b?x=1"},
        {"https://user@h/", "https://h/"},
        {"HTTP://u:p@h", "HTTP://h"},
        {"http://u:p@ss:w@rd@h/p", "http://h/p"},
        {"http://u:p@[::1]:80/", "http://[::1]:80/"},
        {"//u:p@h/p", "//h/p"},
        {"http://h/a@b?c=@d", "http://h/a@b?c=@d"},
        {"http://u:p@h?q", "http://h?q"},
        {"http://h#u:p@x", "http://h"},
        {"mailto:someone@h.test", "mailto:someone@h.test"},
        {"file:///tmp/a@b.xml", "file:///tmp/a@b.xml"},
        {"no scheme://u:p@h/", "no scheme://h/"},
        {"not a url @ all", "not a url @ all"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(marlo::http::RedactedUrl(c.url), c.redacted);
    }
}

TEST(UrlRewrites, HostPrefixSwaps)
{
    struct Case {
        std::string url;
        std::string global;
        std::string mobile;
    };
    const Case cases[] = {
        {"https://m.example.com/p", "https://www.example.com/p", "https://m.example.com/p"},
        {"https://www.example.com/m.x", "https://www.example.com/m.x", "https://m.example.com/m.x"},
        {"https://example.com/www.x", "https://example.com/www.x", "https://example.com/www.x"},
        // The host is swapped, not an earlier "m." of the text.
        {"custom.app://m.site/", "custom.app://www.site/", "custom.app://m.site/"},
        {"//www.site/p", "//www.site/p", "//m.site/p"},
        {"no url at all", "no url at all", "no url at all"},
        {"m.site/p", "m.site/p", "m.site/p"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(marlo::http::replaceMobileSubdomainToGlobal(c.url), c.global);
        EXPECT_EQ(marlo::http::replaceGlobalSubdomainToMobile(c.url), c.mobile);
    }
}

TEST(HeaderReaders, TypedValues)
{
    const HttpHeaders headers{{"content-type", "text/html"}, {"Content-Type", "x"}, {"Location", "/next"}};
    EXPECT_EQ(marlo::http::GetHttpContentType(headers), "text/html");
    EXPECT_EQ(marlo::http::redirectLocation(headers), "/next");
    EXPECT_EQ(marlo::http::redirectLocation({}), "");

    EXPECT_TRUE(marlo::http::GetChunkedEncoding({{"Transfer-Encoding", "gzip"}, {"transfer-encoding", "CHUNKED"}}));
    EXPECT_FALSE(marlo::http::GetChunkedEncoding({{"Transfer-Encoding", "gzip, chunked"}}));
    EXPECT_FALSE(marlo::http::GetChunkedEncoding({{"Content-Encoding", "chunked"}}));

    struct SizeCase {
        HttpHeaders headers;
        std::optional<std::uint64_t> size;
    };
    const SizeCase sizes[] = {
        {{{"Content-Length", "12"}}, 12},
        {{{"Content-Length", "12 "}}, std::nullopt},
        {{{"Content-Length", " 12"}}, std::nullopt},
        {{{"Content-Length", "-1"}}, std::numeric_limits<std::uint64_t>::max()},
        {{{"Content-Length", "+7"}}, 7},
        {{{"Content-Length", "x"}, {"content-length", "5"}}, 5},
        {{{"Content-Length", "18446744073709551616"}}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const auto& c : sizes) {
        EXPECT_EQ(marlo::http::GetHttpContentSizeOpt(c.headers), c.size);
        EXPECT_EQ(marlo::http::GetHttpContentSize(c.headers, 99), c.size.value_or(99));
    }
    EXPECT_EQ(marlo::http::GetHttpContentSizeOpt({{"X-Size", "3"}}, "x-size"), 3u);

    struct RangeCase {
        std::string text;
        std::optional<HttpContentRange> range;
    };
    const RangeCase ranges[] = {
        {"bytes 0-99/1000", HttpContentRange{0, 99, 1000}},
        {"  bytes 5-6/7 tail", HttpContentRange{5, 6, 7}},
        {"bytes */1000", std::nullopt},
        {"bytes 0-99/*", std::nullopt},
        {"bytes 0-99/99999999999999999999", std::nullopt},
        {"items 0-1/2", std::nullopt},
    };
    for (const auto& c : ranges) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(marlo::http::ExtractHttpContentRange(c.text), c.range);
    }
    // Only the first Content-Range counts.
    EXPECT_EQ(marlo::http::GetHttpContentRange({{"Content-Range", "bytes */9"}, {"Content-Range", "bytes 0-1/9"}}),
              std::nullopt);
    EXPECT_EQ(marlo::http::GetHttpContentRange({{"content-range", "bytes 1-2/9"}}), (HttpContentRange{1, 2, 9}));
}

TEST(ResponseTests, StatusPredicates)
{
    struct Case {
        boost::system::error_code error;
        bool ok, created, redirect, notFound, tooMany;
    };
    const auto http = [](int value) { return boost::system::error_code(value, marlo::http::get_http_error_category()); };
    const Case cases[] = {
        {{}, true, false, false, false, false},
        {http(200), true, false, false, false, false},
        {http(204), false, false, false, false, false},
        {http(201), false, true, false, false, false},
        {http(301), false, false, true, false, false},
        {http(308), false, false, true, false, false},
        {http(300), false, false, false, false, false},
        {http(304), false, false, false, false, false},
        {http(404), false, false, false, true, false},
        {http(429), false, false, false, false, true},
        // Only the value is read.
        {boost::asio::error::connection_refused, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error.to_string());
        HttpSimpleResponse response;
        response.error = c.error;
        EXPECT_EQ(marlo::http::IsOk(response), c.ok);
        EXPECT_EQ(marlo::http::IsCreated(response), c.created);
        EXPECT_EQ(marlo::http::IsRedirect(response), c.redirect);
        EXPECT_EQ(marlo::http::IsNotFound(response), c.notFound);
        EXPECT_EQ(marlo::http::IsTooManyRequests(response), c.tooMany);
    }
}

TEST(ResponseTests, ErrorMessageAndHeaderDump)
{
    HttpSimpleResponse response;
    response.url = "http://127.0.0.1/missing";
    response.error = marlo::http::make_error_code(boost::beast::http::status::not_found);
    response.httpError = response.error;
    response.headers = {{"Server", "t"}, {"Content-Length", "0"}};
    EXPECT_EQ(marlo::http::ErrorMessage(response),
              "Request to 'http://127.0.0.1/missing' failed with error: marlo.http:404 (Not Found)."
              " http error: marlo.http:404 (Not Found)");
    EXPECT_EQ(marlo::http::dbgFormatHeaders(response), "Server : t\nContent-Length : 0\n");

    HttpSimpleResponse refused;
    refused.url = "http://127.0.0.1:1/";
    refused.error = boost::system::errc::make_error_code(boost::system::errc::operation_canceled);
    EXPECT_EQ(marlo::http::ErrorMessage(refused),
              "Request to 'http://127.0.0.1:1/' failed with error: generic:125 (Operation canceled).");
}

TEST(ResponseTests, SslShortRead)
{
    EXPECT_TRUE(marlo::http::isSslShortRead(boost::asio::ssl::error::stream_truncated));
    EXPECT_TRUE(marlo::http::isSslShortRead({1, boost::asio::ssl::error::get_stream_category()}));
    EXPECT_FALSE(marlo::http::isSslShortRead(boost::asio::error::eof));
    EXPECT_FALSE(marlo::http::isSslShortRead({1, boost::system::generic_category()}));
    EXPECT_FALSE(marlo::http::isSslShortRead({}));
}

}  // namespace
