#pragma once

// Turns escaped text from web pages, scripts and feeds back into UTF-8. Each
// returns its input unchanged when the decoded text would be empty.

#include <string>

namespace marlo::http {

// Backslash before a backslash, "/", or a double quote; backslash-n as a line feed.
std::string ReplaceSlashEscaping(const std::string& text);
// Decimal character references: &#65;
std::string ReplaceHtmlCodes(const std::string& text);
// Named entities of the HTML 4 tables; unknown names lose "&" and ";".
std::string ReplaceXmlCodes(const std::string& text);
// Backslash-x escapes of two hexadecimal digits, as U+0000..U+00FF.
std::string ReplaceHexSlashCodes(const std::string& text);
// Hexadecimal character references: &#x41; (surrogate pairs combined).
std::string ReplaceHexHtmlCodes(const std::string& text);
// Backslash-u escapes of four hexadecimal digits.
std::string ReplaceUCodes4(const std::string& text);
// Hexadecimal, then decimal references, then named entities.
std::string ReplaceHtmlSpecialChars(const std::string& text);

}  // namespace marlo::http
