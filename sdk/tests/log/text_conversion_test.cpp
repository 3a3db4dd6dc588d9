/*
 * Tests the marlo conversions between UTF-8, wide strings, UTF-16 and UTF-32, mostly through
 * tables where one input feeds several functions. The lenient conversions drop whatever they
 * cannot decode and keep the rest. utf8_to_utf16 and utf16_to_utf8 instead treat overlong forms,
 * surrogates and values past U+10FFFF as plain numbers. utf8_to_utf16 returns an empty string for
 * a truncated or malformed sequence. Further tests cover code point counting, XML character
 * filtering and the ANSI conversions, whose fixture sets LC_ALL in the environment before each
 * test.
 */
#include <marlo/DTString.h>

#include <clocale>
#include <cstring>

#include <gtest/gtest.h>

#include "support/EnvironmentChange.h"

namespace {

using namespace std::string_literals;

// One table row; name becomes the test-name suffix through the instantiation's name generator, so
// it must be a unique identifier.
struct Utf8ToWideCase {
    const char* name;
    std::string input;
    std::wstring lenient;  // utf8_to_wstring
    std::wstring strict;   // utf8_to_utf16
};

// Parameterised over Utf8ToWideCase, so every row runs the single test body below.
class Utf8ToWide : public testing::TestWithParam<Utf8ToWideCase> {};

TEST_P(Utf8ToWide, LenientSkipsAndStrictRejects)
{
    // Three lenient functions must agree on one expected string, so a row pins all of them at once
    // and only utf8_to_utf16 is held to the strict column.
    const auto& c = GetParam();
    EXPECT_EQ(marlo::utf8_to_wstring(c.input), c.lenient);
    EXPECT_EQ(marlo::experimental::utf8_to_wstring(c.input), c.lenient);
    EXPECT_EQ(marlo::utf8_to_utf16_2(c.input), c.lenient);
    EXPECT_EQ(marlo::utf8_to_utf16(c.input), c.strict);
}

// Where the columns differ, the split shows: Overlong2 (0xC0 0x80) yields nothing leniently but
// one NUL strictly, because the strict path decodes the overlong form to code point 0, while a
// cut-off or invalid lead byte, as in CutOffAtEnd, empties the strict result as a whole.
INSTANTIATE_TEST_SUITE_P(Table, Utf8ToWide,
    testing::Values(
        Utf8ToWideCase{"Empty", "", L"", L""},
        Utf8ToWideCase{"TwoByte", "caf\xC3\xA9", L"caf\u00E9", L"caf\u00E9"},
        Utf8ToWideCase{"FourByte", "\xF0\x9F\x98\x80", L"\U0001F600", L"\U0001F600"},
        // The byte that breaks a sequence is consumed with it.
        Utf8ToWideCase{"BrokenSequenceEatsNext", "\xC3(", L"", L""},
        Utf8ToWideCase{"Overlong3", "\xE0\x80\x80", L"", std::wstring(1, L'\0')},
        Utf8ToWideCase{"Overlong2", "\xC0\x80", L"", std::wstring(1, L'\0')},
        Utf8ToWideCase{"EncodedSurrogate", "\xED\xA0\x80", L"", std::wstring(1, static_cast<wchar_t>(0xD800))},
        Utf8ToWideCase{"CutOffAtEnd", "ab\xE2\x82", L"ab", L""},
        Utf8ToWideCase{"InvalidLeadByte", "a\xFF", L"a", L""},
        Utf8ToWideCase{"StrayContinuation", "a\x80" "b", L"ab", L""},
        Utf8ToWideCase{"AboveUnicodeRange", "\xF4\x90\x80\x80", L"", std::wstring(1, static_cast<wchar_t>(0x110000))}),
    [](const auto& info) { return info.param.name; });

// The reverse direction splits the same way: the lenient functions drop surrogates and values past
// 0x10FFFF while keeping their neighbours in order, and utf16_to_utf8 encodes any value with
// extended lead bytes.
TEST(WideToUtf8, LenientDropsNonScalarsStrictEncodesEverything)
{
    const std::wstring surrogate(1, static_cast<wchar_t>(0xD800));
    const std::wstring too_big(1, static_cast<wchar_t>(0x110000));

    // Only the surrogate and 0x110000 disappear; 'a', 'b' and U+00E9 come out in their original
    // order.
    EXPECT_EQ(marlo::wstring_to_utf8(L"a" + surrogate + L"b" + too_big + L"\u00E9"), "ab\xC3\xA9");
    EXPECT_EQ(marlo::experimental::wstring_to_utf8(surrogate), "");
    EXPECT_EQ(marlo::utf16_to_utf8_2(too_big + L"x"), "x");

    EXPECT_EQ(marlo::utf16_to_utf8(surrogate), "\xED\xA0\x80");
    EXPECT_EQ(marlo::utf16_to_utf8(too_big), "\xF4\x90\x80\x80");
    // 0x7FFFFFFF needs 31 bits, more than the 26 a five-byte form holds (2 + 4 * 6), so it takes
    // the six-byte form (1 + 5 * 6 = 31 bits).
    EXPECT_EQ(marlo::utf16_to_utf8(std::wstring(1, static_cast<wchar_t>(0x7FFFFFFF))), "\xFD\xBF\xBF\xBF\xBF\xBF");
    EXPECT_EQ(marlo::utf16_to_utf8(L"caf\u00E9\U0001F600"), "caf\xC3\xA9\xF0\x9F\x98\x80");
    EXPECT_EQ(marlo::utf16_to_utf8(L""), "");
}

// experimental::utf8_to_utf16 splits code points above U+FFFF into a surrogate pair, and
// experimental::utf16_to_utf8 joins valid pairs and drops unpaired surrogates.
TEST(Utf16, PairsAndStraySurrogates)
{
    EXPECT_EQ(marlo::experimental::utf8_to_utf16("\xF0\x9F\x98\x80"), (std::u16string{0xD83D, 0xDE00}));
    EXPECT_EQ(marlo::experimental::utf8_to_utf16("A\xC3\xA9"), u"A\u00E9");
    EXPECT_EQ(marlo::experimental::utf8_to_utf16(""), u"");

    struct {
        std::u16string input;
        std::string expected;
    } const cases[] = {
        {{0xD83D, 0xDE00}, "\xF0\x9F\x98\x80"},
        {{0xD83D}, ""},               // high surrogate at the end
        {{0xDE00, 0x0041}, "A"},      // lone low surrogate
        {{0xD83D, 0x0041}, ""},       // high surrogate takes the next unit with it
        {{}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(marlo::experimental::utf16_to_utf8(c.input), c.expected);

    EXPECT_EQ(marlo::wstring_to_utf16string(L"a\U0001F600"), (std::u16string{u'a', 0xD83D, 0xDE00}));
    // A lone low surrogate after a complete pair is dropped, leaving the emoji followed by 'z'.
    EXPECT_EQ(marlo::utf16string_to_wstring(std::u16string{0xD83D, 0xDE00, 0xDC00, u'z'}), L"\U0001F600z");
}

// Valid text survives every round trip between UTF-8, UTF-32 and wide strings unchanged.
TEST(Utf32, RoundTripsAndDropsWhatUtf8Drops)
{
    const std::u32string text = U"a\u00E9\U0001F600";
    EXPECT_EQ(marlo::utf8_to_utf32string("a\xC3\xA9\xF0\x9F\x98\x80"), text);
    EXPECT_EQ(marlo::utf32string_to_utf8(text), "a\xC3\xA9\xF0\x9F\x98\x80");
    EXPECT_EQ(marlo::utf32string_to_wstring(text), L"a\u00E9\U0001F600");
    EXPECT_EQ(marlo::wstring_to_utf32string(L"a\u00E9\U0001F600"), text);

    // 0xD800 is a surrogate and 0x110000 lies past the Unicode range; every UTF-32 conversion
    // drops both and keeps 'x' and 'y'.
    const std::u32string bad = {U'x', 0xD800, 0x110000, U'y'};
    EXPECT_EQ(marlo::utf32string_to_utf8(bad), "xy");
    EXPECT_EQ(marlo::utf32string_to_wstring(bad), L"xy");
    EXPECT_EQ(marlo::wstring_to_utf32string(std::wstring{L'x', static_cast<wchar_t>(0xDFFF), L'y'}), U"xy");
    EXPECT_EQ(marlo::utf8_to_utf32string(""), U"");
}

// The count is of every byte that is not a continuation byte (10xxxxxx), with no validation: lone
// continuations count zero and the invalid 0xFF counts one.
TEST(CountCodePoints, CountsLeadBytesOnly)
{
    struct {
        std::string input;
        std::uint64_t expected;
    } const cases[] = {
        {"", 0},
        {"abc", 3},
        {"\xC3\xA9", 1},
        {"\x80\xBF", 0},
        {"\xFF", 1},
        {"a\xF0\x9F\x98\x80z", 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(marlo::count_utf8_code_points(c.input), c.expected) << c.input;
}

TEST(CorrectXmlChars, KeepsOnlyXmlCharacters)
{
    // Only tab, LF, CR, the letters, U+FFFD, U+E000 and U+00A0 survive; control codes, U+0085,
    // U+007F, the noncharacters U+FFFE and U+FDD5, a lone surrogate and the supplementary U+1F600
    // are all removed.
    const std::wstring input = {L'\t', L'a', 0x0001, 0x0085, 0xFFFE, 0x1F600, L'b', L'\n', L'\r', 0x007F, 0xFDD5, 0xD800,
        0xFFFD, 0xE000, 0x00A0};
    const std::wstring expected = {L'\t', L'a', L'b', L'\n', L'\r', 0xFFFD, 0xE000, 0x00A0};
    EXPECT_EQ(marlo::correct_xml_chars(input), expected);
    EXPECT_EQ(marlo::correct_xml_chars(L""), L"");
}

TEST(Ansi, Utf8ToAnsiIsIdentity)
{
    // The input bytes come back unchanged, multibyte UTF-8 included.
    EXPECT_EQ(marlo::utf8_to_ansi("caf\xC3\xA9"), "caf\xC3\xA9");
    EXPECT_EQ(marlo::utf8_to_ansi(""), "");
}

// The environment locale is whatever the test runs under; C.UTF-8 is always
// present on the build image, so pin it for a predictable multibyte encoding.
class AnsiToUtf8 : public testing::Test {
protected:
    // Runs before each test so the multibyte encoding the conversions see does not depend on the
    // runner's environment.
    void SetUp() override { marlo::test::setEnvironment("LC_ALL", "C.UTF-8"); }
};

TEST_F(AnsiToUtf8, ConvertsUpToFirstNulAndLeavesProcessLocaleAlone)
{
    // Copied into a std::string because the pointer setlocale returns may be overwritten by a
    // later setlocale call.
    const std::string before = std::setlocale(LC_ALL, nullptr);

    EXPECT_EQ(marlo::ansi_to_utf8("caf\xC3\xA9"), "caf\xC3\xA9");
    // The s suffix keeps the embedded NUL inside the std::string; conversion stops there and gives
    // "ab".
    EXPECT_EQ(marlo::ansi_to_utf8("ab\0cd"s), "ab");
    EXPECT_EQ(marlo::ansi_to_utf8(""), "");

    EXPECT_EQ(before, std::setlocale(LC_ALL, nullptr));
}

TEST_F(AnsiToUtf8, InvalidMultibyteTextGivesEmptyResultAndRestoresLocale)
{
    // Pins the thread's locale to "C" so the checks below can prove that ansi_to_utf8 restores it
    // even when it fails.
    ASSERT_STREQ(std::setlocale(LC_ALL, "C"), "C");

    // Invalid multibyte input gives an empty string rather than a partial result such as "ok".
    EXPECT_EQ(marlo::ansi_to_utf8("ok\xFF"), "");
    EXPECT_EQ(marlo::ansi_to_utf8("\xC3("), "");

    EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "C");
    // The calling thread is back on "C", where this byte cannot be converted.
    EXPECT_EQ(std::mbstowcs(nullptr, "\xC3\xA9", 0), static_cast<std::size_t>(-1));
}

}  // namespace
