#include <marlo/DTStringUtils.h>
#include <marlo/RegexUtils.h>

#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/LogCapture.h"

using boost::algorithm::token_compress_off;
using boost::algorithm::token_compress_on;
using Pieces = std::vector<std::string>;

namespace {

const std::string grinning = "\xF0\x9F\x98\x80";  // U+1F600

TEST(SplitBySeparator, PiecesBetweenSeparators)
{
    struct Case {
        std::string text;
        std::string separator;
        boost::algorithm::token_compress_mode_type mode;
        Pieces expected;
    };
    // Without compression, leading, trailing and doubled separators give empty pieces, and empty
    // text gives one empty piece. With compression the empty pieces go, and empty text gives none.
    // Matches do not overlap, so "aaa" split by "aa" gives "" and "a".
    const Case cases[] = {
        {"a://b", "://", token_compress_off, {"a", "b"}},
        {"a://b://c", "://", token_compress_off, {"a", "b", "c"}},
        {"abc", "://", token_compress_off, {"abc"}},
        {"", ",", token_compress_off, {""}},
        {"", ",", token_compress_on, {}},
        {",a,,b,", ",", token_compress_off, {"", "a", "", "b", ""}},
        {",a,,b,", ",", token_compress_on, {"a", "b"}},
        {"aaa", "aa", token_compress_off, {"", "a"}},
        // An empty separator never matches (it used to search forever).
        {"abc", "", token_compress_off, {"abc"}},
        {"", "", token_compress_off, {""}},
        {"", "", token_compress_on, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("text '" + c.text + "' separator '" + c.separator + "'");
        EXPECT_EQ(marlo::SplitBySeparator(c.text, c.separator, c.mode), c.expected);
    }
}

TEST(Split, TrimsThenSplitsByBoostRules)
{
    struct Case {
        std::string text;
        boost::algorithm::token_compress_mode_type mode;
        Pieces expected;
    };
    // Whitespace around the whole text is trimmed first, but spaces beside a separator stay ("a #
    // b" gives "a " and " b"). A leading separator keeps its empty piece even with compression,
    // and whitespace-only text gives one empty piece in either mode.
    const Case cases[] = {
        {"  a#b  ", token_compress_off, {"a", "b"}},
        {"#a", token_compress_off, {"", "a"}},
        {"#a", token_compress_on, {"", "a"}},
        {"a#", token_compress_off, {"a", ""}},
        {"a##b", token_compress_on, {"a", "b"}},
        {"a##b", token_compress_off, {"a", "", "b"}},
        {"a # b", token_compress_off, {"a ", " b"}},
        {"", token_compress_off, {""}},
        {" \t\n ", token_compress_on, {""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("text '" + c.text + "'");
        EXPECT_EQ(marlo::Split(c.text, '#', c.mode), c.expected);
    }
}

TEST(ConcatenateStringsCollection, SeparatorOnlyAfterNonEmptyResult)
{
    struct Case {
        Pieces items;
        std::string separator;
        std::string expected;
    };
    // A separator goes before an item only if the result so far is not empty. Leading empty items
    // add nothing ({"", "", "x"} gives "x"), but after the first text, empty items still bring
    // their separator ({"a", "", "b"} gives "a,,b").
    const Case cases[] = {
        {{"a", "b"}, ", ", "a, b"},
        {{"", "", "x"}, ",", "x"},
        {{"a", ""}, ",", "a,"},
        {{"a", "", "b"}, ",", "a,,b"},
        {{}, ",", ""},
        {{"", ""}, ",", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("expected '" + c.expected + "'");
        // The case table is const, so a copy is made to move into the call.
        auto items = c.items;
        EXPECT_EQ(marlo::concatenateStringsCollection(std::move(items), c.separator), c.expected);
    }
}

TEST(Trim, CollapsesWhitespaceAndCutsAtMaximum)
{
    struct Case {
        std::string text;
        unsigned long maxLength;
        std::string expected;
    };
    // Runs of whitespace become one space, and text past maxLength is cut and followed by " ... ".
    // Worked: "abcdefgh" with 5 gives "abcde ... ". "a" plus 20 spaces with 5 examines 10 bytes,
    // "a" and 9 spaces, which collapse to "a ". With 0, no bytes are examined, so the result is
    // "".
    const Case cases[] = {
        {"a   b", 10, "a b"},
        {"abcdefgh", 5, "abcde ... "},
        {"abcde", 5, "abcde"},
        {"abc", 0, ""},
        // Only the first 2 * maxLength bytes are examined.
        {"a" + std::string(20, ' ') + "bcdef", 5, "a "},
        {" \t\n x \n", 10, " x "},
        // Bytes of multi-byte characters are no whitespace, whatever their sign.
        {"caf\xC3\xA9\xC2\xA0\xC2\xA0x", 100, "caf\xC3\xA9\xC2\xA0\xC2\xA0x"},
        // The cut is made at a byte position.
        {"\xC3\xA9\xC3\xA9", 3, "\xC3\xA9\xC3 ... "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("text '" + c.text + "'");
        EXPECT_EQ(marlo::Trim(c.text, c.maxLength), c.expected);
    }
}

TEST(FullWidth, PunctuationMapsIntoFullWidthBlock)
{
    const std::string punctuation = "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~";
    // These are the 32 ASCII punctuation characters.
    ASSERT_EQ(punctuation.size(), 32u);
    for (const char c : punctuation) {
        SCOPED_TRACE(std::string(1, c));
        // Each maps to its code plus 0xFEE0; for '!' (0x21) that is 0xFF01.
        const std::wstring expected(1, static_cast<wchar_t>(c + 0xFEE0));
        EXPECT_EQ(marlo::utf8PunctuationsToFullWidth(std::string(1, c)), marlo::wstring_to_utf8(expected));
    }
    // Letters, digits, space and non-ASCII text pass through unchanged.
    EXPECT_EQ(marlo::utf8PunctuationsToFullWidth("aZ09 \xC3\xA9"), "aZ09 \xC3\xA9");
    // Malformed UTF-8 is dropped by the round trip through wide text.
    EXPECT_EQ(marlo::utf8PunctuationsToFullWidth("a\xFF"
                                                 "b"),
              "ab");
}

TEST(FullWidth, ForbiddenFileSystemSymbols)
{
    // Space and slash follow the same offset: 0x20 becomes 0xFF00 and 0x2F becomes 0xFF0F.
    const std::string space = marlo::wstring_to_utf8(L"\xFF00");
    const std::string slash = marlo::wstring_to_utf8(L"\xFF0F");
    struct Case {
        std::string text;
        std::string expected;
    };
    // Every slash is converted, but of the spaces only one at the start and one at the end; inner
    // spaces and other punctuation stay.
    const Case cases[] = {
        {" a/b ", space + "a" + slash + "b" + space},
        {"  x", space + " x"},
        {"x  ", "x " + space},
        {" ", space},
        {"a b!", "a b!"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("text '" + c.text + "'");
        EXPECT_EQ(marlo::convertForbiddenFileSystemSymbolsToFullWidth(c.text), c.expected);
    }
}

TEST(Base64, EncodesWithPadding)
{
    struct Case {
        std::string bytes;
        std::string expected;
    };
    // A last group of 1 byte gets two '=' and a group of 2 bytes gets one. The 0xFF cases show
    // bytes above 0x7F encode as unsigned ("\xFF" gives "/w==").
    const Case cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"abc", "YWJj"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xFF", "/w=="},
        {"\xFF\xFE\xFD", "//79"},
        {std::string("\0\0\0", 3), "AAAA"},
        {"user:pass", "dXNlcjpwYXNz"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("expected " + c.expected);
        std::string appended = "x";
        // Output goes through any output iterator: appended after an existing "x" in a string, or
        // written into a raw buffer whose end is the returned pointer.
        marlo::utils::to_base64(c.bytes.begin(), c.bytes.end(), std::back_inserter(appended));
        EXPECT_EQ(appended, "x" + c.expected);

        // 32 bytes hold the longest expected output, which has 12 characters.
        char buffer[32] = {};
        char* end = marlo::utils::to_base64(c.bytes.begin(), c.bytes.end(), buffer);
        EXPECT_EQ(std::string(buffer, end), c.expected);
    }
}

TEST(ReplaceUCodes4, DecodesEscapesAndSurrogatePairs)
{
    struct Case {
        std::string text;
        std::string expected;
    };
    // A surrogate pair becomes one four-byte UTF-8 character, and a lone surrogate gives nothing.
    // An escape with fewer than four hex digits stays as text.
    const Case cases[] = {
        {"caf\\u00e9", "caf\xC3\xA9"},
        {"\\ud83d\\ude00", grinning},
        {"x\\uD83D\\uDE00y", "x" + grinning + "y"},
        {"\\ud83d", ""},
        // The second escape of a pair is consumed with what lies between.
        {"\\ud83dX\\ude00", grinning},
        // A high surrogate followed by a non-surrogate: both are lost.
        {"\\ud83d\\u0041", ""},
        {"\\ude00", ""},
        {"a\\u0041b\\u0042", "aAbB"},
        {"\\u004", "\\u004"},
        // No escape: the bytes come back untouched, malformed ones included.
        {"plain \xFF text", "plain \xFF text"},
        // With an escape the text is re-encoded and malformed bytes go.
        {"\xFF\\u0041", "A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("text '" + c.text + "'");
        EXPECT_EQ(marlo::ReplaceUCodes4(c.text), c.expected);
    }
}

TEST(ReplaceHexSymbols, OwnPatternAndOutOfRangeValues)
{
    // This pattern makes a 0 before the x optional, and group 1 is the hex digits.
    const std::wstring pattern = L"&#0?x([0-9a-fA-F]+);";
    struct Case {
        std::string text;
        std::string expected;
    };
    // A pair of surrogate references combines into one character, and values above 0x10FFFF give
    // nothing.
    const Case cases[] = {
        {"&#x41;&#0x1F600;", "A" + grinning},
        {"&#xd83d;&#xde00;", grinning},
        {"&#x110000;", ""},
        // Values wider than 32 bits must not wrap onto a real character.
        {"&#x100000041;", ""},
        // Nor may a value wider than 16 bits pass for a low surrogate.
        {"&#xd83d;&#x1de00;", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("text '" + c.text + "'");
        EXPECT_EQ(marlo::ReplaceHexSymbols(c.text, pattern), c.expected);
    }
}

TEST(ReplaceHexSymbols, NumberErrorsAreLoggedOnceAndRethrown)
{
    struct Case {
        std::string text;
        bool outOfRange;
    };
    // An empty digit run makes stoul throw invalid_argument, and 17 hex digits overflow an
    // unsigned long so it throws out_of_range. Either one is logged once with the pattern and then
    // rethrown.
    const Case cases[] = {
        {"&#x;", false},
        {"&#x" + std::string(17, 'f') + ";", true},
    };
    const std::wstring pattern = L"&#x([0-9a-f]*);";
    for (const auto& c : cases) {
        SCOPED_TRACE("text '" + c.text + "'");
        // A new capture for each case, so each case expects exactly one record.
        marlo::test::LogCapture log;
        try {
            marlo::ReplaceHexSymbols(c.text, pattern);
            ADD_FAILURE() << "no exception";
        } catch (const std::out_of_range& e) {
            EXPECT_TRUE(c.outOfRange);
            EXPECT_STREQ(e.what(), "stoul");
        } catch (const std::invalid_argument& e) {
            EXPECT_FALSE(c.outOfRange);
            EXPECT_STREQ(e.what(), "stoul");
        }
        const auto records = log.records();
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].severity, boost::log::trivial::warning);
        EXPECT_FALSE(records[0].hasChannel);
        EXPECT_THAT(records[0].message, testing::StartsWith("Regex '&#x([0-9a-f]*);', "));
        EXPECT_THAT(records[0].message, testing::HasSubstr("stoul"));
    }
}

TEST(ReplaceHexSymbols, BadPatternBecomesCurrentRegexError)
{
    marlo::test::LogCapture log;
    try {
        // A wide pattern that fails to compile comes out as CurrentRegexError whose message holds
        // the pattern in UTF-8, and that message is also the one logged record.
        marlo::ReplaceHexSymbols("text", L"\xE9(");
        FAIL() << "no exception";
    } catch (const marlo::CurrentRegexError& e) {
        EXPECT_EQ(e.code(), boost::regex_constants::error_paren);
        EXPECT_THAT(e.what(), testing::StartsWith("Regex '\xC3\xA9(', "));
        const auto records = log.records();
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].message, e.what());
    }
}

TEST(ReplaceHexCodesFmt, FormatsGroupOneAsCodePoint)
{
    struct Case {
        std::string text;
        std::string expected;
    };
    // Group 1 is read as hex and written as that code point in UTF-8. Surrogates, values past
    // 0x10FFFF and values too wide for 32 bits give nothing. A group that cannot be converted,
    // whether it is no number, empty or too long, comes back as its own text.
    const Case cases[] = {
        {"<41>", "A"},
        {"<e9>", "\xC3\xA9"},
        {"<1F600>", grinning},
        {"<D800>", ""},
        {"<110000>", ""},
        {"<100000041>", ""},
        // No number: the group's own text, not the whole match.
        {"<zz>", "zz"},
        {"<>", ""},
        {"<" + std::string(17, 'f') + ">", std::string(17, 'f')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("text '" + c.text + "'");
        EXPECT_EQ(marlo::ReplaceRegexFormatterUnsafe(c.text, "<(\\w*)>", marlo::ReplaceHexCodesFmt()), c.expected);
    }
    // With an escape pattern of two digits, only the escapes are replaced and the surrounding text
    // is kept.
    EXPECT_EQ(marlo::ReplaceRegexFormatterUnsafe(std::string("a\\x41b\\xe9"), "\\\\x([0-9a-fA-F]{2})",
                                                 marlo::ReplaceHexCodesFmt()),
              "aAb\xC3\xA9");
}

}  // namespace
