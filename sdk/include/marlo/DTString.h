#pragma once

// Text conversions. Narrow strings hold UTF-8; wide strings hold one code
// point per unit (wchar_t is 32 bits here).

#include <cstdint>
#include <string>

namespace marlo {

// Lenient conversions: undecodable input is skipped, never reported.
std::wstring utf8_to_wstring(const std::string& text);
std::wstring utf8_to_utf16_2(const std::string& text);  // wide result, not UTF-16
std::u32string utf8_to_utf32string(const std::string& text);
std::string wstring_to_utf8(const std::wstring& text);
std::string utf16_to_utf8_2(const std::wstring& text);  // wide input
std::string utf32string_to_utf8(const std::u32string& text);
std::wstring utf16string_to_wstring(const std::u16string& text);
std::u16string wstring_to_utf16string(const std::wstring& text);
std::wstring utf32string_to_wstring(const std::u32string& text);
std::u32string wstring_to_utf32string(const std::wstring& text);

// Strict UTF-8 decoding into wide text; malformed input gives an empty result.
std::wstring utf8_to_utf16(const std::string& text);
// Encodes every wide unit as it stands (no validation).
std::string utf16_to_utf8(const std::wstring& text);

// From the multibyte encoding of the user's environment locale; text that is
// not valid there gives an empty result. Safe to call from any thread.
std::string ansi_to_utf8(const std::string& text);
std::string utf8_to_ansi(const std::string& text);

// Number of bytes that start a character (no validation).
std::uint64_t count_utf8_code_points(const std::string& text);

// Keeps only the characters XML 1.0 allows (BMP only, no non-characters).
std::wstring correct_xml_chars(const std::wstring& text);

namespace experimental {
std::wstring utf8_to_wstring(const std::string& text);
std::u16string utf8_to_utf16(const std::string& text);
std::string wstring_to_utf8(const std::wstring& text);
std::string utf16_to_utf8(const std::u16string& text);
}  // namespace experimental

}  // namespace marlo
