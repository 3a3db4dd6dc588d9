#include <marlo/http/UriHandler.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using marlo::http::Uri;
using marlo::http::UriBuilder;
using marlo::http::UriException;
using marlo::http::UriHandler;
using Path = std::vector<std::string>;

Uri parse(const std::string& text)
{
    UriBuilder builder;
    builder.url(text);
    return builder();
}

std::string thrownBy(const std::string& text)
{
    try {
        parse(text);
    } catch (const UriException& error) {
        return error.what();
    }
    return "<nothing thrown>";
}

TEST(UriBuilder, SplitsAUrlIntoItsParts)
{
    struct Case {
        std::string text;
        std::string scheme;
        std::string authority;
        Path path;
        std::string resource;
        Uri::Query query;
        std::string fragment;
        std::string rendered;
    };
    const Case cases[] = {
        {"ftp://h/a/b/file.html?x=1#top", "ftp", "h", {"a", "b"}, "file.html", {{"x", "1"}}, "top",
         "ftp://h/a/b/file.html?x=1#top"},
        {"ftp://h", "ftp", "h", {}, "", {}, "", "ftp://h/"},
        {"ftp://h/", "ftp", "h", {}, "", {}, "", "ftp://h/"},
        {"ftp://h/dir/", "ftp", "h", {"dir"}, "", {}, "", "ftp://h/dir/"},
        {"ftp://h/a/./b/../c.html", "ftp", "h", {"a"}, "c.html", {}, "", "ftp://h/a/c.html"},
        {"http://h//a///b", "http", "h", {"a"}, "b", {}, "", "http://h/a/b"},
        {"HTTP://Host:81/%41", "HTTP", "Host:81", {}, "%41", {}, "", "HTTP://Host:81/%41"},
        {"http://h/p  ", "http", "h", {}, "p", {}, "", "http://h/p"},
        // No scheme: the first segment is the authority while none is held.
        {"site/page", "", "site", {}, "page", {}, "", "site/page"},
        {"page.html", "", "page.html", {}, "", {}, "", "page.html/"},
        {"/a/b", "", "", {"a"}, "b", {}, "", "/a/b"},
        {"../x", "", "", {".."}, "x", {}, "", "/../x"},
        {"x/#", "", "x", {}, "", {}, "", "x/"},
        {"ftp://h/p?", "ftp", "h", {}, "p", {}, "", "ftp://h/p"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Uri uri = parse(c.text);
        EXPECT_EQ(uri.scheme(), c.scheme);
        EXPECT_EQ(uri.authority(), c.authority);
        EXPECT_EQ(uri.path(), c.path);
        EXPECT_EQ(uri.resource(), c.resource);
        EXPECT_EQ(uri.query(), c.query);
        EXPECT_EQ(uri.fragment(), c.fragment);
        EXPECT_EQ(uri(), c.rendered);
        EXPECT_EQ(uri.isValid(), !c.scheme.empty() && !c.authority.empty());
    }
}

TEST(UriBuilder, RejectsMalformedTexts)
{
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"", "Url is empty"},
        {"://h", "Uri part '://h' is incorrect"},
        {"ftp://a://b", "Uri part 'ftp://a://b' is incorrect"},
        {"ftp://h/p#a#b", "Uri part 'h/p#a#b' is incorrect"},
        {"h/p?a?b#f", "Uri part 'h/p?a?b' is incorrect"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(thrownBy(c.text), c.message);
    }

    // Nothing is rolled back, and an empty text changes nothing.
    UriBuilder builder;
    builder.url("ftp://h/a");
    EXPECT_THROW(builder.url(""), UriException);
    EXPECT_THROW(builder.url("https://x/p#a#b"), UriException);
    EXPECT_EQ(builder()(), "https://h/a");
}

TEST(UriBuilder, ParsesQueryTexts)
{
    struct Case {
        std::string text;
        Uri::Query expected;
    };
    const Case cases[] = {
        {"a=1&b&=c&d=x=y;a=2", {{"a", "1"}, {"b", ""}}},
        {" k==v ", {{"k", "v"}}},
        {"a=%41+b", {{"a", "%41+b"}}},
        {"&&;", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        UriBuilder builder;
        builder.query(c.text);
        EXPECT_EQ(builder().query(), c.expected);
    }

    UriBuilder builder;
    builder.url("ftp://h/p?a=1&b=2").query("a=3").query(Uri::Query{{"c", "4"}}).removeQueryParameter("b");
    EXPECT_EQ(builder().query(), (Uri::Query{{"a", "3"}, {"c", "4"}}));

    UriBuilder single;
    single.url("ftp://h/p?flag");
    EXPECT_EQ(single()(), "ftp://h/p?flag");
}

TEST(UriBuilder, SettersAndClearers)
{
    UriBuilder builder;
    builder.scheme("https").authority("h").path(" a//b/ ").path(Path{"", "c"}).resource("r").fragment("f");
    const Path extra{"d", "", "e"};
    builder.path(extra.begin(), extra.end());
    EXPECT_EQ(static_cast<const UriBuilder&>(builder)()(), "https://h/a/b/c/d/e/r#f");
    builder.clearPath().clearResource().clearFragment().clearQuery();
    EXPECT_EQ(builder()(), "https://h/");
    // The moving form leaves an empty builder behind.
    EXPECT_EQ(builder()(), "/");
}

TEST(Uri, SimplifyPathKeepsUnmatchedParentSegments)
{
    struct Case {
        Path path;
        Path expected;
    };
    const Case cases[] = {
        {{"a", ".", "b", "..", "c"}, {"a", "c"}},
        {{"..", "x"}, {"..", "x"}},
        {{"a", "..", "..", "b"}, {"..", "b"}},
        {{"..", "..", "a", ".."}, {"..", ".."}},
        {{"", ".", ""}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Uri::simplifyPath(c.path), c.expected);
    EXPECT_EQ(Uri("s", "h", {"..", "x"}, "", {}, "")(), "s://h/../x/");
}

TEST(UriHandler, CombinesSeveralTexts)
{
    struct Case {
        std::string first;
        std::string second;
        std::string expected;
    };
    const Case cases[] = {
        {"ftp://h/a/", "b/c.html", "ftp://h/a/b/c.html"},
        {"ftp://h/a/", "https://x/y", "https://x/a/y"},
        {"ftp://h/a/", "/z?q", "ftp://h/a/z?q"},
        {"ftp://h/a/x.html", "#frag", "ftp://h/a/x.html#frag"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first + " + " + c.second);
        UriHandler handler(c.first);
        EXPECT_EQ(handler.addUrl(c.second)(), c.expected);
    }
    UriHandler handler("ftp://h/a/b.html?x=1#f");
    EXPECT_EQ(handler.clearPath().clearQuery().clearFragment()(), "ftp://h/b.html");
    EXPECT_EQ(handler.clearResource()(), "ftp://h/");
    EXPECT_THROW(UriHandler(""), UriException);
}

}  // namespace
