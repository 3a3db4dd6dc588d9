#include <marlo/http/HttpUrlEncode.h>

#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

TEST(UrlEncode, EncodesAllButUnreservedBytes)
{
    struct Case {
        std::string text;
        std::string encoded;
    };
    const Case cases[] = {
        {"a b+c/\xC3\xA4", "a%20b%2Bc%2F%C3%A4"},
        {"A-z_0.9~", "A-z_0.9~"},
        {"?&=%#", "%3F%26%3D%25%23"},
        {std::string("\0\x7F\xFF", 3), "%00%7F%FF"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.encoded);
        EXPECT_EQ(marlo::http::UrlEncode(c.text), c.encoded);
        EXPECT_EQ(marlo::http::UrlDecode(c.encoded), c.text);
    }
}

TEST(UrlDecode, ReadsEscapesLikeStrtol)
{
    struct Case {
        std::string text;
        std::string decoded;
    };
    const Case cases[] = {
        {"a%20b+c", "a b c"},
        {"100%", "100%"},
        {"%4", "%4"},
        {"%zz", std::string(1, '\0')},
        {"%4z", "\x04"},
        {"%-1", "\xFF"},
        {"%41%42", "AB"},
        {"%%41", std::string("\0" "1", 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(marlo::http::UrlDecode(c.text), c.decoded);
    }
}

TEST(UrlEncode, AppendsParametersToAUrl)
{
    const std::map<std::string, std::string> q{{"q", "a b"}};
    EXPECT_EQ(marlo::http::UrlEncode("/path", q), "/path?q=a%20b");
    EXPECT_EQ(marlo::http::UrlEncode("/path?x=1", q), "/path?x=1&q=a%20b");
    EXPECT_EQ(marlo::http::UrlEncode("/path?", q), "/path?&q=a%20b");
    EXPECT_EQ(marlo::http::UrlEncode("/path", std::map<std::string, std::string>{}), "/path");
    EXPECT_EQ(marlo::http::UrlEncodeParameters(std::map<std::string, std::string>{{"a&", "="}, {"b", ""}}),
              "a%26=%3D&b=");
    EXPECT_EQ(marlo::http::UrlEncodeParameters(std::unordered_map<std::string, std::string>{}), "");
    EXPECT_TRUE(marlo::http::UrlHasParameters("x?"));
    EXPECT_FALSE(marlo::http::UrlHasParameters("/a/b"));
}

TEST(DecodeParameters, SplitsAndDecodesInOrder)
{
    struct Case {
        std::string text;
        Pairs expected;
    };
    const Case cases[] = {
        {"a=1&b=%41;c=x+y", {{"a", "1"}, {"b", "A"}, {"c", "x y"}}},
        {"a=1&&b=2", {{"a", "1"}, {"b", "2"}}},
        {"=v", {{"", "v"}}},
        {"k=a=b", {}},
        {"a=1&a=2", {{"a", "1"}, {"a", "2"}}},
        // A bare key gets an empty value; empty pieces are dropped.
        {"flag&x=1", {{"flag", ""}, {"x", "1"}}},
        {"&a=1;", {{"a", "1"}}},
        {"  ", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(marlo::http::DecodeParameters(c.text), c.expected);
    }
}

}  // namespace
