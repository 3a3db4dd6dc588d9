#include <marlo/http/HttpTextDecode.h>

#include <cstdint>
#include <map>
#include <stdexcept>

#include <boost/algorithm/string/case_conv.hpp>

#include <marlo/BoostRegex.h>
#include <marlo/DTString.h>
#include <marlo/DTStringUtils.h>
#include <marlo/RegexUtils.h>
#include <marlo/http/HttpUrlEncode.h>

#include "HttpRegexReplace.h"

namespace marlo::http {

namespace {

using Table = std::map<std::string, std::string>;

// Encodes one code point as UTF-8 through a UTF-32 string.
std::string utf8Of(char32_t codePoint)
{
    return utf32string_to_utf8(std::u32string(1, codePoint));
}

Table tableOf(std::initializer_list<std::pair<const char*, char32_t>> rows)
{
    Table table;
    for (const auto& [name, codePoint] : rows)
        table.emplace(name, utf8Of(codePoint));
    return table;
}

// Looked up lower-cased.
const Table& caseInsensitiveEntities()
{
    // Built once, on the first call, as a function-local static.
    static const Table table = tableOf({
        {"quot", 0x22},    {"amp", 0x26},     {"lt", 0x3C},      {"gt", 0x3E},      {"nbsp", 0xA0},
        {"iexcl", 0xA1},   {"cent", 0xA2},    {"pound", 0xA3},   {"curren", 0xA4},  {"yen", 0xA5},
        {"brvbar", 0xA6},  {"sect", 0xA7},    {"uml", 0xA8},     {"copy", 0xA9},    {"ordf", 0xAA},
        {"laquo", 0xAB},   {"not", 0xAC},     {"shy", 0xAD},     {"reg", 0xAE},     {"macr", 0xAF},
        {"deg", 0xB0},     {"plusmn", 0xB1},  {"sup2", 0xB2},    {"sup3", 0xB3},    {"acute", 0xB4},
        {"micro", 0xB5},   {"para", 0xB6},    {"middot", 0xB7},  {"cedil", 0xB8},   {"sup1", 0xB9},
        {"ordm", 0xBA},    {"raquo", 0xBB},   {"frac14", 0xBC},  {"frac12", 0xBD},  {"frac34", 0xBE},
        {"iquest", 0xBF},  {"times", 0xD7},   {"divide", 0xF7},  {"szlig", 0xDF},   {"lsquo", 0x2018},
        {"rsquo", 0x2019}, {"euro", 0x20AC},
    });
    return table;
}

// Looked up as written: these letters differ by case.
const Table& caseSensitiveEntities()
{
    static const Table table = tableOf({
        {"ETH", 0xD0},   {"eth", 0xF0},    {"THORN", 0xDE},  {"thorn", 0xFE},  {"AElig", 0xC6},
        {"aelig", 0xE6}, {"OElig", 0x152}, {"oelig", 0x153}, {"Aring", 0xC5},  {"Oslash", 0xD8},
        {"Ccedil", 0xC7}, {"ccedil", 0xE7}, {"Ntilde", 0xD1}, {"ntilde", 0xF1},
    });
    return table;
}

struct ReplaceSlashEscapingFmt {
    std::string operator()(const boost::smatch& match) const
    {
        for (int group = 1; group <= 3; ++group) {
            if (match[group].matched)
                return match[group].str();
        }
        // Group 4 matches \n, which becomes a real newline.
        return match[4].matched ? std::string("\n") : std::string();
    }
};

struct ReplaceHtmlCodesFmt {
    std::string operator()(const boost::smatch& match) const
    {
        const std::string digits = match[1].str();
        try {
            // stoul throws out_of_range for a number too big for unsigned long, and the digits are
            // then returned without the surrounding &# and ;.
            const unsigned long value = std::stoul(digits);
            // Beyond 32 bits is no code point; it must not wrap onto one.
            return utf8Of(value > 0xFFFFFFFFul ? char32_t(0xFFFFFFFFu) : static_cast<char32_t>(value));
        } catch (const std::exception&) {
            return digits;
        }
    }
};

struct ReplaceXmlCodesFmt {
    std::string operator()(const boost::smatch& match) const
    {
        // The case-insensitive table is tried first on the lower-cased name, so "&AMP;" gives "&".
        // An unknown name comes back without its & and ;, so "&foo;" gives "foo".
        const std::string name = match[1].str();
        const auto& insensitive = caseInsensitiveEntities();
        if (const auto found = insensitive.find(boost::algorithm::to_lower_copy(name)); found != insensitive.end())
            return found->second;
        const auto& sensitive = caseSensitiveEntities();
        if (const auto found = sensitive.find(name); found != sensitive.end())
            return found->second;
        return name;
    }
};

}  // namespace

std::string ReplaceSlashEscaping(const std::string& text)
{
    return detail::ReplaceRegex(text, R"(\\(?:(\\)|(/)|(")|(n)))", ReplaceSlashEscapingFmt());
}

std::string ReplaceHtmlCodes(const std::string& text)
{
    return detail::ReplaceRegex(text, R"(&#(\d+);)", ReplaceHtmlCodesFmt());
}

std::string ReplaceXmlCodes(const std::string& text)
{
    return detail::ReplaceRegex(text, R"(&([a-zA-Z]+);)", ReplaceXmlCodesFmt());
}

std::string ReplaceHexSlashCodes(const std::string& text)
{
    return detail::ReplaceRegex(text, R"(\\x([0-9a-fA-F]{2}))", marlo::ReplaceHexCodesFmt());
}

std::string ReplaceHexHtmlCodes(const std::string& text)
{
    return marlo::ReplaceHexSymbols(text, L"&#0?x([0-9a-fA-F]+);");
}

std::string ReplaceUCodes4(const std::string& text)
{
    return marlo::ReplaceUCodes4(text);
}

std::string ReplaceHtmlSpecialChars(const std::string& text)
{
    // Hex references are decoded first, then decimal ones, then named ones. So "&amp;#65;" becomes
    // "&#65;" and not "A", because the decimal pass has already run.
    return ReplaceXmlCodes(ReplaceHtmlCodes(ReplaceHexHtmlCodes(text)));
}

}  // namespace marlo::http
