/*
 * Converts text among UTF-8, wide, UTF-16 and UTF-32 strings. Most conversions go through
 * Boost.Locale's utf_to_utf, which drops input it cannot decode. utf8_to_utf16 and utf16_to_utf8
 * instead use the hand-written codecs here and return an empty string when those fail. The
 * UTF-32/wide pair goes through UTF-8 in two lenient steps. ansi_to_utf8 decodes with the
 * environment locale, which is switched in for the calling thread only, and then encodes with the
 * six-byte encoder. Further helpers count code points and strip characters that XML does not
 * allow.
 */
#include <marlo/DTString.h>

#include <clocale>
#include <cstdlib>
#include <locale.h>

#include <boost/locale/encoding_utf.hpp>

namespace marlo {

namespace {

template <typename To, typename From>
std::basic_string<To> lenient(const std::basic_string<From>& text)
{
    // utf_to_utf skips whatever it cannot decode (its default method).
    return boost::locale::conv::utf_to_utf<To>(text);
}

// Strict UTF-8 reading in the manner of Boost's UTF-8 codecvt facet: lead
// bytes up to 0xFD are taken at face value (overlong and surrogate forms are
// accepted); a misplaced byte or a cut-off sequence fails the whole text.
bool decode_utf8_strict(const std::string& text, std::wstring& out)
{
    // Worked example: for bytes C3 A9, lead C3 gives count 1 and value 0xC3-0xC0=3, then
    // 3*64+(0xA9-0x80)=0xE9.
    static constexpr unsigned lead_offset[] = {0x00, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC};
    // Each decoded unit takes at least one byte, so the byte count bounds the output size.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i++]);
        // Bytes 0x80–0xBF only continue a sequence and cannot start one; 0xFE and 0xFF start none.
        if ((lead >= 0x80 && lead <= 0xBF) || lead == 0xFE || lead == 0xFF)
            return false;
        const int count = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : lead < 0xF8 ? 3 : lead < 0xFC ? 4 : 5;
        std::uint32_t value = lead - lead_offset[count];
        for (int k = 0; k < count; ++k) {
            if (i == text.size())
                return false;
            const auto next = static_cast<unsigned char>(text[i++]);
            if (next < 0x80 || next > 0xBF)
                return false;
            value = value * 64 + (next - 0x80);
        }
        out.push_back(static_cast<wchar_t>(value));
    }
    return true;
}

// Encodes each unit as it stands, in up to six bytes (no validation).
bool encode_utf8_unchecked(const std::wstring& text, std::string& out)
{
    // Worked example: for U+00E9, count is 1, the lead byte is 0xC0+(0xE9>>6)=0xC3, and the trail
    // byte is 0x80|(0xE9&0x3F)=0xA9.
    static constexpr unsigned char lead_mark[] = {0x00, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC};
    out.reserve(text.size());
    for (const wchar_t unit : text) {
        const auto value = static_cast<std::uint32_t>(unit);
        // A value above 31 bits does not fit in six bytes, so the whole encoding fails.
        if (value > 0x7FFFFFFF)
            return false;
        const int count = value <= 0x7F ? 0 : value <= 0x7FF ? 1 : value <= 0xFFFF ? 2 : value <= 0x1FFFFF ? 3
                        : value <= 0x3FFFFFF ? 4 : 5;
        out.push_back(static_cast<char>(lead_mark[count] + (value >> (6 * count))));
        for (int k = count - 1; k >= 0; --k)
            out.push_back(static_cast<char>(0x80 | ((value >> (6 * k)) & 0x3F)));
    }
    return true;
}

// Switches only the calling thread to the environment locale.
class ThreadLocaleScope {
public:
    // newlocale with "" builds the locale from the environment's locale variables. If that fails,
    // the thread keeps its current locale and conversion uses that.
    ThreadLocaleScope() : m_locale(newlocale(LC_ALL_MASK, "", static_cast<locale_t>(0)))
    {
        if (m_locale)
            m_previous = uselocale(m_locale);
    }
    ~ThreadLocaleScope()
    {
        if (m_locale) {
            // The previous locale is restored before the new one is freed, so the thread never
            // keeps a freed locale in use.
            uselocale(m_previous);
            freelocale(m_locale);
        }
    }
    // A copy would restore and free the same locale twice.
    ThreadLocaleScope(const ThreadLocaleScope&) = delete;
    ThreadLocaleScope& operator=(const ThreadLocaleScope&) = delete;

private:
    locale_t m_locale;
    locale_t m_previous = static_cast<locale_t>(0);
};

}  // namespace

