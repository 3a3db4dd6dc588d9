/*
 * Splits, trims and shortens strings and rewrites UTF-8 text. Hex escapes matched by a regex
 * become the characters they name, and ASCII punctuation or slashes and edge spaces move to the
 * full-width block. Text is decoded to wide form with the lenient converters, edited there, and
 * encoded back. Escape replacement runs its regex work through GuardedRegexCall. A surrogate value
 * followed by another match is joined with that match into one character.
 */
#include <marlo/DTStringUtils.h>

#include <cctype>
#include <cstdint>
#include <stdexcept>
#include <type_traits>

#include <boost/algorithm/string/split.hpp>
#include <boost/algorithm/string/trim.hpp>

#include <marlo/BoostRegex.h>
#include <marlo/DTString.h>
#include <marlo/RegexUtils.h>

namespace marlo {

static_assert(std::is_same_v<ReplaceHexCodesFmt::Match, boost::smatch>);

namespace {

// Adding this moves ASCII 0x21–0x7E onto U+FF01–U+FF5E; e.g. '!' 0x21 becomes U+FF01.
constexpr wchar_t fullWidthOffset = 0xFEE0;

bool isFullWidthPunctuation(wchar_t c)
{
    // Covers every printable ASCII character except letters, digits and space.
    return (c >= 0x21 && c <= 0x2F) || (c >= 0x3A && c <= 0x40) || (c >= 0x5B && c <= 0x60)
        || (c >= 0x7B && c <= 0x7E);
}

// std::stoul gives 64 bits; a value that does not fit in 32 is no code point
// and must not wrap around onto one.
char32_t toCodePoint(unsigned long value)
{
    // Worked example: 0x1F600 passes unchanged, while 0x100000000 becomes 0xFFFFFFFF.
    return value > 0xFFFFFFFFul ? char32_t(0xFFFFFFFFu) : static_cast<char32_t>(value);
}

std::string ReplaceHexSymbolsUnsafe(const std::string& text, const std::wstring& pattern)
{
    const std::wstring wide = utf8_to_wstring(text);
    const boost::wregex expression(pattern);
    boost::wsregex_iterator it(wide.begin(), wide.end(), expression);
    const boost::wsregex_iterator end;
    if (it == end)
        return text;  // byte for byte, malformed UTF-8 included

    std::wstring result;
    result.reserve(wide.size());
    // tail marks the start of the text not yet copied. Each match copies the text up to its own
    // start and then moves tail past itself.
    auto tail = wide.cbegin();
    while (it != end) {
        const auto matchBegin = (*it)[0].first;
        const auto matchEnd = (*it)[0].second;
        // Capture group 1 holds the hex digits.
        const unsigned long value = std::stoul((*it)[1].str(), nullptr, 16);
        result.append(tail, matchBegin);
        tail = matchEnd;

        auto next = it;
        ++next;
        if (value < 0xD800 || value > 0xDFFF) {
            result += utf32string_to_wstring(std::u32string(1, toCodePoint(value)));
        } else if (next != end) {
            const unsigned long low = std::stoul((*next)[1].str(), nullptr, 16);
            // A value beyond 16 bits is not a low surrogate; it must not be
            // truncated into one. 0xFFFF stands for "not a low surrogate".
            const std::u16string units{static_cast<char16_t>(value),
                                       static_cast<char16_t>(low > 0xFFFF ? 0xFFFF : low)};
            result += utf16string_to_wstring(units);
            tail = (*next)[0].second;
            ++next;
        }
        it = next;
    }
    result.append(tail, wide.cend());
    // Re-encoding happens only when something matched; otherwise the early return kept the
    // original bytes.
    return wstring_to_utf8(result);
}

}  // namespace

// With token_compress_on, empty pieces are dropped. An empty separator yields the whole text as
// one piece. E.g. "a,,b" split on "," gives a, "", b when off and a, b when on; empty text gives
// one empty piece when off and none when on.
std::vector<std::string> SplitBySeparator(const std::string& text, const std::string& separator,
                                          boost::algorithm::token_compress_mode_type mode)
{
    std::vector<std::string> pieces;
    const auto add = [&](std::string piece) {
        if (mode == boost::algorithm::token_compress_off || !piece.empty())
            pieces.push_back(std::move(piece));
    };
    std::string::size_type start = 0;
    if (!separator.empty()) {
        for (auto found = text.find(separator); found != std::string::npos; found = text.find(separator, start)) {
            add(text.substr(start, found - start));
            start = found + separator.size();
        }
    }
    add(text.substr(start));
    return pieces;
}

std::vector<std::string> Split(std::string text, char separator, boost::algorithm::token_compress_mode_type mode)
{
    // Trimming first keeps leading or trailing whitespace from producing extra pieces.
    boost::algorithm::trim(text);
    std::vector<std::string> pieces;
    boost::algorithm::split(pieces, text, [separator](char c) { return c == separator; }, mode);
    return pieces;
}

std::string Trim(const std::string& text, unsigned long maxLength)
{
    // Looks at no more than twice maxLength bytes; e.g. maxLength 10 on a 100-byte text examines
    // 20 bytes.
    const std::string::size_type examined = maxLength > text.size() / 2 ? text.size() : maxLength * 2;
    std::string result;
    result.reserve(examined);
    bool inSpaceRun = false;
    for (std::string::size_type i = 0; i < examined; ++i) {
        const char c = text[i];
        const bool space = std::isspace(static_cast<unsigned char>(c)) != 0;
        // Each run of whitespace keeps only its first character; e.g. "a \t b" becomes "a b".
        if (!(space && inSpaceRun))
            result += c;
        inSpaceRun = space;
    }
    // The text is cut to maxLength and marked with " ... " only if it is still too long after
    // collapsing.
    if (result.size() > maxLength) {
        result.resize(maxLength);
        result += " ... ";
    }
    return result;
}

std::string LogExcerpt(std::string_view text, std::size_t maxLength)
{
    if (text.size() <= maxLength)
        return std::string(text);
    // Worked example: a 10-byte text with maxLength 4 gives its first 4 bytes followed by " ...
    // (10 bytes)".
    return std::string(text.substr(0, maxLength)) + " ... (" + std::to_string(text.size()) + " bytes)";
}

std::string utf8PunctuationsToFullWidth(const std::string& text)
{
    std::wstring wide = utf8_to_wstring(text);
    for (auto& c : wide) {
        if (isFullWidthPunctuation(c))
            c += fullWidthOffset;
    }
    return wstring_to_utf8(wide);
}

std::string convertForbiddenFileSystemSymbolsToFullWidth(const std::string& text)
{
    std::wstring wide = utf8_to_wstring(text);
    for (auto& c : wide) {
        // Only '/' and a space at either end are replaced here.
        if (c == L'/')
            c += fullWidthOffset;
    }
    if (!wide.empty() && wide.front() == L' ')
        wide.front() += fullWidthOffset;
    if (!wide.empty() && wide.back() == L' ')
        wide.back() += fullWidthOffset;
    return wstring_to_utf8(wide);
}

std::string ReplaceHexSymbols(const std::string& text, const std::wstring& pattern)
{
    return GuardedRegexCall(pattern, [&] { return ReplaceHexSymbolsUnsafe(text, pattern); });
}

std::string ReplaceUCodes4(const std::string& text)
{
    // Matches a backslash, a u and four hex digits; the C++ literal escapes the backslash once for
    // the string and once for the regex.
    return ReplaceHexSymbols(text, L"\\\\u([0-9a-fA-F]{4})");
}

std::string ReplaceHexCodesFmt::operator()(const Match& match) const
{
    const std::string group = match[1].str();
    try {
        // If stoul fails (no digits or out of range), its logic_error is caught and only the hex
        // digits are returned, without the escape around them.
        const unsigned long value = std::stoul(group, nullptr, 16);
        return utf32string_to_utf8(std::u32string(1, toCodePoint(value)));
    } catch (const std::logic_error&) {
        return group;
    }
}

}  // namespace marlo
