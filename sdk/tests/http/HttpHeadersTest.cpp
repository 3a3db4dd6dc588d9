/*
 * Tests the header list and cookie map of the HTTP client. It covers case-insensitive header
 * lookup and update, merging header lists, folding cookies into a Cookie header, and reading
 * cookies from Set-Cookie text and response headers. Headers form an ordered list that may hold
 * several entries of one name, so most cases check which entry a call picks or changes. The cookie
 * reader is checked against a regex pattern in three ways: hand-picked cases, every short text
 * over a small alphabet, and very long inputs that must still finish.
 */
#include <marlo/http/HttpHeaders.h>

#include <marlo/BoostRegex.h>
#include <marlo/RegexUtils.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using marlo::http::HttpCookie;
using marlo::http::HttpCookies;
using marlo::http::HttpHeader;
using marlo::http::HttpHeaders;

// Builds expected cookies through SetCookie so they obey the same rules as the code under test,
// including that a pair with an empty value is not stored.
HttpCookies cookiesOf(std::initializer_list<HttpCookie> pairs)
{
    HttpCookies cookies;
    for (const auto& pair : pairs)
        cookies.SetCookie(pair);
    return cookies;
}

TEST(HttpHeaders, LookupIgnoresCaseAndTakesTheFirst)
{
    const HttpHeaders headers{{"Accept", "text/html"}, {"ACCEPT", "*/*"}, {"X-Id", "7"}};
    EXPECT_EQ(headers.GetHeader("accept"), "text/html");
    EXPECT_EQ(marlo::http::GetHttpHeaderValue(headers, "x-ID"), "7");
    EXPECT_EQ(headers.GetHeader("Accept-Language"), "");
    // Same letters, different length.
    EXPECT_EQ(headers.GetHeader("Accep"), "");
    EXPECT_EQ(headers.Find("nope"), headers.end());
    // Find returns an iterator into the list in insertion order; a distance of 2 means X-Id is the
    // third entry.
    EXPECT_EQ(headers.Find("x-id") - headers.begin(), 2);
}

TEST(HttpHeaders, IndexingSetsTheFirstOrAppends)
{
    HttpHeaders headers{{"user-agent", "A"}, {"User-Agent", "B"}};
    // operator[] overwrites only the value of the first case-insensitive match and keeps that
    // entry's spelling; a name with no match, Host here, is appended at the end.
    headers["USER-AGENT"] = "C";
    headers["Host"] = "h";
    const HttpHeaders expected{{"user-agent", "C"}, {"User-Agent", "B"}, {"Host", "h"}};
    EXPECT_EQ(headers, expected);
}