std::wstring utf8_to_wstring(const std::string& text) { return lenient<wchar_t>(text); }
// Gives the same lenient result as utf8_to_wstring, whereas utf8_to_utf16 returns empty on any bad
// byte.
std::wstring utf8_to_utf16_2(const std::string& text) { return lenient<wchar_t>(text); }
std::u32string utf8_to_utf32string(const std::string& text) { return lenient<char32_t>(text); }
std::string wstring_to_utf8(const std::wstring& text) { return lenient<char>(text); }
std::string utf16_to_utf8_2(const std::wstring& text) { return lenient<char>(text); }
std::string utf32string_to_utf8(const std::u32string& text) { return lenient<char>(text); }
std::wstring utf16string_to_wstring(const std::u16string& text) { return lenient<wchar_t>(text); }
std::u16string wstring_to_utf16string(const std::wstring& text) { return lenient<char16_t>(text); }

std::wstring utf32string_to_wstring(const std::u32string& text)
{
    // Goes through UTF-8, so units that either lenient step cannot decode are dropped.
    return utf8_to_wstring(utf32string_to_utf8(text));
}

std::u32string wstring_to_utf32string(const std::wstring& text)
{
    return utf8_to_utf32string(wstring_to_utf8(text));
}

std::wstring utf8_to_utf16(const std::string& text)
{
    std::wstring result;
    // Malformed input gives an empty string, which cannot be told apart from empty input.
    if (!decode_utf8_strict(text, result))
        return {};
    return result;
}

std::string utf16_to_utf8(const std::wstring& text)
{
    std::string result;
    if (!encode_utf8_unchecked(text, result))
        return {};
    return result;
}

std::string ansi_to_utf8(const std::string& text)
{
    std::wstring wide;
    {
        ThreadLocaleScope scope;
        // With a null destination, mbstowcs only measures the text; (size_t)-1 means a sequence is
        // invalid in the thread's locale.
        const std::size_t length = std::mbstowcs(nullptr, text.c_str(), 0);
        if (length == static_cast<std::size_t>(-1))
            return {};
        wide.resize(length);
        // Writes at most length units, so no terminator is written past the resized string.
        if (length != 0 && std::mbstowcs(wide.data(), text.c_str(), length) == static_cast<std::size_t>(-1))
            return {};
    }
    return utf16_to_utf8(wide);
}

std::string utf8_to_ansi(const std::string& text) { return text; }

// Counts every byte that is not a continuation byte (10xxxxxx); e.g. "é!" as C3 A9 21 counts 2.
// The input is not validated.
std::uint64_t count_utf8_code_points(const std::string& text)
{
    std::uint64_t count = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++count;
    return count;
}

std::wstring correct_xml_chars(const std::wstring& text)
{
    std::wstring result;
    result.reserve(text.size());
    for (const wchar_t ch : text) {
        const auto c = static_cast<std::uint32_t>(ch);
        // Drops control characters except tab, line feed and carriage return.
        if (c < 0x20 && c != 0x09 && c != 0x0A && c != 0x0D)
            continue;
        // Also drops DEL and the C1 controls, surrogate units, U+FDD0–U+FDDF, and everything from
        // U+FFFE up, which includes every character beyond the BMP.
        if ((c >= 0x7F && c <= 0x9F) || (c >= 0xD800 && c <= 0xDFFF) || (c >= 0xFDD0 && c <= 0xFDDF) || c > 0xFFFD)
            continue;
        result.push_back(ch);
    }
    return result;
}

namespace experimental {
std::wstring utf8_to_wstring(const std::string& text) { return marlo::utf8_to_wstring(text); }
// These variants read and produce char16_t UTF-16, leniently.
std::u16string utf8_to_utf16(const std::string& text) { return lenient<char16_t>(text); }
std::string wstring_to_utf8(const std::wstring& text) { return marlo::wstring_to_utf8(text); }
std::string utf16_to_utf8(const std::u16string& text) { return lenient<char>(text); }
}  // namespace experimental

}  // namespace marlo
