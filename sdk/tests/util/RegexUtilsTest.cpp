/*
 * Tests marlo's regex helpers. SearchRegex picks one group of the first match, and the Unsafe
 * variants return match results, group lists and replaced text. The error path is checked too: a
 * pattern that fails to compile, or any exception thrown inside a guarded call, is logged once at
 * warning level and rethrown. A compile failure comes back as marlo::CurrentRegexError, which is a
 * boost::regex_error whose what() is prefixed with the pattern while code() and position() stay
 * the library's own. LogCapture counts the records each failure writes.
 */
#include <marlo/RegexUtils.h>

#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/LogCapture.h"

using testing::StartsWith;
using Groups = std::vector<std::string>;

namespace {

TEST(SearchRegex, PicksGroupOfFirstMatch)
{
    struct Case {
        std::string text;
        std::string pattern;
        int index;
        std::string expected;
    };
    // Indexes past the last group (3) or negative (-1), no match, and a group that took no part
    // all give an empty string. Index 0 is the whole match, and only the first match of "x1 y2" is
    // used.
    const Case cases[] = {
        {"abc123", "([a-z]+)([0-9]+)", 2, "123"},
        {"abc123", "([a-z]+)([0-9]+)", 1, "abc"},
        {"abc123", "([a-z]+)([0-9]+)", 0, "abc123"},
        {"abc123", "([a-z]+)([0-9]+)", 3, ""},
        {"abc123", "([a-z]+)([0-9]+)", -1, ""},
        {"abc", "([a-z]+)([0-9]+)", 0, ""},
        {"x1 y2", "([a-z])([0-9])", 1, "x"},
        // A group that did not take part.
        {"b", "(a)|(b)", 1, ""},
        {"b", "(a)|(b)", 2, "b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text + " / " + c.pattern + " / " + std::to_string(c.index));
        EXPECT_EQ(marlo::SearchRegex(c.text, c.pattern, c.index), c.expected);
    }
    // A wide text and pattern give a wide result.
    EXPECT_EQ(marlo::SearchRegex(std::wstring(L"x=42"), std::wstring(L"=(\\d+)"), 1), L"42");
    // Flags pass through: icase from the syntax options.
    EXPECT_EQ(marlo::SearchRegex(std::string("Content-Type: a"), std::string("content-type: (\\w)"), 1,
                                 boost::match_default, boost::regex::icase),
              "a");
}

TEST(SearchRegexResultsUnsafe, EmptyResultsWithoutMatch)
{
    const std::string text = "key=value";
    const auto found = marlo::SearchRegexResultsUnsafe(text, "(\\w+)=(\\w+)");
    // A match gives the whole match plus one entry per group, 3 here for two groups; no match
    // gives an empty results object.
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[2].str(), "value");
    EXPECT_EQ(marlo::SearchRegexResultsUnsafe(text, std::string("\\d")).size(), 0u);
}

TEST(RegexMatchResultToGroupResult, GroupsOneToN)
{
    struct Case {
        std::string text;
        std::string pattern;
        Groups expected;
    };
    // Only groups 1..N are returned, never group 0, and a group that took no part gives an empty
    // string. Both a match without groups and no match give an empty vector.
    const Case cases[] = {
        {"b", "(a)|(b)", {"", "b"}},
        {"k=v", "(\\w)=(\\w)", {"k", "v"}},
        {"b", "b", {}},
        {"c", "(a)|(b)", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text + " / " + c.pattern);
        const auto results = marlo::SearchRegexResultsUnsafe(c.text, c.pattern);
        EXPECT_EQ(marlo::RegexMatchResultToGroupResult(results), c.expected);
    }
}

TEST(SearchRegexGroupsUnsafe, GroupsOfEveryMatch)
{
    struct Case {
        std::string text;
        const char* pattern;
        std::vector<Groups> expected;
    };
    // There is one inner vector per match. A pattern without groups still adds an empty vector for
    // each match, and an empty match on empty text gives one match whose optional group is an
    // empty string.
    const Case cases[] = {
        {"a=1;b=2", "(\\w)=(\\d)", {{"a", "1"}, {"b", "2"}}},
        {"12", "\\d", {{}, {}}},
        {"xyz", "\\d", {}},
        {"", "(x)?", {{""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text + " / " + c.pattern);
        EXPECT_EQ(marlo::SearchRegexGroupsUnsafe(c.text, c.pattern), c.expected);
    }
}

TEST(ReplaceRegex, FormatterAndFormatText)
{
    // The formatter receives each match and returns its replacement.
    const auto brackets = [](const boost::smatch& m) { return "<" + m.str() + ">"; };
    struct Case {
        std::string text;
        std::string pattern;
        std::string expected;
    };
    // Every match is replaced, not just the first, and text without a match comes back unchanged.
    const Case cases[] = {
        {"ab", "b", "a<b>"},
        {"xyz", "b", "xyz"},
        {"bab", "b", "<b>a<b>"},
        {"a1b22c", "\\d+", "a<1>b<22>c"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text + " / " + c.pattern);
        EXPECT_EQ(marlo::ReplaceRegexFormatterUnsafe(c.text, c.pattern, brackets), c.expected);
    }

    EXPECT_EQ(marlo::ReplaceRegexUnsafe(std::wstring(L"a-b-c"), L"-", L""), L"abc");
    // $2 and $1 in the format text refer to groups, so the two captures swap.
    EXPECT_EQ(marlo::ReplaceRegexUnsafe(std::wstring(L"k=v"), L"(\\w)=(\\w)", L"$2=$1"), L"v=k");
    // format_first_only limits the replacement to the first match.
    EXPECT_EQ(marlo::ReplaceRegexUnsafe(std::wstring(L"a-b-c"), L"-", L"+", boost::format_first_only), L"a+b-c");
}

TEST(RegexErrors, BadPatternLoggedOnceAndThrownWithPattern)
{
    // Compiling the same bad pattern directly gives the library's own code, position and message,
    // so the expectations below need not hard-code them.
    boost::regex_error original(boost::regex_constants::error_unknown);
    try {
        boost::regex expression("(");
    } catch (const boost::regex_error& e) {
        original = e;
    }
    ASSERT_EQ(original.code(), boost::regex_constants::error_paren);

    // Capture starts after the direct compile, so the single expected record can only come from
    // SearchRegex.
    marlo::test::LogCapture log;
    const std::string text = "abc";
    try {
        marlo::SearchRegex(text, std::string("("), 0);
        FAIL() << "no exception";
    } catch (const boost::regex_error& e) {
        // The error must be the derived CurrentRegexError, caught through its boost::regex_error
        // base.
        const auto* current = dynamic_cast<const marlo::CurrentRegexError*>(&e);
        ASSERT_NE(current, nullptr);
        // what() is "Regex '<pattern>', " followed by the library's message, and the logged
        // message is that same text.
        const std::string expected = std::string("Regex '(', ") + original.what();
        EXPECT_EQ(std::string(e.what()), expected);
        EXPECT_EQ(e.code(), original.code());
        EXPECT_EQ(e.position(), original.position());
        // The library's own text stays in the std::runtime_error part.
        EXPECT_STREQ(e.std::runtime_error::what(), original.what());

        const auto records = log.records();
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].severity, boost::log::trivial::warning);
        // The record is written without a Channel attribute.
        EXPECT_FALSE(records[0].hasChannel);
        EXPECT_EQ(records[0].message, expected);
    }
}

TEST(RegexErrors, OtherExceptionsLoggedOnceAndRethrownUnchanged)
{
    marlo::test::LogCapture log;
    const std::string text = "ab";
    try {
        // A non-regex exception thrown inside GuardedRegexCall, here by the formatter, is logged
        // but rethrown as it is, so the regex_error handler must not be reached.
        marlo::GuardedRegexCall("b", [&] {
            return marlo::ReplaceRegexFormatterUnsafe(text, "b", [](const boost::smatch&) -> std::string {
                throw std::runtime_error("formatter failed");
            });
        });
        FAIL() << "no exception";
    } catch (const boost::regex_error&) {
        FAIL() << "turned into a regex error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "formatter failed");
    }
    const auto records = log.records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].severity, boost::log::trivial::warning);
    // The log message names the pattern, the exception's text and its type.
    EXPECT_THAT(records[0].message, StartsWith("Regex 'b', "));
    EXPECT_THAT(records[0].message, testing::HasSubstr("formatter failed"));
    EXPECT_THAT(records[0].message, testing::HasSubstr("std::runtime_error"));
}

TEST(RegexErrors, MessageNamesPatternInEveryForm)
{
    const boost::regex_error error(boost::regex_constants::error_paren);
    const std::wstring widePattern = L"\xE9(";
    // Wide and narrow patterns, as pointers or strings, must give the same bytes, so the wide form
    // is converted to UTF-8 before it goes into the message.
    const std::string expected = std::string("Regex '\xC3\xA9(', ") + error.what();
    EXPECT_EQ(marlo::FormRegexErrorMessage(widePattern, error.what()), expected);
    EXPECT_EQ(marlo::FormRegexErrorMessage(L"\xE9(", error.what()), expected);
    EXPECT_EQ(marlo::FormRegexErrorMessage("\xC3\xA9(", error.what()), expected);
    EXPECT_EQ(marlo::FormRegexErrorMessage(std::string("\xC3\xA9("), error.what()), expected);

    // The CurrentRegexError constructor builds the same message from a wide C string or from a
    // std::string.
    EXPECT_EQ(std::string(marlo::CurrentRegexError(error, widePattern.c_str()).what()), expected);
    EXPECT_EQ(std::string(marlo::CurrentRegexError(error, std::string("\xC3\xA9(")).what()), expected);
}

}  // namespace