TEST(HttpHeaders, MergeReplacesByNameOrAppends)
{
    struct Case {
        const char* what;
        HttpHeaders base;
        HttpHeaders other;
        HttpHeaders expected;
    };
    // Each case runs through both operator+ and ApplyHeaders, which must agree. For each header in
    // other, the first namesake in base takes the new value but keeps its spelling and place, and
    // unmatched names are appended. In the first case, X-A is appended and then x-a matches it,
    // leaving one X-A with value 2.
    const Case cases[] = {
        {"two of one name collapse", {}, {{"X-A", "1"}, {"x-a", "2"}}, {{"X-A", "2"}}},
        {"replaced value keeps name and place",
         {{"accept", "a"}, {"Host", "h"}},
         {{"Accept", "b"}, {"Range", "r"}},
         {{"accept", "b"}, {"Host", "h"}, {"Range", "r"}}},
        {"only the first namesake changes",
         {{"Set-Cookie", "a"}, {"Set-Cookie", "b"}},
         {{"set-cookie", "c"}},
         {{"Set-Cookie", "c"}, {"Set-Cookie", "b"}}},
        {"empty other", {{"A", "1"}}, {}, {{"A", "1"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.base + c.other, c.expected);
        HttpHeaders applied = c.base;
        marlo::http::ApplyHeaders(applied, c.other);
        EXPECT_EQ(applied, c.expected);
    }
    HttpHeaders self{{"A", "1"}, {"B", "2"}};
    // Adding a list to itself changes nothing: every name already exists, so each value is written
    // over itself and nothing is appended.
    self += self;
    EXPECT_EQ(self, (HttpHeaders{{"A", "1"}, {"B", "2"}}));
}

TEST(HttpHeaders, ApplyCookiesJoinsIntoTheCookieHeader)
{
    struct Case {
        const char* what;
        HttpHeaders headers;
        HttpCookies cookies;
        HttpHeaders expected;
    };
    // Cookies are joined as name=value separated by "; ". A Cookie header in any case is extended
    // in place, with no separator when its value was empty. Otherwise one Cookie header is
    // appended, and with no cookies the headers come back unchanged.
    const Case cases[] = {
        {"joined after existing", {{"Cookie", "a=1"}}, cookiesOf({{"b", "2"}}), {{"Cookie", "a=1; b=2"}}},
        {"empty existing leaves no separator",
         {{"cookie", ""}},
         cookiesOf({{"b", "2"}}),
         {{"cookie", "b=2"}}},
        {"appended when missing", {{"Accept", "*/*"}}, cookiesOf({{"sid", "1"}}), {{"Accept", "*/*"}, {"Cookie", "sid=1"}}},
        {"no cookies, no header", {{"Accept", "*/*"}}, {}, {{"Accept", "*/*"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The member form is called on a const list, so it returns a new list instead of changing
        // its own.
        EXPECT_EQ(c.headers.ApplyCookies(c.cookies), c.expected);
        EXPECT_EQ(marlo::http::ApplyCookies(c.headers, c.cookies), c.expected);
    }
}

TEST(HttpHeaders, RegexLookupReturnsTheWholeValueWhoseGroupMatched)
{
    // The regex lookup scans the Link entries, in any case, in order. It returns the whole value
    // of the first entry whose capture group matched: the first entry has rel=prev, so the second,
    // <b>, wins over the third.
    const HttpHeaders headers{{"Link", "<a>; rel=prev"}, {"link", "<b>; rel=next"}, {"Link", "<c>; rel=next"}};
    EXPECT_EQ(headers.GetHeaderRegex("LINK", "rel=(next)"), "<b>; rel=next");
    EXPECT_EQ(marlo::http::GetHttpHeaderValueRegex(headers, "Link", "rel=(up)"), "");
    // A group that matches nothing does not count.
    EXPECT_EQ(headers.GetHeaderRegex("Link", "rel=(x?)prev"), "");
    // A malformed pattern raises the regex error instead of giving an empty result.
    EXPECT_THROW(headers.GetHeaderRegex("Link", "(unclosed"), marlo::CurrentRegexError);
}

TEST(HttpCookies, EmptyValueRemoves)
{
    // An empty value erases the name. A missing name reads as nullopt from GetValueOpt but as an
    // empty string from GetValue. "A" and "a" are distinct names, so clearing "a" leaves "A".
    HttpCookies cookies(HttpCookie{"a", "1"});
    cookies.SetCookie("b", "");
    EXPECT_EQ(cookies.size(), 1u);
    EXPECT_EQ(cookies.GetValueOpt("b"), std::nullopt);
    EXPECT_EQ(cookies.GetValue("b"), "");
    cookies.SetCookie("A", "2");  // names keep their case
    cookies.SetCookie("a", "");
    EXPECT_EQ(cookies, cookiesOf({{"A", "2"}}));
    EXPECT_TRUE(HttpCookies(HttpCookie{"x", ""}).empty());

    // On merge the right side wins for a shared name, so b becomes 3.
    const HttpCookies merged = cookiesOf({{"a", "1"}, {"b", "2"}}) + cookiesOf({{"b", "3"}, {"c", "4"}});
    EXPECT_EQ(merged, cookiesOf({{"a", "1"}, {"b", "3"}, {"c", "4"}}));
    HttpCookies target = cookiesOf({{"a", "1"}});
    marlo::http::MergeCookies(target, cookiesOf({{"b", "2"}}));
    EXPECT_EQ(target.GetValueOpt("b"), "2");
}

TEST(HttpCookies, UseHttpCookiesJoinsPairs)
{
    EXPECT_EQ(marlo::http::UseHttpCookies({}), "");
    EXPECT_EQ(marlo::http::UseHttpCookies(cookiesOf({{"sid", "x y"}})), "sid=x y");
    const std::string two = marlo::http::UseHttpCookies(cookiesOf({{"a", "1"}, {"b", "2"}}));
    // The order of pairs is not fixed, so with two cookies either order passes.
    EXPECT_TRUE(two == "a=1; b=2" || two == "b=2; a=1") << two;
}

TEST(HttpCookies, ExtractOneFromSetCookie)
{
    struct Case {
        std::string text;
        HttpCookie expected;
    };
    // Each row traces the reader: leading blanks are skipped, the name runs to the first '=', and
    // the value runs to the next ';' or the end. A value of exactly two double quotes reads as
    // empty, while a quoted non-empty value keeps its quotes. Text with no '=' gives an empty name
    // and value.
    const Case cases[] = {
        {"id=abc; Path=/; HttpOnly", {"id", "abc"}},
        // No attributes: the end of the text ends the value.
        {"id=5", {"id", "5"}},
        {"  id=  5", {"id", "5"}},
        {"sid=; Max-Age=0", {"sid", ""}},
        {"sid=\"\";", {"sid", ""}},
        {"sid=\"x\";", {"sid", "\"x\""}},
        // Space before "=" stays in the name, trailing space in the value.
        {"a =1 ;", {"a ", "1 "}},
        {"a=b=c", {"a", "b=c"}},
        // Leading "=" is skipped; a name keeps one character even if blank.
        {"==a=1;", {"a", "1"}},
        {"  =x;", {" ", "x"}},
        {"a; b=1", {"a; b", "1"}},
        {"no pair here", {"", ""}},
        {"", {"", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(marlo::http::ExtractHttpCookie(c.text), c.expected);
    }
}

TEST(HttpCookies, ExtractAllFromText)
{
    struct Case {
        std::string text;
        HttpCookies expected;
    };
    // Every pair found is applied in order through SetCookie, so a later value replaces an earlier
    // one and an empty or "" value deletes it. In the third row a is set and then removed, and b
    // is never stored. In the fifth row the fragment ";=" reads as name ";" with an empty value,
    // which adds nothing.
    const Case cases[] = {
        {"a=1; b=2; c=3", cookiesOf({{"a", "1"}, {"b", "2"}, {"c", "3"}})},
        {"a=1; b=2; c=3;", cookiesOf({{"a", "1"}, {"b", "2"}, {"c", "3"}})},
        {"a=1; a=; b=\"\"", cookiesOf({})},
        {"a=1; a=22", cookiesOf({{"a", "22"}})},
        {"a=1;;=;b=2", cookiesOf({{"a", "1"}, {"b", "2"}})},
        {"", cookiesOf({})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(marlo::http::ExtractHttpCookies(c.text), c.expected);
    }
}

TEST(HttpCookies, ParseResponseHeaders)
{
    struct Case {
        const char* what;
        HttpCookies before;
        HttpHeaders headers;
        HttpCookies expected;
    };
    // Only headers named Set-Cookie, in any case, are read, and each gives at most one pair. When
    // one response sets a name twice, the longest value is kept whatever the order, so an empty
    // removal loses to sid=new. "garbage" has no '=' and yields nothing.
    const Case cases[] = {
        {"longest value wins whatever the order",
         {},
         {{"Set-Cookie", "id=abc; Path=/"}, {"set-cookie", "id=abcdef; Path=/"}},
         cookiesOf({{"id", "abcdef"}})},
        {"longest value wins, reversed",
         {},
         {{"Set-Cookie", "id=abcdef; Path=/"}, {"SET-COOKIE", "id=abc; Path=/"}},
         cookiesOf({{"id", "abcdef"}})},
        {"value without attributes", {}, {{"Set-Cookie", "id=5"}}, cookiesOf({{"id", "5"}})},
        {"removals", cookiesOf({{"sid", "1"}, {"tok", "2"}, {"keep", "3"}}),
         {{"Set-Cookie", "sid=; Max-Age=0"}, {"Set-Cookie", "tok=\"\";"}},
         cookiesOf({{"keep", "3"}})},
        {"a removal loses to a value of the same response",
         cookiesOf({{"sid", "1"}}),
         {{"Set-Cookie", "sid=new"}, {"Set-Cookie", "sid="}},
         cookiesOf({{"sid", "new"}})},
        {"other headers and near names ignored",
         {},
         {{"Set-Cookie2", "a=1"}, {"Cookie", "b=2"}, {"Set-Cookie", "garbage"}},
         cookiesOf({})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HttpCookies cookies = c.before;
        marlo::http::ParseHttpCookies(c.headers, cookies);
        EXPECT_EQ(cookies, c.expected);
        // The overload that returns a fresh map can only be compared when there were no cookies
        // before.
        if (c.before.empty()) {
            EXPECT_EQ(marlo::http::ParseHttpCookies(c.headers), c.expected);
        }
    }
}

// The pattern the cookie reader has always followed, run by the regex engine:
// the reader must give what it gives on every short text.
TEST(HttpCookies, ReaderAgreesWithTheCookiePatternOnEveryShortText)
{
    // Builds every text of length 0 to 6 over the six-character alphabet, 55987 texts in all. Both
    // readers must match this pattern on each text, with a "" value read as empty as the readers
    // do.
    const boost::regex pattern(R"(\s*([^=]+)\s*=\s*([^;]*)(?:;|\z))");
    const std::string alphabet = " =;a\"\t";
    std::string text;
    std::vector<std::size_t> digits;
    for (std::size_t length = 0; length <= 6; ++length) {
        digits.assign(length, 0);
        for (;;) {
            text.clear();
            for (auto d : digits)
                text += alphabet[d];
            boost::smatch match;
            HttpCookie expected;
            if (boost::regex_search(text, match, pattern))
                expected = {match[1].str(), match[2].str() == "\"\"" ? std::string() : match[2].str()};
            ASSERT_EQ(marlo::http::ExtractHttpCookie(text), expected) << "text: '" << text << "'";

            HttpCookies all;
            for (boost::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it)
                all.SetCookie((*it)[1].str(), (*it)[2].str() == "\"\"" ? std::string() : (*it)[2].str());
            ASSERT_EQ(marlo::http::ExtractHttpCookies(text), all) << "text: '" << text << "'";

            // digits counts in base 6 with the lowest digit first: bump the lowest digit and carry
            // zeros upward. When the carry runs off the end, every text of this length has been
            // visited. For length 0 the loop stops after the single empty text.
            std::size_t i = 0;
            while (i < length && ++digits[i] == alphabet.size())
                digits[i++] = 0;
            if (i == length)
                break;
        }
    }
}

// Blanks that made the backtracking pattern give up: the reader takes them in
// one pass, whatever their number.
TEST(HttpCookies, LongRunsOfBlanksAreRead)
{
    const std::string blanks(10000, ' ');
    // With no '=' anywhere, the 10000 blanks after "id" give an empty cookie.
    EXPECT_EQ(marlo::http::ExtractHttpCookie("id" + blanks), HttpCookie());
    EXPECT_EQ(marlo::http::ExtractHttpCookie(blanks + "id=" + blanks + "5"), (HttpCookie{"id", "5"}));
    EXPECT_EQ(marlo::http::ExtractHttpCookie(blanks + "=" + blanks), (HttpCookie{" ", ""}));
    // ParseHttpCookies takes one pair per header: the blank-only header adds nothing, and b=2
    // after the separator in the second header is not read.
    const HttpHeaders headers{{"Set-Cookie", blanks}, {"Set-Cookie", "a=1;" + blanks + "b=2"}};
    HttpCookies expected;
    expected.SetCookie("a", "1");
    EXPECT_EQ(marlo::http::ParseHttpCookies(headers), expected);
    // [^=]+ accepts ';', so all 50000 semicolons become part of the one name, followed by x.
    const auto many = marlo::http::ExtractHttpCookies(std::string(50000, ';') + "x=1");
    EXPECT_EQ(many.GetValue(std::string(50000, ';') + "x"), "1");
}

}  // namespace
